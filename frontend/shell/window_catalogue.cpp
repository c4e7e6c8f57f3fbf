#include "frontend/shell/window_catalogue.h"

#include "frontend/cpu_window/cpu_window.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/memory_window/memory_space.h"
#include "frontend/memory_window/memory_window.h"
#include "frontend/perform_window/perform_window.h"
#include "frontend/peripherals_window/peripherals_view.h"
#include "frontend/peripherals_window/peripherals_window.h"
#include "frontend/serial_window/serial_view.h"
#include "frontend/serial_window/serial_window.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/trace_window/trace_view.h"
#include "frontend/trace_window/trace_window.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "frontend/watches/watch_window.h"
#include "ui/desktop.h"
#include "ui/streams/stream_registry.h"
#include "ui/view_registration.h"

namespace frontend {

namespace {

TStandardWindowMaker MemoryWindowMaker(const char* title, std::uint16_t kind,
                                       std::uint16_t offset = 0) {
  return {[title, kind, offset]() -> ui::TWindow* {
            auto* window = new TMemoryWindow(title, kind);
            if (offset != 0) {
              window->Offset = offset;
              window->Refresh();
            }
            return window;
          },
          {}};
}

// In the order of TStandardWindow.
const std::array<TStandardWindowMaker, kStandardWindows.size()>& Makers() {
  static const std::array<TStandardWindowMaker, kStandardWindows.size()> makers = {{
      {[] { return new TWatchWindow; }, {}},
      MemoryWindowMaker("ROM", kCodeMemory),
      MemoryWindowMaker("INRAM", kInRamMemory),
      MemoryWindowMaker("SFRs", kSfrMemory, 0x80),
      MemoryWindowMaker("Auxiliary RAM", kAuxMemory),
      {[] { return new TCpuWindow; }, {}},
      {[] { return new TTraceWindow; },
       [](ui::TWindow& window) {
         if (auto* trace = dynamic_cast<TTraceWindow*>(&window)) trace->Reload();
       }},
      {[] { return new TPerformWindow; },
       [](ui::TWindow& window) {
         if (auto* perform = dynamic_cast<TPerformWindow*>(&window)) perform->Refresh();
       }},
  }};
  return makers;
}

}  // namespace

const TStandardWindowMaker& StandardWindowMaker(TStandardWindow which) {
  return Makers()[static_cast<std::size_t>(which)];
}

ui::TWindow*& StandardWindowRef(TStandardWindow which) {
  switch (which) {
    case TStandardWindow::Watches: return WatchWindow;
    case TStandardWindow::Rom: return RomWindow;
    case TStandardWindow::InRam: return InRamWindow;
    case TStandardWindow::Sfr: return SfrWindow;
    case TStandardWindow::AuxRam: return AuxRamWindow;
    case TStandardWindow::Cpu: return CpuWindow;
    case TStandardWindow::Trace: return TraceWindow;
    case TStandardWindow::Perform: break;
  }
  return PerformWindow;
}

void RegisterDesktopStreamTypes(ui::TStreamRegistry& registry) {
  ui::RegisterViewTypes(registry);
  registry.Register<TTraceWindow>(kTraceWindowTypeId);
  registry.Register<TTraceView>(kTraceViewerTypeId);
  registry.Register<TCpuWindow>(kCpuWindowTypeId);
  registry.Register<TMemoryWindow>(kMemoryWindowTypeId);
  registry.Register<TWatchWindow>(kWatchWindowTypeId);
  registry.Register<TWatchList>(kWatchViewerTypeId);
  registry.Register<TWatchItem>(kWatchItemTypeId);
  registry.Register<TListingWindow>(kListingWindowTypeId);
  registry.Register<TListingView>(kListingViewerTypeId);
  registry.Register<TPerformWindow>(kPerformWindowTypeId);
  registry.Register<TPeripheralsWindow>(kPeripheralsWindowTypeId);
  registry.Register<TPeripheralsView>(kPeripheralsViewTypeId);
  registry.Register<TSerialWindow>(kSerialWindowTypeId);
  registry.Register<TSerialView>(kSerialViewTypeId);
}

ui::TWindow* NewListingWindow(const ui::TRect& bounds, const std::string& fileName) {
  return new TListingWindow(bounds, fileName);
}

ui::TWindow* PeripheralsWindowOn(ui::TDeskTop& desktop) {
  if (TPeripheralsWindow* window = FindPeripheralsWindow(desktop)) return window;
  auto* window = new TPeripheralsWindow;
  desktop.Insert(window);
  return window;
}

ui::TWindow* SerialWindowOn(ui::TDeskTop& desktop) {
  if (TSerialWindow* window = FindSerialWindow(desktop)) return window;
  auto* window = new TSerialWindow;
  desktop.Insert(window);
  return window;
}

}  // namespace frontend

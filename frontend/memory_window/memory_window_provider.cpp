// The four memory windows and their stream type, as the shell finds them.
#include "frontend/memory_window/memory_space.h"
#include "frontend/memory_window/memory_window.h"
#include "frontend/shell/desktop_type_ids.h"
#include "frontend/shell/window_catalogue.h"
#include "ui/streams/stream_registry.h"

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

void RegisterMemoryWindowType(ui::TStreamRegistry& registry) {
  registry.Register<TMemoryWindow>(kMemoryWindowTypeId);
}

[[maybe_unused]] const bool kProvided =
    ProvideStandardWindow(TStandardWindow::Rom, MemoryWindowMaker("ROM", kCodeMemory)) &&
    ProvideStandardWindow(TStandardWindow::InRam, MemoryWindowMaker("INRAM", kInRamMemory)) &&
    ProvideStandardWindow(TStandardWindow::Sfr, MemoryWindowMaker("SFRs", kSfrMemory, 0x80)) &&
    ProvideStandardWindow(TStandardWindow::AuxRam,
                          MemoryWindowMaker("Auxiliary RAM", kAuxMemory)) &&
    ProvideStreamTypes(RegisterMemoryWindowType);

}  // namespace

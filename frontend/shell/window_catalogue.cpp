#include "frontend/shell/window_catalogue.h"

#include <optional>
#include <vector>

#include "frontend/shell/shell_globals.h"
#include "ui/streams/stream_registry.h"
#include "ui/view_registration.h"

namespace {

// Function-local statics: providers run during static initialisation, in
// whatever order the linker puts their files.
std::array<std::optional<TStandardWindowMaker>, kStandardWindows.size()>& Makers() {
  static std::array<std::optional<TStandardWindowMaker>, kStandardWindows.size()> makers;
  return makers;
}

std::vector<TStreamTypeRegistrar>& Registrars() {
  static std::vector<TStreamTypeRegistrar> registrars;
  return registrars;
}

std::optional<TListingWindowMaker>& ListingMaker() {
  static std::optional<TListingWindowMaker> maker;
  return maker;
}

std::size_t Slot(TStandardWindow which) { return static_cast<std::size_t>(which); }

}  // namespace

bool ProvideStandardWindow(TStandardWindow which, TStandardWindowMaker maker) {
  auto& slot = Makers()[Slot(which)];
  if (slot) return false;
  slot = std::move(maker);
  return true;
}

const TStandardWindowMaker* FindStandardWindowMaker(TStandardWindow which) {
  const auto& slot = Makers()[Slot(which)];
  return slot ? &*slot : nullptr;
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

bool ProvideStreamTypes(TStreamTypeRegistrar registrar) {
  Registrars().push_back(registrar);
  return true;
}

void RegisterDesktopStreamTypes(ui::TStreamRegistry& registry) {
  ui::RegisterViewTypes(registry);
  for (TStreamTypeRegistrar registrar : Registrars()) registrar(registry);
}

bool ProvideListingWindow(TListingWindowMaker maker) {
  if (ListingMaker()) return false;
  ListingMaker() = std::move(maker);
  return true;
}

const TListingWindowMaker* FindListingWindowMaker() {
  return ListingMaker() ? &*ListingMaker() : nullptr;
}

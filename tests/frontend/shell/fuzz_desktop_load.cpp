// Loads arbitrary bytes as a desktop file with every type of the debugger
// registered. Loading must end in a desktop with the stream Ok or in a
// stream error and none, and a desktop that loads must save and load again.
// No reference to a window may outlive the window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shell/window_catalogue.h"
#include "tests/ui/streams/stream_test_support.h"
#include "ui/desktop.h"

using namespace frontend;

namespace {

bool NoWindowReferenced() {
  for (TStandardWindow which : kStandardWindows)
    if (StandardWindowRef(which) != nullptr) return false;
  return true;
}

std::unique_ptr<ui::TDeskTop> Load(const ui::TStreamRegistry& registry, streamtest::Bytes bytes) {
  auto in = streamtest::ReadingStream(registry, std::move(bytes), 1000);
  auto desktop = in->ReadObjectAs<ui::TDeskTop>();
  if (desktop != nullptr && !in->Ok()) std::abort();
  return desktop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TTarget target{TargetHost{}};
  static const ui::TStreamRegistry registry = [] {
    TargetPtr = &target;
    ui::TStreamRegistry r;
    RegisterDesktopStreamTypes(r);
    return r;
  }();
  {
    auto desktop = Load(registry, streamtest::Bytes(data, data + size));
    if (desktop != nullptr) {
      // Empty when the stream failed, and then no desktop either.
      streamtest::Bytes saved =
          streamtest::WrittenBytes(registry, [&](ui::TOutStream& out) { out.WriteObject(desktop.get()); });
      if (Load(registry, std::move(saved)) == nullptr) std::abort();
    }
  }
  if (!NoWindowReferenced()) std::abort();
  return 0;
}

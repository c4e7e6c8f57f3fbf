// Loads arbitrary bytes as a desktop file with every type of the debugger
// registered. Loading must end in a desktop with the stream Ok or in a
// stream error and none, and a desktop that loads must save and load again.
// No reference to a window may outlive the window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/desktop/debugger_globals.h"
#include "frontend/shell/window_catalogue.h"
#include "ui/desktop.h"
#include "ui/streams/in_stream.h"
#include "ui/streams/memory_byte_sink.h"
#include "ui/streams/memory_byte_source.h"
#include "ui/streams/out_stream.h"

using namespace frontend;

namespace {

bool NoWindowReferenced() {
  for (TStandardWindow which : kStandardWindows)
    if (StandardWindowRef(which) != nullptr) return false;
  return true;
}

std::unique_ptr<ui::TDeskTop> Load(const ui::TStreamRegistry& registry, std::vector<std::uint8_t> bytes) {
  ui::TInStream in(registry, std::make_unique<ui::MemoryByteSource>(std::move(bytes)), 1000);
  auto desktop = in.ReadObjectAs<ui::TDeskTop>();
  if (desktop != nullptr && !in.Ok()) std::abort();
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
    auto desktop = Load(registry, std::vector<std::uint8_t>(data, data + size));
    if (desktop != nullptr) {
      auto sink = std::make_unique<ui::MemoryByteSink>();
      ui::MemoryByteSink* bytes = sink.get();
      ui::TOutStream out(registry, std::move(sink));
      out.WriteObject(desktop.get());
      out.Flush();
      if (!out.Ok() || Load(registry, bytes->Bytes()) == nullptr) std::abort();
    }
  }
  if (!NoWindowReferenced()) std::abort();
  return 0;
}

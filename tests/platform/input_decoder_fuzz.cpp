// Arbitrary terminal input, cut into arbitrary reads at arbitrary times:
// the decoder must not crash, must give only real keys and mouse positions,
// and must leave nothing pending once every timeout has passed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::InputDecoder decoder;
  std::uint8_t held = 0;
  if (size > 0 && (data[0] & 1)) decoder.SetShiftQuery([&held] { return held; });
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t now = 0;
  std::size_t step = 0;
  while (!bytes.empty()) {
    const auto control = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t length =
        std::min<std::size_t>(bytes.size(), 1 + (control & 0x0F) + step++ % 7);
    decoder.Feed(bytes.substr(0, length), now);
    bytes.remove_prefix(length);
    now += control >> 4;
    held = control & 0x0F;
    decoder.Expire(now);
    while (std::optional<platform::InputEvent> event = decoder.Pop()) {
      if (event->kind == platform::EventKind::Key && event->keyCode == 0) std::abort();
      if (event->kind == platform::EventKind::Mouse && (event->mouse.x < 0 || event->mouse.y < 0))
        std::abort();
    }
  }
  decoder.Expire(now + 10'000);
  if (decoder.Deadline()) std::abort();
  return 0;
}

// Whatever the ICD sends back, the engine neither crashes nor waits beyond
// its time-out: the peer's bytes come from the fuzzer, the operations too.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "icd/byte_channel.h"
#include "icd/icd_settings.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"
#include "target/target.h"

namespace {

struct LinkLost {};

// The peer's bytes, all there from the start; none arrive later.
class RecordedPeer final : public icd::ByteChannel {
 public:
  explicit RecordedPeer(std::deque<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool PutByte(std::uint8_t) override { return true; }
  bool GetByte(std::uint8_t& byte) override {
    if (bytes_.empty()) return false;
    byte = bytes_.front();
    bytes_.pop_front();
    return true;
  }
  bool WaitForInput(std::chrono::milliseconds) override { return !bytes_.empty(); }
  void Close() override {}

 private:
  std::deque<std::uint8_t>& bytes_;
};

// Esc once the peer has nothing more to say, so that a run ends.
class EscWhenSilent final : public platform::InputSource {
 public:
  explicit EscWhenSilent(const std::deque<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool EventWaiting() override { return bytes_.empty(); }
  std::optional<platform::InputEvent> Read(int) override {
    platform::InputEvent event;
    event.keyCode = platform::keys::kEsc;
    return event;
  }
  std::uint8_t ShiftState() override { return 0; }

 private:
  const std::deque<std::uint8_t>& bytes_;
};

void Operate(TTarget& target, std::uint8_t selector) {
  const auto address = static_cast<std::uint16_t>(selector * 0x0101);
  switch (selector % 14) {
    case 0: target.ReadInRam(address & 0x1FF); break;
    case 1: target.ReadSfr(address & 0x1FF); break;
    case 2: target.ReadCode(address); break;
    case 3: target.ReadAux(address); break;
    case 4: target.ReadTrace(); break;
    case 5: target.ReadPerform(); break;
    case 6: target.Step(); break;
    case 7: target.Run(); break;
    case 8: target.LoadHexLine(":0400100001020304E2"); break;
    case 9: target.WriteCode(selector, address); break;
    case 10: target.WriteAux(selector, address); break;
    case 11: target.ResetCpu(); break;
    case 12: target.MarkTraceSeen(); break;
    default:
      StopText = "0000";
      target.SetStopPoint();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t operations = std::min<std::size_t>(data[0] % 16, size - 1);
  const std::uint8_t* selectors = data + 1;
  std::deque<std::uint8_t> peer(data + 1 + operations, data + size);

  icd::IcdSettings& settings = icd::Settings();
  settings.answerTimeout = std::chrono::milliseconds(0);
  settings.onFatal = [](std::string_view, std::string_view) { throw LinkLost{}; };
  settings.openChannel = [&peer](const std::string&) -> std::unique_ptr<icd::ByteChannel> {
    return std::make_unique<RecordedPeer>(peer);
  };
  EscWhenSilent keys(peer);
  try {
    TTarget target(TargetHost{.keys = &keys, .portArgument = "COM1"});
    for (std::size_t i = 0; i < operations; ++i) Operate(target, selectors[i]);
    if (target.TraceIndex >= 1024) __builtin_trap();
  } catch (const LinkLost&) {
  }
  return 0;
}

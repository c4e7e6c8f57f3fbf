#include "frontend/peripherals_window/serial_lines.h"

#include <array>
#include <string>

#include "frontend/peripherals_window/peripheral_line_builder.h"
#include "frontend/peripherals_window/peripheral_rates.h"
#include "mcs51/hex_text.h"
#include "mcs51/peripheral_sfrs.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

constexpr const mcs51::RegisterEntry& kScon = mcs51::Register("SCON");
constexpr const mcs51::RegisterEntry& kPcon = mcs51::Register("PCON");

constexpr std::size_t kSerialModeWidth = 18;
constexpr std::size_t kBitRateWidth = 13;
constexpr std::size_t kRateSourceWidth = 26;

std::string SerialMode(std::uint8_t scon) {
  static constexpr std::array<const char*, 4> kModes = {"0 shift register", "1 8-bit UART",
                                                        "2 9-bit UART", "3 9-bit UART"};
  return kModes[scon >> 6];
}

TPeripheralLine SerialFlagsLine(const TPeripheralRegisters& r) {
  TLineBuilder line;
  line.Label("Serial", kSectionWidth).Value(SerialMode(r.scon), kSerialModeWidth);
  const std::uint8_t flags[] = {bits::kRen, bits::kSm2, bits::kTi, bits::kRi, bits::kTb8, bits::kRb8};
  for (const std::uint8_t flag : flags) line.Value(Bit(kScon, flag, r.scon) + " ");
  return line.Value("SBUF=" + mcs51::HexByteText(r.sbuf)).Line();
}

std::string RateSource(const TPeripheralRegisters& r, TSerialDirection direction) {
  const std::string smod = Bit(kPcon, bits::kSmod, r.pcon);
  switch (r.scon >> 6) {
    case 0:
      return "osc/12";
    case 2:
      return ((r.pcon & bits::kSmod) != 0 ? "osc/32, " : "osc/64, ") + smod;
    default:
      break;
  }
  if (ClockedByTimer2(r, direction))
    return TimerRuns(r, TTimerPart::Timer2) ? "timer 2" : "timer 2 (stopped)";
  return (TimerRuns(r, TTimerPart::Timer1) ? "timer 1, " : "timer 1 (stopped), ") + smod;
}

// Slow rates keep a decimal: a timer left at 0 gives 112.5 bit/s.
std::string BitRateText(std::optional<double> bitsPerSecond) {
  if (!bitsPerSecond) return "- bit/s";
  return Printed(*bitsPerSecond >= 1000 ? "%.0f bit/s" : "%.1f bit/s", *bitsPerSecond);
}

std::string MatchText(double bitRate, std::uint32_t baud) {
  const std::string line = "--baud " + std::to_string(baud);
  const std::optional<double> off = mcs51::RateMismatch(bitRate, baud);
  if (!off) return line + " matches";
  return line + " off by " + Printed("%+.1f%%", 100 * *off);
}

TPeripheralLine RateLine(const TPeripheralRegisters& r,
                         const std::optional<TPeripheralClock>& clock, TSerialDirection direction,
                         const char* label) {
  const std::optional<double> rate =
      clock ? SerialBitRate(r, direction, clock->xtalHz) : std::nullopt;
  TLineBuilder line;
  line.Label(label, kSectionWidth)
      .Value(BitRateText(rate), kBitRateWidth)
      .Value(RateSource(r, direction), kRateSourceWidth);
  // Mode 0 shifts with its own clock on TXD: the host line's rate does not apply.
  if (rate && (r.scon >> 6) != 0) line.Value(MatchText(*rate, clock->baud));
  return line.Line();
}

}  // namespace

void AddSerialLines(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
                    std::vector<TPeripheralLine>& lines) {
  lines.push_back(SerialFlagsLine(r));
  const unsigned mode = r.scon >> 6;
  const bool split = (mode == 1 || mode == 3) && ClockedByTimer2(r, TSerialDirection::Transmit) !=
                                                     ClockedByTimer2(r, TSerialDirection::Receive);
  if (!split) {
    lines.push_back(RateLine(r, clock, TSerialDirection::Transmit, ""));
    return;
  }
  lines.push_back(RateLine(r, clock, TSerialDirection::Transmit, "  TX"));
  lines.push_back(RateLine(r, clock, TSerialDirection::Receive, "  RX"));
}

}  // namespace frontend

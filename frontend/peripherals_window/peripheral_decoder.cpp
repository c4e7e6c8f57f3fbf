#include "frontend/peripherals_window/peripheral_decoder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/peripherals_window/peripheral_rates.h"
#include "mcs51/hex_text.h"
#include "mcs51/peripheral_sfrs.h"
#include "target/target.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

// A UART samples each bit in its middle: over a ten-bit frame the two ends
// may drift apart by half a bit (5%), and either end may be off by half.
constexpr double kBaudTolerance = 0.025;

constexpr std::size_t kSectionWidth = 7;
constexpr std::size_t kTimerModeWidth = 17;
constexpr std::size_t kClockWidth = 8;
constexpr std::size_t kStateWidth = 22;
constexpr std::size_t kCountWidth = 6;
constexpr std::size_t kReloadWidth = 7;
constexpr std::size_t kSerialModeWidth = 18;
constexpr std::size_t kBitRateWidth = 13;
constexpr std::size_t kRateSourceWidth = 26;
constexpr std::size_t kSourceWidth = 19;
constexpr std::size_t kEnabledWidth = 8;
constexpr std::size_t kPendingWidth = 10;
constexpr std::size_t kPriorityWidth = 9;

class TLineBuilder {
 public:
  TLineBuilder& Label(std::string text, std::size_t width = 0) {
    return Add(std::move(text), width, false);
  }
  TLineBuilder& Value(std::string text, std::size_t width = 0) {
    return Add(std::move(text), width, true);
  }
  TPeripheralLine Line() { return std::move(line_); }

 private:
  TLineBuilder& Add(std::string text, std::size_t width, bool value) {
    if (text.size() < width) text.resize(width, ' ');
    line_.push_back({std::move(text), value, false});
    return *this;
  }
  TPeripheralLine line_;
};

std::string Printed(const char* format, double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

std::string Bit(const char* name, bool set) { return std::string(name) + (set ? "=1" : "=0"); }

std::string MegahertzText(std::uint32_t hz) {
  std::string text = Printed("%.4f", hz / 1e6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + " MHz";
}

std::string HertzText(std::optional<double> hz) {
  if (!hz) return "-";
  return Printed(*hz >= 1000 ? "%.0f Hz" : "%.2f Hz", *hz);
}

// --- the first line ---

std::string PowerText(std::uint8_t pcon) {
  if ((pcon & bits::kPd) != 0) return "power-down";
  if ((pcon & bits::kIdl) != 0) return "idle";
  return "running";
}

TPeripheralLine ChipLine(const TPeripheralRegisters& r,
                         const std::optional<TPeripheralClock>& clock) {
  TLineBuilder line;
  if (clock) {
    line.Label("8052 at ")
        .Value(MegahertzText(clock->xtalHz))
        .Label(", serial line ")
        .Value(std::to_string(clock->baud) + " baud");
  } else {
    line.Label("Peripherals not simulated: no crystal, rates -");
  }
  return line.Label("   PCON=")
      .Value(mcs51::HexByteText(r.pcon))
      .Label(" ")
      .Value(PowerText(r.pcon))
      .Line();
}

// --- timers ---

struct TTimerRow {
  const char* name;
  std::string mode;
  const char* clock;
  std::string state;
  std::string count;
  std::string reload;
  std::optional<double> overflowHz;
};

TPeripheralLine TimerLine(const TTimerRow& row) {
  return TLineBuilder{}
      .Label(row.name, kSectionWidth)
      .Value(row.mode, kTimerModeWidth)
      .Value(row.clock, kClockWidth)
      .Value(row.state, kStateWidth)
      .Value(row.count, kCountWidth)
      .Value(row.reload, kReloadWidth)
      .Value(HertzText(row.overflowHz))
      .Line();
}

TPeripheralLine TimerHeader() {
  return TLineBuilder{}
      .Label("Timer", kSectionWidth)
      .Label("Mode", kTimerModeWidth)
      .Label("Clock", kClockWidth)
      .Label("State", kStateWidth)
      .Label("Count", kCountWidth)
      .Label("Reload", kReloadWidth)
      .Label("Overflow")
      .Line();
}

std::string Word(std::uint8_t high, std::uint8_t low) {
  return mcs51::HexWordText(static_cast<std::uint16_t>(high << 8 | low));
}

// Timer 0 or 1 of TMOD's nibble, its TR bit and its INTx pin (GATE).
struct TTimerControl {
  std::uint8_t nibble;
  bool run;
  bool pinHigh;
  const char* trName;
  const char* pinName;
};

std::string GatedState(const TTimerControl& c, const char* running) {
  if ((c.nibble & bits::kGate) == 0) return running;
  return c.pinHigh ? std::string("running: GATE, ") + c.pinName + "=1"
                   : std::string("stopped: GATE, ") + c.pinName + "=0";
}

std::string TimerState(const TTimerControl& c) {
  if (!c.run) return std::string("stopped: ") + c.trName + "=0";
  return GatedState(c, "running");
}

std::string ModeText(std::uint8_t mode) {
  static constexpr std::array<const char*, 3> kModes = {"0 13-bit", "1 16-bit", "2 8-bit reload"};
  return kModes[mode];
}

std::string CountText(std::uint8_t mode, std::uint8_t high, std::uint8_t low) {
  if (mode == 0) return mcs51::HexWordText(static_cast<std::uint16_t>(high << 5 | (low & 0x1F)));
  if (mode == 2) return mcs51::HexByteText(low);
  return Word(high, low);
}

std::string ReloadText(std::uint8_t mode, std::uint8_t high) {
  return mode == 2 ? mcs51::HexByteText(high) : "-";
}

void AddTimer0(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
               std::vector<TPeripheralLine>& lines) {
  const TTimerControl control{static_cast<std::uint8_t>(r.tmod & 0x0F), (r.tcon & bits::kTr0) != 0,
                              (r.p3 & bits::kInt0) != 0, "TR0", "INT0"};
  const auto mode = static_cast<std::uint8_t>(control.nibble & bits::kModeMask);
  const char* source = (control.nibble & bits::kCounter) != 0 ? "pin T0" : "osc/12";
  auto rate = [&](TTimerPart part) {
    return clock ? OverflowHz(r, part, clock->xtalHz) : std::nullopt;
  };
  if (mode != 3) {
    lines.push_back(
        TimerLine({"T0", ModeText(mode), source, TimerState(control), CountText(mode, r.th0, r.tl0),
                   ReloadText(mode, r.th0), rate(TTimerPart::Timer0)}));
    return;
  }
  // Split: TL0 keeps timer 0's controls, TH0 runs on TR1 and sets TF1.
  lines.push_back(TimerLine({"T0", "3 TL0 8-bit", source, TimerState(control),
                             mcs51::HexByteText(r.tl0), "-", rate(TTimerPart::Timer0)}));
  const bool tr1 = (r.tcon & bits::kTr1) != 0;
  lines.push_back(TimerLine({"T0", "3 TH0 8-bit", "osc/12", tr1 ? "running" : "stopped: TR1=0",
                             mcs51::HexByteText(r.th0), "-", rate(TTimerPart::Timer0High)}));
}

void AddTimer1(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
               std::vector<TPeripheralLine>& lines) {
  const TTimerControl control{static_cast<std::uint8_t>(r.tmod >> 4), (r.tcon & bits::kTr1) != 0,
                              (r.p3 & bits::kInt1) != 0, "TR1", "INT1"};
  const auto mode = static_cast<std::uint8_t>(control.nibble & bits::kModeMask);
  const bool timer0Split = (r.tmod & bits::kModeMask) == 3;
  std::string state;
  if (mode == 3)
    state = "stopped: mode 3";
  else if (timer0Split)
    state = GatedState(control, "running: TR1 is TH0's");
  else
    state = TimerState(control);
  const std::optional<double> overflow =
      clock ? OverflowHz(r, TTimerPart::Timer1, clock->xtalHz) : std::nullopt;
  lines.push_back(TimerLine({"T1", mode == 3 ? std::string("3 halted") : ModeText(mode),
                             (control.nibble & bits::kCounter) != 0 ? "pin T1" : "osc/12", state,
                             CountText(mode == 3 ? 1 : mode, r.th1, r.tl1), ReloadText(mode, r.th1),
                             overflow}));
}

std::string Timer2Mode(std::uint8_t t2con) {
  if ((t2con & (bits::kRclk | bits::kTclk)) != 0) return "baud generator";
  return (t2con & bits::kCpRl2) != 0 ? "16-bit capture" : "16-bit reload";
}

const char* Timer2Clock(std::uint8_t t2con) {
  if ((t2con & bits::kCt2) != 0) return "pin T2";
  return (t2con & (bits::kRclk | bits::kTclk)) != 0 ? "osc/2" : "osc/12";
}

void AddTimer2(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
               std::vector<TPeripheralLine>& lines) {
  const bool run = (r.t2con & bits::kTr2) != 0;
  lines.push_back(
      TimerLine({"T2", Timer2Mode(r.t2con), Timer2Clock(r.t2con),
                 run ? "running" : "stopped: TR2=0", Word(r.th2, r.tl2), Word(r.rcap2h, r.rcap2l),
                 clock ? OverflowHz(r, TTimerPart::Timer2, clock->xtalHz) : std::nullopt}));
}

// --- serial port ---

std::string SerialMode(std::uint8_t scon) {
  static constexpr std::array<const char*, 4> kModes = {"0 shift register", "1 8-bit UART",
                                                        "2 9-bit UART", "3 9-bit UART"};
  return kModes[scon >> 6];
}

TPeripheralLine SerialFlagsLine(const TPeripheralRegisters& r) {
  TLineBuilder line;
  line.Label("Serial", kSectionWidth).Value(SerialMode(r.scon), kSerialModeWidth);
  const struct {
    const char* name;
    std::uint8_t mask;
  } flags[] = {{"REN", bits::kRen}, {"SM2", bits::kSm2}, {"TI", bits::kTi},
               {"RI", bits::kRi},   {"TB8", bits::kTb8}, {"RB8", bits::kRb8}};
  for (const auto& flag : flags) line.Value(Bit(flag.name, (r.scon & flag.mask) != 0) + " ");
  return line.Value("SBUF=" + mcs51::HexByteText(r.sbuf)).Line();
}

bool Timer1Runs(const TPeripheralRegisters& r) {
  const auto nibble = static_cast<std::uint8_t>(r.tmod >> 4);
  if ((nibble & bits::kModeMask) == 3) return false;
  const bool run = (r.tcon & bits::kTr1) != 0 || (r.tmod & bits::kModeMask) == 3;
  return run && ((nibble & bits::kGate) == 0 || (r.p3 & bits::kInt1) != 0);
}

std::string RateSource(const TPeripheralRegisters& r, TSerialDirection direction) {
  const std::string smod = Bit("SMOD", (r.pcon & bits::kSmod) != 0);
  switch (r.scon >> 6) {
    case 0:
      return "osc/12";
    case 2:
      return ((r.pcon & bits::kSmod) != 0 ? "osc/32, " : "osc/64, ") + smod;
    default:
      break;
  }
  if (ClockedByTimer2(r, direction))
    return (r.t2con & bits::kTr2) != 0 ? "timer 2" : "timer 2 (stopped)";
  return (Timer1Runs(r) ? "timer 1, " : "timer 1 (stopped), ") + smod;
}

// Slow rates keep a decimal: a timer left at 0 gives 112.5 bit/s.
std::string BitRateText(std::optional<double> bitsPerSecond) {
  if (!bitsPerSecond) return "- bit/s";
  return Printed(*bitsPerSecond >= 1000 ? "%.0f bit/s" : "%.1f bit/s", *bitsPerSecond);
}

std::string MatchText(double bitRate, std::uint32_t baud) {
  const std::string line = "--baud " + std::to_string(baud);
  const double off = (bitRate - baud) / baud;
  if (std::fabs(off) <= kBaudTolerance) return line + " matches";
  return line + " off by " + Printed("%+.1f%%", 100 * off);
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

void AddSerial(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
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

// --- interrupts ---

std::string InProgressText(std::optional<std::uint8_t> levels) {
  if (!levels) return "-";
  const bool low = (*levels & kLowInterruptInProgress) != 0;
  const bool high = (*levels & kHighInterruptInProgress) != 0;
  if (low && high) return "low, high";
  if (low) return "low";
  return high ? "high" : "none";
}

struct TFlag {
  const char* name;
  std::uint8_t mask;
};

struct TInterruptSource {
  const char* name;
  std::uint8_t enableMask;  // in IE and IP
  std::uint8_t TPeripheralRegisters::*flags;
  std::array<TFlag, 2> pending;  // the second may be absent
  std::uint8_t edgeMask;         // ITx in TCON; 0: no trigger choice
};

// In the order the chip polls them within a level.
constexpr std::array<TInterruptSource, 6> kSources = {{
    {"INT0 (IE0)", 0x01, &TPeripheralRegisters::tcon, {{{"IE0", bits::kIe0}, {}}}, bits::kIt0},
    {"Timer 0 (TF0)", 0x02, &TPeripheralRegisters::tcon, {{{"TF0", bits::kTf0}, {}}}, 0},
    {"INT1 (IE1)", 0x04, &TPeripheralRegisters::tcon, {{{"IE1", bits::kIe1}, {}}}, bits::kIt1},
    {"Timer 1 (TF1)", 0x08, &TPeripheralRegisters::tcon, {{{"TF1", bits::kTf1}, {}}}, 0},
    {"Serial (RI TI)",
     0x10,
     &TPeripheralRegisters::scon,
     {{{"RI", bits::kRi}, {"TI", bits::kTi}}},
     0},
    {"Timer 2 (TF2 EXF2)",
     0x20,
     &TPeripheralRegisters::t2con,
     {{{"TF2", bits::kTf2}, {"EXF2", bits::kExf2}}},
     0},
}};

// "yes"/"no" for a source of one flag; the flags set, or "no", for two.
std::string PendingText(const TInterruptSource& source, std::uint8_t flags) {
  if (source.pending[1].name == nullptr)
    return (flags & source.pending[0].mask) != 0 ? "yes" : "no";
  std::string text;
  for (const TFlag& flag : source.pending) {
    if ((flags & flag.mask) == 0) continue;
    if (!text.empty()) text += ' ';
    text += flag.name;
  }
  return text.empty() ? "no" : text;
}

void AddInterrupts(const TPeripheralRegisters& r, std::vector<TPeripheralLine>& lines) {
  const bool ea = (r.ie & bits::kEa) != 0;
  lines.push_back(TLineBuilder{}
                      .Label("Interrupts ")
                      .Value(ea ? "EA=1" : "EA=0 (all off)", 17)
                      .Label("in progress: ")
                      .Value(InProgressText(r.inProgress))
                      .Line());
  lines.push_back(TLineBuilder{}
                      .Label("Source", kSourceWidth)
                      .Label("Enabled", kEnabledWidth)
                      .Label("Pending", kPendingWidth)
                      .Label("Priority", kPriorityWidth)
                      .Label("Trigger")
                      .Line());
  for (const TInterruptSource& source : kSources) {
    TLineBuilder line;
    line.Label(source.name, kSourceWidth)
        .Value((r.ie & source.enableMask) != 0 ? "yes" : "no", kEnabledWidth)
        .Value(PendingText(source, r.*source.flags), kPendingWidth)
        .Value((r.ip & source.enableMask) != 0 ? "high" : "low", kPriorityWidth);
    if (source.edgeMask != 0)
      line.Value((r.tcon & source.edgeMask) != 0 ? "falling edge" : "low level");
    lines.push_back(line.Line());
  }
}

}  // namespace

std::vector<TPeripheralLine> DecodePeripherals(const TPeripheralRegisters& registers,
                                               const std::optional<TPeripheralClock>& clock) {
  std::vector<TPeripheralLine> lines;
  lines.push_back(ChipLine(registers, clock));
  lines.push_back(TimerHeader());
  AddTimer0(registers, clock, lines);
  AddTimer1(registers, clock, lines);
  AddTimer2(registers, clock, lines);
  lines.emplace_back();
  AddSerial(registers, clock, lines);
  lines.emplace_back();
  AddInterrupts(registers, lines);
  return lines;
}

}  // namespace frontend

#include "frontend/peripherals_window/timer_lines.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/peripherals_window/peripheral_line_builder.h"
#include "frontend/peripherals_window/peripheral_rates.h"
#include "mcs51/hex_text.h"
#include "mcs51/peripheral_sfrs.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

constexpr const mcs51::RegisterEntry& kTcon = mcs51::Register("TCON");
constexpr const mcs51::RegisterEntry& kT2con = mcs51::Register("T2CON");
constexpr const mcs51::RegisterEntry& kP3 = mcs51::Register("P3");

constexpr std::size_t kTimerModeWidth = 17;
constexpr std::size_t kClockWidth = 8;
constexpr std::size_t kStateWidth = 22;
constexpr std::size_t kCountWidth = 6;
constexpr std::size_t kReloadWidth = 7;

constexpr char kFreeRunningMark[] = "*";
constexpr char kFreeRunningNote[] = "* counted from 0: a program that reloads the timer makes it faster";

// A stopped timer has no rate.
struct TOverflow {
  std::optional<double> hz;
  bool freeRunning = false;
};

TOverflow TimerOverflow(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
                        TTimerPart part) {
  if (!clock || !TimerRuns(r, part)) return {};
  const std::optional<double> hz = OverflowHz(r, part, clock->xtalHz);
  return {hz, hz && CountsFreeRunning(r, part)};
}

std::string HertzText(const TOverflow& overflow) {
  if (!overflow.hz) return "-";
  return Printed(*overflow.hz >= 1000 ? "%.0f Hz" : "%.2f Hz", *overflow.hz) +
         (overflow.freeRunning ? kFreeRunningMark : "");
}

struct TTimerRow {
  const char* name;
  std::string mode;
  const char* clock;
  std::string state;
  std::string count;
  std::string reload;
  TOverflow overflow;
};

TPeripheralLine TimerLine(const TTimerRow& row) {
  return TLineBuilder{}
      .Label(row.name, kSectionWidth)
      .Value(row.mode, kTimerModeWidth)
      .Value(row.clock, kClockWidth)
      .Value(row.state, kStateWidth)
      .Value(row.count, kCountWidth)
      .Value(row.reload, kReloadWidth)
      .Value(HertzText(row.overflow))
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
  std::string_view trName;
  std::string_view pinName;
};

std::string GatedState(const TTimerControl& c, const char* running) {
  if ((c.nibble & bits::kGate) == 0) return running;
  return (c.pinHigh ? "running: GATE, " : "stopped: GATE, ") + Bit(c.pinName, c.pinHigh);
}

std::string TimerState(const TTimerControl& c) {
  if (!c.run) return "stopped: " + Bit(c.trName, false);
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
                              (r.p3 & bits::kInt0) != 0, mcs51::BitName(kTcon, bits::kTr0),
                              mcs51::BitName(kP3, bits::kInt0)};
  const auto mode = static_cast<std::uint8_t>(control.nibble & bits::kModeMask);
  const char* source = (control.nibble & bits::kCounter) != 0 ? "pin T0" : "osc/12";
  auto rate = [&](TTimerPart part) { return TimerOverflow(r, clock, part); };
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
  const std::string th0State = tr1 ? "running" : "stopped: " + Bit(kTcon, bits::kTr1, r.tcon);
  lines.push_back(TimerLine({"T0", "3 TH0 8-bit", "osc/12", th0State, mcs51::HexByteText(r.th0), "-",
                             rate(TTimerPart::Timer0High)}));
}

void AddTimer1(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
               std::vector<TPeripheralLine>& lines) {
  const TTimerControl control{static_cast<std::uint8_t>(r.tmod >> 4), (r.tcon & bits::kTr1) != 0,
                              (r.p3 & bits::kInt1) != 0, mcs51::BitName(kTcon, bits::kTr1),
                              mcs51::BitName(kP3, bits::kInt1)};
  const auto mode = static_cast<std::uint8_t>(control.nibble & bits::kModeMask);
  const bool timer0Split = (r.tmod & bits::kModeMask) == 3;
  std::string state;
  if (mode == 3)
    state = "stopped: mode 3";
  else if (timer0Split)
    state = GatedState(control, "running: TR1 is TH0's");
  else
    state = TimerState(control);
  const TOverflow overflow = TimerOverflow(r, clock, TTimerPart::Timer1);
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
                 run ? "running" : "stopped: " + Bit(kT2con, bits::kTr2, r.t2con), Word(r.th2, r.tl2),
                 Word(r.rcap2h, r.rcap2l),
                 TimerOverflow(r, clock, TTimerPart::Timer2)}));
}

}  // namespace

void AddTimerLines(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
                   std::vector<TPeripheralLine>& lines) {
  lines.push_back(TimerHeader());
  const auto first = static_cast<std::ptrdiff_t>(lines.size());
  AddTimer0(r, clock, lines);
  AddTimer1(r, clock, lines);
  AddTimer2(r, clock, lines);
  const bool marked = std::any_of(lines.begin() + first, lines.end(), [](const TPeripheralLine& line) {
    return !line.empty() && line.back().text.ends_with(kFreeRunningMark);
  });
  if (marked) lines.push_back(TLineBuilder{}.Label("", kSectionWidth).Label(kFreeRunningNote).Line());
}

}  // namespace frontend

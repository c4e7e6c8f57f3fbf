// The Peripherals window's decoding of SFR states: each case names the
// registers it sets and one line the window must show for them.
#include "frontend/peripherals_window/peripheral_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "target/target.h"

using namespace frontend;

namespace {

const TPeripheralClock k11059 = {11'059'200, 9600};
const TPeripheralClock k12MHz4800 = {12'000'000, 4800};
const TPeripheralClock k12MHz9600 = {12'000'000, 9600};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Every line between newlines.
std::string Shown(const std::vector<TPeripheralLine>& lines) {
  std::string text = "\n";
  for (const TPeripheralLine& line : lines) text += Trimmed(LineText(line)) + "\n";
  return text;
}

struct TDecodeCase {
  const char* what;
  std::function<void(TPeripheralRegisters&)> set;
  std::optional<TPeripheralClock> clock;
  const char* line;  // shown among the lines, trailing blanks cut
};

// After reset P3 is FFh (every pin high); the cases start from there.
void Check(const TDecodeCase& c) {
  TPeripheralRegisters r;
  r.p3 = 0xFF;
  r.inProgress = 0;
  c.set(r);
  const std::string shown = Shown(DecodePeripherals(r, c.clock));
  const std::string wanted = "\n" + std::string(c.line) + "\n";
  EXPECT_NE(shown.find(wanted), std::string::npos)
      << c.what << ": no line\n" << c.line << "\nin\n" << shown;
}

TEST(PeripheralDecoder, TimersZeroAndOneInEachMode) {
  const TDecodeCase cases[] = {
      {"after reset: mode 0 of 8192 counts, stopped", [](auto&) {}, k11059,
       "T0     0 13-bit         osc/12  stopped: TR0=0        0000  -      -"},
      {"mode 0 counts TH0 above the five low bits of TL0",
       [](auto& r) { r.th0 = 0x12, r.tl0 = 0xE5, r.tcon = 0x10; }, k11059,
       "T0     0 13-bit         osc/12  running               0245  -      112.50 Hz*"},
      {"mode 1 free-running",
       [](auto& r) { r.tmod = 0x01, r.tcon = 0x10, r.th0 = 0x3C, r.tl0 = 0xB0; }, k11059,
       "T0     1 16-bit         osc/12  running               3CB0  -      14.06 Hz*"},
      {"mode 2 reloads from TH1",
       [](auto& r) { r.tmod = 0x20, r.tcon = 0x40, r.th1 = 0xFD, r.tl1 = 0xFA; }, k11059,
       "T1     2 8-bit reload   osc/12  running               FA    FD     307200 Hz"},
      {"GATE with INT0 low holds timer 0",
       [](auto& r) { r.tmod = 0x09, r.tcon = 0x10, r.p3 = 0xFB; }, k11059,
       "T0     1 16-bit         osc/12  stopped: GATE, INT0=0 0000  -      -"},
      {"GATE with INT1 high lets timer 1 run", [](auto& r) { r.tmod = 0x90, r.tcon = 0x40; },
       k11059, "T1     1 16-bit         osc/12  running: GATE, INT1=1 0000  -      14.06 Hz*"},
      {"a counter's rate is the pin's", [](auto& r) { r.tmod = 0x05, r.tcon = 0x10; }, k11059,
       "T0     1 16-bit         pin T0  running               0000  -      -"},
      {"mode 3: TL0 on timer 0's controls",
       [](auto& r) { r.tmod = 0x23, r.tcon = 0x10, r.tl0 = 0x12; }, k11059,
       "T0     3 TL0 8-bit      osc/12  running               12    -      3600 Hz*"},
      {"mode 3: TH0 on TR1", [](auto& r) { r.tmod = 0x23, r.tcon = 0x10, r.th0 = 0x34; }, k11059,
       "T0     3 TH0 8-bit      osc/12  stopped: TR1=0        34    -      -"},
      {"mode 3 of timer 0 lends TR1 to TH0: timer 1 runs without it",
       [](auto& r) { r.tmod = 0x23, r.th1 = 0xFD; }, k11059,
       "T1     2 8-bit reload   osc/12  running: TR1 is TH0's 00    FD     307200 Hz"},
      {"mode 3 halts timer 1",
       [](auto& r) { r.tmod = 0x30, r.tcon = 0x40, r.th1 = 0x12, r.tl1 = 0x34; }, k11059,
       "T1     3 halted         osc/12  stopped: mode 3       1234  -      -"},
      {"a free-running rate is explained below the timers",
       [](auto& r) { r.tmod = 0x01, r.tcon = 0x10; }, k11059,
       "       * counted from 0: a program that reloads the timer makes it faster"},
      {"no crystal, no rate", [](auto& r) { r.tmod = 0x01; }, std::nullopt,
       "T0     1 16-bit         osc/12  stopped: TR0=0        0000  -      -"},
  };
  for (const TDecodeCase& c : cases) Check(c);
}

TEST(PeripheralDecoder, TimerTwoReloadCaptureAndBaudGenerator) {
  const TDecodeCase cases[] = {
      {"auto-reload from RCAP2",
       [](auto& r) { r.t2con = 0x04, r.rcap2h = 0xFF, r.th2 = 0xFF, r.tl2 = 0x80; }, k11059,
       "T2     16-bit reload    osc/12  running               FF80  FF00   3600 Hz"},
      {"capture counts all 65536",
       [](auto& r) {
         r.t2con = 0x05, r.rcap2h = 0x12, r.rcap2l = 0x34, r.th2 = 0x56, r.tl2 = 0x78;
       },
       k11059, "T2     16-bit capture   osc/12  running               5678  1234   14.06 Hz*"},
      {"baud generator counts at osc/2",
       [](auto& r) { r.t2con = 0x34, r.rcap2h = 0xFF, r.rcap2l = 0xDC; }, k11059,
       "T2     baud generator   osc/2   running               0000  FFDC   153600 Hz"},
      {"a stopped timer 2", [](auto& r) { r.rcap2h = 0xFF; }, k11059,
       "T2     16-bit reload    osc/12  stopped: TR2=0        0000  FF00   -"},
      {"a stopped counter on T2", [](auto& r) { r.t2con = 0x02; }, k11059,
       "T2     16-bit reload    pin T2  stopped: TR2=0        0000  0000   -"},
  };
  for (const TDecodeCase& c : cases) Check(c);
}

// Timer 1 in mode 2 (TMOD 20h) running (TCON 40h) unless a case says not.
void Timer1Clock(TPeripheralRegisters& r, std::uint8_t th1, bool smod) {
  r.tmod = 0x20;
  r.tcon = 0x40;
  r.th1 = th1;
  r.pcon = smod ? 0x80 : 0x00;
}

TEST(PeripheralDecoder, SerialModesAndBitRates) {
  const TDecodeCase cases[] = {
      {"mode 1 on timer 1 at 9600", [](auto& r) { Timer1Clock(r, 0xFD, false), r.scon = 0x50; },
       k11059, "       9600 bit/s   timer 1, SMOD=0           --baud 9600 matches"},
      {"SMOD doubles the rate", [](auto& r) { Timer1Clock(r, 0xFD, true), r.scon = 0x50; }, k11059,
       "       19200 bit/s  timer 1, SMOD=1           --baud 9600 off by +100.0%"},
      {"12 MHz gives 4800 within tolerance",
       [](auto& r) { Timer1Clock(r, 0xF3, true), r.scon = 0x50; }, k12MHz4800,
       "       4808 bit/s   timer 1, SMOD=1           --baud 4800 matches"},
      {"12 MHz misses 9600 by 7%", [](auto& r) { Timer1Clock(r, 0xF9, true), r.scon = 0x50; },
       k12MHz9600, "       8929 bit/s   timer 1, SMOD=1           --baud 9600 off by -7.0%"},
      {"a stopped timer 1 says so",
       [](auto& r) { Timer1Clock(r, 0xFD, false), r.tcon = 0, r.scon = 0xD0; }, k11059,
       "       9600 bit/s   timer 1 (stopped), SMOD=0 --baud 9600 matches"},
      {"mode 0 shifts at osc/12 without the line's rate", [](auto& r) { r.scon = 0x10; }, k11059,
       "       921600 bit/s osc/12"},
      {"mode 2 at osc/64", [](auto& r) { r.scon = 0x90; }, k11059,
       "       172800 bit/s osc/64, SMOD=0            --baud 9600 off by +1700.0%"},
      {"mode 2 at osc/32 with SMOD", [](auto& r) { r.scon = 0x90, r.pcon = 0x80; }, k11059,
       "       345600 bit/s osc/32, SMOD=1            --baud 9600 off by +3500.0%"},
      {"timer 2 clocks both ways",
       [](auto& r) { r.scon = 0x50, r.t2con = 0x34, r.rcap2h = 0xFF, r.rcap2l = 0xDC; }, k11059,
       "       9600 bit/s   timer 2                   --baud 9600 matches"},
      {"TCLK alone: timer 2 transmits",
       [](auto& r) {
         Timer1Clock(r, 0xE8, false), r.scon = 0x50, r.t2con = 0x14, r.rcap2h = 0xFF,
                                      r.rcap2l = 0xDC;
       },
       k11059, "  TX   9600 bit/s   timer 2                   --baud 9600 matches"},
      {"TCLK alone: timer 1 receives",
       [](auto& r) {
         Timer1Clock(r, 0xE8, false), r.scon = 0x50, r.t2con = 0x14, r.rcap2h = 0xFF,
                                      r.rcap2l = 0xDC;
       },
       k11059, "  RX   1200 bit/s   timer 1, SMOD=0           --baud 9600 off by -87.5%"},
      {"RCLK with timer 2 stopped",
       [](auto& r) {
         Timer1Clock(r, 0xFD, false), r.scon = 0x50, r.t2con = 0x20, r.rcap2h = 0xFF,
                                      r.rcap2l = 0xDC;
       },
       k11059, "  RX   9600 bit/s   timer 2 (stopped)         --baud 9600 matches"},
      {"timer 1 counting pins gives no rate",
       [](auto& r) { Timer1Clock(r, 0xFD, false), r.tmod = 0x60, r.scon = 0x50; }, k11059,
       "       - bit/s      timer 1, SMOD=0"},
      {"slow rates keep a decimal", [](auto& r) { Timer1Clock(r, 0x00, false), r.scon = 0x50; },
       k11059, "       112.5 bit/s  timer 1, SMOD=0           --baud 9600 off by -98.8%"},
      {"no crystal", [](auto& r) { Timer1Clock(r, 0xFD, false), r.scon = 0x50; }, std::nullopt,
       "       - bit/s      timer 1, SMOD=0"},
      {"the flags and the buffer", [](auto& r) { r.scon = 0x52, r.sbuf = 0x41; }, k11059,
       "Serial 1 8-bit UART      REN=1 SM2=0 TI=1 RI=0 TB8=0 RB8=0 SBUF=41"},
      {"the ninth bits and SM2", [](auto& r) { r.scon = 0xED; }, k11059,
       "Serial 3 9-bit UART      REN=0 SM2=1 TI=0 RI=1 TB8=1 RB8=1 SBUF=00"},
  };
  for (const TDecodeCase& c : cases) Check(c);
}

TEST(PeripheralDecoder, InterruptSourcesLevelsAndPower) {
  const TDecodeCase cases[] = {
      {"EA on, a high level in progress",
       [](auto& r) { r.ie = 0x82, r.inProgress = kHighInterruptInProgress; }, k11059,
       "Interrupts EA=1             in progress: high"},
      {"EA off, both levels in progress",
       [](auto& r) { r.inProgress = kLowInterruptInProgress | kHighInterruptInProgress; }, k11059,
       "Interrupts EA=0 (all off)   in progress: low, high"},
      {"nothing is known of levels in progress without the simulator",
       [](auto& r) { r.inProgress.reset(); }, std::nullopt,
       "Interrupts EA=0 (all off)   in progress: -"},
      {"timer 0 enabled, pending, high priority",
       [](auto& r) { r.ie = 0x82, r.ip = 0x02, r.tcon = 0x20; }, k11059,
       "Timer 0 (TF0)      yes     yes       high"},
      {"INT0 pending on a falling edge", [](auto& r) { r.tcon = 0x03; }, k11059,
       "INT0 (IE0)         no      yes       low      falling edge"},
      {"INT1 on the low level", [](auto& r) { r.ie = 0x04, r.ip = 0x04; }, k11059,
       "INT1 (IE1)         yes     no        high     low level"},
      {"timer 1 overflow pending", [](auto& r) { r.tcon = 0x80; }, k11059,
       "Timer 1 (TF1)      no      yes       low"},
      {"the serial port with both flags", [](auto& r) { r.ie = 0x10, r.scon = 0x03; }, k11059,
       "Serial (RI TI)     yes     RI TI     low"},
      {"timer 2 by its external flag", [](auto& r) { r.ie = 0x20, r.ip = 0x20, r.t2con = 0x40; },
       k11059, "Timer 2 (TF2 EXF2) yes     EXF2      high"},
      {"the crystal and the line", [](auto&) {}, k11059,
       "8052 at 11.0592 MHz, serial line 9600 baud   PCON=00 running"},
      {"a round crystal", [](auto& r) { r.pcon = 0x01; }, k12MHz4800,
       "8052 at 12 MHz, serial line 4800 baud   PCON=01 idle"},
      {"power-down wins over idle", [](auto& r) { r.pcon = 0x83; }, k11059,
       "8052 at 11.0592 MHz, serial line 9600 baud   PCON=83 power-down"},
      {"no simulated peripherals", [](auto& r) { r.pcon = 0x02; }, std::nullopt,
       "Peripherals not simulated: no crystal, rates -   PCON=02 power-down"},
  };
  for (const TDecodeCase& c : cases) Check(c);
}

TEST(PeripheralLines, ValuesThatDifferFromBeforeAreMarked) {
  const auto line = [](std::string label, std::string value) {
    return TPeripheralLine{{std::move(label), false, false}, {std::move(value), true, false}};
  };
  const std::vector<TPeripheralLine> before = {line("T0 ", "0000"), line("T1 ", "FD")};
  const struct {
    const char* what;
    std::vector<TPeripheralLine> before;
    std::vector<TPeripheralLine> now;
    std::vector<bool> marked;  // the value cell of each line
  } cases[] = {
      {"nothing shown before", {}, {line("T0 ", "0001")}, {false}},
      {"the same values", before, before, {false, false}},
      {"one value changed", before, {line("T0 ", "0001"), line("T1 ", "FD")}, {true, false}},
      {"a label alone changed", before, {line("T2 ", "0000"), line("T1 ", "FD")}, {false, false}},
      {"a line more than before",
       before,
       {line("T0 ", "0000"), line("T1 ", "FD"), line("T2 ", "0")},
       {false, false, true}},
  };
  for (const auto& c : cases) {
    std::vector<TPeripheralLine> now = c.now;
    MarkChangedValues(c.before, now);
    for (std::size_t y = 0; y < now.size(); ++y) {
      EXPECT_EQ(now[y][1].changed, c.marked[y]) << c.what << ", line " << y;
      EXPECT_FALSE(now[y][0].changed) << c.what << ": labels are never marked";
    }
  }
}

}  // namespace

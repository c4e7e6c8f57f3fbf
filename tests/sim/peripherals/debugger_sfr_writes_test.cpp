// SFR bytes a debugger writes (the SFR, CPU and memory windows) act on the
// 8052 as a program's write does; on the plain CPU they are stored bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "mcs51/peripheral_sfrs.h"
#include "sim/simulator_runs.h"
#include "tests/sim/sim_test_target.h"

namespace {

namespace sfr = mcs51::sfr;
namespace bits = mcs51::bits;

struct SfrWritesCase {
  const char* name;
  bool peripherals;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> writes;  // address, value
  std::uint64_t steps;
  sim::RunEnd end;
  std::vector<std::uint8_t> transmitted;
  std::uint8_t scon;
  std::uint8_t sbuf;  // as read back after the run
  std::uint16_t pc;
};

TEST(DebuggerSfrWrites, ActAsTheProgramsOwnWrites) {
  const SfrWritesCase cases[] = {
      {"SBUF in mode 0 is shifted out, TI follows, SBUF reads the receive buffer", true,
       {{sfr::kScon, 0x00}, {sfr::kSbuf, 0x5A}}, 100, sim::RunEnd::kStepLimit, {0x5A}, bits::kTi,
       0x00, 0x0000},
      {"SBUF in mode 1 at timer 1's 9600 bit/s", true,
       {{sfr::kTmod, 0x20}, {sfr::kTh1, 0xFD}, {sfr::kTl1, 0xFD}, {sfr::kTcon, bits::kTr1},
        {sfr::kScon, bits::kSm1}, {sfr::kSbuf, 0x41}},
       2000, sim::RunEnd::kStepLimit, {0x41}, bits::kSm1 | bits::kTi, 0x00, 0x0000},
      {"IE enabling a pending edge on INT0 vectors to 0003h and clears IE0", true,
       {{sfr::kTcon, bits::kIe0 | bits::kIt0}, {sfr::kIe, bits::kEa | 0x01}}, 10,
       sim::RunEnd::kStepLimit, {}, 0x00, 0x00, 0x0003},
      {"PCON's PD powers the chip down", true, {{sfr::kPcon, 0x02}}, 10, sim::RunEnd::kPowerDown,
       {}, 0x00, 0x00, 0x0000},
      {"the plain CPU keeps SBUF as written and sends nothing", false,
       {{sfr::kScon, 0x00}, {sfr::kSbuf, 0x5A}}, 100, sim::RunEnd::kStepLimit, {}, 0x00, 0x5A,
       0x0000},
      {"the plain CPU has no interrupts", false,
       {{sfr::kTcon, bits::kIe0 | bits::kIt0}, {sfr::kIe, bits::kEa | 0x01}}, 10,
       sim::RunEnd::kStepLimit, {}, 0x00, 0x00, 0x0000},
  };
  for (const SfrWritesCase& c : cases) {
    SimTestTarget sim;
    if (c.peripherals) sim.target.UsePeripherals({}, nullptr);
    sim.Place(0x0000, {0x80, 0xFE, 0x00, 0x80, 0xFE});  // 0000h: SJMP $; 0003h: SJMP $
    StopText = "FFFF";
    sim.target.SetStopPoint();
    sim.target.ClearBreakPoint();
    for (const auto& [address, value] : c.writes) sim.target.WriteSfr(value, address);
    EXPECT_EQ(sim::RunTarget(sim.target, c.steps).end, c.end) << c.name;
    EXPECT_EQ(sim.target.TakeSerialOutput(), c.transmitted) << c.name;
    EXPECT_EQ(sim.target.ReadSfr(sfr::kScon), c.scon) << c.name;
    EXPECT_EQ(sim.target.ReadSfr(sfr::kSbuf), c.sbuf) << c.name;
    EXPECT_EQ(sim.target.PC, c.pc) << c.name;
  }
}

// A received byte waits in the chip's receive buffer: SBUF shows it, not
// the last byte written for sending.
TEST(DebuggerSfrWrites, SbufReadsTheReceivedByteAfterASend) {
  SimTestTarget sim;
  sim.target.UsePeripherals({}, nullptr);
  sim.Place(0x0000, {0x80, 0xFE});  // SJMP $
  StopText = "FFFF";
  sim.target.SetStopPoint();
  sim.target.ClearBreakPoint();
  for (const auto& [address, value] : std::vector<std::pair<std::uint8_t, std::uint8_t>>{
           {sfr::kTmod, 0x20}, {sfr::kTh1, 0xFD}, {sfr::kTl1, 0xFD}, {sfr::kTcon, bits::kTr1},
           {sfr::kScon, bits::kSm1 | bits::kRen}})
    sim.target.WriteSfr(value, address);
  const std::uint8_t received[] = {0x37};
  sim.target.QueueSerialInput(received);
  sim::RunTarget(sim.target, 2000);
  sim.target.WriteSfr(0x41, sfr::kSbuf);
  sim::RunTarget(sim.target, 2000);
  EXPECT_EQ(sim.target.TakeSerialOutput(), std::vector<std::uint8_t>{0x41});
  EXPECT_EQ(sim.target.ReadSfr(sfr::kSbuf), 0x37);
  EXPECT_EQ(sim.target.ReadSfr(sfr::kScon) & (bits::kTi | bits::kRi), bits::kTi | bits::kRi);
}

}  // namespace

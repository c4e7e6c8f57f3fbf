// RunRefresh over the ICD: the windows are refreshed (each refresh costs the
// line an SFR read) only when a run ended at the stop point, not when the
// ICD stopped elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "core/run/run_commands.h"
#include "icd/commands.h"
#include "platform/key_codes.h"
#include "tests/icd/icd_test_support.h"

using namespace core;

namespace icd::test {
namespace {

TEST_F(IcdEngineTest, RunRefreshRefreshesOnlyAfterArrivalsAtTheStopPoint) {
  const struct {
    const char* name;
    std::initializer_list<std::uint16_t> stops;  // where each run ends
    int refreshes;                               // Esc at the first at 0110h
  } cases[] = {
      {"at the stop point", {0x0110}, 1},
      {"elsewhere first", {0x0200, 0x0110}, 1},
      {"elsewhere twice", {0x0300, 0x0200, 0x0110}, 1},
  };
  for (const auto& c : cases) {
    auto target = Start();
    icd_.QueuePcs(c.stops);
    StartText = "0100";
    StopText = "0110";
    int refreshes = 0;
    int sfrReads = 0;
    RunRefresh(*target, [&] {
      ++refreshes;
      target->ReadSfr(0x80);
      if (StartText == "0110") keys_.PushKey(platform::keys::kEsc);
    });
    for (const std::uint8_t byte : icd_.TakeReceived()) sfrReads += byte == CmdReadSfr;
    EXPECT_EQ(refreshes, c.refreshes) << c.name;
    EXPECT_EQ(sfrReads, c.refreshes) << c.name;
  }
}

}  // namespace
}  // namespace icd::test

// The bytes the ICD engine sends for each operation and what it makes of the
// answers, against a scripted ICD on a pseudo-terminal.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "icd/icd_settings.h"
#include "platform/key_codes.h"
#include "tests/icd/icd_test_support.h"

namespace icd::test {
namespace {

using namespace std::chrono_literals;

TEST_F(IcdEngineTest, StartUpResetsTheTargetAndTakesItsPc) {
  icd_.QueuePcs({0x1234});
  BreakText = "0100";
  TTarget target(host_);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0D, 0x01, 0x11, 0x13}));
  EXPECT_EQ(target.PC, 0x1234);
  EXPECT_EQ(StartText, "1234");
  EXPECT_EQ(StopText, "1234");
  EXPECT_EQ(BreakText, "");
  EXPECT_EQ(target.Flags, 0);
  EXPECT_EQ(target.TraceIndex, 0);
  EXPECT_EQ(CycleCount, 0);
}

TEST_F(IcdEngineTest, CodeAndAuxiliaryReadsFetchOneWindowAtATime) {
  auto target = Start();
  EXPECT_EQ(target->ReadCode(0x1000), ScriptedIcd::BlockByte(0x9000));
  EXPECT_EQ(target->ReadCode(0x107F), ScriptedIcd::BlockByte(0x907F));
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0x00, 0x90}));
  EXPECT_EQ(target->ReadCode(0x1080), ScriptedIcd::BlockByte(0x9080));
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0x80, 0x90}));
  EXPECT_EQ(target->ReadCode(0x1000), ScriptedIcd::BlockByte(0x9000));  // below the window
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0x00, 0x90}));
  target->Flags = 0;  // the front end's refresh
  target->ReadCode(0x1001);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0x01, 0x90}));

  EXPECT_EQ(target->ReadCode(0xEFD1), 0xFF);
  EXPECT_EQ(target->ReadCode(0xFFFF), 0xFF);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});
  target->ReadCode(0xEFD0);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0xD0, 0xEF}));

  EXPECT_EQ(target->ReadAux(0x7FFF), ScriptedIcd::BlockByte(0x7FFF));
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0B, 0xFF, 0x7F}));
  EXPECT_EQ(target->ReadAux(0x8000), 0xFF);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});
  // Both windows stay current side by side.
  target->ReadCode(0xEFD5);
  target->ReadAux(0x7FFF);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});
}

TEST_F(IcdEngineTest, CodeAndAuxiliaryWritesKeepToTheirLimits) {
  auto target = Start();
  const std::uint8_t before = target->ReadCode(0x6FD1);
  icd_.TakeReceived();
  target->WriteCode(0x55, 0x6FD1);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});
  EXPECT_EQ(target->ReadCode(0x6FD1), before);

  target->ReadCode(0x6FD0);
  icd_.TakeReceived();
  target->WriteCode(0x55, 0x6FD0);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0C, 0xD0, 0xEF, 0x55}));
  EXPECT_EQ(target->ReadCode(0x6FD0), 0x55);  // the copy follows, no new fetch
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});

  target->WriteAux(0x66, 0x8000);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});
  target->WriteAux(0x66, 0x7FFF);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x0C, 0xFF, 0x7F, 0x66}));
}

TEST_F(IcdEngineTest, InternalRamAndSfrAreFetchedByHalvesUntilTheTargetMoves) {
  auto target = Start();
  icd_.QueuePcs({0x0030});
  EXPECT_EQ(target->ReadInRam(0x7F), ScriptedIcd::RamByte(0x7F));
  EXPECT_EQ(target->ReadInRam(0x80), ScriptedIcd::RamByte(0x80));
  EXPECT_EQ(target->ReadInRam(0x00), ScriptedIcd::RamByte(0x00));
  EXPECT_EQ(target->ReadInRam(0xFF), ScriptedIcd::RamByte(0xFF));
  EXPECT_EQ(target->ReadSfr(0x90), ScriptedIcd::SfrByte(0x90));
  EXPECT_EQ(target->ReadSfr(0xE0), ScriptedIcd::SfrByte(0xE0));
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x03, 0x10, 0x04}));
  EXPECT_EQ(target->Flags, 0x07);

  EXPECT_EQ(target->ReadInRam(0x100), 0xFF);
  EXPECT_EQ(target->ReadSfr(0x7F), 0xFF);
  EXPECT_EQ(target->ReadSfr(0x100), 0xFF);
  target->WriteInRam(0x11, 0x100);
  target->WriteSfr(0x11, 0x7F);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});

  target->WriteInRam(0x11, 0x90);
  target->WriteSfr(0x22, 0x90);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x05, 0x90, 0x11, 0x06, 0x90, 0x22}));
  EXPECT_EQ(target->ReadInRam(0x90), 0x11);
  EXPECT_EQ(target->ReadSfr(0x90), 0x22);
  EXPECT_EQ(target->Flags, 0x07);

  EXPECT_EQ(target->Step(), 0);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x09, 0x01}));
  EXPECT_EQ(target->Flags, 0);
  target->ReadInRam(0x7F);
  target->ReadInRam(0x80);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x03, 0x10}));
}

TEST_F(IcdEngineTest, HexLinesGoToTheTargetAsRomLoads) {
  auto target = Start();
  struct HexCase {
    const char* line;
    Bytes sent;
  };
  const HexCase cases[] = {
      {":03000000020030CB", {0x00, 0x00, 0x00, 0x03, 0x02, 0x00, 0x30}},
      {":00000001FF", {}},
      {":02FFFF00AABBxx", {0x00, 0xFF, 0xFF, 0x02, 0xAA, 0xBB}},
      // A short line: the count sent is that of the bytes it holds.
      {":05001000AABB", {0x00, 0x10, 0x00, 0x02, 0xAA, 0xBB}},
  };
  for (const HexCase& c : cases) {
    target->LoadHexLine(c.line);
    EXPECT_EQ(icd_.TakeReceived(), c.sent) << c.line;
  }
}

TEST_F(IcdEngineTest, PointsAndPcGoToTheTarget) {
  auto target = Start();
  struct PointCase {
    const char* what;
    void (*operation)(TTarget&);
    Bytes sent;
    std::uint16_t TTarget::*field;
    std::uint16_t value;
  };
  const PointCase cases[] = {
      {"break point empty",
       [](TTarget& t) {
         BreakText = "";
         t.SetBreakPoint();
       },
       {0x07, 0x00, 0x00},
       &TTarget::BreakAddr,
       0},
      {"break point",
       [](TTarget& t) {
         BreakText = "12AB";
         t.SetBreakPoint();
       },
       {0x07, 0xAB, 0x12},
       &TTarget::BreakAddr,
       0x12AB},
      {"stop point",
       [](TTarget& t) {
         StopText = "0042";
         t.SetStopPoint();
       },
       {0x08, 0x42, 0x00},
       &TTarget::StopAddr,
       0x0042},
      {"start point",
       [](TTarget& t) {
         StartText = "C000";
         t.SetPC();
       },
       {0x02, 0x00, 0xC0},
       &TTarget::PC,
       0xC000},
      {"clear break point",
       [](TTarget& t) {
         BreakText = "12AB";
         t.ClearBreakPoint();
       },
       {0x0E},
       &TTarget::BreakAddr,
       0},
  };
  for (const PointCase& c : cases) {
    c.operation(*target);
    EXPECT_EQ(icd_.TakeReceived(), c.sent) << c.what;
    EXPECT_EQ((*target).*c.field, c.value) << c.what;
  }
  EXPECT_EQ(BreakText, "");
}

Bytes TraceAnswer(std::uint16_t pointer, std::uint8_t overflow, std::size_t sampleBytes) {
  Bytes answer{static_cast<std::uint8_t>(pointer & 0xFF), static_cast<std::uint8_t>(pointer >> 8),
               overflow};
  for (std::size_t i = 0; i < sampleBytes; ++i)
    answer.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? i / 2 : 0x03));
  return answer;
}

TEST_F(IcdEngineTest, TraceEntriesAreAppendedMarkedNew) {
  auto target = Start();
  icd_.SetTraceAnswer(TraceAnswer(0x0010, 0, 16));
  target->ReadTrace();
  EXPECT_EQ(icd_.TakeReceived(), Bytes{0x12});
  EXPECT_EQ(target->TraceIndex, 8);
  for (std::uint16_t i = 0; i < 8; ++i) EXPECT_EQ(target->Trace[i], 0x8300 | i) << i;
  EXPECT_EQ(target->Trace[8], 0);

  // Pointer bits above 7FFh do not count.
  icd_.SetTraceAnswer(TraceAnswer(0xF804, 0, 4));
  target->ReadTrace();
  EXPECT_EQ(target->TraceIndex, 10);
  EXPECT_EQ(target->Trace[9], 0x8301);

  target->MarkTraceSeen();
  for (std::uint16_t i = 0; i < 10; ++i) EXPECT_EQ(target->Trace[i] & 0x8000, 0) << i;

  // Overflow: the whole buffer, whatever the pointer says, fills the ring
  // once and ends where it began.
  icd_.SetTraceAnswer(TraceAnswer(0x0006, 1, 2048));
  target->ReadTrace();
  EXPECT_EQ(target->TraceIndex, 10);
  EXPECT_EQ(target->Trace[10], 0x8300);  // first sample of the buffer
  EXPECT_EQ(target->Trace[9], 0x83FF);   // its last
  for (const std::uint16_t entry : target->Trace) ASSERT_NE(entry & 0x8000, 0);

  target->ClearTrace();
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x12, 0x12, 0x11}));
  EXPECT_EQ(target->TraceIndex, 0);
  for (const std::uint16_t entry : target->Trace) ASSERT_EQ(entry, 0);
}

TEST_F(IcdEngineTest, PerformCountersComeLowByteFirst) {
  auto target = Start();
  Bytes answer;
  for (std::uint32_t i = 0; i < 8; ++i) {
    const std::uint32_t value = i == 7 ? 0xFFFFFFFFu : 0x01020304u * i;
    for (unsigned shift = 0; shift < 32; shift += 8)
      answer.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  icd_.SetPerformAnswer(answer);
  target->ReadPerform();
  for (std::int32_t i = 0; i < 7; ++i)
    EXPECT_EQ(target->Perform[static_cast<std::size_t>(i)], 0x01020304 * i) << i;
  EXPECT_EQ(target->Perform[7], -1);
  target->ClearPerform();
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x14, 0x13}));
  for (const std::int32_t counter : target->Perform) EXPECT_EQ(counter, 0);
}

TEST_F(IcdEngineTest, StepReportsEscAndDropsOtherKeys) {
  auto target = Start();
  icd_.QueuePcs({0x0102});
  keys_.PushKey(platform::keys::CharacterKey('a'));
  EXPECT_EQ(target->Step(), 0);
  EXPECT_EQ(target->PC, 0x0102);
  EXPECT_EQ(StartText, "0102");
  EXPECT_EQ(keys_.Pending(), 0u);
  keys_.PushKey(platform::keys::kEsc);
  EXPECT_EQ(target->Step(), 2);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x09, 0x01, 0x09, 0x01}));
}

// The target with its PC and stop point both at 0040.
std::unique_ptr<TTarget> AtStopPoint(std::unique_ptr<TTarget> target) {
  StartText = "0040";
  StopText = "0040";
  target->SetPC();
  target->SetStopPoint();
  return target;
}

TEST_F(IcdEngineTest, RunFromTheStopPointOverALoopOnItselfSendsNoGo) {
  auto target = AtStopPoint(Start());
  icd_.TakeReceived();
  icd_.QueuePcs({0x0040});
  EXPECT_EQ(target->Run(), 0);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x09, 0x01}));
  EXPECT_EQ(StartText, "0040");
}

TEST_F(IcdEngineTest, RunStepsOffThePointThenGoesToTheStopPoint) {
  auto target = AtStopPoint(Start());
  icd_.TakeReceived();
  // Two steps inside the point's three bytes, one out of them, then the run.
  icd_.QueuePcs({0x0041, 0x0042, 0x0050, 0x0040});
  EXPECT_EQ(target->Run(), 0);
  EXPECT_EQ(icd_.TakeReceived(),
            (Bytes{0x09, 0x01, 0x09, 0x01, 0x09, 0x01, 0x08, 0x40, 0x00, 0x0A, 0x01}));
  EXPECT_EQ(target->PC, 0x0040);

  // Ending anywhere but the stop point is the break point.
  BreakText = "0060";
  target->SetBreakPoint();
  icd_.QueuePcs({0x0060});
  target->PC = 0x0010;
  EXPECT_EQ(target->Run(), 1);
  EXPECT_EQ(StartText, "0060");
}

TEST_F(IcdEngineTest, EscWhileTheTargetRunsHaltsIt) {
  auto target = Start();
  StopText = "0100";
  target->PC = 0x0010;
  icd_.AnswerGo(false);
  keys_.PushKey(platform::keys::CharacterKey('x'));  // swallowed
  keys_.PushKey(platform::keys::kEsc);
  EXPECT_EQ(target->Run(), 2);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x08, 0x00, 0x01, 0x0A, 0x41}));
  EXPECT_EQ(target->PC, 0);
  EXPECT_EQ(StartText, "0000");
  EXPECT_EQ(target->Flags, 0);
}

// While the chip runs, the ICD takes no command but the halt: the screen
// repainted meanwhile (by the host's run watch) reads the copies, and FFh
// where none was fetched.
TEST_F(IcdEngineTest, ReadsWhileTheTargetRunsStartNoExchange) {
  std::unique_ptr<TTarget> target;
  std::function<void()> readAll;
  host_.runWatch = [&] {
    readAll();
    return true;  // as Esc
  };
  target = Start();
  target->ReadSfr(0x81);
  target->ReadInRam(0x10);
  target->ReadCode(0x1000);
  StopText = "0100";
  target->PC = 0x0010;
  icd_.AnswerGo(false);
  icd_.TakeReceived();
  const struct {
    const char* name;
    std::function<std::uint8_t()> read;
    std::uint8_t expected;
  } cases[] = {
      {"SFR fetched before", [&] { return target->ReadSfr(0x81); }, ScriptedIcd::SfrByte(0x81)},
      {"low RAM fetched before", [&] { return target->ReadInRam(0x10); }, ScriptedIcd::RamByte(0x10)},
      {"high RAM never fetched", [&] { return target->ReadInRam(0x90); }, 0xFF},
      {"code in the fetched window", [&] { return target->ReadCode(0x1010); }, ScriptedIcd::BlockByte(0x9010)},
      {"code outside the window", [&] { return target->ReadCode(0x2000); }, 0xFF},
      {"aux never fetched", [&] { return target->ReadAux(0x0010); }, 0xFF},
  };
  std::vector<std::uint8_t> during;
  readAll = [&] {
    for (const auto& c : cases) during.push_back(c.read());
    target->ReadTrace();
    target->ReadPerform();
  };
  EXPECT_EQ(target->Run(), 2);
  EXPECT_EQ(icd_.TakeReceived(), (Bytes{0x08, 0x00, 0x01, 0x0A, 0x41}));
  ASSERT_EQ(during.size(), std::size(cases));
  for (std::size_t i = 0; i < during.size(); ++i) EXPECT_EQ(during[i], cases[i].expected) << cases[i].name;

  // Once the run has ended, reads go to the ICD afresh.
  EXPECT_EQ(target->ReadSfr(0x81), ScriptedIcd::SfrByte(0x81));
  EXPECT_EQ(icd_.TakeReceived(), Bytes{0x04});
}

TEST_F(IcdEngineTest, EscDuringTheStepOffEndsTheRun) {
  auto target = AtStopPoint(Start());
  icd_.QueuePcs({0x0041});
  keys_.PushKey(platform::keys::kEsc);
  icd_.TakeReceived();
  EXPECT_EQ(target->Run(), 2);
  EXPECT_EQ(icd_.TakeReceived(), Bytes{});  // the key was waiting: no step at all
}

// A halt that crosses the end of the run gets two bytes back; the one left
// over must not become the next answer.
TEST_F(IcdEngineTest, StrayBytesAreNotTakenAsTheNextAnswer) {
  auto target = Start();
  icd_.AppendAfterNextConfirmation(0xEE);
  target->ClearPerform();
  EXPECT_EQ(target->ReadSfr(0x81), ScriptedIcd::SfrByte(0x81));
  EXPECT_EQ(target->ReadSfr(0xFF), ScriptedIcd::SfrByte(0xFF));
}

// A run watcher is asked in the keyboard's place, while the target runs and
// after every step the engine makes for a run; its true ends the run as Esc
// does. The keys stay for it.
TEST_F(IcdEngineTest, ARunWatcherIsAskedUntilItEndsTheRun) {
  struct Case {
    const char* name;
    bool stepped;  // a run request the engine makes in steps, else Run; the target ends neither
    int trueOnCall;
    Bytes sent;
  };
  const Case cases[] = {
      {"Run", false, 3, Bytes{0x08, 0x00, 0x01, 0x0A, 0x41}},
      {"a run to three addresses", true, 3, Bytes{0x09, 0x01, 0x09, 0x01, 0x09, 0x01}},
  };
  for (const Case& c : cases) {
    int calls = 0;
    host_.runWatch = [&] { return ++calls == c.trueOnCall; };
    auto target = Start();
    StopText = "0100";
    target->PC = 0x0010;
    icd_.AnswerGo(false);
    icd_.QueuePcs({0x0020});
    keys_.PushKey(platform::keys::kEsc);
    const bool paused =
        c.stepped
            ? target->Run(RunRequest::ToAddresses({0x0200, 0x0201, 0x0202})).reason == StopReason::kPause
            : target->Run() == 2;
    EXPECT_TRUE(paused) << c.name;
    EXPECT_EQ(calls, c.trueOnCall) << c.name;
    EXPECT_EQ(icd_.TakeReceived(), c.sent) << c.name;
    EXPECT_EQ(keys_.Pending(), 1u) << c.name;
    keys_.Read(0);
  }
}

// A run whose end is one address goes with the stop point and one CmdGo,
// and reads nothing before it; a stack test reads the SFRs once, after.
TEST_F(IcdEngineTest, ARunToOneAddressIsOneGo) {
  struct Case {
    const char* name;
    std::optional<std::uint8_t> stackAtOrBelow;
    Bytes sent;
  };
  const Case cases[] = {
      {"to the address", std::nullopt, Bytes{0x08, 0x00, 0x02, 0x0A, 0x01}},
      {"to the address at a stack depth", ScriptedIcd::SfrByte(0x81), Bytes{0x08, 0x00, 0x02, 0x0A, 0x01, 0x04}},
  };
  for (const Case& c : cases) {
    auto target = Start();
    target->PC = 0x0010;
    icd_.QueuePcs({0x0200});
    RunRequest request = RunRequest::ToAddress(0x0200);
    request.stackAtOrBelow = c.stackAtOrBelow;
    const StopEvent stop = target->Run(request);
    EXPECT_EQ(stop.reason, StopReason::kStopPoint) << c.name;
    EXPECT_EQ(stop.pc, 0x0200) << c.name;
    EXPECT_EQ(icd_.TakeReceived(), c.sent) << c.name;
  }
}

// Once the fatal handler returns, a run request ends with the line's failure.
TEST_F(IcdEngineTest, ARunRequestEndsWithNoAnswerWhenTheIcdFallsSilent) {
  auto target = Start();
  Settings().answerTimeout = 100ms;
  Settings().onFatal = [](std::string_view, std::string_view) {};
  icd_.FallSilent();
  EXPECT_EQ(target->Run(RunRequest::ToAddress(0x0200)).reason, StopReason::kNoAnswer);
  EXPECT_EQ(target->LastStop().reason, StopReason::kNoAnswer);
}

}  // namespace
}  // namespace icd::test

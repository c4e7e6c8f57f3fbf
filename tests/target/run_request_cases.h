#pragma once
// Run requests that both engines must answer alike, on one small program
// with a recursive call, so that one address is reached at two stack depths:
//
//   0100  MOV   R7,#2
//   0102  LCALL 0110
//   0105  SJMP  $
//   0110  DJNZ  R7,0114        ; the recursive routine: twice deep
//   0112  SJMP  0117
//   0114  LCALL 0110
//   0117  RET                  ; reached at SP 0Bh, then at SP 09h
//
// From 0100h with SP 07h the instructions run 0100 0102 0110 0114 0110 0112
// 0117 0117 0105 0105 ...
#include <cstdint>
#include <optional>
#include <vector>

#include "target/run_request.h"
#include "target/stop_event.h"

namespace target_test {

inline constexpr std::uint16_t kRecursionStart = 0x0100;

struct ProgramPiece {
  std::uint16_t address;
  std::vector<std::uint8_t> bytes;
};

inline const std::vector<ProgramPiece>& RecursionProgram() {
  static const std::vector<ProgramPiece> program = {
      {0x0100, {0x7F, 0x02, 0x12, 0x01, 0x10, 0x80, 0xFE}},
      {0x0110, {0xDF, 0x02, 0x80, 0x03, 0x12, 0x01, 0x10, 0x22}},
  };
  return program;
}

struct RunRequestCase {
  const char* name;
  RunRequest request;
  StopReason reason;
  std::uint16_t pc;
  std::uint8_t sp;
};

inline RunRequest WithStack(RunRequest request, std::uint8_t atOrBelow) {
  request.stackAtOrBelow = atOrBelow;
  return request;
}

inline RunRequest WithLimit(RunRequest request, std::uint64_t steps) {
  request.stepLimit = steps;
  return request;
}

inline std::vector<RunRequestCase> RunRequestCases() {
  return {
      {"one instruction", RunRequest::OneInstruction(), StopReason::kStepDone, 0x0102, 0x07},
      {"one instruction passes a break point", [] {
         RunRequest request = RunRequest::OneInstruction();
         request.breakPoints.Add(0x0102);
         return request;
       }(), StopReason::kStepDone, 0x0102, 0x07},
      {"to an address, first reached deep in the recursion", RunRequest::ToAddress(0x0117),
       StopReason::kStopPoint, 0x0117, 0x0B},
      {"to an address at or below a stack depth: the deeper visit is run through",
       WithStack(RunRequest::ToAddress(0x0117), 0x09), StopReason::kStopPoint, 0x0117, 0x09},
      {"two stops whose stack test passes only at the second",
       WithStack(RunRequest::ToAddresses({0x0117, 0x0105}), 0x07), StopReason::kStopPoint, 0x0105,
       0x07},
      {"a break point before the stop", RunRequest::ToAddress(0x0117, {0x0114}),
       StopReason::kBreakPoint, 0x0114, 0x09},
      {"a break point wins on the stop's own address", RunRequest::ToAddress(0x0112, {0x0112}),
       StopReason::kBreakPoint, 0x0112, 0x0B},
      {"the first of several stops", RunRequest::ToAddresses({0x0117, 0x0112, 0x0105}),
       StopReason::kStopPoint, 0x0112, 0x0B},
      {"a free run to a break point", RunRequest::FreeRun({0x0105}), StopReason::kBreakPoint,
       0x0105, 0x07},
      {"a step limit before any stop",
       WithLimit(RunRequest::ToAddresses({0x0200, 0x0201, 0x0202}), 5), StopReason::kStepLimit,
       0x0112, 0x0B},
  };
}

}  // namespace target_test

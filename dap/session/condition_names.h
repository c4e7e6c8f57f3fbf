#pragma once
// The names a break point's condition may use beyond the registers the core
// knows itself: the 8052's SFRs and their bits, and the program's static C
// variables where the debug records place them.
#include "core/breakpoints/break_condition.h"
#include "core/program/debug_records.h"

namespace dap {

core::TNameLookup ConditionNames(const core::TDebugRecords& records);

}  // namespace dap

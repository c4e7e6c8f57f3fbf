#pragma once
// The debugger's command numbers and help contexts. Commands below 256 can
// be disabled; those from 256 upward are always enabled. A help context
// selects the status-line set shown while a view with it is focused.
#include <cstdint>

#include "ui/commands.h"

namespace frontend {

inline constexpr ui::TCommand cmOpenModule = 31;
inline constexpr ui::TCommand cmDeleteWatch = 111;
inline constexpr ui::TCommand cmAddWatch = 113;
inline constexpr ui::TCommand cmAccept = 10101;
inline constexpr ui::TCommand cmCanEdit = 10102;
inline constexpr ui::TCommand cmClearListing = 10103;
inline constexpr ui::TCommand cmToggleBreak = 10104;
inline constexpr ui::TCommand cmSetStart = 10105;
inline constexpr ui::TCommand cmRunToCursor = 10106;
inline constexpr ui::TCommand cmStep = 10107;
inline constexpr ui::TCommand cmRunRefresh = 10108;
inline constexpr ui::TCommand cmResetCpu = 10109;
inline constexpr ui::TCommand cmResetBreak = 10110;
inline constexpr ui::TCommand cmShowStart = 10111;  // broadcast
inline constexpr ui::TCommand cmAnimate = 10114;
inline constexpr ui::TCommand cmResetClock = 10116;
inline constexpr ui::TCommand cmSearchText = 10117;
inline constexpr ui::TCommand cmRefreshAll = 10118;  // broadcast: re-read everything
inline constexpr ui::TCommand cmRefresh = 10119;
inline constexpr ui::TCommand cmRedrawListing = 10120;  // broadcast
inline constexpr ui::TCommand cmUpdateViews = 10121;    // broadcast: data windows redraw
inline constexpr ui::TCommand cmOffset = 10122;
inline constexpr ui::TCommand cmSearchStart = 10123;
inline constexpr ui::TCommand cmDeleteAllWatches = 10205;
inline constexpr ui::TCommand cmViewSfr = 10206;
inline constexpr ui::TCommand cmViewInRam = 10207;
inline constexpr ui::TCommand cmViewRom = 10208;
inline constexpr ui::TCommand cmViewAuxRam = 10209;
inline constexpr ui::TCommand cmViewCpu = 10210;
inline constexpr ui::TCommand cmViewWatches = 10211;
inline constexpr ui::TCommand cmViewTrace = 10212;
inline constexpr ui::TCommand cmClearTrace = 10213;
inline constexpr ui::TCommand cmClearPerform = 10215;
inline constexpr ui::TCommand cmViewPerform = 10216;
inline constexpr ui::TCommand cmRunNonStop = 10217;
inline constexpr ui::TCommand cmStepOver = 10218;
// broadcast, the sending view in the info: the start line has moved
inline constexpr ui::TCommand cmFollowStart = 10219;
inline constexpr ui::TCommand cmViewPeripherals = 10221;
inline constexpr ui::TCommand cmViewSerial = 10220;
inline constexpr ui::TCommand cmStepOut = 10222;
// The moves back in a recorded run (simdbg --history).
inline constexpr ui::TCommand cmStepBack = 10223;
inline constexpr ui::TCommand cmRunBack = 10224;
inline constexpr ui::TCommand cmStepOutBack = 10225;

inline constexpr std::uint16_t hcListing = 9;
inline constexpr std::uint16_t hcEditLine = 10;
inline constexpr std::uint16_t hcMenuFirst = 11;  // menu items and submenus: 11-42
inline constexpr std::uint16_t hcMenuLast = 42;
inline constexpr std::uint16_t hcWatchWindow = 43;
inline constexpr std::uint16_t hcLoading = 44;
inline constexpr std::uint16_t hcRunning = 45;
inline constexpr std::uint16_t hcAddWatch = 46;
inline constexpr std::uint16_t hcRunRefresh = 47;
inline constexpr std::uint16_t hcCpuWindow = 48;
inline constexpr std::uint16_t hcMemoryWindow = 49;
inline constexpr std::uint16_t hcStepping = 50;
inline constexpr std::uint16_t hcTraceWindow = 100;
inline constexpr std::uint16_t hcPerformWindow = 101;
inline constexpr std::uint16_t hcPeripheralsWindow = 103;
inline constexpr std::uint16_t hcSerialWindow = 102;
inline constexpr std::uint16_t hcCSourceWindow = 104;  // a listing view on a C source
inline constexpr std::uint16_t hcMemoryEdit = hcEditLine;

}  // namespace frontend

#pragma once
// The framework's own command numbers. Commands below 256 can be disabled;
// the debugger's commands live above and below that line by their own table.
#include <cstdint>

namespace ui {

using TCommand = std::uint16_t;

constexpr TCommand cmValid = 0;
constexpr TCommand cmQuit = 1;
constexpr TCommand cmError = 2;
constexpr TCommand cmMenu = 3;
constexpr TCommand cmClose = 4;
constexpr TCommand cmZoom = 5;
constexpr TCommand cmResize = 6;
constexpr TCommand cmNext = 7;
constexpr TCommand cmPrev = 8;
constexpr TCommand cmHelp = 9;
constexpr TCommand cmOK = 10;
constexpr TCommand cmCancel = 11;
constexpr TCommand cmYes = 12;
constexpr TCommand cmNo = 13;
constexpr TCommand cmDefault = 14;

// Broadcasts the framework sends between its own views.
constexpr TCommand cmReceivedFocus = 50;
constexpr TCommand cmReleasedFocus = 51;
constexpr TCommand cmCommandSetChanged = 52;
constexpr TCommand cmScrollBarChanged = 53;
constexpr TCommand cmScrollBarClicked = 54;
constexpr TCommand cmSelectWindowNum = 55;
constexpr TCommand cmListItemSelected = 56;
constexpr TCommand cmRecordHistory = 60;
constexpr TCommand cmGrabDefault = 61;
constexpr TCommand cmReleaseDefault = 62;
constexpr TCommand cmFileFocused = 63;
constexpr TCommand cmFileDoubleClicked = 64;

// Help contexts of the framework.
constexpr std::uint16_t hcNoContext = 0;
constexpr std::uint16_t hcDragging = 1;

}  // namespace ui

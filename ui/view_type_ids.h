/*
 * Numbers the streamable view classes without gaps from 1 for TView to 18 for THistory, which
 * leaves 19 to 49 of the range unused here. RegisterViewTypes pairs each number with its class.
 */
#pragma once
// Stream type numbers of the framework's views (1-49; collections and help
// take 50-69, the program's own types 100 and up).
#include <cstdint>

namespace ui {

// Streams already written hold these values, so renumbering one would make old data name another
// class.
inline constexpr std::uint16_t kViewTypeId = 1;
inline constexpr std::uint16_t kGroupTypeId = 2;
inline constexpr std::uint16_t kFrameTypeId = 3;
inline constexpr std::uint16_t kScrollBarTypeId = 4;
inline constexpr std::uint16_t kScrollerTypeId = 5;
inline constexpr std::uint16_t kListViewerTypeId = 6;
inline constexpr std::uint16_t kWindowTypeId = 7;
inline constexpr std::uint16_t kDeskTopTypeId = 8;
inline constexpr std::uint16_t kBackgroundTypeId = 9;
inline constexpr std::uint16_t kDialogTypeId = 10;
inline constexpr std::uint16_t kButtonTypeId = 11;
inline constexpr std::uint16_t kStaticTextTypeId = 12;
inline constexpr std::uint16_t kLabelTypeId = 13;
inline constexpr std::uint16_t kInputLineTypeId = 14;
inline constexpr std::uint16_t kCheckBoxesTypeId = 15;
inline constexpr std::uint16_t kRadioButtonsTypeId = 16;
inline constexpr std::uint16_t kListBoxTypeId = 17;
inline constexpr std::uint16_t kHistoryTypeId = 18;

}  // namespace ui

#pragma once
// Type numbers of the objects a stream can hold. 0 is the nil object. The
// framework's own types take 1-99 (views, windows, dialogs and controls
// 1-49, collections 50-59, help 60-69); the program's types take 100 and up.
#include <cstdint>

namespace ui {

inline constexpr std::uint16_t kNilObjectId = 0;

inline constexpr std::uint16_t kCollectionTypeId = 50;
inline constexpr std::uint16_t kStringCollectionTypeId = 51;
inline constexpr std::uint16_t kStringListTypeId = 52;

}  // namespace ui

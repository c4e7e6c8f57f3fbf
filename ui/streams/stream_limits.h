#pragma once
// Bounds that keep a damaged or foreign file from driving a reader into deep
// recursion or huge allocations. A value beyond a bound is a stream error.
#include <cstddef>

namespace ui {

// The most items a collection (or a group's children) may hold.
inline constexpr int kMaxCollectionSize = 16380;
// How deeply objects may nest inside objects while a stream is read.
inline constexpr int kMaxObjectDepth = 64;
// The longest length-prefixed string.
inline constexpr std::size_t kMaxStringLength = 255;
// Buffer size of a stream unless its user chooses one.
inline constexpr std::size_t kDefaultStreamBufferSize = 1024;

}  // namespace ui

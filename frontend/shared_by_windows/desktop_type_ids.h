#pragma once
// Stream type numbers of the debugger's own objects in tarvik.sav. They are
// part of the file format: never renumber them.
#include <cstdint>

namespace frontend {

inline constexpr std::uint16_t kTraceWindowTypeId = 100;
inline constexpr std::uint16_t kTraceViewerTypeId = 101;
inline constexpr std::uint16_t kCpuWindowTypeId = 200;
inline constexpr std::uint16_t kMemoryWindowTypeId = 300;
inline constexpr std::uint16_t kWatchWindowTypeId = 400;
inline constexpr std::uint16_t kWatchViewerTypeId = 401;
inline constexpr std::uint16_t kWatchItemTypeId = 402;
inline constexpr std::uint16_t kListingWindowTypeId = 500;
inline constexpr std::uint16_t kListingViewerTypeId = 501;
inline constexpr std::uint16_t kPerformWindowTypeId = 600;
inline constexpr std::uint16_t kPeripheralsWindowTypeId = 800;
inline constexpr std::uint16_t kPeripheralsViewTypeId = 801;
inline constexpr std::uint16_t kSerialWindowTypeId = 700;
inline constexpr std::uint16_t kSerialViewTypeId = 701;

}  // namespace frontend

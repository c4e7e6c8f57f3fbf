#pragma once
// The layout of a help file, all numbers little-endian:
//
//   header   6 bytes "TKHELP", version (word, 1), topic count N (word)
//   index    N entries, ascending by help context and each context once:
//            context (word), byte offset of its topic from the file's start
//            (long); several contexts may share one topic
//   topics   each: title (length-prefixed string), line count (word), the
//            lines (length-prefixed strings), cross-reference count (word),
//            each cross-reference: line (word), column (byte), length
//            (byte), target context (word)
//
// Texts are code page 866.
#include <cstdint>
#include <string_view>

namespace ui {

inline constexpr std::string_view kHelpFileMagic = "TKHELP";
inline constexpr std::uint16_t kHelpFileVersion = 1;

// Bounds of a sound file; a reader treats anything beyond them as damage.
inline constexpr int kMaxHelpIndexEntries = 16380;
inline constexpr int kMaxHelpTopicLines = 4000;
inline constexpr int kMaxHelpCrossReferences = 4000;

}  // namespace ui

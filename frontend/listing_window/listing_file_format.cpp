/*
 * Sorts a file by its text alone: one Intel header line anywhere decides at once, otherwise the
 * share of SDCC lines among the non-blank ones does.
 */
#include "frontend/listing_window/listing_file_format.h"

#include <algorithm>

#include "core/program/sdcc_listing_lines.h"
#include "mcs51/upper_case.h"

namespace frontend {

TListingFormat DetectListingFormat(const std::vector<std::string>& lines) {
  const auto hasHeader = [](const std::string& line) {
    return mcs51::UpperCase(line).find("LOC  OBJ ") != std::string::npos;
  };
  if (std::any_of(lines.begin(), lines.end(), hasHeader)) return TListingFormat::Intel;
  std::size_t filled = 0;
  std::size_t numbered = 0;
  bool marked = false;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ++filled;
    if (!core::IsSdccListingLine(line)) continue;
    ++numbered;
    marked = marked || core::HasRelocationMarks(line);
  }
  if (numbered == 0 || numbered * 2 < filled) return TListingFormat::Other;
  return marked ? TListingFormat::SdccUnrelocated : TListingFormat::SdccRelocated;
}

}  // namespace frontend

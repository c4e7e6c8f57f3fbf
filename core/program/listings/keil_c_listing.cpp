#include "core/program/listings/keil_c_listing.h"

#include <filesystem>

#include "core/keil/c51_listing_reader.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

// The records' name of the file whose name without its extension is the
// module's.
std::string RecordedFileOf(const std::string& module, const TDebugRecords& records) {
  const std::string wanted = mcs51::UpperCase(module);
  for (const core::TCLine& line : records.Lines)
    if (mcs51::UpperCase(std::filesystem::path(line.File).stem().string()) == wanted) return line.File;
  return {};
}

}  // namespace

std::optional<TKeilCListing> KeilCListing(const std::vector<std::string>& lines, const TDebugRecords& records) {
  const keil::C51Listing listing = keil::ReadC51ListingLines(lines);
  if (listing.module.empty() || listing.source.empty()) return std::nullopt;
  TKeilCListing shown{RecordedFileOf(listing.module, records), {}};
  if (shown.RecordedName.empty()) return std::nullopt;
  for (const keil::CSourceLine& line : listing.source) {
    if (line.number == 0) continue;
    if (shown.Lines.size() < line.number) shown.Lines.resize(line.number);
    shown.Lines[line.number - 1] = line.text;
  }
  return shown;
}

}  // namespace core

/*
 * Finds the code address of each listing line that has one, by two routes. A relocated listing
 * carries its addresses in fixed columns and is read directly. An Intel listing goes through the
 * listing reader, has its addresses resolved with the segments of the program's map, and is then
 * matched back to its line numbers in the file.
 */
#include "tools/sim51/listing_code_lines.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "core/program/listing_line_places.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/sdcc_listing_lines.h"
#include "core/program/symbols/map_file_reader.h"
#include "frontend/listing_window/listing_file.h"

namespace sim51 {

namespace {

bool IsHexText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// A relocated listing line that places object bytes: its location
// (columns 7-12) and first byte (14-15).
std::optional<std::uint16_t> RelocatedLocation(std::string_view line) {
  // The length test comes before the substr calls below, which need the 15 columns to be there.
  if (!core::IsSdccListingLine(line) || line.size() < 15) return std::nullopt;
  const std::string_view location = line.substr(6, 6);
  if (!IsHexText(location) || !IsHexText(line.substr(13, 2))) return std::nullopt;
  // The text is known to be six hex digits, so stoul cannot throw: "000123" gives 0123h.
  return static_cast<std::uint16_t>(std::stoul(std::string(location), nullptr, 16));
}

bool IsListingName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".LST";
}

// The code part of an Intel listing, with the number in the file of each of
// its lines.
struct NumberedCode {
  core::TListingText text;
  std::vector<int> numbers;
};

NumberedCode CodePart(const std::vector<std::string>& fileLines) {
  core::TListingReader reader;
  std::vector<int> numbers;
  for (std::size_t index = 0; index < fileLines.size(); ++index) {
    reader.TakeLine(fileLines[index]);
    numbers.resize(reader.Result().Lines.size(), static_cast<int>(index + 1));
  }
  return {std::move(reader.Result()), std::move(numbers)};
}

std::optional<ListingCodeLines> IntelListing(const std::filesystem::path& listing, const std::string& mapFile,
                                             TTarget& target) {
  frontend::TListingFile source;
  // A file that cannot be used as an Intel listing is passed over and does not fail the run, since
  // other .LST files may lie in the same folder.
  if (frontend::ReadListingFile(listing.string(), source) || source.Format != frontend::TListingFormat::Intel)
    return std::nullopt;
  NumberedCode code = CodePart(source.Lines);
  core::TMapSymbolSets sets;
  (void)core::ReadMapFile(mapFile, code.text.ModuleName, {}, sets);  // none: an absolute program
  // This must come before the loop, which reads each address out of the line's text.
  core::ResolveAddresses(code.text.Lines, sets.CodeSegments, target);
  ListingCodeLines lines{listing, {}};
  for (std::size_t index = 0; index < code.text.Lines.size(); ++index)
    if (const auto address = core::ResolvedLineAddress(code.text.Lines[index].Text))
      lines.addresses[code.numbers[index]] = *address;
  return lines;
}

}  // namespace

ListingCodeLines RelocatedListingCodeLines(const std::filesystem::path& listing) {
  std::ifstream file(listing);
  ListingCodeLines lines{listing, {}};
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    // Counted before the test, so lines without code keep the numbering true to the file. A file
    // that cannot be opened gives no lines at all.
    ++number;
    if (const auto location = RelocatedLocation(line)) lines.addresses[number] = *location;
  }
  return lines;
}

std::vector<ListingCodeLines> IntelListingCodeLines(const std::filesystem::path& hexFile, TTarget& target) {
  // A bare name such as "prog.hex" has an empty parent path; making it absolute first gives the
  // working folder.
  const std::filesystem::path folder = std::filesystem::absolute(hexFile).parent_path();
  std::vector<std::filesystem::path> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries and does not throw.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && IsListingName(entry.path())) names.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of the records the same from run to
  // run.
  std::sort(names.begin(), names.end());
  const std::string mapFile = std::filesystem::path(hexFile).replace_extension(".map").string();
  std::vector<ListingCodeLines> listings;
  for (const std::filesystem::path& name : names)
    if (auto lines = IntelListing(name, mapFile, target)) listings.push_back(std::move(*lines));
  return listings;
}

}  // namespace sim51

/*
 * Reads assembler listings and answers which listing line begins code at an address and which
 * addresses a line has. Each file is read whole, recognised by its content, resolved to final
 * addresses with the link map and the target's code, and indexed under its absolute path. The
 * readers number only the lines they keep, so the index is built after those numbers are turned
 * into the file's own. The target must already hold the program when the constructor runs.
 */
#include "dap/session/listing_lines.h"

#include <algorithm>
#include <filesystem>

#include "core/program/listing_line_places.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/listings/listing_file_format.h"
#include "core/program/listings/sdcc_listing_reader.h"
#include "core/program/symbols/map_file_reader.h"
#include "dap/protocol/request_dispatcher.h"
#include "mcs51/upper_case.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace dap {
namespace {

namespace fs = std::filesystem;

// A listing's code lines with the number of the file's line each came from:
// the readers drop the page headers and empty lines.
struct NumberedListing {
  // Both run in parallel: fileLines[i] is the 1-based file line of text.Lines[i].
  core::TListingText text;
  std::vector<int> fileLines;
};

template <typename Reader>
NumberedListing ReadNumbered(const std::vector<std::string>& lines) {
  Reader reader;
  std::vector<int> fileLines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    reader.TakeLine(lines[i]);
    fileLines.resize(reader.Result().Lines.size(), static_cast<int>(i + 1));
  }
  return {std::move(reader.Result()), std::move(fileLines)};
}

std::optional<NumberedListing> ReadListingFile(const std::string& path) {
  platform::TextFileReader file(path);
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  // The error is looked at after the loop, so a file that fails halfway is refused as a whole.
  if (file.Error()) return std::nullopt;
  switch (core::DetectListingFormat(lines)) {
    case core::TListingFormat::Intel: return ReadNumbered<core::TListingReader>(lines);
    case core::TListingFormat::SdccRelocated: return ReadNumbered<core::TSdccListingReader>(lines);
    default: return std::nullopt;
  }
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ignored;
  // Take and Find both bring paths to this form, so "src/../main.rst" from the client matches a
  // listing read as "main.rst".
  return fs::weakly_canonical(fs::absolute(path), ignored).string();
}

// NAME.LST and NAME.rst beside the program, in the order of their names.
std::vector<std::string> ListingsBeside(const std::string& programPath) {
  std::vector<std::string> found;
  std::error_code failed;
  const fs::path folder = fs::absolute(programPath).parent_path();
  // A folder that cannot be opened gives an empty range, and so no listings, instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
    const std::string extension = mcs51::UpperCase(entry.path().extension().string());
    if ((extension == ".LST" || extension == ".RST") && entry.is_regular_file(failed))
      found.push_back(entry.path().string());
  }
  // The directory comes in no fixed order. Sorting matters because PlaceOf answers from the first
  // listing that fits.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

ListingLines::ListingLines(const std::string& programPath, const std::vector<std::string>& named,
                           const std::string& mapPath, TTarget& target) {
  // A listing the user named must be readable, so a failure ends the launch. One merely found
  // beside the program is passed over below, since a .LST file may hold something else.
  for (const std::string& path : named)
    if (!Take(path, mapPath, target))
      throw RequestError("launch: " + path + " cannot be read or is no assembler listing (Intel, SDCC .rst)");
  if (named.empty())
    for (const std::string& path : ListingsBeside(programPath)) Take(path, mapPath, target);
}

// The map places the module's relocatable code segments; without one the
// absolute code keeps its listed addresses.
bool ListingLines::Take(const std::string& path, const std::string& mapPath, TTarget& target) {
  const std::string file = platform::ResolveDosName(path);
  std::optional<NumberedListing> listing = ReadListingFile(file);
  if (!listing) return false;
  core::TMapSymbolSets symbols;
  // The module's name comes out of the listing itself, so the map can be read only after the
  // listing.
  if (!mapPath.empty()) core::ReadMapFile(mapPath, listing->text.ModuleName, {}, symbols, listing->text.Lines);
  core::ResolveAddresses(listing->text.Lines, symbols.CodeSegments, target);
  Listing taken{AbsolutePath(file), {}, 0};
  std::vector<core::TCLine> places = core::ResolvedListingPlaces(
      taken.path, listing->text.Lines, [](const core::TListingLine& line) -> std::string_view { return line.Text; });
  // place.Line counts the kept lines from 1. With three lines dropped at the top, place 1 takes
  // fileLines[0], which is 4.
  for (core::TCLine& place : places) place.Line = listing->fileLines[static_cast<std::size_t>(place.Line - 1)];
  // LineWithCode searches no further than this line. Without places it stays 0, and the search
  // ends before it starts.
  if (!places.empty()) taken.lastLine = places.back().Line;
  taken.lines = core::TLineIndex(places);
  listings_.push_back(std::move(taken));
  return true;
}

const ListingLines::Listing* ListingLines::Find(const std::string& path) const {
  const std::string absolute = AbsolutePath(path);
  for (const Listing& listing : listings_)
    if (listing.path == absolute) return &listing;
  return nullptr;
}

std::optional<std::pair<int, std::vector<std::uint16_t>>> ListingLines::LineWithCode(const std::string& path,
                                                                                      int line) const {
  const Listing* listing = Find(path);
  if (!listing) return std::nullopt;
  for (int candidate = std::max(line, 1); candidate <= listing->lastLine; ++candidate)
    if (std::vector<std::uint16_t> addresses = listing->lines.AddressesOf(listing->path, candidate); !addresses.empty())
      return std::pair{candidate, std::move(addresses)};
  return std::nullopt;
}

std::optional<SourcePlace> ListingLines::PlaceOf(std::uint16_t address) const {
  // When several listings have a line starting at the address, the first one taken wins.
  for (const Listing& listing : listings_)
    if (const core::TSourceLine* line = listing.lines.LineStartingAt(address))
      return SourcePlace{listing.path, fs::path(listing.path).filename().string(), line->Line};
  return std::nullopt;
}

}  // namespace dap

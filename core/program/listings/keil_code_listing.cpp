#include "core/program/listings/keil_code_listing.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "core/keil/c51_listing_reader.h"
#include "core/program/listings/keil_c_listing.h"

namespace core {

namespace {

// The columns of a module listing: location, object bytes, line number,
// then the source from column 30.
constexpr int kObjectWidth = 14;
constexpr int kLineWidth = 5;
constexpr int kSourceColumn = 5 + kObjectWidth + kLineWidth + 5;  // 0-based
constexpr std::size_t kMostObjectBytes = kObjectWidth / 2;

// Under the source column, a C line shows its number and text, an
// instruction stands indented beneath it.
constexpr int kNumberWidth = 4;
constexpr std::string_view kInstructionIndent = "      ";

std::string CodeLine(std::uint16_t address, const std::vector<std::uint8_t>& object, const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < object.size() && i < kMostObjectBytes; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", object[i]);
    bytes += hex;
  }
  char head[32];
  std::snprintf(head, sizeof head, "%04X %-*s%*s     ", address, kObjectWidth, bytes.c_str(), kLineWidth, "");
  return head + std::string(kInstructionIndent) + text;
}

std::string TextLine(const std::string& text) {
  return std::string(kSourceColumn, ' ') + std::string(kInstructionIndent) + text;
}

std::string CLine(unsigned number, const std::string& text) {
  char head[48];
  std::snprintf(head, sizeof head, "%*s%*u  ", kSourceColumn, "", kNumberWidth, number);
  return head + text;
}

// The lowest address the records give each line of file.
std::map<unsigned, std::uint16_t> LineAddresses(const TDebugRecords& records, const std::string& file) {
  std::map<unsigned, std::uint16_t> addresses;
  for (const TCLine& line : records.Lines) {
    if (line.File != file || line.Line <= 0) continue;
    const auto [at, added] = addresses.emplace(static_cast<unsigned>(line.Line), line.Address);
    if (!added && line.Address < at->second) at->second = line.Address;
  }
  return addresses;
}

// The assembly part's lines by the C line whose code they are (0 before
// the first mark), as listing lines: instructions at their addresses once
// their function's place is known, marks of functions as text.
class AssemblyPlacer {
 public:
  explicit AssemblyPlacer(std::map<unsigned, std::uint16_t> addresses) : addresses_(std::move(addresses)) {}

  // A function's lines up to its first source-line mark wait for it: they
  // are that line's.
  void Take(const keil::CAssemblyLine& line) {
    if (!line.function.empty()) {
      base_.reset();
      awaitingMark_ = true;
    }
    if (line.sourceLine) {
      current_ = *line.sourceLine;
      awaitingMark_ = false;
      for (const keil::CAssemblyLine& waiting : waiting_) Place(waiting);
      waiting_.clear();
    } else if (awaitingMark_) {
      waiting_.push_back(line);
    } else {
      Place(line);
    }
  }

  std::map<unsigned, std::vector<std::string>>& Result() {
    for (const keil::CAssemblyLine& waiting : waiting_) Place(waiting);
    waiting_.clear();
    return lines_;
  }

 private:
  void Place(const keil::CAssemblyLine& line) {
    if (line.offset && !base_) PlaceFunction(*line.offset);
    if (line.offset && base_) Add(CodeLine(static_cast<std::uint16_t>(*base_ + *line.offset), line.object, line.text));
    else if (!line.text.empty() && line.text[0] == ';') Add(TextLine(line.text));
  }

  void PlaceFunction(std::uint16_t offset) {
    const auto found = addresses_.find(current_);
    if (found != addresses_.end()) base_ = static_cast<std::uint16_t>(found->second - offset);
  }
  void Add(std::string text) { lines_[current_].push_back(std::move(text)); }

  std::map<unsigned, std::uint16_t> addresses_;
  std::map<unsigned, std::vector<std::string>> lines_;
  std::vector<keil::CAssemblyLine> waiting_;
  std::optional<std::uint16_t> base_;
  unsigned current_ = 0;
  bool awaitingMark_ = false;
};

}  // namespace

std::optional<TListingText> KeilCodeListing(const std::vector<std::string>& lines, const TDebugRecords& records) {
  const keil::C51Listing listing = keil::ReadC51ListingLines(lines);
  const std::optional<TKeilCListing> source = KeilCListing(lines, records);
  if (!source || listing.assembly.empty()) return std::nullopt;
  AssemblyPlacer placer(LineAddresses(records, source->RecordedName));
  for (const keil::CAssemblyLine& line : listing.assembly) placer.Take(line);
  std::map<unsigned, std::vector<std::string>>& code = placer.Result();
  TListingText shown;
  shown.ModuleName = listing.module;
  const auto addCode = [&](unsigned number) {
    for (std::string& text : code[number]) shown.Lines.emplace_back(text);
  };
  addCode(0);
  for (std::size_t i = 0; i < source->Lines.size(); ++i) {
    const auto number = static_cast<unsigned>(i + 1);
    shown.Lines.emplace_back(CLine(number, source->Lines[i]));
    addCode(number);
  }
  return shown;
}

}  // namespace core

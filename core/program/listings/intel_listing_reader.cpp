#include "core/program/listings/intel_listing_reader.h"

#include "core/program/listings/token_scanner.h"
#include "mcs51/upper_case.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace {

constexpr std::size_t kSourceColumn = 30;
constexpr std::size_t kMaxModuleName = 79;

// 1-based position of text in line, 0 when absent.
std::size_t Position(std::string_view line, std::string_view text) {
  const std::size_t at = line.find(text);
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

// A NAME statement counts only in the source columns and before any comment:
// " NAME " inside a comment or in the page title is ignored. The blank before
// a NAME written at the very start of the source column is column 29.
void TListingReader::TakeModuleName(std::string_view line, const std::string& upper) {
  const std::size_t name = Position(upper, " NAME ");
  const std::size_t comment = Position(line, ";");
  if (name + 1 < kSourceColumn || (comment != 0 && name + 7 >= comment)) return;
  TokenPos = static_cast<std::uint16_t>(name + 5);
  result_.ModuleName = mcs51::UpperCase(NextToken(upper)).substr(0, kMaxModuleName);
}

void TListingReader::TakeLine(std::string_view line) {
  const std::string upper = mcs51::UpperCase(line);
  TakeModuleName(line, upper);
  if (upper.find("REGISTER BANK(S) USED: ") != std::string::npos) inCode_ = false;
  if (inCode_ && !line.empty()) result_.Lines.emplace_back(line);
  if (upper.find("LOC  OBJ ") != std::string::npos) inCode_ = true;
}

std::error_code ReadListing(const std::string& path, TListingText& listing) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  TListingReader reader;
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  listing = std::move(reader.Result());
  return file.Error();
}

}  // namespace core

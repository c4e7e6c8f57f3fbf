/*
 * Turns the text lines of a listing into its module name, source lines and assembly lines.
 * TakeLine is the entry: a heading switches part_, and other lines go to TakeSourceLine or
 * TakeAssemblyLine by the part reached, or are dropped before the first heading and after the
 * module information. Lines must come in file order, because a wrapped source line is joined to
 * the one stored last. The two reading functions feed a reader from memory or from a file and move
 * its result out.
 */
#include "core/keil/c51_listing_reader.h"

#include "core/keil/text_fields.h"
#include "mcs51/hex_text.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace keil {

namespace {

constexpr std::string_view kModuleMark = "COMPILATION OF MODULE ";
constexpr std::string_view kSourceHeading = "line level    source";
constexpr std::string_view kAssemblyHeading = "ASSEMBLY LISTING OF GENERATED OBJECT CODE";
constexpr std::string_view kModuleInformation = "MODULE INFORMATION:";
// Fourteen characters, as many as kSourceColumn, so what follows the hyphen starts where unwrapped
// source does.
constexpr std::string_view kContinuation = "             -";
constexpr std::string_view kSourceLineMark = "; SOURCE LINE # ";
constexpr std::string_view kFunctionMark = "; FUNCTION ";
constexpr std::string_view kFunctionBegin = " (BEGIN)";
constexpr std::size_t kLevelColumn = 4;  // 0-based
constexpr std::size_t kSourceColumn = 14;
constexpr std::size_t kObjectColumn = 5;

void TakeMarks(std::string_view text, CAssemblyLine& line) {
  if (const std::size_t at = text.find(kSourceLineMark); at != std::string_view::npos)
    line.sourceLine = DecimalNumber(text.substr(at + kSourceLineMark.size()));
  if (const std::size_t at = text.find(kFunctionMark); at != std::string_view::npos) {
    const std::string_view rest = text.substr(at + kFunctionMark.size());
    // A function mark without (BEGIN) leaves the name empty, so a filled name marks a start.
    if (const std::size_t end = rest.find(kFunctionBegin); end != std::string_view::npos)
      line.function = Trimmed(rest.substr(0, end));
  }
}

// "R     LCALL   delay": the mark of an operand the linker fills in (R a
// relocatable one, E an external one) is no part of the instruction.
std::string WithoutRelocationMark(std::string_view text) {
  // The blank after the letter is required: RET keeps its R, while "R     LCALL   delay" becomes
  // "LCALL   delay".
  if (text.size() > 2 && (text[0] == 'R' || text[0] == 'E') && text[1] == ' ') return std::string(Trimmed(text.substr(2)));
  return std::string(text);
}

}  // namespace

void C51ListingReader::TakeLine(std::string_view line) {
  if (const std::size_t at = line.find(kModuleMark); at != std::string_view::npos && listing_.module.empty())
    listing_.module = Trimmed(line.substr(at + kModuleMark.size()));
  // Headings are tested before the part, so one repeated on a new page is not read as a source or
  // assembly line.
  if (StartsWith(line, kSourceHeading)) part_ = Part::kSource;
  else if (StartsWith(line, kAssemblyHeading)) part_ = Part::kAssembly;
  else if (StartsWith(line, kModuleInformation)) part_ = Part::kAfter;
  else if (part_ == Part::kSource) TakeSourceLine(line);
  else if (part_ == Part::kAssembly) TakeAssemblyLine(line);
}

void C51ListingReader::TakeSourceLine(std::string_view line) {
  // This has to come before the number test: the number columns of a wrapped line are blank, and
  // it would be dropped there.
  if (StartsWith(line, kContinuation) && !listing_.source.empty()) {
    listing_.source.back().text += line.substr(kContinuation.size());
    return;
  }
  const auto number = DecimalNumber(line.substr(0, kLevelColumn));
  // Column 4 must be blank, so a longer number or word running over the field is not cut to four
  // characters and taken as a line number.
  if (!number || (line.size() > kLevelColumn && line[kLevelColumn] != ' ')) return;
  const auto level = DecimalNumber(From(line, kLevelColumn).substr(0, kSourceColumn - kLevelColumn));
  listing_.source.push_back(CSourceLine{*number, level.value_or(0), std::string(From(line, kSourceColumn))});
}

void C51ListingReader::TakeAssemblyLine(std::string_view line) {
  CAssemblyLine taken;
  const bool located = line.size() >= 4 && IsHexText(line.substr(0, 4)) && (line.size() == 4 || line[4] == ' ');
  std::string_view rest = line;
  if (located) {
    taken.offset = mcs51::HexWord(line);
    rest = From(line, kObjectColumn);
    const std::string_view object = rest.substr(0, rest.find(' '));
    // In "0000 120000   R     LCALL   delay" the field is 120000, three bytes, and the text begins
    // after it. A blank here means a location without bytes; a word that is not hex, or has an odd
    // count of digits, stays in the text.
    if (!rest.empty() && rest[0] != ' ' && IsHexText(object) && object.size() % 2 == 0) {
      taken.object = HexBytes(object);
      rest = rest.substr(object.size());
    }
  }
  taken.text = WithoutRelocationMark(Trimmed(rest));
  // A location without text is kept for its offset.
  if (taken.text.empty() && !located) return;
  TakeMarks(taken.text, taken);
  listing_.assembly.push_back(std::move(taken));
}

C51Listing ReadC51ListingLines(const std::vector<std::string>& lines) {
  C51ListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

std::error_code ReadC51ListingFile(const std::string& path, C51Listing& listing) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  C51ListingReader reader;
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  // The caller's listing is replaced even when reading fails; it then holds what was read up to
  // there.
  listing = std::move(reader.Result());
  return file.Error();
}

}  // namespace keil

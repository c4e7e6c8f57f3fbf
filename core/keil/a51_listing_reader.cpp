#include "core/keil/a51_listing_reader.h"

#include "core/keil/text_fields.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace keil {

namespace {

constexpr std::string_view kTitle = "A51 MACRO ASSEMBLER ";
constexpr std::string_view kCodeHeading = "LOC  OBJ ";
constexpr std::string_view kSymbolTable = "SYMBOL TABLE LISTING";
constexpr std::string_view kRegisterBanks = "REGISTER BANK(S) USED:";
constexpr std::string_view kSegmentSelection = "----";
// 0-based columns.
constexpr std::size_t kObjectColumn = 5;
constexpr std::size_t kObjectEnd = 14;
constexpr std::size_t kMarkColumn = 14;
constexpr std::size_t kNestingColumn = 15;
constexpr std::size_t kLineColumn = 18;
constexpr std::size_t kSourceColumn = 29;
constexpr std::size_t kFullWidth = 120;

// "+1" (or "+12") between the mark and the line number.
unsigned Nesting(std::string_view columns) {
  const std::size_t plus = columns.find('+');
  if (plus == std::string_view::npos) return 0;
  return DecimalNumber(columns.substr(plus + 1)).value_or(0);
}

}  // namespace

// A NAME statement names the module the linker knows (STARTUP.A51 is
// ?C_STARTUP); it wins over the page title's file name.
void A51ListingReader::TakeModuleName(std::string_view source) {
  const std::vector<std::string_view> fields = BlankFields(source.substr(0, source.find(';')));
  if (fields.size() >= 2 && mcs51::UpperCase(fields[0]) == "NAME") listing_.module = fields[1];
}

void A51ListingReader::TakeLine(std::string_view line) {
  if (listing_.module.empty() && StartsWith(line, kTitle)) {
    const std::vector<std::string_view> fields = BlankFields(line.substr(kTitle.size()));
    if (!fields.empty()) listing_.module = fields[0];
  }
  if (StartsWith(line, kSymbolTable) || StartsWith(line, kRegisterBanks)) inCode_ = false;
  else if (inCode_) TakeCodeLine(line);
  else if (StartsWith(line, kCodeHeading) && listing_.lines.empty()) inCode_ = true;
}

void A51ListingReader::TakeCodeLine(std::string_view line) {
  A51Line taken;
  taken.text = line;
  const std::string_view head = line.substr(0, kSourceColumn);
  taken.source = From(line, kSourceColumn);
  taken.listingLine = DecimalNumber(From(head, kLineColumn));
  if (!taken.listingLine && lastWasFullWidth_ && Trimmed(head).empty() && !taken.source.empty()) {
    taken.continuation = true;
  } else if (taken.listingLine) {
    taken.selectsSegment = StartsWith(line, kSegmentSelection);
    if (head.size() >= 4 && IsHexText(head.substr(0, 4)) && (head.size() == 4 || head[4] == ' '))
      taken.location = mcs51::HexWord(head);
    const std::string_view object = Trimmed(From(head.substr(0, kObjectEnd), kObjectColumn));
    if (taken.location && IsHexText(object) && object.size() % 2 == 0 && head[kObjectColumn] != ' ')
      taken.object = HexBytes(object);
    if (head.size() > kMarkColumn) taken.relocation = head[kMarkColumn];
    taken.nesting = Nesting(head.substr(std::min(head.size(), kNestingColumn), kLineColumn - kNestingColumn));
    CountSourceLine(taken);
    if (taken.nesting == 0) TakeModuleName(taken.source);
  }
  lastWasFullWidth_ = line.size() >= kFullWidth && (taken.listingLine || taken.continuation);
  listing_.lines.push_back(std::move(taken));
}

// Lines of an included file (or a macro expansion) are not the module's;
// the first line after them ends the line that included them and has its
// number, and the module's file goes on after it. Elsewhere lines not listed
// (an IF block not assembled) still count.
void A51ListingReader::CountSourceLine(A51Line& line) {
  if (line.nesting > 0) {
    nestedSinceLast_ = true;
    return;
  }
  const unsigned listed = *line.listingLine;
  if (!nestedSinceLast_) lastSourceLine_ += listed > lastListingLine_ ? listed - lastListingLine_ : 1;
  lastListingLine_ = listed;
  nestedSinceLast_ = false;
  line.sourceLine = lastSourceLine_;
}

A51Listing ReadA51ListingLines(const std::vector<std::string>& lines) {
  A51ListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

std::error_code ReadA51ListingFile(const std::string& path, A51Listing& listing) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  A51ListingReader reader;
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  listing = std::move(reader.Result());
  return file.Error();
}

}  // namespace keil

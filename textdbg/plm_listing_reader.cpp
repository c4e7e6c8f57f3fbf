#include "textdbg/plm_listing_reader.h"

#include <algorithm>
#include <optional>

#include "textdbg/listing_words.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

constexpr char kTooManyLines[] = "Too many strings in the listing! Must be 630.";
// A body line shorter than this ends the table; the first body line is
// longer than it.
constexpr std::size_t kShortLine = 15;
constexpr std::size_t kEntryNameColumn = 23;

bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

bool IsBlankLine(const std::string& line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool IsDashRule(const std::string& line) {
  return line.find('-') != std::string::npos && line.find_first_not_of("- ") == std::string::npos;
}

// Lines of a page change inside the table: after the form-feed line come
// title lines (they start in column 1, where no table line does), blank
// lines, and the repeated column header with its rule.
bool IsPageFurniture(const std::string& line) {
  return IsBlankLine(line) || line.find(" DEFN ") != std::string::npos || IsDashRule(line) ||
         line[0] != ' ';
}

class ListingFile {
 public:
  explicit ListingFile(const TextLines& lines) : lines_(lines) {}

  std::optional<std::string> Next() {
    if (next_ >= lines_.size()) return std::nullopt;
    const std::string& line = lines_[next_++];
    return line.substr(0, std::min(line.size(), kListingLineLength));
  }

  // Next line, or the end of the program with the message when there is none.
  std::string NextOrTerminate(const std::string& message) {
    auto line = Next();
    if (!line) Terminate(1, message);
    return *line;
  }

  void SkipPageChange() {
    while (next_ < lines_.size() && IsPageFurniture(lines_[next_])) ++next_;
  }

 private:
  const TextLines& lines_;
  std::size_t next_ = 0;
};

// Every line read takes the element after those in use, the line that ends
// a part included (the CROSS-REFERENCE title, the table's short end line or
// the file's end): it too must be one of the 630.
void NeedElementAfter(std::size_t elementsInUse) {
  if (elementsInUse >= static_cast<std::size_t>(kMaxListingLines)) Terminate(1, kTooManyLines);
}

void ReadSourceLines(ListingFile& file, ModuleTables& tables) {
  std::string line;
  do {
    line = file.NextOrTerminate("Listing file ends before its statement 1.");
  } while (!StartsWith(line, "   1"));
  tables.ListingLines.push_back(line);
  for (;;) {
    line = file.NextOrTerminate("Listing file has no CROSS-REFERENCE LISTING.");
    NeedElementAfter(tables.ListingLines.size());
    if (StartsWith(line, "CROSS-REFERENCE LISTING")) break;
    tables.ListingLines.push_back(line);
  }
  tables.LineCount = static_cast<int>(tables.ListingLines.size());
}

// Moves past the table's title and column header; the first body line, or
// none when the file ends first.
std::optional<std::string> FirstBodyLine(ListingFile& file) {
  std::string line;
  do {
    line = file.NextOrTerminate("Listing file ends before the header of its cross-reference.");
  } while (line.find(" DEFN ") == std::string::npos);
  file.Next();  // the rule under the column header
  for (auto body = file.Next(); body; body = file.Next())
    if (body->size() > kShortLine) return body;
  return std::nullopt;
}

// Keeps every entry that has reference lines, with those lines; an entry
// directly followed by another entry (or by the end) is dropped, though it
// held its element until the next line came. The table ends at a short line
// outside a page change, or with the file.
void ReadTableBody(ListingFile& file, ModuleTables& tables) {
  std::optional<std::string> pendingEntry;
  for (auto line = FirstBodyLine(file);; line = file.Next()) {
    if (line && !line->empty() && (*line)[0] == '\f') {
      file.SkipPageChange();
      continue;
    }
    NeedElementAfter(tables.ListingLines.size() + (pendingEntry ? 1 : 0));
    if (!line || line->size() < kShortLine) break;
    if (IsEntryLine(*line)) {
      pendingEntry = std::move(*line);
      continue;
    }
    if (pendingEntry) {
      tables.ListingLines.push_back(std::move(*pendingEntry));
      pendingEntry.reset();
    }
    tables.ListingLines.push_back(std::move(*line));
  }
  tables.ListingEnd = static_cast<int>(tables.ListingLines.size());
}

// A parameter entry whose one reference line holds a single statement
// number takes no part in the analysis.
void RemoveUnusedParameters(ModuleTables& tables) {
  for (int i = tables.LineCount + 2; i <= tables.ListingEnd; ++i) {
    if (tables.Line(i - 1).find("PARAMETER") != std::string::npos &&
        WordsOf(tables.Line(i)).size() == 1) {
      tables.Line(i - 1) = " ";
      tables.Line(i) = " ";
    }
  }
}

}  // namespace

bool IsEntryLine(const std::string& line) {
  return line.size() >= kEntryNameColumn && line[kEntryNameColumn - 1] != ' ';
}

void ReadListing(const TextLines& fileLines, ModuleTables& tables) {
  tables.ListingLines.clear();
  tables.LineCount = tables.ListingEnd = 0;
  ListingFile file(fileLines);
  ReadSourceLines(file, tables);
  ReadTableBody(file, tables);
  RemoveUnusedParameters(tables);
}

void ReadListingFile(const std::string& listingName, ModuleTables& tables) {
  const auto lines = ReadTextFileLines(listingName, kListingLineLength);
  if (!lines) Terminate(1, "Open Error of Listing file");
  ReadListing(*lines, tables);
}

}  // namespace textdbg

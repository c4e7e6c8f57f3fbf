/*
 * Builds the variable table by joining the cross-reference lines of the listing with the symbol
 * lines of the map. Each entry line is split into a type word and its attribute text; entries of a
 * data type become a record, whose numbers come from the line and whose location comes from the
 * first fitting map line. Placing a scalar empties that map line, so the order of entries matters
 * and a second pass over the same map lines would not place the same scalars.
 */
#include "textdbg/variable_recogniser.h"

#include <algorithm>
#include <string_view>

#include "textdbg/listing_words.h"
#include "textdbg/plm_listing_reader.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

constexpr std::size_t kAttributesColumn = 23;
constexpr std::size_t kMapNameColumn = 28;
// Nine characters reach just far enough for the bit digit that BitMask reads at index 8.
constexpr std::size_t kLocationLength = 9;
constexpr std::size_t kDescriptionLength = 96;

// The entry's attribute text from its type word on, and the type word.
struct EntryAttributes {
  std::string type;
  std::string text;
};

// The first word is the name and the second the type. Columns count from 1, hence the minus 1.
// With fewer than two words the type stays empty, and IsVariableType refuses it.
EntryAttributes AttributesOf(const std::string& line) {
  const std::string_view rest = FromColumn(line, kAttributesColumn);
  const auto words = WordsOf(rest);
  if (words.size() < 2) return {};
  return {std::string(words[1].text), std::string(rest.substr(words[1].column - 1))};
}

bool IsVariableType(const std::string& type) {
  return type == "BYTE" || type == "WORD" || type == "BIT" || type == "STRUCTURE";
}

// Whole words are compared, so a longer word that contains the wanted one does not match.
bool HasWord(std::string_view text, std::string_view wanted) {
  const auto words = WordsOf(text);
  return std::any_of(words.begin(), words.end(),
                     [&](const ListingWord& word) { return word.text == wanted; });
}

// The decimal number right after `marker`, 0 when there is none.
std::int16_t NumberAfter(const std::string& text, std::string_view marker) {
  const auto at = text.find(marker);
  if (at == std::string::npos) return 0;
  const long value = LeadingDecimal(std::string_view(text).substr(at + marker.size()));
  // Negative results become 0, the same as an absent marker.
  return static_cast<std::int16_t>(value < 0 ? 0 : value);
}

std::string FirstWordAfter(const std::string& text, std::string_view marker) {
  const auto at = text.find(marker);
  if (at == std::string::npos) return {};
  return WordAt(std::string_view(text).substr(at + marker.size()), 1);
}

// The name to look for, and the two traits that decide which of its map lines count.
struct MapQuery {
  std::string name;
  bool isParameter = false;
  bool isExternal = false;
};

// The first map symbol line that places the entry, or none.
std::string* MatchingMapLine(std::vector<std::string>& mapLines, const MapQuery& query) {
  bool inProcedure = false;
  for (std::string& line : mapLines) {
    // ENDPROC contains PROC, so it has to be tested first, or the end of a block would open one.
    if (line.find("ENDPROC") != std::string::npos) {
      inProcedure = false;
    } else if (line.find("PROC") != std::string::npos) {
      inProcedure = true;
    }
    // This follows the PROC tracking because block lines matter whatever name they carry.
    if (FirstWordFrom(line, kMapNameColumn) != query.name) continue;
    const bool isPublic = line.find(" PUBLIC ") != std::string::npos;
    if ((query.isParameter && inProcedure) || (!query.isParameter && !query.isExternal) ||
        (query.isExternal && isPublic))
      return &line;
  }
  return nullptr;
}

TVariable RecogniseEntry(int lineIndex, const std::string& line, const EntryAttributes& entry,
                         std::vector<std::string>& mapLines) {
  TVariable variable;
  variable.ZoomIndex = static_cast<std::int16_t>(lineIndex);
  // The size is read from the four characters at index 16. The std::min keeps substr from throwing
  // on a shorter line.
  variable.Size = static_cast<std::int16_t>(
      std::max(0L, DecimalValue(line.substr(std::min<std::size_t>(16, line.size()), 4))));
  MapQuery query;
  query.isParameter = HasWord(entry.text, "PARAMETER");
  query.isExternal = entry.text.find(" EXTERNAL") != std::string::npos;
  bool scalar = false;
  // An entry with a semicolon is looked up under the name of its structure and keeps its own
  // offset. It does not count as scalar, so the structure's map line remains for the other
  // members.
  if (entry.text.find(';') != std::string::npos) {
    variable.Offset = NumberAfter(entry.text, "OFFSET=");
    query.name = FirstWordAfter(entry.text, "MEMBER OF");
  } else {
    query.name = WordAt(FromColumn(line, kAttributesColumn).substr(0, 32), 1);
    // The first letter covers BYTE, BIT and WORD but not STRUCTURE, whose map line must stay for
    // its members. The type is not empty here, as RecogniseVariables has checked it.
    scalar = entry.type[0] == 'B' || entry.type[0] == 'W';
  }
  variable.Dimension = NumberAfter(entry.text, "ARRAY(");
  // This placeholder has no valid space letter, so an entry without a map line shows as
  // unresolved.
  variable.Location = "????";
  if (std::string* mapLine = MatchingMapLine(mapLines, query)) {
    variable.Location = mapLine->substr(0, std::min(mapLine->size(), kLocationLength));
    // A scalar's line cannot place a later entry of the same name.
    if (scalar) mapLine->clear();
  }
  const std::string name = WordAt(FromColumn(line, kAttributesColumn).substr(0, 12), 1);
  // VariableKind finds the type again through the " is " written here. The cut below takes from
  // the end, and the location is also kept in its own field.
  variable.Description = name + " is " + entry.text + " at " + variable.Location;
  if (variable.Description.size() > kDescriptionLength)
    variable.Description.resize(kDescriptionLength);
  return variable;
}

}  // namespace

void RecogniseVariables(ModuleTables& tables) {
  tables.Variables.clear();
  for (int i = tables.LineCount + 1; i <= tables.ListingEnd; ++i) {
    const std::string& line = tables.Line(i);
    if (!IsEntryLine(line)) continue;
    const EntryAttributes entry = AttributesOf(line);
    if (!IsVariableType(entry.type)) continue;
    // Tested before adding, so a table filled exactly to the limit is accepted.
    if (tables.Variables.size() >= static_cast<std::size_t>(kMaxVariables))
      Terminate(1, "Too many variables in the listing! Must be 100.");
    tables.Variables.push_back(RecogniseEntry(i, line, entry, tables.MapSymbolLines));
  }
}

}  // namespace textdbg

/*
 * Walks an sdld map as a small state machine and rewrites what it finds as Intel-style map lines.
 * An area header, met at any point, starts a new block; the line after the dashes sets area_, and
 * the symbol lines that follow are filed by it. Lines must therefore come in file order. Entries
 * go through AddMapEntry, so the final choice of set stays in one place for both map formats.
 */
#include "core/program/symbols/sdld_map_reader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/program/symbols/link_map_reader.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

using AreaKind = TSdldMapReader::AreaKind;

constexpr std::uint32_t kFirstSfr = 0x80;
constexpr std::uint32_t kFirstBitByte = 0x20;
// The Intel map's name column, 0-based, where the entry test reads names.
constexpr std::size_t kNameColumn = 30;

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word has no blank after it; min turns the npos of that search into the line's
    // length.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Eight digits at most, so that HexValue's 32 bits hold the number without overflow.
bool IsHexNumber(std::string_view word) {
  return !word.empty() && word.size() <= 8 && std::all_of(word.begin(), word.end(), IsHexDigit);
}

std::uint32_t HexValue(std::string_view word) {
  std::uint32_t value = 0;
  for (const char c : word) value = (value << 4) | mcs51::HexDigitValue(static_cast<char>(std::toupper(c)));
  return value;
}

bool IsAreaHeader(std::string_view line) {
  return line.rfind("Area ", 0) == 0 && line.find(" Addr ") != std::string_view::npos &&
         line.find(" Size ") != std::string_view::npos;
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The first match wins, so the order matters: the absolute area is told by name before any
// attribute is looked at, and a name or attribute that fits no test falls through to Data. Both
// texts must already be in upper case, as the comparisons are exact.
AreaKind KindOf(const std::string& name, const std::string& attributes) {
  if (name.find(".ABS.") != std::string::npos) return AreaKind::Absolute;
  if (name == "BSEG" || attributes.find("BIT") != std::string::npos) return AreaKind::Bit;
  if (IsOneOf(name, {"XSEG", "PSEG", "XISEG", "XABS", "XSTK"}) ||
      attributes.find("XDATA") != std::string::npos || attributes.find("PAG") != std::string::npos)
    return AreaKind::External;
  if (IsOneOf(name, {"ISEG", "SSEG"})) return AreaKind::Indirect;
  if (attributes.find("CODE") != std::string::npos || name.rfind("GSINIT", 0) == 0 ||
      IsOneOf(name, {"CSEG", "HOME", "CONST", "CABS", "XINIT", "GSFINAL", "_CODE"}))
    return AreaKind::Code;
  return AreaKind::Data;
}

// "D:0008H" and the like, the value column of an Intel map line.
std::string ValueText(char space, std::uint32_t address) {
  // Only the low 16 bits of the address are kept, which gives the four digits the entry layout
  // needs.
  return std::string(1, space) + ':' + mcs51::HexWordText(static_cast<std::uint16_t>(address)) + 'H';
}

// Bit addresses below 80h count through the bytes from 20h on, eight to a byte: 0Ah is byte 21h,
// bit 2, giving B:0021H.2. From 80h on, the address with its low three bits cleared is the SFR's
// own: 93h gives B:0090H.3.
std::string BitValueText(std::uint32_t bitAddress) {
  const std::uint32_t byte = bitAddress < kFirstSfr ? kFirstBitByte + bitAddress / 8 : bitAddress & 0xF8;
  return ValueText('B', byte) + '.' + static_cast<char>('0' + (bitAddress & 7));
}

// Files the entry through the Intel map's entry test, so both maps give
// entries of one layout.
void AddEntry(const std::string& value, std::string_view kind, std::string_view name,
              TMapSymbolSets& sets) {
  std::string line = value;
  // Padding to 14 characters puts the kind at 1-based column 15, and padding to 30 puts the name
  // at column 31, where EntryText cuts it out.
  line.resize(14, ' ');
  line += kind;
  line.resize(kNameColumn, ' ');
  line += name;
  AddMapEntry(line, sets);
}

}  // namespace

bool IsSdldMap(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return IsAreaHeader(line); });
}

TSdldMapReader::TSdldMapReader(TMapSymbolSets& sets, std::set<std::string> sfrBits)
    : sets_(sets), sfrBits_(std::move(sfrBits)) {}

void TSdldMapReader::TakeLine(std::string_view line) {
  if (IsAreaHeader(line)) {
    stage_ = Stage::AreaDashes;
    return;
  }
  switch (stage_) {
    case Stage::AreaDashes:
      // Without the dashes there is no area line to read: this line is dropped and area_ keeps its
      // former value.
      stage_ = line.rfind("---", 0) == 0 ? Stage::AreaLine : Stage::Symbols;
      break;
    case Stage::AreaLine:
      TakeAreaLine(line);
      stage_ = Stage::Symbols;
      break;
    case Stage::Symbols: TakeSymbolLine(line); break;
  }
}

void TSdldMapReader::TakeAreaLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  const auto address = std::find_if(words.begin(), words.end(), IsHexNumber);
  std::string name;
  // The words before the first hex number are joined without blanks, so a name the map splits is
  // still recognised. For "CSEG 00000100 00000200 (REL,CON,CODE)" the name is CSEG and the segment
  // entry gets the value C:0100H.
  for (auto word = words.begin(); word != address; ++word) name += mcs51::UpperCase(*word);
  const std::size_t open = line.rfind('(');
  const std::string attributes = open == std::string_view::npos ? std::string{} : mcs51::UpperCase(line.substr(open));
  area_ = KindOf(name, attributes);
  if (area_ == AreaKind::Code && address != words.end() && !name.empty())
    AddEntry(ValueText('C', HexValue(*address)), " SEGMENT ", name, sets_);
}

void TSdldMapReader::TakeSymbolLine(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  // The space letter is optional; dropping it makes the value the first word in either form.
  if (!words.empty() && words.front().size() == 2 && words.front()[1] == ':') words.erase(words.begin());
  // Exactly eight hex digits mark a symbol line; this turns away headings, blank lines and other
  // text.
  if (words.size() < 2 || words[0].size() != 8 || !IsHexNumber(words[0])) return;
  const std::string_view name = words[1];
  if (name.find('$') != std::string_view::npos || name.front() == '.') return;
  const std::uint32_t value = HexValue(words[0]);
  switch (area_) {
    case AreaKind::Code: AddEntry(ValueText('C', value), " PUBLIC ", name, sets_); break;
    case AreaKind::Data: AddEntry(ValueText('D', value), " PUBLIC ", name, sets_); break;
    case AreaKind::Indirect: AddEntry(ValueText('I', value), " PUBLIC ", name, sets_); break;
    case AreaKind::External: AddEntry(ValueText('X', value), " PUBLIC ", name, sets_); break;
    case AreaKind::Bit: AddEntry(BitValueText(value), " PUBLIC ", name, sets_); break;
    case AreaKind::Absolute:
      // Absolute values outside 80h to FFh are no SFR addresses and are skipped. Within the range,
      // 90h gives D:0090H, or B:0090H.0 if sfrBits_ holds the name.
      if (value < kFirstSfr || value > 0xFF) return;
      if (sfrBits_.count(std::string(name)) != 0)
        AddEntry(BitValueText(value), " PUBLIC ", name, sets_);
      else
        AddEntry(ValueText('D', value), " PUBLIC ", name, sets_);
      break;
  }
}

}  // namespace core

/*
 * Turns the text of one struct type record into a TCStruct, or into nothing at all.
 * ParseStructRecord cuts out the tag, then walks the bracketed list one parenthesised member at a
 * time; Member reads offset and name and leaves the type to ParseTypeChain. A failure in one
 * member fails the whole record, so a caller never sees a struct with members left out.
 */
#include "core/variables/c_struct.h"

#include <algorithm>
#include <charconv>

namespace core {

namespace {

// from_chars takes neither a sign nor leading blanks for an unsigned value, and the end check
// refuses trailing characters, so only a plain decimal that fits 32 bits passes.
std::optional<std::uint32_t> Number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text from an opening parenthesis at open to its partner, both
// excluded; none when the partner is missing.
std::optional<std::string_view> Parenthesised(std::string_view text, std::size_t open) {
  // The character at open must be the parenthesis itself, which brings depth to 1. A member's type
  // sits in a nested pair, so stopping at the first ')' would cut the member short.
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == '(') ++depth;
    if (text[at] == ')' && --depth == 0) return text.substr(open + 1, at - open - 1);
  }
  return std::nullopt;
}

// "{1}S:S$max$0_0$0({2}SI:S),Z,0,0"
std::optional<TCMember> Member(std::string_view text) {
  if (text.empty() || text[0] != '{') return std::nullopt;
  const std::size_t brace = text.find('}');
  if (brace == std::string_view::npos) return std::nullopt;
  TCMember member;
  const std::optional<std::uint32_t> offset = Number(text.substr(1, brace - 1));
  std::string_view symbol = text.substr(brace + 1);
  if (!offset || symbol.rfind("S:", 0) != 0) return std::nullopt;
  member.Offset = *offset;
  symbol.remove_prefix(2);
  const std::size_t firstDollar = symbol.find('$');
  const std::size_t open = symbol.find("({");
  if (firstDollar == std::string_view::npos || open == std::string_view::npos || open < firstDollar) return std::nullopt;
  // The name ends at the next '$', or at the type when there is none. In "S$max$0_0$0({2}SI:S)"
  // the dollars at 1 and 5 give the three characters "max".
  const std::size_t nameEnd = symbol.find('$', firstDollar + 1);
  member.Name = std::string(symbol.substr(firstDollar + 1, std::min(nameEnd, open) - firstDollar - 1));
  const std::optional<std::string_view> typeText = Parenthesised(symbol, open);
  if (member.Name.empty() || !typeText) return std::nullopt;
  // "{2}SI:S" splits into the byte size 2 and the chain "SI:S". What follows the type's closing
  // parenthesis is not looked at.
  const std::size_t sizeEnd = typeText->find('}');
  if (sizeEnd == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint32_t> size = Number(typeText->substr(1, sizeEnd - 1));
  std::optional<TCType> type = size ? ParseTypeChain(typeText->substr(sizeEnd + 1), *size) : std::nullopt;
  if (!type) return std::nullopt;
  member.Type = std::move(*type);
  return member;
}

}  // namespace

std::uint32_t TCStruct::Size() const {
  std::uint32_t size = 0;
  // Members may share an offset, so the sizes are not summed: an unsigned char at 0 and an int at
  // 1 give max(1, 3) = 3. No members give 0.
  for (const TCMember& member : Members) size = std::max(size, member.Offset + member.Type.Size);
  return size;
}

std::optional<TCStruct> ParseStructRecord(std::string_view record) {
  const std::size_t dollar = record.find('$');
  const std::size_t bracket = record.find('[');
  if (dollar == std::string_view::npos || bracket == std::string_view::npos || bracket < dollar ||
      record.back() != ']')
    return std::nullopt;
  TCStruct result;
  result.Tag = std::string(record.substr(dollar + 1, bracket - dollar - 1));
  if (result.Tag.empty()) return std::nullopt;
  std::size_t at = bracket + 1;
  while (at < record.size() && record[at] == '(') {
    const std::optional<std::string_view> text = Parenthesised(record, at);
    if (!text) return std::nullopt;
    std::optional<TCMember> member = Member(*text);
    if (!member) return std::nullopt;
    result.Members.push_back(std::move(*member));
    // The text came back without its parentheses, hence the 2 that brings at to the next '(' or to
    // the bracket.
    at += text->size() + 2;
  }
  // The walk must end exactly on the closing bracket, so stray text between members is refused; an
  // empty list passes.
  if (at + 1 != record.size()) return std::nullopt;
  return result;
}

}  // namespace core

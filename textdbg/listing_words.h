#pragma once
// Words of a listing or map line. Every analysis of the listing, the
// cross-reference and the map splits lines at one delimiter set: the control
// characters, the blank, the double quote and ! # % & ' ( ) * + , - . / : ;
// < = > ? @. Letters, digits, $, _ and every other character belong to words.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textdbg {

bool IsWordDelimiter(char c);

struct ListingWord {
  std::size_t column;  // 1-based column of the word's first character
  std::string_view text;
};

// All words of the line, left to right.
std::vector<ListingWord> WordsOf(std::string_view line);

// The k-th word (1-based); empty when the line has fewer words.
std::string WordAt(std::string_view line, std::size_t k);

// The first word of the text that starts at the 1-based column.
std::string FirstWordFrom(std::string_view line, std::size_t column);

// The text from the 1-based column on (empty when the line is shorter).
std::string_view FromColumn(std::string_view line, std::size_t column);

// The decimal number at the start of the text; -1 when it does not start
// with a digit. Leading blanks are skipped.
long LeadingDecimal(std::string_view text);

// The decimal number that the whole text (blanks around it allowed) spells;
// -1 when it is anything else.
long DecimalValue(std::string_view text);

std::string WithoutDollars(std::string_view text);

// The first `count` characters of the line replaced by blanks.
std::string BlankedPrefix(std::string_view line, std::size_t count);

}  // namespace textdbg

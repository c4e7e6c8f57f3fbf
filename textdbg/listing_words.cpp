#include "textdbg/listing_words.h"

#include <algorithm>

namespace textdbg {

bool IsWordDelimiter(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code <= 0x20) return true;
  constexpr std::string_view kPunctuation = "\"!#%&'()*+,-./:;<=>?@";
  return kPunctuation.find(c) != std::string_view::npos;
}

std::vector<ListingWord> WordsOf(std::string_view line) {
  std::vector<ListingWord> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsWordDelimiter(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !IsWordDelimiter(line[i])) ++i;
    words.push_back({start + 1, line.substr(start, i - start)});
  }
  return words;
}

std::string WordAt(std::string_view line, std::size_t k) {
  const auto words = WordsOf(line);
  if (k == 0 || k > words.size()) return {};
  return std::string(words[k - 1].text);
}

std::string_view FromColumn(std::string_view line, std::size_t column) {
  if (column == 0) column = 1;
  return column - 1 < line.size() ? line.substr(column - 1) : std::string_view{};
}

std::string FirstWordFrom(std::string_view line, std::size_t column) {
  return WordAt(FromColumn(line, column), 1);
}

long LeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || text[i] < '0' || text[i] > '9') return -1;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 0x7FFF'FFFF) return -1;
  }
  return value;
}

long DecimalValue(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  const auto last = text.find_last_not_of(' ');
  const std::string_view digits = text.substr(first, last - first + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return LeadingDecimal(digits);
}

std::string WithoutDollars(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != '$') result += c;
  return result;
}

std::string BlankedPrefix(std::string_view line, std::size_t count) {
  std::string result(line);
  std::fill_n(result.begin(), std::min(count, result.size()), ' ');
  return result;
}

}  // namespace textdbg

/*
 * Cuts the text into tokens from left to right, with at_ as the one position shared by the
 * methods. Tokens skips spaces and calls Next, which chooses by the first character how to read
 * on. The first error ends the list, and the parser relies on the last token being End or Error. A
 * token's column is fixed before its characters are read, so an error points at the token's start.
 */
#include "core/breakpoints/condition_tokens.h"

#include <array>
#include <cctype>
#include <charconv>

#include "mcs51/upper_case.h"

namespace core {

namespace {

// The first match wins, so two-character operators must stand before their one-character
// beginnings; otherwise <= would be read as < and a stray =.
constexpr std::array<std::string_view, 9> kOperators{"&&", "||", "==", "!=", "<=", ">=", "<", ">", "!"};
constexpr std::string_view kSpaces = "DIXC";

// The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; }
bool IsNameChar(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class TTokenizer {
 public:
  explicit TTokenizer(std::string_view text) : text_(text) {}

  std::vector<TConditionTokenItem> Tokens() {
    std::vector<TConditionTokenItem> tokens;
    for (;;) {
      while (at_ < text_.size() && text_[at_] == ' ') ++at_;
      // Only the space character is skipped, so a tab reaches Next and becomes an error.
      tokens.push_back(Next());
      if (tokens.back().Kind == TConditionToken::End || tokens.back().Kind == TConditionToken::Error)
        return tokens;
    }
  }

 private:
  TConditionTokenItem Next() {
    TConditionTokenItem token{TConditionToken::End, {}, 0, at_ + 1};
    if (at_ >= text_.size()) return token;
    const char c = text_[at_];
    if (c == '(' || c == ')') {
      ++at_;
      token.Kind = c == '(' ? TConditionToken::Open : TConditionToken::Close;
      return token;
    }
    if (c == '.') return BitToken(token);
    if (IsDigit(c)) return NumberToken(token);
    if (IsNameStart(c)) return NameToken(token);
    for (const std::string_view op : kOperators)
      if (text_.substr(at_, op.size()) == op) {
        at_ += op.size();
        token.Kind = TConditionToken::Operator;
        token.Text = op;
        return token;
      }
    return Error(token, std::string("unexpected '") + c + "'");
  }

  TConditionTokenItem BitToken(TConditionTokenItem token) {
    // Takes one digit only: A.12 gives bit 1 and then the number 2, which the parser refuses.
    if (at_ + 1 >= text_.size() || text_[at_ + 1] < '0' || text_[at_ + 1] > '7')
      return Error(token, "a bit number 0-7 expected after '.'");
    token.Kind = TConditionToken::Bit;
    token.Value = static_cast<std::uint32_t>(text_[at_ + 1] - '0');
    at_ += 2;
    return token;
  }

  // 12, 0FFH, 0x1F: the word runs on over letters and digits.
  TConditionTokenItem NumberToken(TConditionTokenItem token) {
    const std::size_t begin = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    // The whole word is needed before the base is known, as the H comes last. It is not empty,
    // since Next saw a digit.
    std::string_view word = text_.substr(begin, at_ - begin);
    int base = 10;
    // from_chars does not accept the 0x prefix, so it is cut off. A bare 0x is too short for this
    // branch and fails as a decimal number.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
      word.remove_prefix(2);
      base = 16;
    } else if (word.back() == 'h' || word.back() == 'H') {
      // 12H becomes 12 in base 16, which is 18.
      word.remove_suffix(1);
      base = 16;
    }
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), token.Value, base);
    // An end short of the word means a stray character, as in 12AB. from_chars itself reports
    // values beyond 32 bits, and the last test refuses those from 10000H up.
    if (error != std::errc() || end != word.data() + word.size() || token.Value > 0xFFFF)
      return Error(token, "not a number from 0 to 0FFFFH: " + std::string(text_.substr(begin, at_ - begin)));
    token.Kind = TConditionToken::Number;
    return token;
  }

  TConditionTokenItem NameToken(TConditionTokenItem token) {
    const std::size_t begin = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    token.Text = text_.substr(begin, at_ - begin);
    const std::string upper = mcs51::UpperCase(token.Text);
    // The colon must follow the letter at once: X:10 starts with a space token, while C alone or
    // CY stays a name.
    if (upper.size() == 1 && kSpaces.find(upper[0]) != std::string_view::npos && at_ < text_.size() &&
        text_[at_] == ':') {
      ++at_;
      token.Kind = TConditionToken::Space;
      token.Text = upper;
      return token;
    }
    token.Kind = TConditionToken::Name;
    return token;
  }

  static TConditionTokenItem Error(TConditionTokenItem token, std::string message) {
    token.Kind = TConditionToken::Error;
    token.Text = std::move(message);
    return token;
  }

  // Only a view, so the text must last until Tokens returns; the tokens hold their own strings.
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<TConditionTokenItem> ConditionTokens(std::string_view text) { return TTokenizer(text).Tokens(); }

}  // namespace core

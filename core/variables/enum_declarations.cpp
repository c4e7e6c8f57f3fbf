/*
 * Splits C source into tokens and walks them once, appending the enumerations it can name, and the
 * variables and members declared with them, to the caller's result. Tokens drops comments,
 * literals and preprocessor lines first, so TScanner sees only words and single punctuation
 * characters. Scan picks a method by the word at at_, and each method moves at_ forward past what
 * it used. Several sources may share one result: names found earlier are recognised later, so a
 * header that defines an enumeration has to be scanned before the sources that use it.
 */
#include "core/variables/enum_declarations.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <set>

namespace core {

namespace {

struct TToken {
  std::string Text;
  bool Name = false;
};

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Skips what carries no declaration: blanks, comments, literals and
// preprocessor lines; false at the end.
bool SkipToToken(std::string_view source, std::size_t& at, bool& lineStart) {
  // An unclosed block comment runs to the end of the source. In a line comment or directive a
  // backslash steps over two characters, so a #define continued by backslash and newline is
  // skipped to its real end.
  while (at < source.size()) {
    const char c = source[at];
    if (c == '\n') {
      lineStart = true;
      ++at;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (source.compare(at, 2, "/*") == 0) {
      const std::size_t end = source.find("*/", at + 2);
      at = end == std::string_view::npos ? source.size() : end + 2;
    } else if (source.compare(at, 2, "//") == 0 || (c == '#' && lineStart)) {
      while (at < source.size() && source[at] != '\n') at += source[at] == '\\' ? 2u : 1u;
    } else if (c == '"' || c == '\'') {
      // A literal also stops at the line's end, so a lone apostrophe cannot swallow the lines
      // after it.
      for (++at; at < source.size() && source[at] != c && source[at] != '\n'; ++at)
        if (source[at] == '\\') ++at;
      ++at;
    } else {
      return true;
    }
  }
  return false;
}

std::vector<TToken> Tokens(std::string_view source) {
  std::vector<TToken> tokens;
  std::size_t at = 0;
  bool lineStart = true;
  while (SkipToToken(source, at, lineStart)) {
    lineStart = false;
    const std::size_t start = at;
    // Digits run together with letters, so 0x1F is one token; anything else is one character, so
    // -> is two.
    if (IsNamePart(source[at])) {
      while (at < source.size() && IsNamePart(source[at])) ++at;
    } else {
      ++at;
    }
    tokens.push_back({std::string(source.substr(start, at - start)), IsNameStart(source[start])});
  }
  return tokens;
}

// The suffix goes first and the rest must be used up: 0x1Ful gives 31, 010 is octal and gives 8,
// 3x gives none. A lone 0 stays decimal, since dropping it as a prefix would leave no digits.
std::optional<std::int64_t> Literal(std::string text) {
  while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
    text.pop_back();
  int base = 10;
  std::size_t skip = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    skip = 2;
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    skip = 1;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + skip, text.data() + text.size(), value, base);
  if (text.size() == skip || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsQualifier(const std::string& word) {
  return word.rfind("__", 0) == 0 || word == "const" || word == "volatile" || word == "static" ||
         word == "extern" || word == "register";
}

// The scope of an untagged struct's body, whose members no record names.
constexpr std::string_view kUntagged = "{";

class TScanner {
 public:
  TScanner(std::vector<TToken> tokens, TEnumDeclarations& found) : tokens_(std::move(tokens)), found_(found) {
    for (const TCEnum& known : found.Enums) typedefs_.insert(known.Tag);
  }

  void Scan() {
    while (at_ < tokens_.size()) {
      const TToken& token = tokens_[at_];
      if (token.Text == "typedef") {
        typedef_ = true;
        ++at_;
      } else if (token.Text == "enum") {
        ++at_;
        Enum();
      } else if (token.Text == "struct" || token.Text == "union") {
        ++at_;
        StructHead();
      } else if (token.Name && typedefs_.count(token.Text) && !typedef_) {
        ++at_;
        Declarators(token.Text);
      } else {
        Punctuation(token.Text);
        ++at_;
      }
    }
  }

 private:
  // Past the last token this gives an empty string, so callers can look ahead without checking the
  // length.
  const std::string& Peek(std::size_t ahead = 0) const {
    static const std::string kNone;
    return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead].Text : kNone;
  }
  bool PeekName() const { return at_ < tokens_.size() && tokens_[at_].Name; }

  void Punctuation(const std::string& text) {
    if (text == "{") {
      // Braces of functions push an empty tag, so that each } pops its own entry. For struct s {
      // enum mode state; } the entry is s, which becomes the member's holder. An enumeration's
      // braces never get here, as Constants consumes them.
      scopes_.push_back(pendingStruct_);
      pendingStruct_.clear();
    } else if (text == "}") {
      if (!scopes_.empty()) scopes_.pop_back();
    } else if (text == ";") {
      typedef_ = false;
      pendingStruct_.clear();
    }
  }

  void StructHead() {
    pendingStruct_.clear();
    // Only a head followed by its body counts; struct s x; opens no scope. The tag and brace are
    // left for Scan to pass over.
    if (PeekName() && Peek(1) == "{") pendingStruct_ = Peek();
    if (Peek() == "{") pendingStruct_ = std::string(kUntagged);
  }

  void Enum() {
    std::string tag;
    if (PeekName()) tag = tokens_[at_++].Text;
    if (Peek() == "{") {
      ++at_;
      TCEnum body;
      Constants(body);
      if (tag.empty()) {
        // Named by the typedef that follows, if one does.
        if (!typedef_ || !PeekName()) return;
        // The name is only looked at here. Declarators below reads it again, and CopyAs then
        // ignores it because it equals the tag.
        tag = Peek();
      }
      body.Tag = tag;
      found_.Enums.push_back(std::move(body));
      typedefs_.insert(tag);
    }
    if (!tag.empty()) Declarators(tag);
  }

  // Starts just after the opening brace and consumes the closing one. { IDLE, RUNNING = 3, STOPPED
  // } gives 0, 3 and 4.
  void Constants(TCEnum& body) {
    std::map<std::string, std::int64_t> values;
    // None after a value the scan cannot work out, until the next known one.
    std::optional<std::int64_t> next = 0;
    while (at_ < tokens_.size() && Peek() != "}") {
      if (!PeekName()) {
        ++at_;
        continue;
      }
      const std::string name = tokens_[at_++].Text;
      std::optional<std::int64_t> value = next;
      if (Peek() == "=") {
        ++at_;
        value = ConstantValue(values);
      }
      while (at_ < tokens_.size() && Peek() != "," && Peek() != "}") ++at_;
      if (Peek() == ",") ++at_;
      next = value ? std::optional<std::int64_t>(*value + 1) : std::nullopt;
      if (!value) continue;
      values[name] = *value;
      // When two constants share a value, emplace keeps the first name.
      body.Names.emplace(*value, name);
    }
    if (Peek() == "}") ++at_;
  }

  std::optional<std::int64_t> ConstantValue(const std::map<std::string, std::int64_t>& values) {
    const bool negative = Peek() == "-";
    if (negative) ++at_;
    std::optional<std::int64_t> value;
    const auto known = values.find(Peek());
    if (known != values.end()) value = known->second;
    else value = Literal(Peek());
    ++at_;
    // Anything after the single token means an expression such as 1 << 2. It yields no value,
    // because taking the 1 alone would put a wrong name on this constant and on those counted from
    // it.
    if (Peek() != "," && Peek() != "}") return std::nullopt;
    if (value && negative) *value = -*value;
    return value;
  }

  // Names declared with the enumeration: "a, *b, c[4] = {...};"
  void Declarators(const std::string& tag) {
    for (;;) {
      while (Peek() == "*" || (PeekName() && IsQualifier(Peek()))) ++at_;
      if (!PeekName()) return;
      const std::string name = Peek();
      const std::string& after = Peek(1);
      // Other followers mean this is no plain declaration, for example the ( of a function that
      // returns the enumeration. The ) admits a last parameter.
      if (after != "," && after != ";" && after != "=" && after != "[" && after != ")") return;
      ++at_;
      if (typedef_) {
        CopyAs(tag, name);
      } else {
        // The innermost brace decides. A local inside a function has an empty holder and so is
        // recorded like a file-level variable.
        const std::string holder = scopes_.empty() ? "" : scopes_.back();
        if (holder != kUntagged) found_.Declarations.push_back({name, holder, tag});
      }
      SkipInitialiser();
      if (Peek() != ",") return;
      ++at_;
    }
  }

  void SkipInitialiser() {
    int depth = 0;
    while (at_ < tokens_.size()) {
      const std::string& text = Peek();
      // Commas inside brackets belong to the initialiser: in c[4] = {A, B}, d only the one before
      // d stops the skip. The separator is left for the caller.
      if (depth == 0 && (text == "," || text == ";" || text == ")")) return;
      if (text == "[" || text == "{" || text == "(") ++depth;
      if (text == "]" || text == "}" || text == ")") --depth;
      ++at_;
    }
  }

  void CopyAs(const std::string& tag, const std::string& name) {
    if (name == tag) return;
    for (const TCEnum& known : found_.Enums)
      if (known.Tag == tag) {
        // The copy is complete before push_back, which may reallocate Enums and leave known
        // dangling; the return right after it ends the loop for the same reason.
        TCEnum alias = known;
        alias.Tag = name;
        found_.Enums.push_back(std::move(alias));
        typedefs_.insert(name);
        return;
      }
  }

  std::vector<TToken> tokens_;
  TEnumDeclarations& found_;
  std::size_t at_ = 0;
  bool typedef_ = false;
  std::string pendingStruct_;
  // Per open brace: the tag of the struct it opens, kUntagged, or empty
  // for any other brace.
  std::vector<std::string> scopes_;
  std::set<std::string> typedefs_;
};

}  // namespace

void ScanEnumDeclarations(std::string_view source, TEnumDeclarations& found) {
  TScanner(Tokens(source), found).Scan();
}

}  // namespace core

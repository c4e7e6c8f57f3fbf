/*
 * Parses and evaluates a typed expression in one pass: each parsing method returns the value found
 * so far, with its type and place, and no syntax tree is built. Unary handles *, Postfix the parts
 * that follow a name, and Primary names, parentheses and memory bytes; parentheses and indexes
 * lead back to Unary. Following a pointer or a variable index reads the target's memory during the
 * parse. A method that fails records its reason in error_ and returns nothing, which ends the
 * parse.
 */
#include "core/variables/expression_resolver.h"

#include <cctype>
#include <charconv>

#include "core/variables/program_variables.h"
#include "core/variables/variable_place.h"

namespace core {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The whole text has to be digits of the base. from_chars accepts no 0x prefix, so callers strip
// it first.
std::optional<std::int64_t> NumberText(std::string_view text, int base) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number as C writes it (30, 0x1E), or in the listing's way (1EH).
std::optional<std::int64_t> CNumber(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return NumberText(text.substr(2), 16);
  if (text.size() > 1 && (text.back() == 'H' || text.back() == 'h')) return NumberText(text.substr(0, text.size() - 1), 16);
  return NumberText(text, 10);
}

// An address after a space letter: hexadecimal, with or without 0x or H.
std::optional<std::int64_t> AddressNumber(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return NumberText(text.substr(2), 16);
  if (text.size() > 1 && (text.back() == 'H' || text.back() == 'h')) return NumberText(text.substr(0, text.size() - 1), 16);
  // The bare form is where this differs from CNumber: 30 is 48 here and thirty there.
  return NumberText(text, 16);
}

std::optional<TSpace> SpaceOfLetter(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return TSpace::Code;
    case 'X': return TSpace::Xdata;
    case 'D': return TSpace::Direct;
    case 'I': return TSpace::Indirect;
    default: return std::nullopt;
  }
}

class TParser {
 public:
  TParser(const TProgramVariables& program, std::string_view text, std::uint16_t pc, TMemoryAccess& memory)
      : program_(program), text_(text), pc_(pc), memory_(memory) {}

  TCResolution Parse() {
    TCResolution result;
    SkipBlanks();
    if (at_ == text_.size()) {
      result.Error = "no name given";
      return result;
    }
    result.Value = Unary();
    SkipBlanks();
    // Postfix stops quietly at a character it does not know, so leftovers are caught here: big+1
    // resolves big, then fails on +1.
    if (result.Value && at_ != text_.size()) {
      Fail("unexpected \"" + std::string(text_.substr(at_)) + "\" in " + std::string(text_));
      result.Value.reset();
    }
    if (!result.Value) result.Error = error_;
    return result;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // Blanks are skipped even when the token is absent, but the token itself is consumed only on a
  // match.
  bool Take(std::string_view token) {
    SkipBlanks();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  std::nullopt_t Fail(std::string error) {
    // The first reason is kept, as it comes from the innermost failure; callers on the way out may
    // call this again without hiding it.
    if (error_.empty()) error_ = std::move(error);
    return std::nullopt;
  }
  std::string_view Word() {
    SkipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  std::optional<TCValue> Unary() {
    if (!Take("*")) return Postfix();
    // The operand takes its postfix parts first, as in C: *p[1] follows the pointer stored in
    // p[1]. The recursion handles **p.
    std::optional<TCValue> pointer = Unary();
    if (!pointer) return std::nullopt;
    std::string error;
    std::optional<TCValue> pointee = PointeeOf(program_, *pointer, memory_, error);
    return pointee ? pointee : Fail(error);
  }

  std::optional<TCValue> Postfix() {
    std::optional<TCValue> value = Primary();
    while (value) {
      std::string error;
      if (Take(".")) {
        value = MemberOf(program_, *value, std::string(Word()), error);
      } else if (Take("->")) {
        const std::string member(Word());
        std::optional<TCValue> pointee = PointeeOf(program_, *value, memory_, error);
        // The pointer's own text replaces the pointee's, so that the result reads r->value, as
        // typed.
        if (pointee) pointee->Expression = value->Expression;
        value = pointee ? MemberOf(program_, *pointee, member, error) : std::nullopt;
        if (value) value->Expression = pointee->Expression + "->" + member;
      } else if (Take("[")) {
        const std::optional<std::int64_t> index = Index();
        // Index has already recorded its reason.
        if (!index) return std::nullopt;
        if (!Take("]")) return Fail("a ] is missing in " + std::string(text_));
        value = ElementOf(program_, *value, *index, memory_, error);
      } else {
        return value;
      }
      if (!value) return Fail(error);
    }
    return value;
  }

  std::optional<std::int64_t> Index() {
    SkipBlanks();
    // A leading digit decides for a number, so a hexadecimal index that begins with a letter needs
    // a zero in front: 0FH is 15, while FH is looked up as a variable.
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      const std::string_view digits = Word();
      const std::optional<std::int64_t> number = CNumber(digits);
      return number ? number : Fail(std::string(digits) + " is no number");
    }
    const std::optional<TCValue> value = Unary();
    if (!value) return std::nullopt;
    // This has to come before the read: bytes that cannot be trusted would select an arbitrary
    // element.
    if (!value->Untrusted.empty()) return Fail(value->Expression + ": " + value->Untrusted);
    const std::optional<std::int64_t> number = IntegerOf(*value, memory_);
    return number ? number : Fail(value->Expression + " has no integer value");
  }

  std::optional<TCValue> Primary() {
    if (Take("(")) {
      std::optional<TCValue> inner = Unary();
      if (inner && !Take(")")) return Fail("a ) is missing in " + std::string(text_));
      if (inner) inner->Expression = "(" + inner->Expression + ")";
      return inner;
    }
    SkipBlanks();
    // The colon right after the letter makes it a space, so a variable called X can still be named
    // by itself.
    if (at_ + 1 < text_.size() && text_[at_ + 1] == ':' && SpaceOfLetter(text_[at_])) return MemoryByte();
    if (at_ == text_.size() || !IsNameStart(text_[at_]))
      return Fail("\"" + std::string(text_) + "\" is not a variable of the program");
    const std::string name(Word());
    const TCVariable* variable = program_.Find(name, pc_);
    // The name as typed was tried first, so a C variable really called _big wins over big. A local
    // found without the underscore is refused, because that spelling stands for the assembler's
    // name.
    if (variable == nullptr && name.size() > 1 && name[0] == '_') {
      variable = program_.Find(std::string_view(name).substr(1), pc_);
      if (variable && variable->Scope == TCScope::Local) variable = nullptr;
    }
    if (variable == nullptr) return Fail(name + " is not a variable of the program");
    TCValue value = PlaceVariable(program_, *variable, pc_, memory_);
    value.Expression = name;
    return value;
  }

  std::optional<TCValue> MemoryByte() {
    const std::size_t start = at_;
    // Primary has checked the letter and the colon, so the optional holds a value and the step of
    // two stays within the text.
    const TSpace space = *SpaceOfLetter(text_[at_]);
    at_ += 2;
    const std::string_view digits = Word();
    const std::optional<std::int64_t> address = AddressNumber(digits);
    // Checked before the cast to 16 bits below, which would otherwise wrap. I:100 is 256, beyond
    // FFh, and fails; X:100 is accepted.
    const std::int64_t limit = space == TSpace::Code || space == TSpace::Xdata ? 0xFFFF : 0xFF;
    if (!address || *address < 0 || *address > limit)
      return Fail(std::string(text_.substr(start, at_ - start)) + " is no address of that space");
    TCValue value;
    value.Expression = std::string(text_.substr(start, at_ - start));
    // Typed as a one-byte char so that the result can be read and written like any variable.
    value.Type.Kind = TCTypeKind::Char;
    value.Type.Size = 1;
    value.Place.Space = space;
    value.Place.Address = static_cast<std::uint16_t>(*address);
    return value;
  }

  const TProgramVariables& program_;
  std::string_view text_;
  std::uint16_t pc_;
  TMemoryAccess& memory_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

TCResolution ResolveExpression(const TProgramVariables& program, std::string_view text, std::uint16_t pc,
                               TMemoryAccess& memory) {
  return TParser(program, text, pc, memory).Parse();
}

}  // namespace core

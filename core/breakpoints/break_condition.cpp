/*
 * Turns a condition's text into a tree of immutable nodes and evaluates that tree against the
 * target. Parse splits the text into tokens, and TParser descends through one method per level of
 * precedence, all moving the shared index at_. Names become places during parsing, so a finished
 * condition needs no lookup. A null node means failure: it passes up through the parser while
 * error_ keeps the first message. Holds walks the tree recursively and tests the result against
 * zero.
 */
#include "core/breakpoints/break_condition.h"

#include <vector>

#include "core/breakpoints/condition_tokens.h"
#include "core/breakpoints/place_reading.h"
#include "core/breakpoints/register_names.h"
#include "target/target.h"

namespace core {

// What decides which fields count: Number uses Value, Read uses Place, Compare uses Operator and
// both children, And and Or both children, Not only Left.
struct TBreakCondition::TNode {
  enum class Kind : std::uint8_t { Number, Read, Pc, Not, And, Or, Compare };
  Kind What = Kind::Number;
  std::uint16_t Value = 0;
  TValuePlace Place;
  std::string Operator;  // of a comparison
  std::shared_ptr<const TNode> Left;
  std::shared_ptr<const TNode> Right;
};

namespace {

using TNode = TBreakCondition::TNode;
using TNodePtr = std::shared_ptr<const TNode>;

TMemorySpace SpaceOf(char letter) {
  switch (letter) {
    case 'I': return TMemorySpace::Indirect;
    case 'X': return TMemorySpace::External;
    case 'C': return TMemorySpace::Code;
    // D ends here, as the tokenizer makes space tokens of D, I, X and C only.
    default: return TMemorySpace::Direct;
  }
}

// A bit of a byte place: the bit's own place in the chip.
TValuePlace BitOf(TValuePlace place, std::uint32_t bit) {
  // Of a word, the bit comes from the byte at Address, the low one.
  place.Width = 1;
  // The tokenizer limits bit to 0-7, so the mask fits a byte: bit 3 gives 08H.
  place.BitMask = static_cast<std::uint8_t>(1u << bit);
  return place;
}

TNodePtr Leaf(TNode::Kind kind, std::uint16_t value = 0, const TValuePlace& place = {}) {
  TNode node;
  node.What = kind;
  node.Value = value;
  node.Place = place;
  return std::make_shared<const TNode>(std::move(node));
}

TNodePtr Branch(TNode::Kind kind, TNodePtr left, TNodePtr right, std::string op = {}) {
  TNode node;
  node.What = kind;
  node.Operator = std::move(op);
  node.Left = std::move(left);
  node.Right = std::move(right);
  return std::make_shared<const TNode>(std::move(node));
}

class TParser {
 public:
  TParser(std::vector<TConditionTokenItem> tokens, const TNameLookup& lookup)
      : tokens_(std::move(tokens)), lookup_(lookup) {}

  TNodePtr Condition() {
    TNodePtr root = Or();
    // Without this check, text left after a complete condition would be dropped and 1<2<3 would
    // pass as 1<2. It fails at column 4 instead.
    if (root && Peek().Kind != TConditionToken::End) return Fail("'&&', '||' or the end expected");
    return root;
  }
  const std::string& Error() const { return error_; }

 private:
  const TConditionTokenItem& Peek() const { return tokens_[at_]; }
  // Stays on the last token, which is End or Error, so that Peek has a token to return however
  // often this is called.
  const TConditionTokenItem& Take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  bool TakeOperator(std::string_view op) {
    if (Peek().Kind != TConditionToken::Operator || Peek().Text != op) return false;
    // An operator is never the last token, so at_ stays within tokens_.
    ++at_;
    return true;
  }

  TNodePtr Fail(const std::string& message) {
    // The first failure is the one nearest the cause; later calls only pass null upwards.
    if (error_.empty()) {
      const TConditionTokenItem& token = Peek();
      // An Error token already says what is wrong, so its text replaces the caller's message.
      const std::string& what = token.Kind == TConditionToken::Error ? token.Text : message;
      error_ = "column " + std::to_string(token.Column) + ": " + what;
    }
    return nullptr;
  }

  static TNodePtr Join(TNode::Kind kind, TNodePtr left, TNodePtr right, std::string op = {}) {
    // A failed side makes the whole node null, which also ends the loops in Or and And.
    if (!left || !right) return nullptr;
    return Branch(kind, std::move(left), std::move(right), std::move(op));
  }

  TNodePtr Or() {
    TNodePtr left = And();
    while (left && TakeOperator("||")) left = Join(TNode::Kind::Or, left, And());
    return left;
  }

  TNodePtr And() {
    TNodePtr left = Comparison();
    while (left && TakeOperator("&&")) left = Join(TNode::Kind::And, left, Comparison());
    return left;
  }

  // Takes at most one comparison operator. The ! binds tighter: with A at 5, !A==0 means (!A)==0
  // and holds.
  TNodePtr Comparison() {
    TNodePtr left = Operand();
    for (const char* op : {"==", "!=", "<=", ">=", "<", ">"})
      if (left && TakeOperator(op)) return Join(TNode::Kind::Compare, left, Operand(), op);
    return left;
  }

  TNodePtr Operand() {
    // This reference outlasts Take, which moves at_ but leaves tokens_ unchanged.
    const TConditionTokenItem& token = Peek();
    switch (token.Kind) {
      case TConditionToken::Operator:
        if (token.Text != "!") break;
        Take();
        return Not(Operand());
      case TConditionToken::Open: return Parenthesised();
      case TConditionToken::Number:
        Take();
        // The tokenizer refuses values above 0FFFFH, so the cast loses nothing.
        return Leaf(TNode::Kind::Number, static_cast<std::uint16_t>(token.Value));
      case TConditionToken::Space: return MemoryRead();
      case TConditionToken::Name: return NameRead();
      default: break;
    }
    return Fail("a number, a name, a memory read or '(' expected");
  }

  static TNodePtr Not(TNodePtr operand) {
    if (!operand) return nullptr;
    return Branch(TNode::Kind::Not, std::move(operand), nullptr);
  }

  TNodePtr Parenthesised() {
    Take();
    TNodePtr inner = Or();
    if (inner && Peek().Kind != TConditionToken::Close) return Fail("')' expected");
    // When inner is null the error is already recorded, so it no longer matters which token is
    // taken here.
    Take();
    return inner;
  }

  TNodePtr MemoryRead() {
    const char letter = Take().Text[0];
    if (Peek().Kind != TConditionToken::Number) return Fail("an address expected after the space letter");
    const auto address = static_cast<std::uint16_t>(Take().Value);
    const TMemorySpace space = SpaceOf(letter);
    if (space != TMemorySpace::External && space != TMemorySpace::Code && address > 0xFF) {
      // Steps back so that the column reported is that of the address, not of the token after it.
      --at_;
      return Fail("internal RAM ends at 0FFH");
    }
    return Read(TValuePlace{space, address, 1, 0});
  }

  TNodePtr NameRead() {
    const std::string name = Take().Text;
    // PC returns without going through Read, so no bit may follow it: PC.0 fails at the bit token.
    if (NamesProgramCounter(name)) return Leaf(TNode::Kind::Pc);
    // Register names win: the lookup is not asked for a name that has a place here.
    std::optional<TValuePlace> place = RegisterPlace(name);
    if (!place && lookup_) place = lookup_(name);
    if (!place) {
      --at_;
      return Fail("unknown name " + name);
    }
    return Read(*place);
  }

  // The place, or a bit of it when a bit number follows.
  TNodePtr Read(TValuePlace place) {
    if (Peek().Kind == TConditionToken::Bit) {
      // CY.0 is refused, as CY already is a single bit.
      if (place.BitMask != 0) return Fail("a bit has no bits");
      place = BitOf(place, Take().Value);
    }
    // A malformed bit such as A.9 arrives as an Error token, whose text Fail uses in place of the
    // empty message.
    if (Peek().Kind == TConditionToken::Error) return Fail({});
    return Leaf(TNode::Kind::Read, 0, place);
  }

  std::vector<TConditionTokenItem> tokens_;
  // Held by reference, so the lookup must outlive the parser, which exists only during Parse.
  const TNameLookup& lookup_;
  std::size_t at_ = 0;
  std::string error_;
};

bool Compare(const std::string& op, std::uint16_t left, std::uint16_t right) {
  if (op == "==") return left == right;
  if (op == "!=") return left != right;
  if (op == "<") return left < right;
  if (op == "<=") return left <= right;
  if (op == ">") return left > right;
  // Only >= is left, as Comparison stores no other operator.
  return left >= right;
}

// Not, And, Or and Compare yield 0 or 1, so their results can be compared as numbers too:
// (A==1)==0.
std::uint16_t Evaluate(const TNode& node, TTarget& target) {
  switch (node.What) {
    case TNode::Kind::Number: return node.Value;
    case TNode::Kind::Read: return ReadPlace(target, node.Place);
    case TNode::Kind::Pc: return target.PC;
    case TNode::Kind::Not: return Evaluate(*node.Left, target) == 0 ? 1 : 0;
    // When the left side decides, the right side is not read from the target; the same goes for
    // Or.
    case TNode::Kind::And: return Evaluate(*node.Left, target) != 0 && Evaluate(*node.Right, target) != 0;
    case TNode::Kind::Or: return Evaluate(*node.Left, target) != 0 || Evaluate(*node.Right, target) != 0;
    case TNode::Kind::Compare:
      return Compare(node.Operator, Evaluate(*node.Left, target), Evaluate(*node.Right, target)) ? 1 : 0;
  }
  return 0;
}

}  // namespace

TBreakCondition::TBreakCondition(std::shared_ptr<const TNode> root, std::string text)
    : root_(std::move(root)), text_(std::move(text)) {}

std::variant<TBreakCondition, std::string> TBreakCondition::Parse(std::string_view text,
                                                                  const TNameLookup& lookup) {
  TParser parser(ConditionTokens(text), lookup);
  TNodePtr root = parser.Condition();
  // A null root stops here, so Holds can dereference root_ without a test.
  if (!root) return parser.Error();
  return TBreakCondition(std::move(root), std::string(text));
}

bool TBreakCondition::Holds(TTarget& target) const { return Evaluate(*root_, target) != 0; }

}  // namespace core

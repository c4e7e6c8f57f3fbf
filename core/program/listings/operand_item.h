#pragma once
// An operand value item: one operand of the instruction on a listing line (a
// register, a direct byte, a bit, a pointer target). It reads the operand's
// current value from the target, shows it as text and writes a value the user
// typed. The listing line analyser creates the items from the decoder's kind
// and address; all reads and writes go through the target.
#include <cstdint>
#include <string>
#include <string_view>

class TTarget;

namespace core {

// The character code page 866 shows as a right arrow: it leads the byte a
// pointer points to.
inline constexpr char kPointerArrow = '\x1A';

class TOperandItem {
 public:
  // A text beginning with a digit gets its space's prefix ("X:", "B:", "S:"
  // or "D:"), so that 30H= reads D:30H=.
  TOperandItem(std::string_view text, std::uint16_t kind, std::uint16_t address);

  // The text shown after Name: the value in hex (a bit as 0 or 1), for a
  // pointer followed by the arrow and "[xx..]" with the byte it points to, and
  // a closing blank (not after a bit). Remembers the value in Value.
  std::string ValueText(TTarget& target);
  // Whether a value cut out of an edited value text has the item's form.
  bool Accepts(std::string_view text) const;
  // Writes an accepted value. A pointer item writes the byte it points to
  // (at the Value of the last ValueText), never the pointer itself, and
  // nothing into code memory.
  void Write(TTarget& target, std::string_view text) const;

  std::string Name;
  std::uint16_t Kind;
  // For bits: byte address in the low byte, bit mask in the high byte.
  std::uint16_t Addr;
  std::uint16_t Value = 0;
  // One of the shared template texts.
  std::string_view Template;

 private:
  std::uint16_t Location(TTarget& target) const;
  std::uint16_t ReadValue(TTarget& target);
  std::uint8_t ReadPointedByte(TTarget& target) const;
  void WriteBit(TTarget& target, std::string_view text) const;
  void WritePointedByte(TTarget& target, std::string_view text) const;
  void WriteAtOffset(TTarget& target, std::uint16_t offset, std::uint8_t value) const;
};

}  // namespace core

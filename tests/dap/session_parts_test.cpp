// The session's small parts, each a table: memory references and numbers,
// base64, hit conditions, and the disassembly window going back.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dap/session/base64.h"
#include "dap/session/breakpoint_book.h"
#include "dap/session/code_window.h"
#include "dap/session/memory_reference.h"

namespace dap {
namespace {

TEST(MemoryReferenceTest, ReadsTheSpacesAndOffsets) {
  struct Case {
    const char* text;
    // The canonical text has an upper-case space letter and hex digits, four for C and X, two for
    // D and I. Plain digits are decimal, so "D:48" gives 0x30, and an offset beyond the space,
    // such as I:0x100, is refused.
    std::optional<std::string> canonical;  // none: no reference
  };
  const Case cases[] = {
      {"C:0x0123", "C:0x0123"}, {"x:1234H", "X:0x1234"}, {"D:48", "D:0x30"},  {"I:0xFF", "I:0xFF"},
      {"I:0x100", std::nullopt}, {"X:0x10000", std::nullopt}, {"Q:0x10", std::nullopt},
      {"C:", std::nullopt},       {"0x0123", std::nullopt},    {"D:0xZZ", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto reference = ParseMemoryReference(c.text);
    EXPECT_EQ(reference ? std::optional(MemoryReferenceText(*reference)) : std::nullopt, c.canonical) << c.text;
  }
}

TEST(Base64Test, RoundTripsEveryPaddingAndRefusesOtherText) {
  // Lengths 0 to 4 cover no padding, one "=" and two. A refused text decodes to an empty optional,
  // which differs even from an empty vector.
  const std::vector<std::vector<std::uint8_t>> cases = {{}, {0xFF}, {1, 2}, {0, 0xFE, 0x80}, {1, 2, 3, 4}};
  for (const auto& bytes : cases) EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << EncodeBase64(bytes);
  // A fixed text is needed too, as a round trip would also pass if both directions shared the same
  // wrong alphabet.
  EXPECT_EQ(EncodeBase64({'M', 'a'}), "TWE=");
  EXPECT_FALSE(DecodeBase64("TW!="));
}

TEST(HitConditionTest, CountsAsEditorsWriteThem) {
  struct Case {
    const char* condition;
    unsigned hits;
    // No value means the condition cannot be read. A bare number means equality, and "% 2" holds
    // at each second hit; "% 0" can be read but never holds, and must not divide.
    std::optional<bool> holds;
  };
  const Case cases[] = {
      {"3", 3, true},  {"3", 4, false}, {"== 3", 3, true}, {">= 3", 5, true}, {">= 3", 2, false},
      {"> 3", 3, false}, {"% 2", 4, true}, {"% 2", 3, false}, {"% 0", 3, false}, {"often", 1, std::nullopt},
      {"", 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HitConditionHolds(c.condition, c.hits), c.holds) << c.condition << " " << c.hits;
}

// NOP NOP LJMP 0000 MOV A,#1 SJMP $ ...: instructions of 1, 1, 3, 2, 2 bytes.
constexpr std::array<std::uint8_t, 9> kCode = {0x00, 0x00, 0x02, 0x00, 0x00, 0x74, 0x01, 0x80, 0xFE};

std::vector<std::string> Window(std::uint16_t address, long long offset, long long count) {
  std::vector<std::string> texts;
  // Addresses past the array read as 0, which is NOP, so the window at 0xFFFF still decodes.
  const CodeReader read = [](std::uint16_t a) { return a < kCode.size() ? kCode[a] : std::uint8_t{0}; };
  for (const auto& instruction : InstructionsAround(read, address, offset, count))
    texts.push_back(instruction ? std::to_string(instruction->address) + " " + instruction->text : "-");
  return texts;
}

TEST(CodeWindowTest, GoesBackInStepWithTheInstructions) {
  // Instructions start at 0, 1, 2, 5 and 7, so two back from 5 is 1, not 3, which lies inside the
  // LJMP.
  EXPECT_EQ(Window(5, -2, 3), (std::vector<std::string>{"1 NOP", "2 LJMP 0000H", "5 MOV A,#01H"}));
  EXPECT_EQ(Window(7, -1, 2), (std::vector<std::string>{"5 MOV A,#01H", "7 SJMP 0007H"}));
  // Only one instruction precedes address 1, so the other two places stay empty and the count
  // still holds.
  EXPECT_EQ(Window(1, -3, 4), (std::vector<std::string>{"-", "-", "0 NOP", "1 NOP"}));
  EXPECT_EQ(Window(0, 2, 2), (std::vector<std::string>{"2 LJMP 0000H", "5 MOV A,#01H"}));
  // After the last address the window gives an empty place instead of wrapping round to 0.
  EXPECT_EQ(Window(0xFFFF, 0, 2), (std::vector<std::string>{"65535 NOP", "-"}));
}

}  // namespace
}  // namespace dap

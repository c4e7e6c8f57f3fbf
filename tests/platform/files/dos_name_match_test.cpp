/*
 * Checks wildcard matching, equality and ordering of DOS file names, which all disregard letter
 * case. The first test runs a table of names and patterns through the matcher, and the second
 * compares name pairs directly and then sorts a list with the ordering function.
 */
#include "platform/files/dos_name_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(DosNameMatchTest, MatchesWildcardsWithoutRegardToCase) {
  // A leading star must not match a name that starts with a dot, though the literal pattern .OBJ
  // does. The long run of As can never reach the final C, so a matcher that tries all ways to
  // split it among the stars would take very long.
  const PatternCase cases[] = {
      {"A.OBJ", "*.OBJ", true},
      {"a.obj", "*.OBJ", true},
      {"Main.Obj", "*.obj", true},
      {"A.OBJX", "*.OBJ", false},
      {"A.OB", "*.OBJ", false},
      {"AOBJ", "*.OBJ", false},
      {"A.B.OBJ", "*.OBJ", true},
      {".OBJ", "*.OBJ", false},
      {".HIDDEN.OBJ", "*.OBJ", false},
      {".OBJ", ".OBJ", true},
      {"PROGRAM.HEX", "program.hex", true},
      {"PROGRAM.HEX", "PROGRAM.HE?", true},
      {"PROGRAM.HE", "PROGRAM.HE?", false},
      {"M1.LST", "M?.LST", true},
      {"M12.LST", "M?.LST", false},
      {"", "*", true},
      {"", "", true},
      {"A", "", false},
      {"ABC", "*", true},
      {"ABC", "A*C", true},
      {"ABCBC", "A*BC", true},
      {"ABCBD", "A*BC", false},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", "*A*A*A*A*A*A*C", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesDosPattern(c.name, c.pattern), c.matches)
        << c.name << " against " << c.pattern;
  }
}

TEST(DosNameMatchTest, ComparesAndOrdersWithoutRegardToCase) {
  EXPECT_TRUE(platform::SameDosName("program.hex", "PROGRAM.HEX"));
  EXPECT_FALSE(platform::SameDosName("PROGRAM.HEX", "PROGRAM.HE"));
  // [ is 0x5B and { is 0x7B, 0x20 apart like a letter and its other case, so folding must touch
  // letters only.
  EXPECT_FALSE(platform::SameDosName("A[", "a{"));
  std::vector<std::string> names = {"b.obj", "C.OBJ",  "a.obj",  "A.OBJ",
                                    "B.OBJ", "AB.OBJ", "_X.OBJ", "\xC0.OBJ"};
  // Names that differ only in case fall back to byte order, A.OBJ before a.obj. The underscore
  // (0x5F) comes after C, which holds when letters fold to upper case, and 0xC0 comes last only if
  // bytes compare as unsigned.
  std::ranges::sort(names, platform::DosNameLess);
  EXPECT_EQ(names,
            (std::vector<std::string>{"A.OBJ", "a.obj", "AB.OBJ", "B.OBJ",
                                      "b.obj", "C.OBJ", "_X.OBJ", "\xC0.OBJ"}));
}

}  // namespace

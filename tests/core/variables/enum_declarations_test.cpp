// Enumerations and the names declared with them, from C source text.
#include "core/variables/enum_declarations.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Returns a pointer into found.Enums, so the result is good only while found lives and its list is
// not changed.
const TCEnum* EnumTagged(const TEnumDeclarations& found, const std::string& tag) {
  for (const TCEnum& candidate : found.Enums)
    if (candidate.Tag == tag) return &candidate;
  return nullptr;
}

// An empty holder asks for a name declared outside a struct. An empty answer means that no
// declaration matched both name and holder, which is how the tests below check that a name was not
// taken.
std::string TagOf(const TEnumDeclarations& found, const std::string& name, const std::string& holder = "") {
  for (const TEnumDeclaration& declaration : found.Declarations)
    if (declaration.Name == name && declaration.StructTag == holder) return declaration.EnumTag;
  return "";
}

TEST(EnumDeclarations, ValuesCountOnFromTheLastOneGiven) {
  TEnumDeclarations found;
  ScanEnumDeclarations(
      "enum mode { IDLE, RUNNING = 3, STOPPED, /* a } in a comment */ LAST = 0x10, AFTER, BACK = RUNNING, NEG = -2 };\n",
      found);
  // Names is keyed by value, so two names of one value share an entry and the first stays: BACK
  // equals RUNNING, 3, and does not replace it. AFTER counts on from LAST, 16 + 1 = 17. The brace
  // inside the comment must not end the list, or LAST and the names after it would be lost.
  const TCEnum* mode = EnumTagged(found, "mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Names, (std::map<std::int64_t, std::string>{
                             {-2, "NEG"}, {0, "IDLE"}, {3, "RUNNING"}, {4, "STOPPED"}, {16, "LAST"}, {17, "AFTER"}}));
}

TEST(EnumDeclarations, VariablesMembersAndTypedefNames) {
  TEnumDeclarations found;
  ScanEnumDeclarations(
      "#include <8051.h>\n"
      "#define enum_like(x) enum x\n"
      "enum mode { IDLE, RUNNING };\n"
      "typedef enum { RED, GREEN } colour;\n"
      "typedef enum mode mode_t;\n"
      "struct limits { unsigned char min; enum mode state; colour shade; };\n"
      "struct { enum mode hidden; } untagged;\n"
      "enum mode now = RUNNING, *seen, modes[2];\n"
      "__xdata colour paint;\n"
      "static mode_t later;\n"
      "const char *text = \"enum mode fake;\";\n"
      "void set(enum mode next, int other) { colour c = RED; other = c; }\n",
      found);
  ASSERT_NE(EnumTagged(found, "colour"), nullptr);
  EXPECT_EQ(EnumTagged(found, "colour")->Names.at(1), "GREEN");
  // A typedef of a tagged enum gives an enum under the new name too, so that a variable declared
  // as mode_t finds its names by that tag.
  ASSERT_NE(EnumTagged(found, "mode_t"), nullptr);
  EXPECT_EQ(TagOf(found, "state", "limits"), "mode");
  EXPECT_EQ(TagOf(found, "shade", "limits"), "colour");
  EXPECT_EQ(TagOf(found, "now"), "mode");
  EXPECT_EQ(TagOf(found, "seen"), "mode");
  EXPECT_EQ(TagOf(found, "modes"), "mode");
  EXPECT_EQ(TagOf(found, "paint"), "colour");
  EXPECT_EQ(TagOf(found, "later"), "mode_t");
  EXPECT_EQ(TagOf(found, "next"), "mode");
  EXPECT_EQ(TagOf(found, "c"), "colour");
  // An int parameter after an enum parameter must not inherit the enum's type, nor may the
  // assignment to it in the body count as a declaration.
  EXPECT_EQ(TagOf(found, "other"), "");
  EXPECT_EQ(TagOf(found, "fake"), "");
  EXPECT_EQ(TagOf(found, "hidden"), "");
  // A struct without a tag must not pass its opening brace off as one.
  EXPECT_EQ(TagOf(found, "hidden", "{"), "");
}

TEST(EnumDeclarations, BrokenSourceEndsTheScanQuietly) {
  for (const char* source : {"enum", "enum mode {", "enum mode { A = ", "enum { A } ", "typedef enum {", "/* open",
                             "enum mode { A = B + 1, C };", "\"open", "enum mode x = {"}) {
    // There is nothing to expect of the result here: the loop passes when each scan returns.
    TEnumDeclarations found;
    ScanEnumDeclarations(source, found);
  }
  TEnumDeclarations found;
  ScanEnumDeclarations("enum mode { A = B + 1, C };", found);
  // A value the scan cannot work out leaves that name out, and those that
  // count on from it.
  ASSERT_NE(EnumTagged(found, "mode"), nullptr);
  EXPECT_TRUE(EnumTagged(found, "mode")->Names.empty());
}

}  // namespace

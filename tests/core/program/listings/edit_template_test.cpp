#include "core/program/listings/edit_template.h"

#include <gtest/gtest.h>


namespace {

TEST(EditTemplate, AcceptsOnlyTextsOfTheTemplatesForm) {
  struct Case {
    const char* text;
    const char* pattern;
    bool accepted;
  };
  const Case cases[] = {
      {"7F", "xx", true},
      {"7f", "xx", true},  // either case is a hex digit here
      {"7G", "xx", false},
      {"7", "xx", false},    // too short
      {"7FF", "xx", false},  // too long
      {"", "", true},
      {"1", "b", true},
      {"0", "b", true},
      {"2", "b", false},
      {"12\x1A[5A..]", "xx\x1A[xx..]", true},
      {"12>[5A..]", "xx\x1A[xx..]", false},  // fixed characters must be the template's
      {"12\x1A[5A.]", "xx\x1A[xx..]", false},
      {"00A0: 01 ff", "xxxx: xx xx", true},
      {"00A0:01 ff ", "xxxx: xx xx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " against " + c.pattern);
    EXPECT_EQ(core::MatchesEditTemplate(c.text, c.pattern), c.accepted);
  }
}

}  // namespace

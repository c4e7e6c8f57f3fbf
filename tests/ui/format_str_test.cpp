#include "ui/format_str.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(FormatStrTest, NumbersAndTextsFollowTheWidthRules) {
  struct Row {
    const char* format;
    std::vector<TFormatArg> args;
    const char* expected;
  };
  const Row rows[] = {
      {"%02x ", {std::int64_t{0x5}}, "05 "},
      {"%03d ", {std::int64_t{7}}, "007 "},
      {"%04x ", {std::int64_t{0x8000}}, "8000 "},
      {"%05d ", {std::int64_t{-1}}, "000-1 "},
      {"%05d ", {std::int64_t{-32768}}, "32768 "},
      {"%05d ", {std::int64_t{0x1234}}, "04660 "},
      {"%08x ", {std::int64_t{0x8000}}, "00008000 "},
      {"%08x", {std::int64_t{-1}}, "FFFFFFFF"},
      {"%012d ", {std::int64_t{-2147483647 - 1}}, "0-2147483648 "},
      {"%4x", {std::int64_t{0x12345}}, "2345"},
      {"%5d|", {std::int64_t{42}}, "   42|"},
      {"Stream access error %d", {std::int64_t{2}}, "Stream access error 2"},
      {"%d Read beyond end of stream", {std::int64_t{1000}}, "1000 Read beyond end of stream"},
      {"%s=%d", {std::string("A"), std::int64_t{3}}, "A=3"},
      {"100%% %d", {}, "100% 0"},
      {"odd %q end %", {}, "odd %q end %"},
  };
  for (const Row& r : rows) EXPECT_EQ(FormatStr(r.format, r.args), r.expected) << r.format;
}

}  // namespace
}  // namespace ui

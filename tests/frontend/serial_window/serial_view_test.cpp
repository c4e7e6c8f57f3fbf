// The Serial window's view: it follows new output while its last row is in
// sight and keeps the user's place while they look further back.
#include "frontend/serial_window/serial_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/group.h"
#include "ui/scroll_bar.h"

namespace {

std::vector<std::uint8_t> Lines(int from, int count) {
  std::string text;
  for (int n = from; n < from + count; ++n) text += std::to_string(n) + "\r\n";
  return {text.begin(), text.end()};
}

// The bar tells the view of its moves through their owner.
struct SerialViewTest : ::testing::Test {
  SerialViewTest() {
    group.Insert(bar);
    group.Insert(&view);
  }
  ui::TGroup group{ui::TRect(0, 0, 21, 4)};
  ui::TScrollBar* bar = new ui::TScrollBar(ui::TRect(20, 0, 21, 4));
  frontend::TSerialView& view = *new frontend::TSerialView(ui::TRect(0, 0, 20, 4), bar);

  std::string TopRow() const {
    return view.Text().Row(static_cast<std::size_t>(view.Delta.Y));
  }
};

TEST_F(SerialViewTest, FollowsTheOutputWhileTheLastRowIsInSight) {
  view.Append(Lines(0, 10));
  // The cursor's empty row is the last of the four in view.
  EXPECT_EQ(TopRow(), "7");
  view.Append(Lines(10, 5));
  EXPECT_EQ(TopRow(), "12");
}

TEST_F(SerialViewTest, KeepsTheRowsLookedAtWhileNewOnesComeAndOldOnesGo) {
  view.Append(Lines(0, 100));
  view.ScrollTo(0, 50);
  view.Append(Lines(100, 10));
  EXPECT_EQ(TopRow(), "50") << "scrolled back, the view stays";
  const std::size_t capacity = frontend::TTerminalText::kDefaultCapacity;
  view.Append(Lines(110, static_cast<int>(capacity)));
  ASSERT_GT(view.Text().DroppedRows(), 0u);
  EXPECT_EQ(view.Delta.Y, 0) << "row 50 has gone; the oldest row left is shown";
  view.ScrollTo(0, 1000);
  const std::string looked = TopRow();
  view.Append(Lines(5000, 100));
  EXPECT_EQ(TopRow(), looked) << "the same text stays in view as old rows go";
}

}  // namespace

// The Perform Analyser window: bar lengths and texts, drawing, refresh rules.
#include "frontend/perform_window/perform_window.h"

#include <gtest/gtest.h>

#include <limits>

#include "frontend/shared_by_windows/command_codes.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"

using namespace frontend;

namespace {

TEST(PerformBars, ScaleToTheLargestCounter) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::int32_t counter, largest;
    int bar;
  } cases[] = {{0, 70, 0},
               {10, 70, 2},
               {20, 70, 5},
               {30, 70, 8},
               {40, 70, 11},
               {50, 70, 14},
               {60, 70, 17},
               {70, 70, 20},
               {0, 1, 0},
               {kMax, kMax, 20},
               {1000000000, kMax, 9},
               {-5, 70, 0},
               {std::numeric_limits<std::int32_t>::min(), 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PerformBarLength(c.counter, c.largest), c.bar) << c.counter << "/" << c.largest;
}

TEST(PerformBars, RowTexts) {
  EXPECT_EQ(PerformBarText(3, 0), "3:\xB3" + std::string(19, ' '));
  EXPECT_EQ(PerformBarText(1, 2), "1:\xDB\xDB" + std::string(18, ' '));
  EXPECT_EQ(PerformBarText(7, 20), "7:" + std::string(20, '\xDB'));
  EXPECT_EQ(PerformValueText(70), "  70        ");
  EXPECT_EQ(PerformValueText(2147483647), "  2147483647") << "ten digits fit exactly";
  EXPECT_EQ(PerformValueText(std::numeric_limits<std::int32_t>::min()), "  -214748364");
}

// The window's cell (x, y) is on the screen at (10 + x, 3 + y).
struct PerformWindowTest : DataWindowTest {
  TPerformWindow* window = new TPerformWindow;
  PerformWindowTest() {
    PerformWindow = window;
    ui::TApplication::DeskTop->Insert(window);
  }
  std::string Row(int y, int width = 23) {
    return session.Row(3 + y).substr(11, static_cast<std::size_t>(width));
  }
};

TEST_F(PerformWindowTest, NewWindowStandsAtColumn10Row2) {
  EXPECT_EQ(window->GetBounds(), ui::TRect(10, 2, 35, 20));
  EXPECT_EQ(window->Title, "Perform");
  EXPECT_EQ(window->Palette, ui::dpGrayDialog);
  EXPECT_TRUE(window->Flags & ui::wfGrow);
  EXPECT_EQ(window->GetHelpCtx(), hcPerformWindow);
}

TEST_F(PerformWindowTest, SimulatorCountersGiveTheFixedChart) {
  window->Refresh();
  const int bars[8] = {0, 2, 5, 8, 11, 14, 17, 20};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Row(2 * i + 1, 22), PerformBarText(i, bars[i])) << i;
    EXPECT_EQ(Row(2 * i + 2, 12), PerformValueText(10 * i)) << i;
  }
  EXPECT_EQ(session.AttributeAt(11, 4), 0x79) << "digit";
  EXPECT_EQ(session.AttributeAt(12, 4), 0x79) << "colon";
  EXPECT_EQ(session.AttributeAt(13, 4), 0x70) << "bar";
  EXPECT_EQ(session.AttributeAt(32, 4), 0x70) << "end of the 22 characters";
  EXPECT_EQ(session.AttributeAt(11, 5), 0x79) << "value row";
}

TEST_F(PerformWindowTest, ClearShowsEmptyBarsWithoutReadingAgain) {
  window->Select();
  ui::TView::Message(window, ui::evCommand, cmClearPerform, nullptr);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Row(2 * i + 1, 22), PerformBarText(i, 0)) << i;
    EXPECT_EQ(Row(2 * i + 2, 12), PerformValueText(0)) << i;
  }
}

TEST_F(PerformWindowTest, BroadcastsRefreshOnlyAVisibleWindowThatIsNotActive) {
  auto* other = new ui::TWindow(ui::TRect(40, 0, 60, 10), "other", 0);
  ui::TApplication::DeskTop->Insert(other);
  auto refresh = [&] {
    target.Perform.fill(5);
    ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
    return target.Perform[7];
  };
  other->Select();
  EXPECT_EQ(refresh(), 70);
  window->Select();
  EXPECT_EQ(refresh(), 5) << "active";
  other->Select();
  window->Hide();
  EXPECT_EQ(refresh(), 5) << "hidden";
}

TEST_F(PerformWindowTest, ASmallerWindowCutsRowsAndColumns) {
  window->Refresh();
  window->Locate(ui::TRect(10, 2, 30, 12));  // interior 18 by 8
  EXPECT_EQ(Row(7, 18), PerformBarText(3, 8).substr(0, 18));
  EXPECT_EQ(Row(8, 12), PerformValueText(30));
  EXPECT_NE(Row(9, 2), "4:") << "the bottom frame line";
  EXPECT_NE(session.CharAt(29, 3 + 7 + 1), '\xDB');
}

TEST_F(PerformWindowTest, CloseOnlyHidesTheWindow) {
  ui::TView::Message(window, ui::evCommand, ui::cmClose, nullptr);
  EXPECT_FALSE(window->GetState(ui::sfVisible));
  EXPECT_EQ(window->Owner, ui::TApplication::DeskTop);
}

}  // namespace

// The Trace Buffer picture: levels, changes, markers, colours, the wrap of
// the ring and the legend; and when the window reloads.
#include "frontend/trace_window/trace_view.h"

#include <gtest/gtest.h>

#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/trace_window/trace_window.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"
#include "ui/scroll_bar.h"

using namespace frontend;

namespace {

// The window stands at the desktop's top left: the view's cell (c, r) is
// on the screen at (1 + c, 2 + r).
constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kWidth = 78;

constexpr std::uint8_t kFlat = 0xC4, kMarkedHigh = 0xDF, kMarkedLow = 0xDC;
constexpr std::uint8_t kRiseTop = 0xBF, kRiseBottom = 0xC0, kFallTop = 0xDA, kFallBottom = 0xD9;

struct TraceViewTest : DataWindowTest {
  TTraceWindow* window = new TTraceWindow;
  TraceViewTest() {
    TraceWindow = window;
    ui::TApplication::DeskTop->Insert(window);
  }
  // With the newest entry in slot newest.
  void Show(int newest) {
    target.TraceIndex = static_cast<std::uint16_t>((newest + 1) & 0x3FF);
    window->Reload();
  }
  std::uint8_t Char(int column, int row) {
    return static_cast<std::uint8_t>(session.CharAt(kLeft + column, kTop + row));
  }
  std::uint8_t Attr(int column, int row) { return session.AttributeAt(kLeft + column, kTop + row); }
};

TEST_F(TraceViewTest, NewWindowIsTheDesktopsTop15RowsWithAHiddenBar) {
  EXPECT_EQ(window->GetBounds(), ui::TRect(0, 0, 80, 15));
  EXPECT_EQ(window->Title, "Trace Buffer");
  EXPECT_EQ(window->View->GetBounds(), ui::TRect(1, 1, 79, 14));
  ASSERT_NE(window->View->HScrollBar, nullptr);
  EXPECT_EQ(window->View->HScrollBar->GetBounds(), ui::TRect(18, 14, 77, 15));
  EXPECT_EQ(window->View->VScrollBar, nullptr);
  EXPECT_EQ(window->View->Limit, (ui::TPoint{1104, 0}));
  window->Select();
  session.RunUntilIdle();
  EXPECT_FALSE(window->View->HScrollBar->GetState(ui::sfVisible))
      << "the user cannot scroll the picture";
  EXPECT_EQ(window->GetHelpCtx(), hcTraceWindow);
}

TEST_F(TraceViewTest, ClearedRingIsFlatLightBlueOnBlueWithShadedSeparators) {
  Show(1023);
  for (int channel = 0; channel < 4; ++channel) {
    for (int c : {0, 40, kWidth - 1}) {
      EXPECT_EQ(Char(c, 3 * channel), kFlat) << channel << " " << c;
      EXPECT_EQ(Char(c, 3 * channel + 1), ' ');
      EXPECT_EQ(Char(c, 3 * channel + 2), 0xB0);
      EXPECT_EQ(Attr(c, 3 * channel), 0x19);
      EXPECT_EQ(Attr(c, 3 * channel + 1), 0x19);
      EXPECT_EQ(Attr(c, 3 * channel + 2), 0x19);
    }
  }
}

TEST_F(TraceViewTest, LevelsChangesAndMarkersOfEachChannel) {
  Show(1023);  // column c shows slot 946 + c
  const int first = 946;
  struct Channel {
    int level, marker, row;
  };
  for (const Channel ch :
       {Channel{7, 3, 0}, Channel{5, 1, 3}, Channel{4, 0, 6}, Channel{6, 2, 9}}) {
    const auto high = static_cast<std::uint16_t>(1 << ch.level);
    const auto mark = static_cast<std::uint16_t>(1 << ch.marker);
    target.Trace.fill(0);
    target.Trace[first] = high;  // rises exactly at the left edge
    target.Trace[first + 1] = high;
    target.Trace[first + 2] = high | mark;
    target.Trace[first + 3] = 0;  // falls
    target.Trace[first + 4] = mark;
    window->View->DrawView();
    const std::pair<std::uint8_t, std::uint8_t> expected[] = {
        {kRiseTop, kRiseBottom}, {' ', kFlat},      {' ', kMarkedHigh},
        {kFallTop, kFallBottom}, {kMarkedLow, ' '}, {kFlat, ' '}};
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(Char(c, ch.row), expected[c].first) << "bit " << ch.level << " column " << c;
      EXPECT_EQ(Char(c, ch.row + 1), expected[c].second) << "bit " << ch.level << " column " << c;
    }
  }
}

TEST_F(TraceViewTest, NewestEntryIsAtTheRightEdgeAndTheRingWrapsAtSlotZero) {
  target.Trace[1022] = 0;
  target.Trace[1023] = 1 << 5;
  target.Trace[0] = 1 << 5;
  target.Trace[4] = 1 << 5;
  target.Trace[3] = 0;
  Show(4);
  EXPECT_EQ(window->View->Delta.X, (5 - kWidth - 1) & 0x3FF);
  EXPECT_EQ(Char(kWidth - 1, 3), kRiseTop) << "slot 4, the newest";
  EXPECT_EQ(Char(kWidth - 6, 3), kRiseTop) << "slot 1023";
  EXPECT_EQ(Char(kWidth - 5, 4), kFlat) << "slot 0 continues slot 1023";
  EXPECT_EQ(Char(kWidth - 4, 3), kFallTop) << "slot 1";
}

TEST_F(TraceViewTest, ColumnColourComesFromBits8To10AndBit15) {
  target.Trace[1000] = 0x8000 | (3 << 8);
  target.Trace[1001] = 3 << 8 | 0x80;
  target.Trace[1002] = 7 << 8;
  Show(1023);
  const int c = 1000 - 946;
  for (int row : {0, 1, 3, 4, 6, 7, 9, 10}) {
    EXPECT_EQ(Attr(c, row), 0x4F) << "white on red, row " << row;
    EXPECT_EQ(Attr(c + 1, row), 0x49) << "seen: light blue on red, row " << row;
    EXPECT_EQ(Attr(c + 2, row), 0x09);
  }
  EXPECT_EQ(Attr(c, 2), 0x19) << "separators keep their colour";
  const std::uint8_t table[8][2] = {{0x1F, 0x19}, {0x2F, 0x29}, {0x3F, 0x39}, {0x4F, 0x49},
                                    {0x5F, 0x59}, {0x6F, 0x69}, {0x7F, 0x79}, {0x0F, 0x09}};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(TraceAttribute(static_cast<std::uint16_t>(0x8000 | n << 8)), table[n][0]) << n;
    EXPECT_EQ(TraceAttribute(static_cast<std::uint16_t>(n << 8 | 0x78FF)), table[n][1]) << n;
  }
}

TEST_F(TraceViewTest, LegendNamesTheColoursWithTheirOwnDashes) {
  Show(1023);
  std::string legend;
  for (int c = 0; c < 77; ++c) legend += static_cast<char>(Char(c, 12));
  EXPECT_EQ(legend,
            "\xC4Trace0   \xC4Trace1   \xC4Trace2   \xC4Trace3   \xC4Trace4   \xC4Trace5   "
            "\xC4Trace6   \xC4Trace7");
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(Attr(10 * n, 12), TraceAttribute(static_cast<std::uint16_t>(0x8000 | n << 8)));
  EXPECT_EQ(Attr(1, 12), window->View->MapColor(2));
  EXPECT_EQ(Attr(77, 12), window->View->MapColor(1));
}

TEST_F(TraceViewTest, ALowerWindowLosesTheLowerChannels) {
  window->Locate(ui::TRect(0, 0, 40, 9));  // interior 38 by 7
  Show(1023);
  EXPECT_EQ(Char(0, 6), kFlat) << "channel 2's upper row fits";
  const auto bottom = static_cast<std::uint8_t>(session.CharAt(kLeft, kTop + 7));
  EXPECT_TRUE(bottom == 0xC4 || bottom == 0xCD)
      << "the frame's bottom line, not channel 2's lower row";
}

TEST_F(TraceViewTest, BroadcastsReloadOnlyAVisibleWindowThatIsNotActive) {
  auto* other = new ui::TWindow(ui::TRect(0, 16, 20, 22), "other", 0);
  ui::TApplication::DeskTop->Insert(other);
  Show(1023);
  const int shown = window->View->Delta.X;
  auto refresh = [&](int newest) {
    target.TraceIndex = static_cast<std::uint16_t>(newest + 1);
    ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmRefreshAll, nullptr);
    return window->View->Delta.X;
  };
  other->Select();
  EXPECT_EQ(refresh(99), (100 - kWidth - 1) & 0x3FF);
  window->Select();
  EXPECT_EQ(refresh(199), (100 - kWidth - 1) & 0x3FF) << "active: left as it is";
  other->Select();
  window->Hide();
  EXPECT_EQ(refresh(299), (100 - kWidth - 1) & 0x3FF) << "hidden";
  EXPECT_NE(shown, (100 - kWidth - 1) & 0x3FF);
}

TEST_F(TraceViewTest, ClearTraceEmptiesTheRingAndReloads) {
  target.Trace.fill(0x80FF);
  window->Select();
  ui::TView::Message(window, ui::evCommand, cmClearTrace, nullptr);
  for (std::uint16_t entry : target.Trace) ASSERT_EQ(entry, 0);
  EXPECT_EQ(window->View->Delta.X, (target.TraceIndex - kWidth - 1) & 0x3FF);
  EXPECT_EQ(Char(0, 0), kFlat);
  ui::TView::Message(window, ui::evCommand, ui::cmClose, nullptr);
  EXPECT_FALSE(window->GetState(ui::sfVisible));
  EXPECT_EQ(window->Owner, ui::TApplication::DeskTop);
}

TEST(TraceViewWide, ANewestEntryStaysAtTheRightEdgeOfAWideWindow) {
  ui::THeadlessSession session(200, 25);
  ui::TApplication app(session.console);
  session.Attach(app);
  TTarget target{TargetHost{}};
  TargetPtr = &target;
  auto* window = new TTraceWindow;
  ui::TApplication::DeskTop->Insert(window);
  target.TraceIndex = 100;
  window->Reload();
  const int width = window->View->Size.X;
  EXPECT_EQ(width, 198);
  EXPECT_EQ((window->View->Delta.X + width) & 0x3FF, 99);
  TargetPtr = nullptr;
  TraceWindow = nullptr;
}

}  // namespace

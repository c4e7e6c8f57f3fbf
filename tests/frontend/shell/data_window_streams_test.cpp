// The stream forms of the watch item (402), the Watches window and list
// (400, 401), the Trace Buffer window and view (100, 101) and the Perform
// Analyser window (600).
#include <gtest/gtest.h>

#include "frontend/perform_window/perform_window.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shell/window_catalogue.h"
#include "frontend/trace_window/trace_view.h"
#include "frontend/trace_window/trace_window.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "frontend/watches/watch_window.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"
#include "tests/ui/streams/stream_test_support.h"
#include "ui/scroll_bar.h"

using namespace frontend;

namespace {

struct WindowStreamTest : DataWindowTest {
  ui::TStreamRegistry registry;
  WindowStreamTest() { RegisterDesktopStreamTypes(registry); }

  std::vector<std::uint8_t> Written(const ui::TStreamable& object) {
    return streamtest::ObjectBytes(registry, object);
  }
  template <class T>
  std::unique_ptr<T> Read(std::vector<std::uint8_t> bytes) {
    return streamtest::ObjectFromBytes<T>(registry, std::move(bytes));
  }
};

TEST_F(WindowStreamTest, WatchItemIsItsNameCountAndFormat) {
  const TWatchItem watch("D:0021H   N", 3, wfLongDec);
  const std::vector<std::uint8_t> expected = {0x92, 0x01, 11,  'D', ':', '0', '0', '2', '1',
                                              'H',  ' ',  ' ', ' ', 'N', 3,   5,   0};
  EXPECT_EQ(Written(watch), expected);
  auto back = Read<TWatchItem>(expected);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, watch.Name);
  EXPECT_EQ(back->Count, 3);
  EXPECT_EQ(back->Format, wfLongDec);
}

TEST_F(WindowStreamTest, WatchesWindowComesBackWithItsWatchesFocusAndBar) {
  TWatchWindow window;
  window.Locate(ui::TRect(0, 10, 60, 22));
  for (const char* name : {"I:0030H   A", "X:0100H   B", "B:0020H.7 C"})
    window.List->Append(std::make_unique<TWatchItem>(name, 2, wfWordHex));
  window.List->ScrollTo(0, 1);
  window.List->Draw();
  auto back = Read<TWatchWindow>(Written(window));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(WatchWindow, back.get()) << "loading makes it the application's Watches window";
  EXPECT_EQ(back->GetBounds(), ui::TRect(0, 10, 60, 22));
  EXPECT_EQ(back->Title, "Watches");
  ASSERT_NE(back->List, nullptr);
  ASSERT_EQ(back->List->Items.Count(), 3);
  EXPECT_EQ(back->List->Items.At(2)->Name, "B:0020H.7 C");
  EXPECT_EQ(back->List->Items.At(2)->Count, 2);
  EXPECT_EQ(back->List->Items.At(2)->Format, wfWordHex);
  EXPECT_EQ(back->List->FocusedIndex(), 1);
  EXPECT_EQ(back->List->TopLine, window.List->TopLine);
  EXPECT_EQ(back->List->Limit, window.List->Limit);
  ASSERT_NE(back->List->VScrollBar, nullptr);
  EXPECT_EQ(back->List->VScrollBar->Owner, back.get());
}

TEST_F(WindowStreamTest, TraceWindowComesBackWithItsViewAndHiddenBar) {
  TTraceWindow window;
  window.Hide();
  auto back = Read<TTraceWindow>(Written(window));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TraceWindow, back.get());
  EXPECT_FALSE(back->GetState(ui::sfVisible));
  EXPECT_EQ(back->GetBounds(), window.GetBounds());
  ASSERT_NE(back->View, nullptr);
  EXPECT_EQ(back->View->StreamTypeId(), kTraceViewerTypeId);
  EXPECT_EQ(back->View->Limit, window.View->Limit);
  ASSERT_NE(back->View->HScrollBar, nullptr);
  EXPECT_EQ(back->View->HScrollBar->Owner, back.get());
  EXPECT_FALSE(back->View->HScrollBar->GetState(ui::sfVisible));
  target.TraceIndex = 300;
  back->Reload();
  EXPECT_EQ(back->View->Delta.X, (300 - back->View->Size.X - 1) & 0x3FF);
}

TEST_F(WindowStreamTest, PerformWindowComesBackRefreshed) {
  TPerformWindow window;
  window.Locate(ui::TRect(5, 1, 30, 15));
  auto bytes = Written(window);
  target.Perform.fill(-1);
  auto back = Read<TPerformWindow>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(PerformWindow, back.get());
  EXPECT_EQ(back->GetBounds(), ui::TRect(5, 1, 30, 15));
  EXPECT_EQ(back->Title, "Perform");
  EXPECT_EQ(target.Perform[7], 70) << "the counters are read on loading";
}

}  // namespace

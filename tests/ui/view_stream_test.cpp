#include <memory>

#include "tests/ui/app_fixture.h"
#include "tests/ui/streams/stream_test_support.h"
#include "ui/background.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/collections/string_collection.h"
#include "ui/dialog.h"
#include "ui/frame.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "ui/scroller.h"
#include "ui/static_text.h"
#include "ui/view_registration.h"
#include "ui/window.h"

namespace ui::test {
namespace {

struct ViewStreamTest : AppFixture {
  TStreamRegistry registry;
  TStringCollection lines;
  ViewStreamTest() {
    RegisterViewTypes(registry);
    for (const char* s : {"0010: AA", "0000: 55", "0020: 01"}) lines.Insert(s);
  }

  // A desktop like the debugger's: a window with a scroller and its bars,
  // and a dialog window with one control of each kind.
  void BuildDesktop() {
    TDeskTop* desk = TApplication::DeskTop;
    auto* w = new TWindow(TRect(1, 1, 40, 12), "Listing", 2);
    w->Palette = wpGrayWindow;
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto* scroller = new TScroller(TRect(1, 1, 38, 10), h, v);
    scroller->HelpCtx = 9;
    w->Insert(scroller);
    scroller->SetLimit(128, 40);
    scroller->ScrollTo(3, 7);
    desk->Insert(w);

    auto* d = new TDialog(TRect(20, 5, 76, 20), "Memory");
    d->Palette = dpBlueDialog;
    auto* line = new TInputLine(TRect(2, 2, 20, 3), 54);
    d->Insert(line);
    line->SetText("0010: 12 34");
    d->Insert(new TLabel(TRect(22, 2, 30, 3), "~N~ame", line));
    d->Insert(new THistory(TRect(20, 2, 23, 3), line, 100));
    auto* boxes = new TCheckBoxes(TRect(2, 4, 40, 5), {"CY", "ac", "f0"});
    boxes->Value = 5;
    d->Insert(boxes);
    auto* radios = new TRadioButtons(TRect(2, 5, 20, 8), {"Byte HEX", "Word HEX", "ASCII"});
    radios->Value = 2;
    d->Insert(radios);
    auto* list = new TListBox(TRect(22, 5, 50, 9), 1, nullptr);
    list->NewList(&lines);
    list->FocusItem(1);
    d->Insert(list);
    d->Insert(new TStaticText(TRect(2, 10, 40, 11), " Addr: 0  1  2"));
    auto* ok = new TButton(TRect(2, 12, 12, 14), "O~K~", cmOK, bfDefault);
    d->Insert(ok);
    ok->Hide();
    desk->Insert(d);
    line->Select();
  }

  std::vector<std::uint8_t> Store(const TView* view) { return streamtest::ObjectBytes(registry, *view); }

  std::unique_ptr<TStreamable> Load(std::vector<std::uint8_t> bytes, StreamStatus* status = nullptr) {
    auto in = streamtest::ReadingStream(registry, std::move(bytes));
    auto object = in->ReadObject();
    if (status) *status = in->Status();
    return object;
  }
};

TEST_F(ViewStreamTest, DesktopRoundTripShowsTheSameScreenAndKeepsLinks) {
  BuildDesktop();
  const std::string before = session.ScreenText();
  const std::vector<std::uint8_t> bytes = Store(TApplication::DeskTop);

  std::unique_ptr<TStreamable> object = Load(bytes);
  auto* loaded = dynamic_cast<TDeskTop*>(object.get());
  ASSERT_NE(loaded, nullptr);
  object.release();
  app.Delete(TApplication::DeskTop);
  TApplication::DeskTop = loaded;
  app.InsertBefore(loaded, app.At(0));
  app.SetCurrent(loaded, TSelectMode::Normal);

  EXPECT_EQ(session.ScreenText(), before);
  ASSERT_EQ(loaded->Subviews().size(), 3u);
  EXPECT_EQ(loaded->Background, loaded->Subviews()[0]);

  auto* w = dynamic_cast<TWindow*>(loaded->Subviews()[1]);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title, "Listing");
  EXPECT_EQ(w->Number, 2);
  EXPECT_NE(w->Frame, nullptr);
  TScroller* scroller = nullptr;
  for (TView* v : w->Subviews())
    if (auto* s = dynamic_cast<TScroller*>(v)) scroller = s;
  ASSERT_NE(scroller, nullptr);
  ASSERT_NE(scroller->VScrollBar, nullptr);
  EXPECT_EQ(scroller->VScrollBar->Owner, w) << "scroll bar references point at the loaded peers";
  EXPECT_EQ(scroller->Delta, (TPoint{3, 7}));
  EXPECT_EQ(scroller->HelpCtx, 9);

  auto* d = dynamic_cast<TDialog*>(loaded->Subviews()[2]);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->GetState(sfActive)) << "the current window comes back as the active one";
  TInputLine* line = nullptr;
  TLabel* label = nullptr;
  TListBox* list = nullptr;
  TButton* ok = nullptr;
  for (TView* v : d->Subviews()) {
    if (auto* p = dynamic_cast<TInputLine*>(v)) line = p;
    if (auto* p = dynamic_cast<TLabel*>(v)) label = p;
    if (auto* p = dynamic_cast<TListBox*>(v)) list = p;
    if (auto* p = dynamic_cast<TButton*>(v)) ok = p;
  }
  ASSERT_TRUE(line && label && list && ok);
  EXPECT_EQ(line->Text(), "0010: 12 34");
  EXPECT_EQ(label->Link, line);
  EXPECT_TRUE(line->GetState(sfFocused));
  ASSERT_NE(list->List(), nullptr);
  EXPECT_EQ(list->List()->Count(), 3);
  EXPECT_EQ(*list->List()->At(0), "0000: 55");
  EXPECT_NE(dynamic_cast<TStringCollection*>(list->List()), nullptr) << "a sorted list comes back sorted";
  EXPECT_EQ(list->Focused, 1);
  EXPECT_FALSE(ok->GetState(sfVisible));
  EXPECT_TRUE(ok->AmDefault);
}

TEST_F(ViewStreamTest, EveryTruncationOfADesktopGivesAnErrorAndNoObject) {
  BuildDesktop();
  const std::vector<std::uint8_t> bytes = Store(TApplication::DeskTop);
  for (std::size_t length = 0; length < bytes.size(); length += 7) {
    StreamStatus status = StreamStatus::Ok;
    auto object = Load(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)), &status);
    EXPECT_EQ(object, nullptr) << "length " << length;
    EXPECT_NE(status, StreamStatus::Ok) << "length " << length;
  }
}

TEST_F(ViewStreamTest, UnregisteredViewTypeIsAPutErrorAndAnUnknownNumberAGetError) {
  class Unregistered : public TView {
   public:
    using TView::TView;
    std::uint16_t StreamTypeId() const override { return 999; }
  };
  auto* w = new TWindow(TRect(0, 0, 20, 6), "W", 0);
  w->Insert(new Unregistered(TRect(1, 1, 2, 2)));
  TApplication::DeskTop->Insert(w);
  auto out = streamtest::WritingStream(registry);
  out->WriteObject(w);
  EXPECT_EQ(out->Status(), StreamStatus::PutError);
  EXPECT_EQ(out->ErrorInfo(), 999);

  std::vector<std::uint8_t> bytes = Store(w->Frame);
  bytes[0] = 0xE7;  // type number 3 becomes 03E7h
  StreamStatus status = StreamStatus::Ok;
  EXPECT_EQ(Load(bytes, &status), nullptr);
  EXPECT_EQ(status, StreamStatus::GetError);
}

}  // namespace
}  // namespace ui::test

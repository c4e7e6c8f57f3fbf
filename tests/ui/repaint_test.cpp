// The event loop composes and presents the screen once per event, however
// many views the event redraws, and not at all when nothing was drawn.
#include <gtest/gtest.h>

#include <vector>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/testing/headless_session.h"
#include "ui/window.h"

namespace ui::test {
namespace {

constexpr TCommand cmReload = 2000;
constexpr int kFields = 12;

// Sets every field's text on the broadcast, as a window that reloads its
// fields from the target does.
class FieldLoader : public TView {
 public:
  FieldLoader(std::vector<TInputLine*> fields) : TView(TRect(0, 0, 0, 0)), fields_(std::move(fields)) {
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    if (event.What != evBroadcast || event.Message.Command != cmReload) return;
    ++loads_;
    for (std::size_t n = 0; n < fields_.size(); ++n)
      fields_[n]->SetText(std::to_string(static_cast<std::size_t>(loads_) * 100 + n));
  }

 private:
  std::vector<TInputLine*> fields_;
  int loads_ = 0;
};

class RepaintTest : public ::testing::Test {
 protected:
  RepaintTest() {
    auto* window = new TWindow(TRect(0, 0, 40, kFields + 2), "Fields", 1);
    std::vector<TInputLine*> fields;
    for (int n = 0; n < kFields; ++n) {
      fields.push_back(new TInputLine(TRect(2, n + 1, 12, n + 2), 8));
      window->Insert(fields.back());
    }
    window->Insert(new FieldLoader(fields));
    TApplication::DeskTop->Insert(window);
    app.Repaint();
  }

  // What the event loop does once: fetch an event (composing the screen if
  // it is about to wait) and handle it.
  void LoopOnce() {
    TEvent event;
    app.GetEvent(event);
    app.HandleEvent(event);
  }

  int Frames() const { return session.display.PresentCount(); }
  bool Shows(const std::string& text) const {
    for (int y = 0; y < session.display.Height(); ++y)
      if (session.display.Shown().RowText(y).find(text) != std::string::npos) return true;
    return false;
  }

  THeadlessSession session;
  TApplication app{session.console};
};

TEST_F(RepaintTest, AnEventThatRedrawsManyViewsIsPresentedOnce) {
  const int before = Frames();
  app.PutEvent(TEvent::Broadcast(cmReload));
  LoopOnce();
  EXPECT_EQ(Frames(), before) << "drawing while the event is handled shows nothing yet";
  LoopOnce();
  EXPECT_EQ(Frames(), before + 1);
  EXPECT_TRUE(Shows("100"));
  EXPECT_TRUE(Shows("111"));
}

TEST_F(RepaintTest, TheLoopPresentsNothingWhenNoViewWasDrawn) {
  const int before = Frames();
  LoopOnce();
  LoopOnce();
  EXPECT_EQ(Frames(), before);
}

TEST_F(RepaintTest, PresentNowShowsPendingDrawingAtOnceAndOnlyThen) {
  const int before = Frames();
  TView::Message(TApplication::DeskTop, evBroadcast, cmReload, nullptr);
  app.PresentNow();
  EXPECT_EQ(Frames(), before + 1);
  EXPECT_TRUE(Shows("111"));
  app.PresentNow();
  LoopOnce();
  EXPECT_EQ(Frames(), before + 1);
}

TEST_F(RepaintTest, PresentNowLaysOutForADisplayResizedWhileTheLoopDoesNotRun) {
  session.display.SetSize(120, 40);
  app.PresentNow();
  EXPECT_EQ(TApplication::DeskTop->Size, (TPoint{120, 38}));
  EXPECT_NE(session.display.Shown().RowText(39).find("Alt-X"), std::string::npos)
      << "the status line is drawn at the new bottom at once";
}

// A view that fills itself with one character.
class FilledView : public TView {
 public:
  FilledView(const TRect& bounds, char fill) : TView(bounds), fill_(fill) {}
  void Draw() override {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, static_cast<std::uint8_t>(fill_), 0x1E, Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }

 private:
  char fill_;
};

// A window in front hides what lies behind it, cell for cell: the back
// view shows everywhere else, on each side of the window and above and
// below it, wherever the window stands.
TEST(CoveredViewTest, WhatAWindowInFrontLeavesUncoveredIsDrawnExactly) {
  const TRect back(4, 2, 60, 14);
  const struct {
    const char* where;
    TRect front;
  } cases[] = {
      {"over the left part", TRect(0, 4, 20, 10)},
      {"over the right part", TRect(40, 1, 70, 12)},
      {"in the middle", TRect(20, 5, 40, 9)},
      {"over all of it", TRect(2, 1, 62, 16)},
      {"off to one side", TRect(62, 3, 78, 9)},
  };
  for (const auto& c : cases) {
    THeadlessSession session;
    TApplication app{session.console};
    auto* backWindow = new TWindow(back, "Back", 1);
    backWindow->Insert(new FilledView(TRect(1, 1, back.Width() - 1, back.Height() - 1), 'B'));
    TApplication::DeskTop->Insert(backWindow);
    TApplication::DeskTop->Insert(new TWindow(c.front, "Front", 2));
    app.Repaint();
    // Desktop coordinates; the desktop begins on the screen's second row.
    for (int y = back.A.Y + 1; y < back.B.Y - 1; ++y)
      for (int x = back.A.X + 1; x < back.B.X - 1; ++x)
        EXPECT_EQ(session.display.Shown().At(x, y + 1).ch == 'B', !c.front.Contains({x, y}))
            << c.where << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace ui::test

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

}  // namespace
}  // namespace ui::test

#pragma once
// A headless application for framework tests.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

namespace ui::test {

struct AppFixture : ::testing::Test {
  THeadlessSession session;
  TApplication app{session.console};
  AppFixture() { session.Attach(app); }
};

// Records what reaches it.
class RecorderView : public TView {
 public:
  RecorderView(const TRect& r, std::vector<std::string>& log, std::string name, std::uint16_t options)
      : TView(r), log_(log), name_(std::move(name)) {
    Options |= options;
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evKeyDown) log_.push_back(name_ + ":key");
    if (event.What == evCommand) log_.push_back(name_ + ":cmd" + std::to_string(event.Message.Command));
    if (event.What == evBroadcast && event.Message.Command >= 1000)
      log_.push_back(name_ + ":bc" + std::to_string(event.Message.Command));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace ui::test

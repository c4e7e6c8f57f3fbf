#pragma once
// A headless application with the simulator as the target, for the data
// windows; a recording speaker counts error beeps.
#include <gtest/gtest.h>

#include "frontend/desktop/debugger_globals.h"
#include "platform/speaker.h"
#include "target/target.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

class CountingSpeaker : public platform::Speaker {
 public:
  void Tone(int /*hz*/, int /*milliseconds*/) override { ++tones; }
  int tones = 0;
};

struct DataWindowTest : ::testing::Test {
  ui::THeadlessSession session;
  ui::TApplication app{session.console};
  TTarget target{TargetHost{}};
  CountingSpeaker speaker;
  platform::Speaker* previousSpeaker = platform::InstallSpeaker(&speaker);

  DataWindowTest() {
    session.Attach(app);
    TargetPtr = &target;
  }
  ~DataWindowTest() override {
    platform::InstallSpeaker(previousSpeaker);
    TargetPtr = nullptr;
    WatchWindow = TraceWindow = PerformWindow = nullptr;
  }
  int Beeps() const { return speaker.tones / 2; }  // the error beep is two tones
};

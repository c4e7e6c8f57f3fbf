#pragma once
// A headless application with the simulator as the target, for the data
// windows; a recording speaker counts error beeps.
#include <gtest/gtest.h>

#include "frontend/shared_by_windows/debugger_globals.h"
#include "target/target.h"
#include "tests/platform/recording_speaker.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

struct DataWindowTest : ::testing::Test {
  ui::THeadlessSession session;
  ui::TApplication app{session.console};
  TTarget target{TargetHost{}};
  RecordingSpeaker speaker;

  DataWindowTest() {
    session.Attach(app);
    TargetPtr = &target;
  }
  ~DataWindowTest() override {
    TargetPtr = nullptr;
    WatchWindow = TraceWindow = PerformWindow = nullptr;
  }
  int Beeps() const { return speaker.Count(750, 180); }  // the error beep's first tone
};

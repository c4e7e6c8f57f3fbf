#pragma once
// The ICD engine on a scripted ICD: settings that turn the engine's fatal
// end into an exception, COM1 pointed at the scripted ICD's cable.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "icd/icd_settings.h"
#include "platform/scripted_input.h"
#include "target/target.h"
#include "tests/icd/scripted_icd.h"

namespace icd::test {

using Bytes = std::vector<std::uint8_t>;

// What the engine's fatal end throws in these tests.
struct LinkFailure {
  std::string message;
  std::string reason = {};
};

class IcdEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ICD_COM1", icd_.DevicePath().c_str(), 1);
    Settings() = IcdSettings{};
    Settings().onFatal = [](std::string_view message, std::string_view reason) {
      throw LinkFailure{std::string(message), std::string(reason)};
    };
  }
  void TearDown() override {
    unsetenv("ICD_COM1");
    Settings() = IcdSettings{};
  }
  // The target after its start-up exchange, which the ICD has then received.
  std::unique_ptr<TTarget> Start() {
    auto target = std::make_unique<TTarget>(host_);
    icd_.TakeReceived();
    return target;
  }

  ScriptedIcd icd_;
  platform::ScriptedInput keys_;
  TargetHost host_{.keys = &keys_, .portArgument = "COM1"};
};

}  // namespace icd::test

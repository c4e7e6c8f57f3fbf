#pragma once
// A run of tarvik51's simulator polls the keyboard for Esc every few
// thousand instructions. In a test nothing is typed meanwhile, so a core
// that loses its way would run for ever: after this many polls in a row
// with nothing typed, the test fails and Esc ends the run.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/key_codes.h"
#include "platform/scripted_input.h"

namespace textdbg::testing {

inline constexpr std::size_t kPollsWithoutEnd = 10'000;

inline void EndEndlessRuns(platform::ScriptedInput& input) {
  input.OnEmptyPolls(kPollsWithoutEnd, [](platform::ScriptedInput& script) {
    ADD_FAILURE() << "a run went on with nothing typed and no end in sight";
    script.PushKey(platform::keys::kEsc);
  });
}

}  // namespace textdbg::testing

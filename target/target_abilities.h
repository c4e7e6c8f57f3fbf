#pragma once
// What an engine can do for the debugging core while the program runs.
#include <cstddef>
#include <optional>

struct TargetAbilities {
  // The code break points it holds while the program runs at full speed;
  // nullopt for any number.
  std::optional<std::size_t> codeBreakPoints;
  // It follows every instruction: it keeps the call stack and tests a set of
  // stop addresses at no cost, so a C line can be stepped in one run.
  bool followsEveryInstruction = false;
};

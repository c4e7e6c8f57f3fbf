#pragma once
// What one line of the Add Watch dialog gives in a program with debug
// records. A pick list's entry of a C variable ("D:0008H   big") and a C
// name or expression typed as the compiler would see it at the stop
// ("big", "_big", "st.min", "samples[k]") give a watch on that C
// expression; the link map's form of an address ("X:0100H") and the entry
// of an SFR keep the dialog's count and format, as without records. A
// typed text that names no variable is refused, with the reason.
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/watches/watch_item.h"

class TTarget;

namespace frontend {

struct TWatchChoice {
  std::unique_ptr<TWatchItem> Watch;  // null when refused
  std::string Refusal;
};

TWatchChoice ChooseWatch(const std::string& text, std::uint8_t count, std::uint16_t format,
                         const std::shared_ptr<const core::TProgramVariables>& program, TTarget& target);

}  // namespace frontend

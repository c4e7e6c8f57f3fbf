#pragma once
// What one line of the Add Watch dialog gives in a program with debug
// records. A pick list's entry of a C variable ("D:0008H   big") and a C
// name or expression typed as the compiler would see it at the stop
// ("big", "_big", "st.min", "samples[k]") give a watch on that C
// expression; the link map's form of an address ("X:0100H"), the entry of
// an SFR and the name of a map symbol that is no C variable ("_bp", which
// gives its entry) keep the dialog's count and format, as without records.
// A typed text that names neither is refused, with the reason.
#include <cstdint>
#include <memory>
#include <string>

#include "core/program/symbols/map_symbol_sets.h"
#include "frontend/watches/watch_item.h"

class TTarget;

namespace frontend {

struct TWatchChoice {
  std::unique_ptr<TWatchItem> Watch;  // null when refused
  std::string Refusal;
};

// lists: the symbol sets the dialog offers.
TWatchChoice ChooseWatch(const std::string& text, std::uint8_t count, std::uint16_t format,
                         const std::shared_ptr<const core::TProgramVariables>& program, const core::TMapSymbolSets& lists,
                         TTarget& target);

}  // namespace frontend

#pragma once
// The "Add Watch" dialog, opened by a listing view on Ctrl-F7 with its own
// symbol sets as the five pick lists (InRAM, SFR, Auxiliary RAM, Bit, SFR
// Bit). It runs modally on the application's desktop; on OK every non-empty
// input line becomes one watch, all with the dialog's count and format,
// appended to the Watches window in field order. Cancel adds nothing.
#include <cstdint>
#include <string_view>

#include <memory>

#include "core/program/program_model.h"
#include "core/program/symbols/map_symbol_sets.h"
#include "frontend/watches/watch_pick_lists.h"

namespace ui {
class TDialog;
}

namespace frontend {

// With records (a program SDCC built), the lists offer the locals of the
// function at the start address too (c_watch_symbols.h), and fields that
// name C variables give
// watches on C expressions and a typed text that names no variable is
// refused with a box that says why (c_watch_choice.h).
void ExecuteAddWatchDialog(const core::TMapSymbolSets& symbols,
                           const std::shared_ptr<const core::TProgramRecords>& records = nullptr);

// The dialog's data record, in the order of its controls.
#pragma pack(push, 1)
struct TAddWatchRecord {
  struct TField {
    std::uint8_t Text[27];  // length byte and at most 26 characters
    const ui::TStringCollection* List;
  };
  TField Fields[5];
  std::uint16_t Format;
  std::uint8_t Count[3];  // length byte and at most 2 characters
};
#pragma pack(pop)

// Five empty fields with the pick lists of the symbol sets, Byte HEX, count "01".
TAddWatchRecord InitialAddWatchRecord(const TWatchPickLists& lists);
ui::TDialog* NewAddWatchDialog();
// The count a watch gets from the Count field: the text as a signed decimal
// number (leading blanks allowed), its low byte; 1 when it is no number.
std::uint8_t WatchCount(std::string_view countText);

}  // namespace frontend

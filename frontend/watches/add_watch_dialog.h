#pragma once
// The "Add Watch" dialog, opened by a listing view on Ctrl-F7 with its own
// symbol sets as the five pick lists (InRAM, SFR, Auxiliary RAM, Bit, SFR
// Bit). It runs modally on the application's desktop; on OK every non-empty
// input line becomes one watch, all with the dialog's count and format,
// appended to the Watches window in field order. Cancel adds nothing.
#include <cstdint>
#include <string_view>

#include "core/program/debug_records.h"
#include "frontend/listing/map_symbol_sets.h"

namespace ui {
class TDialog;
}

namespace frontend {

// A field that names a C global or static of records gets the format and
// count of its type instead of the dialog's.
void ExecuteAddWatchDialog(const TMapSymbolSets& symbols, const core::TDebugRecords* records = nullptr);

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

// Five empty fields with the listing's symbol sets, Byte HEX, count "01".
TAddWatchRecord InitialAddWatchRecord(const TMapSymbolSets& symbols);
ui::TDialog* NewAddWatchDialog();
// The count a watch gets from the Count field: the text as a signed decimal
// number (leading blanks allowed), its low byte; 1 when it is no number.
std::uint8_t WatchCount(std::string_view countText);

}  // namespace frontend

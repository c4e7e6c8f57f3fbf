/*
 * Keeps the key bars as constant tables and picks one by reference. A slot's index is its place on
 * the screen: TarvikDisplay::DrawKeyBar writes slot i from column i * 8 + 1, two cells of name and
 * six of text, so ten slots fill the 80 columns. A blank slot therefore has to stay in its table,
 * or the keys after it would move left.
 */
#include "textdbg/screen/key_bars.h"

namespace textdbg {
namespace {

// The tenth key is named F0 because a name has two cells; a longer one would be cut.
constexpr KeyBarSlots kDefault = {{{"F1", " Help "},
                                   {"F2", " Edit "},
                                   {"F3", " Start"},
                                   {"F4", " GoTo "},
                                   {},
                                   {"F6", " Break"},
                                   {"F7", " ABrk."},
                                   {"F8", " Step "},
                                   {"F9", " Type "},
                                   {"F0", " Quit "}}};
constexpr KeyBarSlots kShift = {{{"F1", "NGuide"},
                                 {},
                                 {"F3", " Add  "},
                                 {},
                                 {"F5", "Delete"},
                                 {"F6", "ResAll"},
                                 {},
                                 {},
                                 {},
                                 {}}};
constexpr KeyBarSlots kCtrl = {{{"F1", " Help "},
                                {"F2", "ResCPU"},
                                {"F3", "ResCLK"},
                                {},
                                {"F5", "BrkOFF"},
                                {"F6", " Brk ?"},
                                {},
                                {},
                                {"F9", "BrIdle"},
                                {"F0", "Start?"}}};
constexpr KeyBarSlots kAlt = {{{"F1", " Help "},
                               {"F2", " Edit "},
                               {"F3", "inRAM "},
                               {"F4", "auxRAM"},
                               {"F5", "PrCode"},
                               {"F6", " SFR  "},
                               {},
                               {},
                               {"F9", " View "},
                               {}}};
// Blank slots are drawn as blanks, so this bar wipes the one before it and leaves a single key at
// index 8, column 65.
constexpr KeyBarSlots kVariableEdit = {{{}, {}, {}, {}, {}, {}, {}, {}, {"F9", "Offset"}, {}}};

}  // namespace

const KeyBarSlots& KeyBarOf(KeyBar bar) {
  switch (bar) {
    case KeyBar::Shift:
      return kShift;
    case KeyBar::Ctrl:
      return kCtrl;
    case KeyBar::Alt:
      return kAlt;
    case KeyBar::VariableEdit:
      return kVariableEdit;
    // Leaves the switch, so a value outside the enum also gets the default bar.
    case KeyBar::Default:
      break;
  }
  return kDefault;
}

}  // namespace textdbg

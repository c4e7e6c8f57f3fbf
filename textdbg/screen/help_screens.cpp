/*
 * Builds the help texts on first use and hands them out by constant reference. One builder per
 * screen makes a vector of lines, with KeyLine setting the quoted label at a given column.
 * TarvikDisplay::ShowHelpScreen centres each line by its own length, so a label's place on the
 * screen depends on the whole line as well as on that column.
 */
#include "textdbg/screen/help_screens.h"

namespace textdbg {
namespace {

// A key's description, blanks up to the column (from 1) of the opening
// double quote, and the label in double quotes.
std::string KeyLine(const std::string& text, std::size_t quoteColumn, const std::string& label) {
  std::string line = text;
  // A description that already reaches the column is kept whole, since resize would cut it. For
  // column 63 a 28-character text grows to 62, and the quote becomes character 63.
  if (line.size() < quoteColumn - 1) line.resize(quoteColumn - 1, ' ');
  return line + '"' + label + '"';
}

const std::string kPressAnyKey = "                                 Press any key..";

// These 22 lines fill the text window; one more would push the prompt out. Column 63 with a
// five-character label makes 69 characters, centred from screen column 6; column 62 makes 68, from
// column 7. Both quotes land on column 68.
std::vector<std::string> DefaultHelp() {
  return {"TARVIK51  PL/M-51 source level simulator-debugger  Version 1.0",
          std::string(66, '-'),
          "                                ALT = Access of KIT resources.",
          "                                CTL = Debug Controls.             ",
          "                              Shift = Watches.                ",
          "Default Menu:",
          std::string(66, '-'),
          KeyLine("F2-  Edit a variable being under Cursor.", 63, "Edit "),
          "",
          KeyLine("F3-  Set a Start point at Cursor location.", 62, "Start"),
          "",
          KeyLine("F4-  Run from Start until Cursor location (Stop)", 62, " Run "),
          "",
          KeyLine("F6-  Set a Break point at Cursor location.", 62, "Break"),
          "",
          KeyLine("F7-  Loop program with refreshing Zoom/Watches windows.", 63, "ABrk "),
          "",
          KeyLine("F8-  Execute a program Step.", 63, "Step"),
          "",
          KeyLine("F9-  Change display type : HEX, DEC, BIN, ASCII", 63, "Type "),
          std::string(67, '-'),
          kPressAnyKey};
}

std::vector<std::string> ControlsHelp() {
  return {"",
          "The Menu of Controls:",
          std::string(66, '-'),
          "",
          KeyLine("F2-  Reset CPU", 61, "ResCPU"),
          "",
          KeyLine("F3-  Reset ALE Counter", 61, "ResClk"),
          "",
          KeyLine("F5-  Remove a break point if any.", 61, "BrkOFF"),
          "",
          KeyLine("F6-  Search for break point.", 61, " Brk ?"),
          "",
          KeyLine("F9-  Set break time (if AutoBrk Run Mode).", 61, "BrTime"),
          "",
          KeyLine("F10- Search for Start.", 61, "Start?"),
          std::string(67, '-'),
          kPressAnyKey};
}

// Labels of five and six characters line up here: lines of 67 and 68 characters both start at
// screen column 7.
std::vector<std::string> ResourcesHelp() {
  return {"",
          "The Access to Resources of EVB-580:",
          std::string(66, '-'),
          "",
          KeyLine("F2-  Edit inRAM, auxRAM and  8255 Ports", 61, " Edit "),
          "",
          KeyLine("F3-  Display internal  RAM.", 61, "inRAM"),
          "",
          KeyLine("F4-  Display an auxiliary RAM page.", 61, "auxRAM"),
          "",
          KeyLine("F5-  Display a program code  page.", 61, "PrCode"),
          "",
          KeyLine("F6-  Display Special Function Registers.", 61, "  SFR."),
          "",
          KeyLine("F9-  Look through auxRAM.", 61, " View"),
          std::string(67, '-'),
          kPressAnyKey};
}

}  // namespace

const std::vector<std::string>& HelpLines(HelpScreen screen) {
  // The first call builds all three, whichever is asked for; they live until the program ends.
  static const std::vector<std::string> defaultHelp = DefaultHelp();
  static const std::vector<std::string> controlsHelp = ControlsHelp();
  static const std::vector<std::string> resourcesHelp = ResourcesHelp();
  switch (screen) {
    case HelpScreen::Controls:
      return controlsHelp;
    case HelpScreen::Resources:
      return resourcesHelp;
    case HelpScreen::Default:
      break;
  }
  return defaultHelp;
}

}  // namespace textdbg

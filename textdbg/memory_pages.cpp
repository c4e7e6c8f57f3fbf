#include "textdbg/memory_pages.h"

#include "mcs51/hex_text.h"
#include "textdbg/key_table.h"
#include "textdbg/screen/line_editor.h"
#include "textdbg/value_editing.h"

namespace textdbg {
namespace {

constexpr int kPageLineColumn = 4;
constexpr int kPageFirstRow = 5;  // window row of the page's first line
constexpr int kPageLines = 16;
constexpr int kPageLineLength = 70;
constexpr int kLineHeadLength = 6;  // address, colon, vertical line
constexpr std::size_t kLineBytesLength = kPageLineLength - kLineHeadLength;
constexpr std::size_t kSfrNameWidth = 4;  // "P0  =", "SBUF="

std::string BinaryByte(std::uint8_t value) {
  std::string text;
  for (int bit = 7; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
  return text;
}

}  // namespace

std::uint8_t MemoryPages::Read(MemorySpace space, std::uint16_t address) {
  TarvikMemory& memory = context_.session.simulator.core.memory;
  switch (space) {
    case MemorySpace::Internal:
      return memory.internal[address & 0xFF];
    case MemorySpace::Aux:
      return memory.aux[address];
    case MemorySpace::Code:
      break;
  }
  return memory.code[address];
}

void MemoryPages::Write(MemorySpace space, std::uint16_t address, std::uint8_t value) {
  TarvikMemory& memory = context_.session.simulator.core.memory;
  switch (space) {
    case MemorySpace::Internal:
      memory.internal[address & 0xFF] = value;
      return;
    case MemorySpace::Aux:
      memory.aux[address] = value;
      return;
    case MemorySpace::Code:
      memory.code[address] = value;
      return;
  }
}

MemoryPages::Page MemoryPages::CurrentPage() {
  DebuggerView& view = context_.view();
  switch (view.PageKind) {
    case kAuxRamPage:
      return {MemorySpace::Aux, &view.AuxPageAddr, "Auxiliary RAM"};
    case kCodePage:
      return {MemorySpace::Code, &view.CodePageAddr, "Program Codes"};
    default:
      return {MemorySpace::Internal, nullptr, "Internal RAM"};
  }
}

void MemoryPages::ShowMemoryPage() {
  if (context_.view().PageKind == kSfrPage) return ShowSfrPage();
  const Page page = CurrentPage();
  DumpPage(page.space, page.first ? *page.first : 0, page.title);
}

void MemoryPages::ShowSfrPage() {
  TarvikDisplay& screen = context_.screen;
  screen.DrawFrame(55, 2, 79, 24, "Special Registers", screen[Colour::Frame]);
  int row = 1;
  for (const mcs51::RegisterEntry* entry : kSfrPageRegisters) {
    const std::uint8_t value = context_.session.simulator.core.memory.internal[entry->address];
    std::string name(entry->name);
    name.resize(kSfrNameWidth, ' ');
    screen.WriteWindow(row++, 56,
                       " " + name + "=  " + mcs51::HexByteText(value) + "H  " + BinaryByte(value) + "B ",
                       screen[Colour::Message]);
  }
}

void MemoryPages::DumpPage(MemorySpace space, std::uint16_t first, std::string_view title) {
  TarvikDisplay& screen = context_.screen;
  screen.DrawFrame(3, 5, 74, 6, title, screen[Colour::Frame]);
  screen.DrawFrame(3, 6, 74, 23, "", screen[Colour::Frame]);
  screen.Write(6, 4, kColumnRuler, screen[Colour::Frame]);
  for (int r = 0; r < kPageLines; ++r) {
    const auto address = static_cast<std::uint16_t>(first + 16 * r);
    std::string line = mcs51::HexWordText(address) + ":" + glyph::kDoubleVertical;
    for (int k = 0; k < 16; ++k)
      line += " " + mcs51::HexByteText(Read(space, static_cast<std::uint16_t>(address + k))) + " ";
    screen.WriteWindow(kPageFirstRow + r, kPageLineColumn, line, screen[Colour::Message]);
  }
}

void MemoryPages::ViewPage() {
  const int kind = context_.view().PageKind;
  if (kind != kAuxRamPage && kind != kCodePage) return TarvikBeep();
  const Page page = CurrentPage();
  context_.screen.ShowMessage("Use the arrow KeyPad to list this array. (F10 to cancel.)");
  DumpPage(page.space, *page.first, page.title);
  for (;;) {
    std::uint16_t& address = *page.first;
    switch (CommandOfKey(context_.keys.WaitKey().keyCode)) {
      case kcQuit:
        return;
      case kcUp:
        address = static_cast<std::uint16_t>(address - 16);
        break;
      case kcDown:
        address = static_cast<std::uint16_t>(address + 16);
        break;
      case kcPageUp:
        address = static_cast<std::uint16_t>(address - 256);
        break;
      case kcPageDown:
        address = static_cast<std::uint16_t>(address + 256);
        break;
      case kcTop:
        address = 0x0000;
        break;
      case kcBottom:
        address = 0xFFFE;
        break;
      default:
        TarvikBeep();
        break;
    }
    DumpPage(page.space, address, page.title);
  }
}

std::string MemoryPages::StoreLine(MemorySpace space, std::string_view shown,
                                   std::string_view edited) {
  if (!SameBlanks(edited, shown.substr(kLineHeadLength), kLineBytesLength - 1))
    return "Invalid format.";
  const std::optional<std::string> addressWord = HexDigitWord(shown, 1);
  const std::optional<std::uint16_t> address =
      addressWord ? EditedItem(*addressWord, 1, kHex, 'W') : std::nullopt;
  if (!address) return "Invalid Address";
  for (int j = 1; j <= 16; ++j) {
    const std::optional<std::uint16_t> value = EditedItem(edited, j, kHex, 'B');
    if (!value) return "Type Error.";
    Write(space, static_cast<std::uint16_t>(*address + j - 1), static_cast<std::uint8_t>(*value));
  }
  return {};
}

void MemoryPages::EditMemory() {
  TarvikDisplay& screen = context_.screen;
  const int kind = context_.view().PageKind;
  if (kind == kSfrPage) return TarvikBeep();
  ShowMemoryPage();
  if (kind == kInRamPage) screen.ShowMessage("Warning: No change PC,PSW etc..");
  if (kind == kCodePage) screen.ShowMessage("Danger!");
  const MemorySpace space = CurrentPage().space;
  LineEditor editor(screen, context_.keys);
  int row = kPageFirstRow;
  for (;;) {
    const int screenRow = row + kWindowTop - 1;
    const std::string shown = screen.Text(screenRow, kPageLineColumn, kPageLineLength);
    std::string text = shown.substr(kLineHeadLength);
    EditResult result;
    for (;;) {
      const EditField field{screenRow,           kPageLineColumn + kLineHeadLength,
                            kLineBytesLength,    screen[Colour::Break],
                            screen[Colour::Box], kExitOnUpDown};
      result = editor.Edit(field, text);
      text = result.text;
      if (result.exit == EditExit::Escape) return;
      const std::string error = StoreLine(space, shown, text);
      if (error.empty()) break;
      screen.ShowMessage(error);
    }
    if (result.exit == EditExit::Enter) return;
    const bool up = result.exit == EditExit::Up;
    if (up ? row < kPageFirstRow + 1 : row >= kPageFirstRow + kPageLines - 1) {
      TarvikBeep();
      continue;
    }
    screen.Paint(screenRow, kPageLineColumn + kLineHeadLength, static_cast<int>(kLineBytesLength),
                 screen[Colour::Message]);
    row += up ? -1 : 1;
  }
}

}  // namespace textdbg

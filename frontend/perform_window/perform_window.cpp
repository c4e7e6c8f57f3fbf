#include "frontend/perform_window/perform_window.h"

#include <algorithm>

#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "ui/group.h"

namespace frontend {

namespace {

constexpr int kCounters = 8;
constexpr int kFullBar = 20;
constexpr int kBarTextLength = 22;
constexpr std::size_t kValueWidth = 10;
constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kVerticalLine = 0xB3;
constexpr std::uint8_t kBarAttribute = 0x70;    // black on light grey
constexpr std::uint8_t kLabelAttribute = 0x79;  // light blue on light grey

}  // namespace

// The product is taken in 64 bits: 20 times a large counter overflows 32.
int PerformBarLength(std::int32_t counter, std::int32_t largest) {
  if (counter <= 0 || largest <= 0) return 0;
  return static_cast<int>(
      std::min<std::int64_t>(std::int64_t{kFullBar} * counter / largest, kFullBar));
}

std::string PerformBarText(int counterNumber, int barLength) {
  std::string text(kBarTextLength, ' ');
  text[0] = static_cast<char>('0' + counterNumber);
  text[1] = ':';
  text[2] = static_cast<char>(kVerticalLine);
  std::fill_n(text.begin() + 2, std::clamp(barLength, 0, kFullBar), static_cast<char>(kFullBlock));
  return text;
}

std::string PerformValueText(std::int32_t counter) {
  std::string number = std::to_string(counter).substr(0, kValueWidth);
  number.resize(kValueWidth, ' ');
  return "  " + number;
}

TPerformWindow::TPerformWindow() : ui::TDialog(ui::TRect(10, 2, 35, 20), "Perform") {
  Flags |= ui::wfGrow;
  HelpCtx = hcPerformWindow;
}

TPerformWindow::TPerformWindow(ui::TInStream& in) : ui::TDialog(in) {
  PerformWindow = this;
  Refresh();
}

// The global reference never outlives its window.
TPerformWindow::~TPerformWindow() {
  if (PerformWindow == this) PerformWindow = nullptr;
}

std::uint16_t TPerformWindow::StreamTypeId() const { return kPerformWindowTypeId; }

void TPerformWindow::Refresh() {
  if (TargetPtr != nullptr) TargetPtr->ReadPerform();
  if (GetState(ui::sfVisible)) DrawView();
}

void TPerformWindow::Draw() {
  ui::TDialog::Draw();
  if (TargetPtr == nullptr) return;
  const auto& counters = TargetPtr->Perform;
  const std::int32_t largest =
      std::max<std::int32_t>(*std::max_element(counters.begin(), counters.end()), 0);
  const std::int32_t scale = largest == 0 ? 1 : largest;
  const int width = Size.X - 2;
  const int bottom = Size.Y - 2;
  auto writeRow = [&](int row, const std::string& text, std::uint8_t attribute, int labelCells) {
    if (row > bottom || width <= 0) return;
    ui::TDrawBuffer b(width);
    b.MoveStr(0, std::string_view(text).substr(0, static_cast<std::size_t>(width)), attribute);
    for (int x = 0; x < labelCells; ++x) b.PutAttribute(x, kLabelAttribute);
    WriteLine(1, row, std::min(width, static_cast<int>(text.size())), 1, b);
  };
  for (int i = 0; i < kCounters; ++i) {
    const std::int32_t counter = counters[static_cast<std::size_t>(i)];
    writeRow(2 * i + 1, PerformBarText(i, PerformBarLength(counter, scale)), kBarAttribute, 2);
    writeRow(2 * i + 2, PerformValueText(counter), kLabelAttribute, 0);
  }
}

void TPerformWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand) {
    if (IsCloseCommandFor(*this, event)) {
      Hide();
      ClearEvent(event);
      return;
    }
    if (event.Message.Command == cmClearPerform) {
      if (TargetPtr != nullptr) TargetPtr->ClearPerform();
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  ui::TDialog::HandleEvent(event);
  if (event.What == ui::evBroadcast &&
      (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews)) {
    const bool active = Owner != nullptr && Owner->Current == this;
    if (GetState(ui::sfVisible) && !active) Refresh();
  }
}

}  // namespace frontend

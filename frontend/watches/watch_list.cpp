#include "frontend/watches/watch_list.h"

#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shared_by_windows/error_beep.h"
#include "frontend/shared_by_windows/program_owner.h"
#include "frontend/watches/c_watch_program.h"
#include "frontend/watches/c_watch_text.h"
#include "frontend/watches/watch_text.h"
#include "target/target.h"
#include "ui/collections/collection_streaming.h"
#include "ui/streams/stream_limits.h"

namespace frontend {

namespace {
constexpr std::uint8_t kFocusedAttribute = 0x1F;  // white on blue
constexpr std::uint8_t kNormalAttribute = 0x17;   // light grey on blue
}  // namespace

TWatchList::TWatchList(const ui::TRect& bounds, ui::TScrollBar* vScrollBar)
    : ui::TScroller(bounds, nullptr, vScrollBar) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  HelpCtx = hcWatchWindow;
}

TWatchList::TWatchList(ui::TInStream& in) : ui::TScroller(in) {
  TopLine = static_cast<std::int16_t>(in.ReadWord());
  ui::ReadCollection(in, Items);
}

std::uint16_t TWatchList::StreamTypeId() const { return kWatchViewerTypeId; }

void TWatchList::Write(ui::TOutStream& out) const {
  ui::TScroller::Write(out);
  out.WriteWord(static_cast<std::uint16_t>(TopLine));
  ui::WriteCollection(out, Items);
}

void TWatchList::Append(std::unique_ptr<TWatchItem> watch) {
  if (watch->Program) program_ = watch->Program;
  if (!Items.Insert(std::move(watch))) return;
  SetLimit(0, Items.Count() + Size.Y - 1);
  ScrollTo(0, Items.Count() - 1);
  DrawView();
}

void TWatchList::DeleteFocused() {
  if (Items.At(FocusedIndex()) == nullptr) {
    Beep();
    return;
  }
  Items.AtFree(FocusedIndex());
}

void TWatchList::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evMouseDown) {
    const int row = MakeLocal(event.Mouse.Where).Y;
    ScrollTo(0, TopLine + row);
    DrawView();
  }
  ui::TScroller::HandleEvent(event);
  if (event.What == ui::evBroadcast) {
    if (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews) DrawView();
  } else if (event.What == ui::evCommand) {
    if (event.Message.Command == cmDeleteWatch) {
      DeleteFocused();
    } else if (event.Message.Command == cmDeleteAllWatches) {
      Items.FreeAll();
    } else {
      return;
    }
    ClearEvent(event);
    DrawView();
  }
}

void TWatchList::Draw() {
  const int focused = FocusedIndex();
  if (focused < TopLine) TopLine = static_cast<std::int16_t>(focused);
  if (focused > TopLine + Size.Y - 1) TopLine = static_cast<std::int16_t>(focused - Size.Y + 1);
  for (int row = 0; row < Size.Y; ++row) {
    const int index = TopLine + row;
    const std::uint8_t attribute = index == focused ? kFocusedAttribute : kNormalAttribute;
    ui::TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', attribute, Size.X);
    const TWatchItem* watch = Items.At(index);
    if (watch != nullptr && TargetPtr != nullptr) {
      b.MoveStr(0, std::string_view(LineText(*watch)).substr(0, static_cast<std::size_t>(Size.X)), attribute);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

std::string TWatchList::LineText(const TWatchItem& watch) {
  if (watch.Format != wfCExpression) return WatchText(watch, *TargetPtr);
  std::string text = CWatchText(watch, ProgramOf(watch), *TargetPtr);
  if (text.size() > ui::kMaxStringLength) text.resize(ui::kMaxStringLength);
  return text;
}

const core::TProgramVariables* TWatchList::ProgramOf(const TWatchItem& watch) {
  if (watch.Program) return watch.Program.get();
  if (!program_ && !programRead_) {
    programRead_ = true;
    core::TProgramModel* model = RunningProgram();
    const std::shared_ptr<const core::TProgramRecords> records = model ? model->ProgramRecords() : nullptr;
    if (records) program_ = ProgramVariablesOf(*records);
  }
  return program_.get();
}

}  // namespace frontend

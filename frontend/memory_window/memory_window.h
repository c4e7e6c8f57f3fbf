#pragma once
// A memory window: a hex dump of 128 bytes of one memory space (eight lines
// of sixteen), in which Tab opens a line for overwriting, Enter writes it to
// the target and Esc drops it. Closing only hides the window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontend/memory_window/dump_line.h"
#include "ui/collections/string_collection.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

namespace ui {
class TInputLine;
}

namespace frontend {

class TMemoryWindow : public ui::TDialog {
 public:
  // kind: a memory space of memory_space.h (stored AND 7).
  TMemoryWindow(std::string title, std::uint16_t kind);
  explicit TMemoryWindow(ui::TInStream& in);
  ~TMemoryWindow() override;
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void HandleEvent(ui::TEvent& event) override;
  // Re-reads the eight lines from the target and redraws them.
  void Refresh();
  bool Editing() const;

  std::uint16_t Kind;
  std::uint16_t Offset = 0;      // first address shown, a multiple of 80h
  ui::TTextList* Lines = nullptr;  // the list the list box shows
  ui::TListBox* ListBox = nullptr;
  ui::TInputLine* EditLine = nullptr;

 private:
  void Build();
  void FillLines();
  void ChangeOffset();
  void OpenEdit();
  void AcceptEdit();
  std::optional<TDumpEdit> ShownBeforeEdit() const;
  void CloseEdit();
  void SetMode(std::uint16_t helpCtx);
  void BecomeGlobalWindow();

  std::unique_ptr<ui::TStringCollection> lines_;
};

// The global reference (RomWindow, ...) of a memory space's window.
ui::TWindow*& MemoryWindowRef(std::uint16_t kind);

}  // namespace frontend

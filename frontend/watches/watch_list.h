#pragma once
// The scrolling list of watches inside the Watches window. The vertical
// scroll offset (Delta.Y) is the index of the focused watch; TopLine is the
// watch in the first row. Every draw re-reads the target. Watches on C
// expressions read the variables of the program they were made in; those
// restored with the desktop, those of the running program's records.
#include <memory>

#include "frontend/watches/watch_item.h"
#include "ui/collections/collection.h"
#include "ui/scroller.h"

namespace frontend {

class TWatchList : public ui::TScroller {
 public:
  TWatchList(const ui::TRect& bounds, ui::TScrollBar* vScrollBar);
  explicit TWatchList(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(ui::TEvent& event) override;

  // Appends watch and focuses it.
  void Append(std::unique_ptr<TWatchItem> watch);
  int FocusedIndex() const { return Delta.Y; }

  std::int16_t TopLine = 0;
  ui::TCollection<TWatchItem> Items{16, 5};

 private:
  void DeleteFocused();
  std::string LineText(const TWatchItem& watch);
  const core::TProgramVariables* ProgramOf(const TWatchItem& watch);

  std::shared_ptr<const core::TProgramVariables> program_;
  bool programRead_ = false;
};

}  // namespace frontend

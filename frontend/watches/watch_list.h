#pragma once
// The scrolling list of watches inside the Watches window. The vertical
// scroll offset (Delta.Y) is the index of the focused watch; TopLine is the
// watch in the first row. Every draw re-reads the target.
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
};

}  // namespace frontend

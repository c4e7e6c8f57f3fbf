#pragma once
// The bottom line: sets of items, each set shown while the help context of
// the focused view lies in its range. An item binds a key to a command and
// may show a text ("~F1~ Help"); an item with no command is a label only.
#include <string>
#include <vector>

#include "ui/view.h"

namespace ui {

struct TStatusItem {
  TStatusItem(std::string text, std::uint16_t keyCode, TCommand command)
      : Text(std::move(text)), KeyCode(keyCode), Command(command) {}
  std::string Text;
  std::uint16_t KeyCode;
  TCommand Command;
};

struct TStatusDef {
  TStatusDef(std::uint16_t min, std::uint16_t max, std::vector<TStatusItem> items)
      : Min(min), Max(max), Items(std::move(items)) {}
  std::uint16_t Min;
  std::uint16_t Max;
  std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Follows the help context of the top view; redraws when it changed.
  void Update();
  // The items shown now (those of the first set whose range holds the
  // current help context), or nullptr for none.
  const std::vector<TStatusItem>* Items() const { return items_; }
  std::uint16_t ShownHelpCtx() const { return helpCtx_; }

  std::vector<TStatusDef> Defs;

 private:
  void FindItems();
  // The item drawn at local column x, or nullptr.
  const TStatusItem* ItemAt(int x) const;
  void DrawWith(const TStatusItem* selected);

  const std::vector<TStatusItem>* items_ = nullptr;
  std::uint16_t helpCtx_ = 0xFFFF;
  const TStatusItem* pressed_ = nullptr;
};

}  // namespace ui

#pragma once
// What a menu holds: items with a label (hot letter written ~X~), a command,
// a key with its right-aligned key text, a help context, or a submenu; an
// item without label, command or submenu is a separator line.
#include <memory>
#include <string>
#include <vector>

#include "ui/commands.h"

namespace ui {

struct TMenu;

struct TMenuItem {
  std::string Name;
  TCommand Command = 0;
  std::uint16_t KeyCode = 0;
  std::uint16_t HelpCtx = 0;
  std::string KeyText;
  std::unique_ptr<TMenu> SubMenu;
  bool Disabled = false;

  bool IsSeparator() const { return Name.empty() && !SubMenu && Command == 0; }
};

struct TMenu {
  std::vector<TMenuItem> Items;

  TMenu& Add(TMenuItem item) & {
    Items.push_back(std::move(item));
    return *this;
  }
  TMenu&& Add(TMenuItem item) && {
    Items.push_back(std::move(item));
    return std::move(*this);
  }
};

inline TMenuItem MenuItem(std::string name, TCommand command, std::uint16_t keyCode,
                          std::uint16_t helpCtx, std::string keyText = {}) {
  TMenuItem item;
  item.Name = std::move(name);
  item.Command = command;
  item.KeyCode = keyCode;
  item.HelpCtx = helpCtx;
  item.KeyText = std::move(keyText);
  return item;
}

inline TMenuItem SubMenu(std::string name, std::uint16_t helpCtx, TMenu menu) {
  TMenuItem item;
  item.Name = std::move(name);
  item.HelpCtx = helpCtx;
  item.SubMenu = std::make_unique<TMenu>(std::move(menu));
  return item;
}

inline TMenuItem MenuSeparator() { return {}; }

// The hot letter of a label (the character after the first '~'), upper
// case, or 0.
char HotLetter(const std::string& name);

}  // namespace ui

#include "ui/menu_bar.h"

#include <cctype>

#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/menu_box.h"
#include "ui/status_line.h"

namespace ui {

namespace keys = platform::keys;

namespace {

void MarkDisabled(TMenu& menu) {
  for (TMenuItem& item : menu.Items) {
    if (item.SubMenu)
      MarkDisabled(*item.SubMenu);
    else if (item.Command != 0)
      item.Disabled = !TView::CommandEnabled(item.Command);
  }
}

const TMenuItem* FindKey(const TMenu& menu, std::uint16_t keyCode) {
  for (const TMenuItem& item : menu.Items) {
    if (item.SubMenu) {
      if (const TMenuItem* found = FindKey(*item.SubMenu, keyCode)) return found;
    } else if (item.KeyCode == keyCode && item.Command != 0 && TView::CommandEnabled(item.Command)) {
      return &item;
    }
  }
  return nullptr;
}

// The letter whose Alt key is keyCode, or 0.
char AltLetter(std::uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (keys::Alt(c) == keyCode) return c;
  return 0;
}

int FindHotLetter(const TMenu& menu, char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (std::size_t i = 0; i < menu.Items.size(); ++i)
    if (!menu.Items[i].IsSeparator() && HotLetter(menu.Items[i].Name) == letter) return static_cast<int>(i);
  return -1;
}

int FirstSelectable(const TMenu& menu) {
  for (std::size_t i = 0; i < menu.Items.size(); ++i)
    if (!menu.Items[i].IsSeparator()) return static_cast<int>(i);
  return -1;
}

int StepSelectable(const TMenu& menu, int from, int step) {
  const int n = static_cast<int>(menu.Items.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((from + step * k) % n + n) % n;
    if (!menu.Items[static_cast<std::size_t>(i)].IsSeparator()) return i;
  }
  return from;
}

}  // namespace

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu) : TView(bounds), Menu(std::move(menu)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowHiX;
  UpdateDisabled();
}

TMenuBar::~TMenuBar() {
  for (TMenuBox* box : boxes_) delete box;
}

TPalette TMenuBar::GetPalette() const { return "\x02\x03\x04\x05\x06\x07"; }

void TMenuBar::UpdateDisabled() { MarkDisabled(Menu); }

int TMenuBar::ItemColumn(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) x += CStrLen(Menu.Items[static_cast<std::size_t>(i)].Name) + 2;
  return x;
}

int TMenuBar::ItemAtColumn(int x) const {
  int at = 1;
  for (std::size_t i = 0; i < Menu.Items.size(); ++i) {
    const int w = CStrLen(Menu.Items[i].Name) + 2;
    if (x >= at && x < at + w) return static_cast<int>(i);
    at += w;
  }
  return -1;
}

int TMenuBar::FirstItem() const { return FirstSelectable(Menu); }

void TMenuBar::Draw() {
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  int x = 1;
  for (std::size_t i = 0; i < Menu.Items.size(); ++i) {
    const TMenuItem& item = Menu.Items[i];
    const int w = CStrLen(item.Name) + 2;
    const int base = static_cast<int>(i) == selected_ ? 4 : 1;
    const std::uint16_t colour = item.Disabled
                                     ? GetColor(static_cast<std::uint16_t>(((base + 1) << 8) | (base + 1)))
                                     : GetColor(static_cast<std::uint16_t>(((base + 2) << 8) | base));
    b.MoveChar(x, ' ', static_cast<std::uint8_t>(colour & 0xFF), w);
    b.MoveCStr(x + 1, item.Name, colour);
    x += w;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

std::uint16_t TMenuBar::GetHelpCtx() {
  if (!boxes_.empty()) {
    TMenuBox* box = boxes_.back();
    if (box->Selected >= 0) return box->Menu->Items[static_cast<std::size_t>(box->Selected)].HelpCtx;
  }
  if (selected_ >= 0) return Menu.Items[static_cast<std::size_t>(selected_)].HelpCtx;
  return HelpCtx;
}

TCommand TMenuBar::CommandForKey(std::uint16_t keyCode) const {
  const TMenuItem* item = FindKey(Menu, keyCode);
  return item ? item->Command : 0;
}

// The state of one open menu: the bar's selection and the open boxes.
struct TMenuBar::Session {
  TMenuBar& bar;
  TApplication& app;
  TCommand result = 0;
  bool done = false;

  TMenu& ActiveMenu() { return bar.boxes_.empty() ? bar.Menu : *bar.boxes_.back()->Menu; }
  int& ActiveSelection() { return bar.boxes_.empty() ? bar.selected_ : bar.boxes_.back()->Selected; }

  void Changed() {
    bar.DrawView();
    if (TApplication::StatusLine) TApplication::StatusLine->Update();
  }

  void CloseBox() {
    TMenuBox* box = bar.boxes_.back();
    bar.boxes_.pop_back();
    app.Remove(box);
    delete box;
    app.RequestRepaint();
  }
  void CloseAll() {
    while (!bar.boxes_.empty()) CloseBox();
  }

  // Drops down the submenu of the active selection, if it has one.
  bool OpenBox() {
    const int sel = ActiveSelection();
    if (sel < 0) return false;
    TMenuItem& item = ActiveMenu().Items[static_cast<std::size_t>(sel)];
    if (!item.SubMenu) return false;
    MarkDisabled(*item.SubMenu);
    TPoint origin;
    if (bar.boxes_.empty()) {
      origin = bar.MakeGlobal({bar.ItemColumn(sel) - 1, 1});
    } else {
      TMenuBox* parent = bar.boxes_.back();
      origin = parent->MakeGlobal({parent->Size.X - 3, sel + 1});
    }
    auto* box = new TMenuBox(TMenuBox::BoundsFor(*item.SubMenu, origin, app.GetExtent()), item.SubMenu.get());
    box->Selected = FirstSelectable(*item.SubMenu);
    bar.boxes_.push_back(box);
    app.Insert(box);
    Changed();
    return true;
  }

  void Activate() {
    const int sel = ActiveSelection();
    if (sel < 0) return;
    TMenuItem& item = ActiveMenu().Items[static_cast<std::size_t>(sel)];
    if (item.SubMenu) {
      OpenBox();
    } else if (!item.Disabled && item.Command != 0) {
      result = item.Command;
      done = true;
    }
  }

  void SelectBarItem(int index, bool open) {
    if (index < 0) return;
    CloseAll();
    bar.selected_ = index;
    if (open) OpenBox();
    Changed();
  }

  void Key(const TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    switch (key) {
      case keys::kEsc:
        // Esc in a box dropped from the bar leaves the whole menu; deeper
        // down it closes one box.
        if (bar.boxes_.size() > 1)
          CloseBox();
        else
          done = true;
        Changed();
        return;
      case keys::F(10): done = true; return;
      case keys::kLeft:
      case keys::kRight: {
        if (key == keys::kLeft && bar.boxes_.size() > 1) {
          CloseBox();
          Changed();
          return;
        }
        const bool open = !bar.boxes_.empty();
        SelectBarItem(StepSelectable(bar.Menu, bar.selected_, key == keys::kLeft ? -1 : 1), open);
        return;
      }
      case keys::kUp:
      case keys::kDown:
        if (bar.boxes_.empty()) {
          OpenBox();
        } else {
          ActiveSelection() = StepSelectable(ActiveMenu(), ActiveSelection(), key == keys::kUp ? -1 : 1);
          Changed();
        }
        return;
      case keys::kHome:
      case keys::kEnd: {
        TMenu& menu = ActiveMenu();
        const int n = static_cast<int>(menu.Items.size());
        const int index = key == keys::kHome ? StepSelectable(menu, -1, 1) : StepSelectable(menu, n, -1);
        if (bar.boxes_.empty()) {
          SelectBarItem(index, false);
        } else {
          ActiveSelection() = index;
          Changed();
        }
        return;
      }
      case keys::kEnter: Activate(); return;
      default: break;
    }
    if (char letter = AltLetter(key); letter && FindHotLetter(bar.Menu, letter) >= 0) {
      SelectBarItem(FindHotLetter(bar.Menu, letter), true);
      return;
    }
    // A key bound to an item (F3, Alt-R, ...) works while a menu is open.
    if (TCommand bound = bar.CommandForKey(key)) {
      result = bound;
      done = true;
      return;
    }
    if (char c = static_cast<char>(event.KeyDown.CharCode()); c > ' ') {
      const int index = FindHotLetter(ActiveMenu(), c);
      if (index < 0) return;
      if (bar.boxes_.empty()) {
        SelectBarItem(index, true);
      } else {
        ActiveSelection() = index;
        Changed();
        Activate();
      }
    }
  }

  void Mouse(const TEvent& event) {
    const TPoint where = event.Mouse.Where;
    if (bar.MouseInView(where)) {
      const int index = bar.ItemAtColumn(bar.MakeLocal(where).X);
      if (index >= 0 && (index != bar.selected_ || bar.boxes_.empty()) && event.What != evMouseUp)
        SelectBarItem(index, true);
      // A bar item without a submenu is a command of its own.
      if (index >= 0 && event.What == evMouseUp && !bar.Menu.Items[static_cast<std::size_t>(index)].SubMenu)
        Activate();
      return;
    }
    for (std::size_t level = bar.boxes_.size(); level-- > 0;) {
      TMenuBox* box = bar.boxes_[level];
      if (!box->MouseInView(where)) continue;
      while (bar.boxes_.size() > level + 1) CloseBox();
      const int index = box->ItemAt(box->MakeLocal(where));
      if (index >= 0 && index != box->Selected) {
        box->Selected = index;
        Changed();
      }
      if (index >= 0 && event.What == evMouseUp)
        Activate();
      else if (index >= 0 && box->Menu->Items[static_cast<std::size_t>(index)].SubMenu)
        OpenBox();
      return;
    }
    if (event.What == evMouseDown) done = true;
  }
};

TCommand TMenuBar::RunSession(int start, bool open, const TEvent* mouseDown) {
  TApplication* app = TApplication::Running;
  if (!app || Menu.Items.empty()) return 0;
  Session session{*this, *app};
  UpdateDisabled();
  selected_ = start >= 0 ? start : FirstItem();
  app->PushModal(this);
  // Closes the menu however the session ends, an exception included.
  struct Closer {
    Session& session;
    ~Closer() {
      session.CloseAll();
      session.bar.selected_ = -1;
      session.app.PopModal(&session.bar);
      session.Changed();
    }
  } closer{session};
  if (open) session.OpenBox();
  session.Changed();
  if (mouseDown) session.Mouse(*mouseDown);
  while (!session.done) {
    TEvent event;
    GetEvent(event);
    if (event.What == evKeyDown)
      session.Key(event);
    else if (event.What & (evMouseDown | evMouseUp | evMouseMove))
      session.Mouse(event);
    else if (event.What == evCommand) {
      // A key the status line turned into a command leaves the menu.
      PutEvent(event);
      session.done = true;
    }
  }
  return session.result;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TCommand command = 0;
  switch (event.What) {
    case evMouseDown:
      if (MouseInView(event.Mouse.Where)) {
        const TEvent press = event;
        ClearEvent(event);
        command = RunSession(ItemAtColumn(MakeLocal(press.Mouse.Where).X), true, &press);
      }
      break;
    case evKeyDown: {
      const std::uint16_t key = event.KeyDown.KeyCode;
      if (key == keys::F(10)) {
        ClearEvent(event);
        command = RunSession(-1, false);
      } else if (char letter = AltLetter(key); letter && FindHotLetter(Menu, letter) >= 0) {
        ClearEvent(event);
        command = RunSession(FindHotLetter(Menu, letter), true);
      } else if (TCommand bound = CommandForKey(key)) {
        ClearEvent(event);
        command = bound;
      }
      break;
    }
    case evCommand:
      if (event.Message.Command == cmMenu) {
        ClearEvent(event);
        command = RunSession(-1, false);
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) {
        UpdateDisabled();
        DrawView();
      }
      break;
    default: break;
  }
  if (command != 0) PutEvent(TEvent::Command(command));
}

}  // namespace ui

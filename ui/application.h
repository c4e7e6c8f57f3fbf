#pragma once
// The application: the root group over the whole screen, holding the menu
// bar, the desktop and the status line. It owns the screen buffer, fetches
// events from the console and runs the event loop.
#include <functional>
#include <optional>
#include <vector>

#include "platform/console.h"
#include "platform/screen_buffer.h"
#include "ui/app_palette.h"
#include "ui/group.h"
#include "ui/history_list.h"

namespace ui {

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;

// How the application builds its three standard views from the screen's
// extent; a derived application passes its own (menu bar, status line).
// An empty one is the framework's.
struct TApplicationParts {
  std::function<TStatusLine*(TRect)> statusLine = {};
  std::function<TMenuBar*(TRect)> menuBar = {};
  std::function<TDeskTop*(TRect)> deskTop = {};
};

class TApplication : public TGroup {
 public:
  using TParts = TApplicationParts;
  static TStatusLine* InitStatusLine(TRect extent);
  static TMenuBar* InitMenuBar(TRect extent);
  static TDeskTop* InitDeskTop(TRect extent);

  explicit TApplication(platform::Console& console, TParts parts = {});
  ~TApplication() override;

  // The application that is running, and its standard views.
  static inline TApplication* Running = nullptr;
  static inline TDeskTop* DeskTop = nullptr;
  static inline TStatusLine* StatusLine = nullptr;
  static inline TMenuBar* MenuBar = nullptr;
  // Attribute and size of window shadows; set before construction.
  static inline std::uint8_t ShadowAttr = 0x08;
  static inline TPoint ShadowSize = {2, 1};

  void Run();
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  bool EventPending() const { return pending_.has_value(); }
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  virtual void Idle();
  // Tells the views that the command set changed, if it did.
  void BroadcastCommandChanges();
  // Called when memory runs out while a view is built or an event handled.
  virtual void OutOfMemory() {}
  // Sees each event GetEvent is about to give before the status line does.
  virtual void FilterInput(TEvent& /*event*/) {}
  // Returns view if it is usable, else disposes of it and returns nullptr.
  TView* ValidView(TView* view);
  TWindow* InsertWindow(TWindow* window);
  // Runs a dialog modally on the desktop, exchanging data with record.
  TCommand ExecuteDialog(TView* dialog, void* record);

  TPaletteMode PaletteMode = TPaletteMode::Color;

  // Screen and painting. Drawing requests only mark the screen; the event
  // loop composes the tree back to front and presents it once, before it
  // waits for input. PresentNow does so at once when a request is pending,
  // for the few moments the user must see the screen while no event loop
  // runs (the pauses of a stepping or refreshing run). Repaint composes and
  // presents unconditionally.
  platform::ScreenBuffer& Screen() { return screen_; }
  bool Painting() const { return painting_; }
  void Repaint();
  void RequestRepaint() { repaintWanted_ = true; }
  bool RepaintWanted() const { return repaintWanted_; }
  void PresentNow() {
    if (!FollowDisplaySize() && repaintWanted_) Repaint();
  }
  // Draws view alone over what the screen last showed and presents it, for
  // a view that must follow something while no event loop runs and the
  // others may not be drawn (a run's output); nothing while it is hidden.
  // The shadows of the views in front fall on it again. A repaint that was
  // asked for stays pending.
  void PresentView(TView& view);
  // When the display's size is no longer the application's, lays the views
  // out again for it and presents them at once; true if so. A terminal
  // resized while the event loop does not run (a run, the steps of Animate)
  // leaves its Resize event unread until the loop runs again, so the code
  // that has control meanwhile calls this (PresentNow does too).
  bool FollowDisplaySize();
  // Gives the cells of area (within clip) the shadow attribute.
  void Shade(TRect area, const TRect& clip);
  platform::Console& Console() { return console_; }
  THistoryList& History() { return history_; }

  // Command set and modal views.
  const TCommandSet& Commands() const { return commands_; }
  void ChangeCommands(const std::function<void(TCommandSet&)>& change);
  TView* TopModal() const;
  void PushModal(TView* view) { modal_.push_back(view); }
  void PopModal(TView* view);

  // Deletes view at the next event fetch, when no handler of it runs.
  void DisposeLater(TView* view) { disposed_.push_back(view); }

  // Called whenever the loop finds no input; tests use it to go on.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

 private:
  void ReadInput(TEvent& event);
  void TranslateInput(const platform::InputEvent& input, TEvent& event);
  void AutoRepeat(TEvent& event);
  void Resize();
  void PlaceCursor();
  void ShadeFromFront(const TView& view);
  void DisposeClosed();

  platform::Console& console_;
  platform::ScreenBuffer screen_;
  std::optional<TEvent> pending_;
  TCommandSet commands_ = TCommandSet::All();
  bool commandsChanged_ = false;
  std::vector<TView*> modal_;
  std::vector<TView*> disposed_;
  bool painting_ = false;
  bool closing_ = false;
  bool repaintWanted_ = true;
  std::function<void()> idleHook_;
  THistoryList history_;
  std::uint8_t mouseButtons_ = 0;
  TPoint mouseWhere_;
  std::uint64_t mouseTime_ = 0;
  bool mouseRepeating_ = false;
};

}  // namespace ui

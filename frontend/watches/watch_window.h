#pragma once
// The "Watches" window: the list of watches over the desktop's bottom six
// rows. Closing hides it; a new watch (command cmNewWatch with the item as
// the event's information, handed over to the window) shows it again.
#include "ui/window.h"

namespace frontend {

class TWatchList;

// Below 256, so that it is disabled along with the other watch commands.
inline constexpr ui::TCommand cmNewWatch = 112;

class TWatchWindow : public ui::TWindow {
 public:
  TWatchWindow();
  // Becomes the application's WatchWindow.
  explicit TWatchWindow(ui::TInStream& in);
  ~TWatchWindow() override;
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void HandleEvent(ui::TEvent& event) override;

  TWatchList* List = nullptr;
};

}  // namespace frontend

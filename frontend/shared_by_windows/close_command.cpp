#include "frontend/shared_by_windows/close_command.h"

#include "ui/commands.h"
#include "ui/event.h"
#include "ui/window.h"

namespace frontend {

bool IsCloseCommandFor(const ui::TWindow& window, const ui::TEvent& event) {
  return event.What == ui::evCommand && event.Message.Command == ui::cmClose &&
         (event.Message.InfoPtr == nullptr || event.Message.InfoPtr == &window);
}

}  // namespace frontend

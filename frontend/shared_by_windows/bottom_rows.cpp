#include "frontend/shared_by_windows/bottom_rows.h"

#include "ui/application.h"
#include "ui/desktop.h"

namespace frontend {

ui::TRect BottomRowsOfDesktop(int rows) {
  const ui::TRect desk =
      ui::TApplication::DeskTop ? ui::TApplication::DeskTop->GetExtent() : ui::TRect(0, 0, 80, 23);
  return ui::TRect(0, desk.B.Y - rows, desk.B.X, desk.B.Y);
}

}  // namespace frontend

#pragma once
// The demonstration application: menus, status line, two windows, a dialog
// with every control, message boxes, the file dialog and help.
#include <string>

#include "ui/application.h"

namespace demo {

class TDemoApp : public ui::TApplication {
 public:
  TDemoApp(platform::Console& console, std::string helpFileName);

  void HandleEvent(ui::TEvent& event) override;
  void GetEvent(ui::TEvent& event) override;

 private:
  void OpenWindows();
  void RunControlsDialog();
  void RunFileDialog();
  void ShowHelp();

  std::string helpFileName_;
  bool helpInUse_ = false;
};

}  // namespace demo

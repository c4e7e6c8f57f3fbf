// ui_demo: the text UI framework on the terminal. Keys: F10 menu, F3 file
// dialog, F4 message box, F7 dialog, F1 help, F6 next window, Alt-X exit.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/terminal.h"
#include "tools/ui_demo/demo_app.h"

int main(int /*argc*/, char** argv) {
  const std::string help = (std::filesystem::path(argv[0]).parent_path() / "ui_demo.hlp").string();
  try {
    platform::Terminal terminal;
    platform::Console console = terminal.Console();
    demo::TDemoApp app(console, help);
    app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}

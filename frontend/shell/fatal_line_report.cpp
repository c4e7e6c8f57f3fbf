#include "frontend/shell/fatal_line_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "platform/terminal_restorer.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace frontend {

void ShowFatalLineAndExit(std::string_view utf8Message, std::string_view reason) {
  if (ui::TApplication::Running != nullptr && ui::TApplication::DeskTop != nullptr) {
    ui::MessageBox(platform::Utf8ToCp866(utf8Message), ui::mfError | ui::mfOKButton);
  } else {
    std::string plain(utf8Message);
    for (char& c : plain)
      if (c == '\r') c = '\n';
    std::erase(plain, '\x03');
    std::fprintf(stderr, "%s\n", plain.c_str());
  }
  platform::TerminalRestorer::Restore();
  if (!reason.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(reason.size()), reason.data());
  std::exit(0);
}

}  // namespace frontend

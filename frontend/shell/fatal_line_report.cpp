#include "frontend/shell/fatal_line_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "ui/application.h"
#include "ui/message_box.h"

void ShowFatalLineAndExit(std::string_view utf8Message) {
  if (ui::TApplication::Running != nullptr && ui::TApplication::DeskTop != nullptr) {
    ui::MessageBox(platform::Utf8ToCp866(utf8Message), ui::mfError | ui::mfOKButton);
  } else {
    std::string plain(utf8Message);
    for (char& c : plain)
      if (c == '\r') c = '\n';
    std::erase(plain, '\x03');
    std::fprintf(stderr, "%s\n", plain.c_str());
  }
  std::exit(0);
}

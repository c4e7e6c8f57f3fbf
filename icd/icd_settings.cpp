#include "icd/icd_settings.h"

#include <cstdlib>
#include <iostream>

namespace icd {

IcdSettings& Settings() {
  static IcdSettings settings;
  return settings;
}

void ReportToStandardError(std::string_view utf8Message, std::string_view reason) {
  std::string text;
  for (const char c : utf8Message) {
    if (c == '\x03') continue;
    text += c == '\r' ? '\n' : c;
  }
  std::cerr << text << '\n';
  if (!reason.empty()) std::cerr << reason << '\n';
  std::exit(0);
}

}  // namespace icd

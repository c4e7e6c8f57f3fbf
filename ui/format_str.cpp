#include "ui/format_str.h"

#include <cstdio>

namespace ui {

namespace {

std::int64_t NumberOf(const TFormatArg* arg) {
  if (!arg) return 0;
  if (const auto* n = std::get_if<std::int64_t>(arg)) return *n;
  return 0;
}

std::string TextOf(const TFormatArg* arg) {
  if (!arg) return {};
  if (const auto* s = std::get_if<std::string>(arg)) return *s;
  return std::to_string(std::get<std::int64_t>(*arg));
}

std::string Hex(std::int64_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
  return buffer;
}

std::string Fit(std::string item, int width, char fill) {
  if (width <= 0) return item;
  const auto w = static_cast<std::size_t>(width);
  if (item.size() > w) return item.substr(item.size() - w);
  return std::string(w - item.size(), fill) + item;
}

}  // namespace

std::string FormatStr(std::string_view format, const std::vector<TFormatArg>& args) {
  std::string result;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      result += format[i];
      continue;
    }
    std::size_t j = i + 1;
    if (format[j] == '%') {
      result += '%';
      i = j;
      continue;
    }
    const char fill = format[j] == '0' ? '0' : ' ';
    int width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 255)
      width = width * 10 + (format[j++] - '0');
    if (j >= format.size()) {
      result.append(format.substr(i));
      break;
    }
    const TFormatArg* arg = next < args.size() ? &args[next] : nullptr;
    switch (format[j]) {
      case 'd': result += Fit(std::to_string(NumberOf(arg)), width, fill); break;
      case 'x':
      case 'X': result += Fit(Hex(NumberOf(arg)), width, fill); break;
      case 's': result += Fit(TextOf(arg), width, ' '); break;
      default:
        result.append(format.substr(i, j - i + 1));
        i = j;
        continue;
    }
    ++next;
    i = j;
  }
  return result;
}

}  // namespace ui

#include "frontend/memory_window/dump_line.h"

#include "core/program/listings/edit_template.h"
#include "frontend/memory_window/memory_space.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"

namespace frontend {

namespace {
constexpr std::size_t kFirstValueColumn = 6;  // after "xxxx: "
constexpr std::size_t kValueStride = 3;
}  // namespace

std::string DumpLine(std::uint16_t kind, std::uint16_t address) {
  std::string line = mcs51::HexWordText(address) + ":";
  for (int i = 0; i < kDumpLineBytes; ++i)
    line += " " + mcs51::HexByteText(ReadMemory(kind, static_cast<std::uint16_t>(address + i)));
  return line;
}

std::optional<TDumpEdit> ParseDumpEdit(std::string_view text) {
  const std::string upper = mcs51::UpperCase(text);
  if (!core::MatchesEditTemplate(upper, DumpTemplate)) return std::nullopt;
  TDumpEdit edit{mcs51::HexWord(upper), {}};
  for (std::size_t i = 0; i < edit.values.size(); ++i)
    edit.values[i] = mcs51::HexByte(std::string_view(upper).substr(kFirstValueColumn + kValueStride * i));
  return edit;
}

}  // namespace frontend

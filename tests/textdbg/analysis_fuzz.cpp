// Feeds the listing, cross-reference, map and hex readers with arbitrary
// text: the input is a listing, a map and a hex file separated by NUL bytes.
// Every outcome must be tables or a Termination, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textdbg/comment_blanker.h"
#include "textdbg/directory_builder.h"
#include "textdbg/hex_loader.h"
#include "textdbg/module_link_check.h"
#include "textdbg/occurrence_finder.h"
#include "textdbg/plm_listing_reader.h"
#include "textdbg/statement_table_builder.h"
#include "textdbg/termination.h"
#include "textdbg/variable_recogniser.h"

namespace {

using textdbg::TextLines;

TextLines LinesOf(std::string_view text, std::size_t maxLength) {
  TextLines lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, maxLength));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view NextPart(std::string_view& input) {
  const auto end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

void Analyse(const TextLines& listing, const TextLines& map) {
  textdbg::ModuleTables tables;
  try {
    textdbg::ReadListing(listing, tables);
    textdbg::BlankCommentsAndStrings(tables);
    textdbg::BuildStatementTable(map, "F.MAP", tables);
    textdbg::RemoveSourcePrefix(tables);
    textdbg::ShiftStatementColumns(tables);
    textdbg::RecogniseVariables(tables);
    textdbg::FindOccurrences(tables);
    textdbg::ThinStatementList(tables.Statements);
  } catch (const textdbg::Termination&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const TextLines listing = LinesOf(NextPart(input), textdbg::kListingLineLength);
  const TextLines map = LinesOf(NextPart(input), textdbg::kTextLineLength);
  const TextLines hex = LinesOf(NextPart(input), std::string::npos);
  Analyse(listing, map);
  textdbg::IsModuleLinked(map, "SAMPLE.LST");
  std::vector<std::uint8_t> code(textdbg::kCodeSpaceSize, 0xFF);
  std::vector<std::uint8_t> flags(textdbg::kCodeSpaceSize, textdbg::afUnloaded);
  try {
    textdbg::LoadHexLines(hex, code, flags);
  } catch (const textdbg::Termination&) {
  }
  return 0;
}

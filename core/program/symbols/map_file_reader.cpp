/*
 * Loads a whole map into memory, picks the reader that suits its lines and lets that fill the
 * sets. The lines are gathered first because the format tests take the full list, and the chosen
 * reader then starts again from the first line.
 */
#include "core/program/symbols/map_file_reader.h"

#include <vector>

#include "core/keil/link_map_reader.h"
#include "core/program/symbols/link_map_reader.h"
#include "core/program/symbols/keil_map_symbols.h"
#include "core/program/symbols/sdld_map_reader.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace {

// The reader is a copy, but both classes passed here hold a reference to the sets, so their
// entries reach the caller.
template <typename Reader>
void TakeLines(Reader reader, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) reader.TakeLine(line);
}

}  // namespace

std::error_code ReadMapFile(const std::string& path, std::string_view moduleName,
                            const std::set<std::string>& sfrBits, TMapSymbolSets& sets,
                            const std::vector<TListingLine>& listing) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  // Whatever neither test claims is read as an RL51 map.
  if (IsSdldMap(lines))
    TakeLines(TSdldMapReader(sets, sfrBits), lines);
  else if (IsKeilMap(lines))
    AddKeilMapSymbols(keil::ReadLinkMapLines(lines), std::string(moduleName), listing, sets);
  else
    TakeLines(TLinkMapReader(sets, std::string(moduleName)), lines);
  return file.Error();
}

}  // namespace core

/*
 * Resolves a DOS name to a file and collects its lines, all or nothing.
 */
#include "textdbg/text_file_lines.h"

#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace textdbg {

std::optional<TextLines> ReadTextFileLines(const std::string& dosName, std::size_t maxLength) {
  platform::TextFileReader reader(platform::ResolveDosName(dosName), maxLength);
  if (!reader.IsOpen()) return std::nullopt;
  TextLines lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  // A read error drops the lines collected so far, while an empty file gives an empty list.
  if (reader.Error()) return std::nullopt;
  return lines;
}

}  // namespace textdbg

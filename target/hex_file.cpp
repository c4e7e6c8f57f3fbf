#include "target/hex_file.h"

#include "platform/files/text_file_reader.h"

std::error_code LoadHexFile(TTarget& target, const std::string& path) {
  platform::TextFileReader reader(path);
  std::string line;
  while (reader.ReadLine(line)) target.LoadHexLine(line);
  return reader.Error();
}

// Feeds arbitrary bytes through TextFileReader and compares its lines with a
// plain model of the DOS line rules. The first byte chooses the line limit.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/text_file_reader.h"

namespace {

std::vector<std::string> ModelLines(const std::string& text,
                                    std::size_t max_length) {
  const std::string body = text.substr(0, text.find('\x1A'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = body.size();
    std::string line = body.substr(start, end - start);
    // CR LF, or a lone CR as the file's last byte.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, max_length));
    start = end + 1;
  }
  return lines;
}

// One scratch file for the whole run, removed when the fuzzer exits.
const char* ScratchFile() {
  static char path[] = "/tmp/text-reader-fuzz-XXXXXX";
  static const bool created = [] {
    const int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    std::atexit([] { unlink(path); });
    return true;
  }();
  (void)created;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t max_length = data[0] % 16;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::FILE* out = std::fopen(ScratchFile(), "wb");
  if (out == nullptr) abort();
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);

  platform::TextFileReader reader(ScratchFile(), max_length);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  if (reader.Error() || lines != ModelLines(text, max_length)) abort();
  return 0;
}

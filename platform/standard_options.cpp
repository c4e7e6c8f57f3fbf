/*
 * Answers --help or --version from the first argument alone, sending either text through one
 * checked write.
 */
#include "platform/standard_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

std::string VersionLine(std::string_view program) {
  return std::string(program) + " (" + PACKAGE_NAME + ") " + PACKAGE_VERSION;
}

int PrintStandardAnswer(std::string_view program, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the buffer, so a full disk can first show up in the flush.
  if (written && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(program.size()),
               program.data(), std::strerror(error));
  return 1;
}

std::optional<int> AnswerStandardOption(int argc, const char* const* argv, std::string_view program,
                                        std::string_view help) {
  // With argc 1, argv[1] is null, and a string_view must not be built from null.
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--help") return PrintStandardAnswer(program, help);
  if (first == "--version") return PrintStandardAnswer(program, VersionLine(program) + "\n");
  return std::nullopt;
}

}  // namespace platform

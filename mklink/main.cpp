// mklink [directory]: writes LINKLIST for RL51 from the directory's *.OBJ
// and *.LIB files.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mklink/link_list.h"
#include "mklink/rl51_name.h"
#include "platform/files/file_search.h"
#include "platform/files/file_writer.h"
#include "platform/standard_options.h"

namespace {

constexpr char kUsage[] =
    "Usage: mklink [directory]\n"
    "       mklink --help | --version\n"
    "Writes LINKLIST, the RL51 command file that links every object module\n"
    "(*.OBJ) and library (*.LIB) of the directory, the current one when none\n"
    "is given, into PROGRAM.ABS with the link map PROGRAM.MAP.\n"
    "Further arguments are ignored.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the program's name and version and exit\n"
    "\n"
    "See mklink(1).\n";

// Returns the failing exit status, so that main can report an error and leave in one statement.
int Fail(const std::string& name, const std::error_code& error) {
  std::fprintf(stderr, "mklink: %s: %s\n", name.c_str(),
               error.message().c_str());
  return EXIT_FAILURE;
}

// The names RL51 can take; each other one is left out with a warning.
std::vector<std::string> Linkable(const std::vector<std::string>& names) {
  // The order of names is kept and becomes the order of the lines in LINKLIST.
  std::vector<std::string> kept;
  for (const auto& name : names) {
    if (Rl51CanTake(name)) {
      kept.push_back(name);
      continue;
    }
    // A name left out does not change the exit status. ShownName keeps the warning on one line
    // even when the name holds a line break.
    std::fprintf(stderr,
                 "mklink: %s left out: RL51 cannot take a blank, comma, &, "
                 "parenthesis or control character in a name\n",
                 ShownName(name).c_str());
  }
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, "mklink", kUsage))
    return *answered;
  const std::string directory = argc > 1 ? argv[1] : "";

  // Both searches come first, so that a directory which cannot be read
  // leaves an earlier LINKLIST as it was.
  const std::string shown_directory = directory.empty() ? "." : directory;
  const auto objects = platform::FindFiles(directory, "*.OBJ");
  if (objects.error) return Fail(shown_directory, objects.error);
  const auto libraries = platform::FindFiles(directory, "*.LIB");
  if (libraries.error) return Fail(shown_directory, libraries.error);

  const std::string prefix = DirectoryPrefix(directory);
  const std::string link_list = prefix + "LINKLIST";
  platform::FileWriter writer(link_list);
  // The objects' warnings come before the libraries'.
  const std::vector<std::string> linkable_objects = Linkable(objects.names);
  const std::vector<std::string> linkable_libraries = Linkable(libraries.names);
  for (const auto& line : LinkListLines(prefix, linkable_objects, linkable_libraries)) {
    writer.WriteLine(line);
  }
  if (!writer.Close()) return Fail(link_list, writer.Error());
  return EXIT_SUCCESS;
}

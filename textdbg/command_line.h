#pragma once
// tarvik51's command line: tarvik51 <problemName> <moduleName> <reportFile>,
// and the three file names made from it.
#include <optional>
#include <string>
#include <vector>

namespace textdbg {

inline constexpr char kUsageMessage[] =
    "Invalid command line! Usage: tarvik51 <problemName> <moduleName> <reportFile>";

struct CommandLine {
  std::string problemName;  // at most 40 characters
  std::string moduleName;   // at most 40 characters
  std::string reportFile;   // at most 96 characters; empty: standard output
};

// The arguments after the program name; none with fewer than three. Longer
// arguments are cut to their capacity.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

// The name with its extension replaced by `extension`, or with "." and the
// extension added when it has none. A name has an extension when its last
// "." has no "/" after it.
std::string WithExtension(const std::string& name, const std::string& extension);

struct FileNames {
  // The module's name, upper-cased, with the extension LST: the name the
  // program shows and reports.
  std::string listing;
  // The same file with the directories as written (only the file's own name
  // upper-cased), which is what is opened.
  std::string listingPath;
  std::string map;
  std::string hex;
};

FileNames DeriveFileNames(const CommandLine& commandLine);

}  // namespace textdbg

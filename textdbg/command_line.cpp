#include "textdbg/command_line.h"

#include <algorithm>

#include "mcs51/upper_case.h"

namespace textdbg {
namespace {

constexpr std::size_t kNameLength = 40;
constexpr std::size_t kReportNameLength = 96;

std::string Cut(const std::string& text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() < 3) return std::nullopt;
  return CommandLine{Cut(arguments[0], kNameLength), Cut(arguments[1], kNameLength),
                     Cut(arguments[2], kReportNameLength)};
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  const auto dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && name.find('/', dot) == std::string::npos;
  return (hasExtension ? name.substr(0, dot) : name) + "." + extension;
}

FileNames DeriveFileNames(const CommandLine& commandLine) {
  FileNames names;
  names.listing = mcs51::UpperCase(WithExtension(commandLine.moduleName, "LST"));
  const auto slash = commandLine.moduleName.rfind('/');
  const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  names.listingPath = commandLine.moduleName.substr(0, fileStart) +
                      names.listing.substr(std::min(fileStart, names.listing.size()));
  names.map = WithExtension(commandLine.problemName, "MAP");
  names.hex = WithExtension(commandLine.problemName, "HEX");
  return names;
}

}  // namespace textdbg

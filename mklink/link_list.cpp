/*
 * Builds the RL51 command text in a fixed order: object modules, libraries, then the " to" line,
 * which has no "&" and so ends the invocation.
 */
#include "mklink/link_list.h"

std::string DirectoryPrefix(std::string_view directory) {
  if (directory.empty()) return {};
  return std::string(directory) + "/";
}

std::vector<std::string> LinkListLines(
    const std::string& prefix, const std::vector<std::string>& objects,
    const std::vector<std::string>& libraries) {
  std::vector<std::string> lines;
  for (const auto& name : objects) {
    // Without a prefix, A.OBJ and B.OBJ give "A.OBJ&" and ",B.OBJ&".
    lines.push_back((lines.empty() ? "" : ",") + prefix + name + "&");
  }
  // A library line starts with "," even when no object module came before.
  for (const auto& name : libraries) {
    lines.push_back("," + prefix + name + "&");
  }
  lines.push_back(" to " + prefix + "PROGRAM.ABS map symbols lines print(" +
                  prefix + "PROGRAM.MAP)");
  return lines;
}

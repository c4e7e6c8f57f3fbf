/*
 * Stops the session early when the listing does not belong to the program described by the map.
 * CheckModuleLinked reads the map and passes it to IsModuleLinked, which searches the input module
 * lines for the name built by ModuleKey; a failure at either step ends in Terminate.
 */
#include "textdbg/module_link_check.h"

#include <algorithm>

#include "mcs51/upper_case.h"
#include "textdbg/listing_words.h"
#include "textdbg/termination.h"

namespace textdbg {

std::string ModuleKey(const std::string& listingName) {
  const auto slash = listingName.rfind('/');
  const std::string file = slash == std::string::npos ? listingName : listingName.substr(slash + 1);
  const auto end = std::find_if(file.begin(), file.end(), IsWordDelimiter);
  // The closing dot ends the name, so the key "MAIN." is not found in "MAIN2.OBJ".
  return std::string(file.begin(), end) + ".";
}

bool IsModuleLinked(const TextLines& map, const std::string& listingName) {
  // Object file names are compared without regard to case: on this system
  // the linker lists them as the directory spells them.
  const std::string key = mcs51::UpperCase(ModuleKey(listingName));
  auto line = std::find_if(map.begin(), map.end(), [](const std::string& text) {
    return text.find("INPUT MODULES INCLUDED") != std::string::npos;
  });
  // A map without the heading counts as not linked.
  if (line == map.end()) return false;
  for (++line; line != map.end(); ++line) {
    const std::string text = mcs51::UpperCase(*line);
    if (text.find(key) != std::string::npos) return true;
    if (text.find(".LIB") != std::string::npos) return false;
  }
  return false;
}

void CheckModuleLinked(const std::string& mapName, const std::string& listingName) {
  const auto map = ReadTextFileLines(mapName, kTextLineLength);
  if (!map) Terminate(1, "Open error on " + mapName);
  if (!IsModuleLinked(*map, listingName))
    Terminate(1, "The file \"" + listingName + "\"- was not linked to !");
}

}  // namespace textdbg

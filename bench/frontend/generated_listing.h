#pragma once
// A generated module listing and link map of realistic shape and size:
// pages of 60 lines with form feed, title and column header, segment
// selections, labelled and commented instructions of every operand kind,
// and a map whose symbol table holds several modules.
#include <string>
#include <vector>

struct GeneratedProgram {
  std::vector<std::string> listing;
  std::vector<std::string> map;
  std::string moduleName;
};

GeneratedProgram GenerateProgram(int listingLines, int mapSymbols);

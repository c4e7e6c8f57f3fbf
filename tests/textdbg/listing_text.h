#pragma once
// Small listings and maps written in the tests, in the layout of the
// compiler's and the linker's output.
#include <cstdio>
#include <string>
#include <vector>

#include "textdbg/text_file_lines.h"

namespace textdbg::testing {

// A source line: statement number (0: a continuation line without one),
// nesting level 1, and the program text from column 15.
inline std::string Source(int number, const std::string& text) {
  char prefix[32];
  if (number == 0) return std::string(14, ' ') + text;
  std::snprintf(prefix, sizeof prefix, "%4d   1      ", number);
  return prefix + text;
}

// A cross-reference entry line: the name from column 23, the size in
// columns 17-20.
inline std::string Entry(const std::string& name, const std::string& attributes, int size = 1) {
  char head[32];
  std::snprintf(head, sizeof head, "%7d  0000H%6d  ", 2, size);
  std::string dotted = name + " ";
  while (dotted.size() < 19) dotted += ". ";
  return head + dotted.substr(0, 19) + " " + attributes;
}

inline std::string References(const std::string& numbers) { return std::string(26, ' ') + numbers; }

inline TextLines CrossReferenceHeader() {
  return {"CROSS-REFERENCE LISTING",
          "-----------------------",
          "",
          "   DEFN  ADDR   SIZE  NAME, ATTRIBUTES, AND REFERENCES",
          "  -----  -----  -----  --------------------------------",
          ""};
}

// A listing of the source lines followed by the table body.
inline TextLines Listing(const TextLines& source, const TextLines& body) {
  TextLines lines = {"PL/M-51 COMPILER    TEST", ""};
  lines.insert(lines.end(), source.begin(), source.end());
  const TextLines header = CrossReferenceHeader();
  lines.insert(lines.end(), header.begin(), header.end());
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("");
  lines.push_back("MODULE INFORMATION:     (STATIC+OVERLAYABLE)");
  return lines;
}

// A map symbol line: value, kind from column 16, name from column 31.
inline std::string MapLine(const std::string& value, const std::string& kind,
                           const std::string& name) {
  std::string line = value;
  line.resize(15, ' ');
  line += kind;
  line.resize(30, ' ');
  return line + name;
}

}  // namespace textdbg::testing

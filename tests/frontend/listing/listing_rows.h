#pragma once
// Listing lines in the assembler's columns: location 1-4, object bytes from
// 6, line number ending at 24, source statement from 30.
#include <cstdio>
#include <string>

inline std::string ListingRow(const std::string& location, const std::string& object, int number,
                              const std::string& source) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%-4s %-13s%6d     ", location.c_str(), object.c_str(), number);
  return prefix + source;
}

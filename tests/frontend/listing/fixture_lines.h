#pragma once
// Reading test fixtures and shared real-world files line by line.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_file_reader.h"

inline std::vector<std::string> ReadFixtureLines(const std::string& path) {
  platform::TextFileReader file(path);
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  return lines;
}

// The shared real-world data folder, when this machine has it.
inline std::optional<std::string> RealDataDir() {
  const char* shared = std::getenv("SHARED_DIR");
  if (!shared) return std::nullopt;
  const std::string dir = std::string(shared) + "/realdata";
  if (!std::ifstream(dir + "/SOURCES.md")) return std::nullopt;
  return dir;
}

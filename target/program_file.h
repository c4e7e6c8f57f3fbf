#pragma once
// Loading the program file into a target, its format told by its contents:
// an OMF-51 object (what the locator writes) or an Intel HEX file (a text
// whose first character that is not white space is the record mark ':'; an
// empty file too, which loads nothing). A hex file loads line by line as
// LoadHexFile does; an object is read whole first, so a damaged one loads
// nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "target/target.h"

struct ProgramLoadError {
  // The system's reason when the file cannot be read; empty for a file that
  // was read but is of neither format or is damaged.
  std::error_code system;
  std::string message;  // one line, without the file's name
};

enum class ProgramFormat { kIntelHex, kOmf51, kNeither };

inline constexpr const char* kProgramFormatsExpected = "not an Intel HEX file or an OMF-51 absolute object";

ProgramFormat ProgramFormatOf(const std::vector<std::uint8_t>& bytes);

// Whether the file at path begins as an OMF-51 object.
bool IsOmf51Object(const std::string& path);

// Empty when the program was loaded.
std::optional<ProgramLoadError> LoadProgramFile(TTarget& target, const std::string& path);

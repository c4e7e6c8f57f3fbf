#pragma once
// Loading an Intel HEX file into a target, the way every program that takes
// one reads it: as a DOS text file (lines cut at 255 characters, Ctrl-Z ends
// the file), each line handed to LoadHexLine.
#include <string>
#include <system_error>

#include "target/target.h"

// Empty when the file was read to its end; else the system's reason.
std::error_code LoadHexFile(TTarget& target, const std::string& path);

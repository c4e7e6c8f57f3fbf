#pragma once
// Reading a whole file as bytes, for the object files that are not text.
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// Fills bytes with the file's contents. The error is the system's reason
// when the file cannot be opened or read: EISDIR for a directory, ESPIPE for
// what is no regular file (refused at once, not waited on); bytes are then
// empty.
std::error_code ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace platform

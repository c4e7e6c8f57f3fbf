#pragma once
// Loading the program's code from its Intel HEX file. Only the byte count,
// the address and the data are read: the record type and the checksum are
// not looked at, so every record with a count is data, and a record with
// count 00 ends the file.
#include <cstdint>
#include <string>
#include <vector>

#include "textdbg/tarvik_memory.h"
#include "textdbg/text_file_lines.h"

namespace textdbg {

// Stores the records' bytes in code memory and clears the flags byte of
// every address loaded. Ends the program through Terminate with "Invalid Hex
// format." when a count or a data byte is not hexadecimal. An address field
// that is not hexadecimal loads at 0000h.
void LoadHexLines(const TextLines& hex, std::vector<std::uint8_t>& code,
                  std::vector<std::uint8_t>& flags);

// Opens the hex file by its DOS name and loads it as above.
void LoadHexFile(const std::string& hexName, std::vector<std::uint8_t>& code,
                 std::vector<std::uint8_t>& flags);

}  // namespace textdbg

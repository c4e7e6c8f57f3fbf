#pragma once
// Reading a PL/M-51 listing with its cross-reference table into the listing
// lines: the source part from statement 1 up to the table, then the kept
// lines of the table body (entries that have references, with their
// reference lines).
#include <string>

#include "textdbg/module_tables.h"
#include "textdbg/text_file_lines.h"

namespace textdbg {

// Fills ListingLines, LineCount and ListingEnd from the file's lines (each
// cut at 96 characters). Ends the program through Terminate when the listing
// lacks a part or holds more than 630 lines to keep.
void ReadListing(const TextLines& file, ModuleTables& tables);

// Opens the listing by its DOS name and reads it as above.
void ReadListingFile(const std::string& listingName, ModuleTables& tables);

// A cross-reference body line that names an entry (column 23 not blank).
bool IsEntryLine(const std::string& line);

}  // namespace textdbg

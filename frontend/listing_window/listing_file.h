#pragma once
// Opening a file for a listing window: its lines as read, what format they
// are, and the listing lines they give.
#include <string>
#include <system_error>
#include <vector>

#include "core/program/listings/intel_listing_reader.h"
#include "frontend/listing_window/listing_file_format.h"

namespace frontend {

struct TListingFile {
  std::vector<std::string> Lines;  // cut at 255 characters, as read
  TListingFormat Format = TListingFormat::Other;
};

// The file at path (its DOS name matched without regard to case). The error
// is the system's reason when it cannot be opened or read.
std::error_code ReadListingFile(const std::string& path, TListingFile& source);

// The code part of an Intel listing, or every line of an SDCC relocated
// listing; nothing for the other formats.
core::TListingText ListingText(const TListingFile& source);

}  // namespace frontend

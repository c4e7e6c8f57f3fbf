#pragma once
// The listing windows' own messages, in code page 866.
#include <string>

namespace frontend {

enum class TListingMessage {
  CannotOpen,    // followed by the file name
  NotFound,      // the rows of a view whose listing is missing
  ForcedStop,    // Esc ended a run
  BreakStop,     // a run stopped at the break point
  TextNotFound,  // Search for Text found nothing below the cursor
  NeedsRelocated,  // the rows of a view on an assembler listing that the linker has not relocated
  NotAListing,     // followed by the file name: a file of no format a listing window reads
  NoCaller,        // Step out where the call stack names no caller
};

const std::string& ListingMessage(TListingMessage message);

}  // namespace frontend

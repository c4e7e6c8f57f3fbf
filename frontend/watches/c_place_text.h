#pragma once
// Where a C value lies, in the form the link map gives its symbols and
// watches take as their address: D:0008H, I:002AH, X:0001H, C:01DAH, a bit
// B:0021H.1 (its byte and bit number).
#include <string>

#include "core/variables/c_value.h"

namespace frontend {

std::string MapFormPlace(const core::TCPlace& place);

// False for a value with no place at this stop (a local out of scope, one
// kept nowhere, one before its frame is set).
bool HasPlace(const core::TCValue& value);

}  // namespace frontend

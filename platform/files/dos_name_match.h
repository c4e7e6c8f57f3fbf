#pragma once
// DOS file names on a case-sensitive file system: names compared without
// regard to ASCII case, DOS wildcards (`*` any run of characters, `?` exactly
// one character) matched the same way, and the name order used for listings.
#include <string_view>

namespace platform {

// True when a and b differ at most in ASCII letter case.
bool SameDosName(std::string_view a, std::string_view b);

// True when name matches pattern, letters compared without regard to case.
// As in a shell, a leading '.' of the name (a hidden file) is matched only by
// a '.' in the pattern.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Orders names case-insensitively; names differing only in case follow in
// byte order, so every listing has one stable order.
bool DosNameLess(std::string_view a, std::string_view b);

}  // namespace platform

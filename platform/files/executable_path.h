#pragma once
// Where the running program's executable lies, as the system knows it.
#include <filesystem>

namespace platform {

// The executable's absolute path; empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace platform

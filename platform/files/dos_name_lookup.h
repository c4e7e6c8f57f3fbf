#pragma once
// Opening a file by its DOS name. DOS names are case-blind: RL51 writes
// PROGRAM.HEX and the debugger asks for program.hex. ResolveDosName turns the
// name a program uses into the name stored on disk; open the result.
#include <string>

namespace platform {

// The path to open for path. An entry that matches exactly wins; otherwise
// the last component is looked up without regard to case in its directory
// (the directories before it are taken as written), the first match in name
// order. When nothing matches, path comes back unchanged, so opening it
// fails with the system's own reason.
std::string ResolveDosName(const std::string& path);

}  // namespace platform

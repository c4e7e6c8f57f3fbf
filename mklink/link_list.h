#pragma once
// The contents of LINKLIST, the command file with which RL51 links every
// object module and library of one directory into PROGRAM.ABS and writes the
// link map PROGRAM.MAP.
#include <string>
#include <string_view>
#include <vector>

// What goes before each file name: the directory argument and a "/" after it
// (even when it already ends in one), or nothing for the current directory.
std::string DirectoryPrefix(std::string_view directory);

// The lines of LINKLIST, without line ends. Each module line ends in "&",
// RL51's continuation mark, so the file is a single RL51 invocation; every
// line after the first module starts with the list's ",".
std::vector<std::string> LinkListLines(
    const std::string& prefix, const std::vector<std::string>& objects,
    const std::vector<std::string>& libraries);

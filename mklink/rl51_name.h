#pragma once
// File names as RL51 reads them in its command file: a blank, a comma, an
// "&" or a parenthesis ends a name or starts RL51's own syntax, and a
// control character (CR LF above all) would start a line of its own.
#include <string>
#include <string_view>

bool Rl51CanTake(std::string_view name);

// The name on one line of a message: control characters as \xNN.
std::string ShownName(std::string_view name);

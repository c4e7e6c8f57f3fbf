#pragma once
// What a watch line shows: the watch text, "= ", and the values read afresh
// from the target. A bit watch shows 1 or 0; any other watch reads 128
// bytes from its space and shows Count values in its format. Numbers are
// zero-filled to the format's width in the framework's way, in front of a
// minus sign too, keeping only the rightmost characters of a longer text
// (so a word of FFFFh in Word DEC is 000-1, and 8000h is 32768).
//
// Values whose bytes lie beyond the 128 read are not shown, a watch whose
// space letter is none of I, D, X, B shows no values, and a bit watch tests
// bit 0 unless column 9 holds a digit 0-7.
#include <string>

class TTarget;

namespace frontend {

class TWatchItem;

std::string WatchText(const TWatchItem& watch, TTarget& target);

}  // namespace frontend

#pragma once
// The windows' error beep: a refused key or a value that cannot be entered.

namespace frontend {

// 750 Hz for 180 ms, then 1500 Hz for 120 ms.
void Beep();

}  // namespace frontend

#include "target/target.h"

std::string StartText;
std::string BreakText;
std::string StopText;
std::int32_t CycleCount = 0;

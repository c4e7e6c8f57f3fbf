#pragma once
// The stack frame of a reentrant function at a stop: the value its locals'
// offsets count from. SDCC's reentrant functions begin with
//   push _bp        (C0 bp)
//   mov  _bp,sp     (85 81 bp)
// (an interrupt routine saves registers with further pushes before that),
// and their locals lie at _bp plus their offset. Before the frame is set
// the function's frame is where those instructions will put it, counted
// from SP; within the function's code after it, the value of _bp. The
// prologue also tells where _bp lives.
#include <cstdint>
#include <optional>

#include "core/variables/memory_access.h"

namespace core {

struct TCFunctionScope;

// None when the function sets no frame or pc is in a stretch of the
// prologue this does not follow.
std::optional<std::uint8_t> FrameOf(const TCFunctionScope& function, std::uint16_t pc, TMemoryAccess& memory);

}  // namespace core

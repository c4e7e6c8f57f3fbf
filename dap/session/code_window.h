#pragma once
// The instructions of code memory around an address, as the disassemble
// request asks for them: `count` instructions starting `offset`
// instructions from `address` (a negative offset goes back). Going back
// decodes forward from far enough before the address that the decoding
// falls into step with the instructions that end there; addresses before
// 0000h are answered as nothing (an empty optional), so that the answer
// still holds `count` entries.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/disassembly/disassembler.h"

namespace dap {

using CodeReader = std::function<std::uint8_t(std::uint16_t address)>;

std::vector<std::optional<core::DisassembledInstruction>> InstructionsAround(
    const CodeReader& read, std::uint16_t address, long long offset, long long count);

}  // namespace dap

#pragma once
// The seam between the 8051 instruction core (mcs51_core.h) and the memories
// it runs on. A memory model is a plain class with the five inline accessors
// of the MemoryModel concept; the core is a template over it, so every access
// compiles to a load or store with no virtual call, and one instruction set
// serves every memory layout.
//
// The address spaces the core asks for:
//   Code(w)      instruction fetch and MOVC; a read-only byte.
//   Direct(d)    a direct operand, and the byte a bit operand lives in.
//   Indirect(a)  @R0/@R1, the stack, and the register banks R0-R7; the
//                eight bytes of a bank must follow each other in memory.
//   Sfr(s)       the core's own registers (A, B, PSW, SP, DPL, DPH, P2), with
//                s one of mcs51/sfr_addresses.h; must be the byte Direct(s) names.
//   Aux(w)       MOVX.
// A model may also offer CodeBytes(), the 64 KB of code memory as one
// array, which the core then fetches from through a pointer of its own.
//
// simdbg (simulator_memory.h): Direct below 80h and Indirect are internal
// RAM, Direct from 80h is a separate SFR area, so @R0 = 90h reaches RAM byte
// 90h, not P1. tarvik51 keeps one 256-byte array in which Direct and
// Indirect are the same byte, so indirect and stack addresses from 80h reach
// the SFRs: its model returns array[d] from both.
#include <concepts>
#include <cstdint>

namespace sim {

template <class M>
concept MemoryModel = requires(M& memory, std::uint8_t byteAddress, std::uint16_t wordAddress) {
  { memory.Code(wordAddress) } -> std::convertible_to<std::uint8_t>;
  { memory.Direct(byteAddress) } -> std::same_as<std::uint8_t&>;
  { memory.Indirect(byteAddress) } -> std::same_as<std::uint8_t&>;
  { memory.Sfr(byteAddress) } -> std::same_as<std::uint8_t&>;
  { memory.Aux(wordAddress) } -> std::same_as<std::uint8_t&>;
};

}  // namespace sim

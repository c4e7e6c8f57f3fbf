#pragma once
// The MCS-51 instruction core: the CPU state that is not in memory (PC and
// the machine-cycle count), operand access, the flag rules and one switch
// over the 256 opcodes. It knows nothing of break points, keys or screens;
// the engines around it decide when to stop.
//
// How an engine uses it:
//   Mcs51Core<MyMemory> core;            // MyMemory satisfies MemoryModel
//   core.pc = 0x0000;
//   core.ExecuteInstruction();           // one instruction
//   core.RunUntil(stop, budget);         // up to `budget` instructions,
//                                        // ending early when stop(pc) is true
// A, B, PSW, SP, DPTR and R0-R7 live in the memory model (memory_model.h),
// so an engine reads and writes registers there. After every instruction P
// is recomputed from A, so a written P bit never lasts. Opcode A5h (not an
// MCS-51 instruction) runs as a one-byte, one-cycle no-op.
//
// tarvik51 plugs in its one-array memory model as the template argument,
// applies its own reset values by writing the array, and stops on its
// address flag map through the predicate of RunUntil, for example
//   core.RunUntil([&](std::uint16_t pc) { return (flags[pc] & mask) != 0; }, budget);
// calling it again while no key is waiting. The budget is what lets a run
// poll the keyboard every few thousand instructions instead of after each.
#include <cstdint>
#include <utility>

#include "sim/instruction_tables.h"
#include "sim/memory_model.h"

namespace sim {

template <MemoryModel Memory>
class Mcs51Core {
 public:
  Mcs51Core() = default;
  explicit Mcs51Core(Memory initialMemory) : memory(std::move(initialMemory)) {}

  // Executes instructions until stopAfter(pc) is true for the PC reached
  // after one, or maxInstructions have run (at least one when it is not 0).
  // Returns the number executed.
  template <class StopTest>
  std::uint64_t RunUntil(StopTest&& stopAfter, std::uint64_t maxInstructions) {
    // PC and cycles stay in locals while the loop runs: byte stores into the
    // memories could alias members, locals they cannot.
    Executor cpu{memory, pc, cycles};
    std::uint64_t executed = 0;
    while (executed < maxInstructions) {
      cpu.Execute();
      ++executed;
      if (stopAfter(cpu.pc)) break;
    }
    pc = cpu.pc;
    cycles = cpu.cycles;
    return executed;
  }

  void ExecuteInstruction() {
    RunUntil([](std::uint16_t) { return false; }, 1);
  }

  Memory memory;
  std::uint16_t pc = 0;
  // Machine cycles, wrapping at 32 bits.
  std::uint32_t cycles = 0;

 private:
  struct BitLocation {
    std::uint8_t& byte;
    std::uint8_t mask;
    bool IsSet() const { return (byte & mask) != 0; }
    void Assign(bool on) { byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask); }
  };

  struct Executor {
    Memory& m;
    std::uint16_t pc;
    std::uint32_t cycles;

    std::uint8_t Fetch() { return m.Code(pc++); }
    std::uint8_t& Acc() { return m.Sfr(sfr::kAcc); }
    std::uint8_t& Psw() { return m.Sfr(sfr::kPsw); }
    std::uint8_t& Sp() { return m.Sfr(sfr::kSp); }
    std::uint16_t Dptr() {
      return static_cast<std::uint16_t>(m.Sfr(sfr::kDph) << 8 | m.Sfr(sfr::kDpl));
    }
    void SetDptr(std::uint16_t value) {
      m.Sfr(sfr::kDph) = static_cast<std::uint8_t>(value >> 8);
      m.Sfr(sfr::kDpl) = static_cast<std::uint8_t>(value);
    }
    bool Carry() { return (Psw() & psw::kCy) != 0; }
    void SetCarry(bool on) {
      Psw() = static_cast<std::uint8_t>(on ? Psw() | psw::kCy : Psw() & ~psw::kCy);
    }
    void SetFlags(std::uint8_t mask, std::uint8_t values) {
      Psw() = static_cast<std::uint8_t>((Psw() & ~mask) | values);
    }

    // Operand forms, chosen by the opcode's low bits.
    std::uint8_t& Register(unsigned n) {
      return m.Indirect(static_cast<std::uint8_t>((Psw() & psw::kBank) | (n & 7)));
    }
    std::uint8_t& AtRi(std::uint8_t opcode) { return m.Indirect(Register(opcode & 1)); }
    std::uint8_t& DirectOperand() { return m.Direct(Fetch()); }
    BitLocation BitOperand() {
      const std::uint8_t bit = Fetch();
      const auto address =
          static_cast<std::uint8_t>(bit < 0x80 ? 0x20 + (bit >> 3) : bit & 0xF8);
      return {m.Direct(address), static_cast<std::uint8_t>(1u << (bit & 7))};
    }
    // Source of the A,src families: low nibble 4 #data, 5 direct, 6-7 @Ri, 8-F Rn.
    std::uint8_t Source(std::uint8_t opcode) {
      switch (opcode & 0x0F) {
        case 0x4: return Fetch();
        case 0x5: return DirectOperand();
        case 0x6:
        case 0x7: return AtRi(opcode);
        default: return Register(opcode);
      }
    }
    // Destination of INC, DEC and the like: low nibble 4 A, 5 direct, 6-7 @Ri, 8-F Rn.
    std::uint8_t& Destination(std::uint8_t opcode) {
      switch (opcode & 0x0F) {
        case 0x4: return Acc();
        case 0x5: return DirectOperand();
        case 0x6:
        case 0x7: return AtRi(opcode);
        default: return Register(opcode);
      }
    }

    void JumpRelative(bool taken) {
      const auto offset = static_cast<std::int8_t>(Fetch());
      if (taken) pc = static_cast<std::uint16_t>(pc + offset);
    }
    std::uint16_t Absolute11(std::uint8_t opcode) {
      const std::uint8_t low = Fetch();
      return static_cast<std::uint16_t>((pc & 0xF800) | (opcode >> 5) << 8 | low);
    }
    std::uint16_t Absolute16() {
      const std::uint8_t high = Fetch();
      return static_cast<std::uint16_t>(high << 8 | Fetch());
    }

    void Push(std::uint8_t value) {
      ++Sp();
      m.Indirect(Sp()) = value;
    }
    std::uint8_t Pop() {
      const std::uint8_t value = m.Indirect(Sp());
      --Sp();
      return value;
    }
    void Call(std::uint16_t target) {
      Push(static_cast<std::uint8_t>(pc));
      Push(static_cast<std::uint8_t>(pc >> 8));
      pc = target;
    }
    void Return() {
      const std::uint8_t high = Pop();
      pc = static_cast<std::uint16_t>(high << 8 | Pop());
    }

    // Flags of ADD/ADDC and SUBB as the data sheet defines them: carry out of
    // bit 7, auxiliary carry out of bit 3, overflow = carry into bit 7 xor
    // carry out of it.
    void Add(std::uint8_t value, unsigned carryIn) {
      const unsigned a = Acc();
      const unsigned full = a + value + carryIn;
      const unsigned low = (a & 0x0F) + (value & 0x0F) + carryIn;
      const unsigned seven = (a & 0x7F) + (value & 0x7F) + carryIn;
      const bool carry = full > 0xFF;
      SetArithmeticFlags(carry, low > 0x0F, (seven > 0x7F) != carry);
      Acc() = static_cast<std::uint8_t>(full);
    }
    void SubtractWithBorrow(std::uint8_t value) {
      const int a = Acc();
      const int borrowIn = Carry() ? 1 : 0;
      const int full = a - value - borrowIn;
      const int low = (a & 0x0F) - (value & 0x0F) - borrowIn;
      const int seven = (a & 0x7F) - (value & 0x7F) - borrowIn;
      const bool borrow = full < 0;
      SetArithmeticFlags(borrow, low < 0, (seven < 0) != borrow);
      Acc() = static_cast<std::uint8_t>(full);
    }
    void SetArithmeticFlags(bool carry, bool auxCarry, bool overflow) {
      SetFlags(psw::kCy | psw::kAc | psw::kOv,
               static_cast<std::uint8_t>((carry ? psw::kCy : 0) | (auxCarry ? psw::kAc : 0) |
                                         (overflow ? psw::kOv : 0)));
    }
    void Multiply() {
      const unsigned product = Acc() * m.Sfr(sfr::kB);
      Acc() = static_cast<std::uint8_t>(product);
      m.Sfr(sfr::kB) = static_cast<std::uint8_t>(product >> 8);
      SetFlags(psw::kCy | psw::kOv, product > 0xFF ? psw::kOv : 0);
    }
    void Divide() {
      std::uint8_t& b = m.Sfr(sfr::kB);
      if (b == 0) {
        SetFlags(psw::kCy | psw::kOv, psw::kOv);
        return;
      }
      const std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>(a / b);
      b = static_cast<std::uint8_t>(a % b);
      SetFlags(psw::kCy | psw::kOv, 0);
    }
    // DA A sets CY when either correction carries out and never clears it.
    void DecimalAdjust() {
      unsigned t = Acc();
      if ((t & 0x0F) > 9 || (Psw() & psw::kAc) != 0) t += 0x06;
      if (t > 0xFF) SetCarry(true);
      if ((t & 0xF0) > 0x90 || Carry()) t = (t & 0xFF) + 0x60;
      if (t > 0xFF) SetCarry(true);
      Acc() = static_cast<std::uint8_t>(t);
    }
    void CompareAndJump(std::uint8_t first, std::uint8_t second) {
      SetCarry(first < second);
      JumpRelative(first != second);
    }
    void DecrementAndJump(std::uint8_t& counter) {
      --counter;
      JumpRelative(counter != 0);
    }
    void Exchange(std::uint8_t& other) { std::swap(Acc(), other); }
    void ExchangeLowNibbles(std::uint8_t& other) {
      const std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>((a & 0xF0) | (other & 0x0F));
      other = static_cast<std::uint8_t>((other & 0xF0) | (a & 0x0F));
    }
    void Pop(std::uint8_t destination) {
      // POP SP: the popped byte lands in SP and is then decremented.
      const std::uint8_t value = m.Indirect(Sp());
      m.Direct(destination) = value;
      --Sp();
    }

    void Execute();
  };
};

#define MCS51_CASE2(opcode) \
  case (opcode):            \
  case (opcode) + 1
#define MCS51_CASE8(opcode) \
  MCS51_CASE2(opcode):      \
  MCS51_CASE2((opcode) + 2) : MCS51_CASE2((opcode) + 4) : MCS51_CASE2((opcode) + 6)
#define MCS51_AJMP_ACALL(odd) \
  case 0x00 + (odd):          \
  case 0x20 + (odd):          \
  case 0x40 + (odd):          \
  case 0x60 + (odd):          \
  case 0x80 + (odd):          \
  case 0xA0 + (odd):          \
  case 0xC0 + (odd):          \
  case 0xE0 + (odd)

template <MemoryModel Memory>
inline void Mcs51Core<Memory>::Executor::Execute() {
  const std::uint8_t opcode = Fetch();
  cycles += kMachineCycles[opcode];
  switch (opcode) {
    // Arithmetic.
    case 0x24: case 0x25: MCS51_CASE2(0x26): MCS51_CASE8(0x28):
      Add(Source(opcode), 0);
      break;
    case 0x34: case 0x35: MCS51_CASE2(0x36): MCS51_CASE8(0x38):
      Add(Source(opcode), Carry() ? 1 : 0);
      break;
    case 0x94: case 0x95: MCS51_CASE2(0x96): MCS51_CASE8(0x98):
      SubtractWithBorrow(Source(opcode));
      break;
    case 0x04: case 0x05: MCS51_CASE2(0x06): MCS51_CASE8(0x08):
      ++Destination(opcode);
      break;
    case 0x14: case 0x15: MCS51_CASE2(0x16): MCS51_CASE8(0x18):
      --Destination(opcode);
      break;
    case 0xA3: SetDptr(static_cast<std::uint16_t>(Dptr() + 1)); break;
    case 0xA4: Multiply(); break;
    case 0x84: Divide(); break;
    case 0xD4: DecimalAdjust(); break;

    // Logic: A,src; direct,A; direct,#data.
    case 0x44: case 0x45: MCS51_CASE2(0x46): MCS51_CASE8(0x48):
      Acc() |= Source(opcode);
      break;
    case 0x54: case 0x55: MCS51_CASE2(0x56): MCS51_CASE8(0x58):
      Acc() &= Source(opcode);
      break;
    case 0x64: case 0x65: MCS51_CASE2(0x66): MCS51_CASE8(0x68):
      Acc() ^= Source(opcode);
      break;
    case 0x42: DirectOperand() |= Acc(); break;
    case 0x52: DirectOperand() &= Acc(); break;
    case 0x62: DirectOperand() ^= Acc(); break;
    case 0x43: { std::uint8_t& d = DirectOperand(); d |= Fetch(); break; }
    case 0x53: { std::uint8_t& d = DirectOperand(); d &= Fetch(); break; }
    case 0x63: { std::uint8_t& d = DirectOperand(); d ^= Fetch(); break; }
    case 0xE4: Acc() = 0; break;
    case 0xF4: Acc() = static_cast<std::uint8_t>(~Acc()); break;
    case 0x23: Acc() = static_cast<std::uint8_t>(Acc() << 1 | Acc() >> 7); break;
    case 0x03: Acc() = static_cast<std::uint8_t>(Acc() >> 1 | Acc() << 7); break;
    case 0x33: {
      const std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>(a << 1 | (Carry() ? 1 : 0));
      SetCarry((a & 0x80) != 0);
      break;
    }
    case 0x13: {
      const std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>(a >> 1 | (Carry() ? 0x80 : 0));
      SetCarry((a & 0x01) != 0);
      break;
    }
    case 0xC4: Acc() = static_cast<std::uint8_t>(Acc() << 4 | Acc() >> 4); break;

    // Data transfer.
    case 0x74: case 0xE5: MCS51_CASE2(0xE6): MCS51_CASE8(0xE8):
      Acc() = Source(opcode);
      break;
    case 0xF5: DirectOperand() = Acc(); break;
    MCS51_CASE2(0xF6): AtRi(opcode) = Acc(); break;
    MCS51_CASE8(0xF8): Register(opcode) = Acc(); break;
    case 0x75: { std::uint8_t& d = DirectOperand(); d = Fetch(); break; }
    MCS51_CASE2(0x76): AtRi(opcode) = Fetch(); break;
    MCS51_CASE8(0x78): Register(opcode) = Fetch(); break;
    case 0x85: {
      const std::uint8_t source = Fetch();
      const std::uint8_t destination = Fetch();
      m.Direct(destination) = m.Direct(source);
      break;
    }
    MCS51_CASE2(0x86): DirectOperand() = AtRi(opcode); break;
    MCS51_CASE8(0x88): DirectOperand() = Register(opcode); break;
    MCS51_CASE2(0xA6): AtRi(opcode) = DirectOperand(); break;
    MCS51_CASE8(0xA8): Register(opcode) = DirectOperand(); break;
    case 0x90: {
      m.Sfr(sfr::kDph) = Fetch();
      m.Sfr(sfr::kDpl) = Fetch();
      break;
    }
    case 0x93: Acc() = m.Code(static_cast<std::uint16_t>(Dptr() + Acc())); break;
    case 0x83: Acc() = m.Code(static_cast<std::uint16_t>(pc + Acc())); break;
    case 0xE0: Acc() = m.Aux(Dptr()); break;
    MCS51_CASE2(0xE2):
      Acc() = m.Aux(static_cast<std::uint16_t>(m.Sfr(sfr::kP2) << 8 | Register(opcode & 1)));
      break;
    case 0xF0: m.Aux(Dptr()) = Acc(); break;
    MCS51_CASE2(0xF2):
      m.Aux(static_cast<std::uint16_t>(m.Sfr(sfr::kP2) << 8 | Register(opcode & 1))) = Acc();
      break;
    case 0xC0: {
      const std::uint8_t source = Fetch();
      ++Sp();
      m.Indirect(Sp()) = m.Direct(source);  // PUSH SP pushes the incremented SP
      break;
    }
    case 0xD0: Pop(Fetch()); break;
    case 0xC5: Exchange(DirectOperand()); break;
    MCS51_CASE2(0xC6): Exchange(AtRi(opcode)); break;
    MCS51_CASE8(0xC8): Exchange(Register(opcode)); break;
    MCS51_CASE2(0xD6): ExchangeLowNibbles(AtRi(opcode)); break;

    // Bits.
    case 0xC3: SetCarry(false); break;
    case 0xD3: SetCarry(true); break;
    case 0xB3: SetCarry(!Carry()); break;
    case 0xC2: BitOperand().Assign(false); break;
    case 0xD2: BitOperand().Assign(true); break;
    case 0xB2: { BitLocation bit = BitOperand(); bit.byte ^= bit.mask; break; }
    case 0x82: if (!BitOperand().IsSet()) SetCarry(false); break;
    case 0xB0: if (BitOperand().IsSet()) SetCarry(false); break;
    case 0x72: if (BitOperand().IsSet()) SetCarry(true); break;
    case 0xA0: if (!BitOperand().IsSet()) SetCarry(true); break;
    case 0xA2: SetCarry(BitOperand().IsSet()); break;
    case 0x92: { BitLocation bit = BitOperand(); bit.Assign(Carry()); break; }

    // Control transfer.
    MCS51_AJMP_ACALL(0x01): pc = Absolute11(opcode); break;
    MCS51_AJMP_ACALL(0x11): Call(Absolute11(opcode)); break;
    case 0x02: pc = Absolute16(); break;
    case 0x12: Call(Absolute16()); break;
    case 0x22:
    case 0x32: Return(); break;
    case 0x80: JumpRelative(true); break;
    case 0x73: pc = static_cast<std::uint16_t>(Dptr() + Acc()); break;
    case 0x40: JumpRelative(Carry()); break;
    case 0x50: JumpRelative(!Carry()); break;
    case 0x60: JumpRelative(Acc() == 0); break;
    case 0x70: JumpRelative(Acc() != 0); break;
    case 0x20: { const bool set = BitOperand().IsSet(); JumpRelative(set); break; }
    case 0x30: { const bool set = BitOperand().IsSet(); JumpRelative(!set); break; }
    case 0x10: {
      BitLocation bit = BitOperand();
      const bool set = bit.IsSet();
      if (set) bit.Assign(false);
      JumpRelative(set);
      break;
    }
    case 0xB4: { const std::uint8_t data = Fetch(); CompareAndJump(Acc(), data); break; }
    case 0xB5: { const std::uint8_t value = DirectOperand(); CompareAndJump(Acc(), value); break; }
    MCS51_CASE2(0xB6): {
      const std::uint8_t data = Fetch();
      CompareAndJump(AtRi(opcode), data);
      break;
    }
    MCS51_CASE8(0xB8): {
      const std::uint8_t data = Fetch();
      CompareAndJump(Register(opcode), data);
      break;
    }
    case 0xD5: DecrementAndJump(DirectOperand()); break;
    MCS51_CASE8(0xD8): DecrementAndJump(Register(opcode)); break;
    case 0x00:
    case 0xA5:
      break;
  }
  Psw() = static_cast<std::uint8_t>((Psw() & ~psw::kP) | kOddParity[Acc()]);
}

#undef MCS51_AJMP_ACALL
#undef MCS51_CASE8
#undef MCS51_CASE2

}  // namespace sim

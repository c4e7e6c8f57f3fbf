#pragma once
// The MCS-51 instruction core: the CPU state that is not in memory (PC and
// the machine-cycle count), operand access, the flag rules and a handler
// table over the 256 opcodes. It knows nothing of break points, keys or screens;
// the engines around it decide when to stop.
//
// How an engine uses it:
//   Mcs51Core<MyMemory> core;            // MyMemory satisfies MemoryModel
//   core.pc = 0x0000;
//   core.ExecuteInstruction();           // one instruction
//   core.RunUntil(stop, budget);         // up to `budget` instructions,
//                                        // ending early when stop(pc) is true
// A, B, PSW, SP, DPTR and R0-R7 live in the memory model (memory_model.h),
// so an engine reads and writes registers there. Whenever an instruction or
// the engine can look, P is the parity of A, so a written P bit never lasts.
// Opcode A5h (not an MCS-51 instruction) runs as a one-byte, one-cycle no-op.
// `calls` follows the calls and interrupt entries (shadow_call_stack.h).
//
// The second template argument is the chip's on-chip peripherals. The
// default, NoPeripherals, compiles every hook away: SFRs are plain bytes and
// RETI is RET. A peripheral class (peripherals/chip_8052.h) names the cycle
// count up to which it has nothing to do; an instruction that ends there,
// writes an SFR or is RETI is told to it with its opcode, the SFR it wrote
// and its cycles. It moves time on, may vector an interrupt, and answers the
// reads of SFRs an instruction takes as a source (ports read their pins
// there, while read-modify-write instructions read the latch byte). Every
// other instruction costs one comparison more than on the CPU alone.
//
// tarvik51 plugs in its one-array memory model as the template argument,
// applies its own reset values by writing the array, and stops on its
// address flag map through the predicate of RunUntil, for example
//   core.RunUntil([&](std::uint16_t pc) { return (flags[pc] & mask) != 0; }, budget);
// calling it again while no key is waiting. The budget is what lets a run
// poll the keyboard every few thousand instructions instead of after each.
#include <cstdint>
#include <utility>

#include "mcs51/bit_address.h"
#include "mcs51/sfr_addresses.h"
#include "sim/instruction_tables.h"
#include "sim/memory_model.h"
#include "sim/shadow_call_stack.h"

namespace sim {

// The CPU alone: timers, serial port, ports and interrupts are plain bytes.
struct NoPeripherals {
  static constexpr bool kPresent = false;
};

template <MemoryModel Memory, class Peripherals = NoPeripherals>
class Mcs51Core {
  static constexpr bool kPeripherals = Peripherals::kPresent;

 public:
  using PeripheralModel = Peripherals;
  Mcs51Core() = default;
  explicit Mcs51Core(Memory initialMemory) : memory(std::move(initialMemory)) {}

  // Executes instructions until stopAfter(pc) is true for the PC reached
  // after one, or maxInstructions have run (at least one when it is not 0).
  // Returns the number executed. Flattened, so that every helper inlines
  // into the one loop and PC and the cycle count stay in registers.
  template <class StopTest>
  [[gnu::flatten]] std::uint64_t RunUntil(StopTest&& stopAfter, std::uint64_t maxInstructions);

  void ExecuteInstruction() {
    RunUntil([](std::uint16_t) { return false; }, 1);
  }

  Memory memory;
  [[no_unique_address]] Peripherals peripherals;
  ShadowCallStack calls;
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
    Peripherals& io;
    ShadowCallStack& calls;
    std::uint16_t pc;
    std::uint32_t cycles;
    // With peripherals only: the SFR the instruction wrote (0 for none), and
    // the cycle count from which on the peripherals must see the end of an
    // instruction. While it runs, `cycles` is the count at its start.
    std::uint8_t writtenSfr = 0;
    std::uint32_t attention = 0;

    std::uint8_t Fetch() { return m.Code(pc++); }
    std::uint8_t& Acc() { return m.Sfr(mcs51::sfr::kAcc); }
    std::uint8_t& Psw() { return m.Sfr(mcs51::sfr::kPsw); }
    std::uint8_t& Sp() { return m.Sfr(mcs51::sfr::kSp); }
    std::uint16_t Dptr() {
      return static_cast<std::uint16_t>(m.Sfr(mcs51::sfr::kDph) << 8 | m.Sfr(mcs51::sfr::kDpl));
    }
    void SetDptr(std::uint16_t value) {
      m.Sfr(mcs51::sfr::kDph) = static_cast<std::uint8_t>(value >> 8);
      m.Sfr(mcs51::sfr::kDpl) = static_cast<std::uint8_t>(value);
    }
    bool Carry() { return (Psw() & mcs51::psw::kCy) != 0; }
    void SetCarry(bool on) {
      Psw() = static_cast<std::uint8_t>(on ? Psw() | mcs51::psw::kCy : Psw() & ~mcs51::psw::kCy);
    }
    void SetFlags(std::uint8_t mask, std::uint8_t values) {
      Psw() = static_cast<std::uint8_t>((Psw() & ~mask) | values);
    }

    // P is kept up to date lazily: a run brings it in line with A where an
    // instruction may read the PSW byte (a direct, bit, indirect or stack
    // access to D0h) and when it ends. Recomputing it after every
    // instruction would put a store and reload of PSW on the critical path
    // of each one and cost a third of the speed; no instruction can tell
    // the difference.
    void UpdateParity() {
      Psw() = static_cast<std::uint8_t>((Psw() & ~mcs51::psw::kP) | kOddParity[Acc()]);
    }
    // A direct byte the instruction writes or reads to modify.
    std::uint8_t& DirectAt(std::uint8_t address) {
      if (address == mcs51::sfr::kPsw) UpdateParity();
      if constexpr (kPeripherals) {
        if (address >= 0x80) WillWriteSfr(address);
      }
      return m.Direct(address);
    }
    void WillWriteSfr(std::uint8_t address) {
      writtenSfr = address;
      attention = cycles;
      io.Access(m, address, cycles);
    }
    // A direct byte the instruction only reads.
    std::uint8_t SourceAt(std::uint8_t address) {
      if constexpr (kPeripherals) {
        if (address >= 0x80) {
          if (address == mcs51::sfr::kPsw) UpdateParity();
          return io.ReadSfr(m, address, cycles);
        }
      }
      return DirectAt(address);
    }
    // A direct byte the instruction writes without reading it.
    std::uint8_t& DestinationAt(std::uint8_t address) {
      if constexpr (kPeripherals) {
        if (address >= 0x80) WillWriteSfr(address);
      }
      return m.Direct(address);
    }
    // In a model where indirect addresses reach the SFRs, @Ri or SP may
    // name PSW; elsewhere the update is merely unneeded.
    std::uint8_t& IndirectAt(std::uint8_t address) {
      if (address == mcs51::sfr::kPsw) UpdateParity();
      return m.Indirect(address);
    }

    // Operand forms, chosen by the opcode's low bits.
    std::uint8_t& Register(unsigned n) {
      return m.Indirect(static_cast<std::uint8_t>((Psw() & mcs51::psw::kBank) | (n & 7)));
    }
    std::uint8_t& AtRi(std::uint8_t opcode) { return IndirectAt(Register(opcode & 1)); }
    std::uint8_t& DirectOperand() { return DirectAt(Fetch()); }
    std::uint8_t SourceOperand() { return SourceAt(Fetch()); }
    // MOVX @Ri: P2 supplies the high address byte.
    std::uint16_t PagedAddress(std::uint8_t opcode) {
      return static_cast<std::uint16_t>(m.Sfr(mcs51::sfr::kP2) << 8 | Register(opcode & 1));
    }
    BitLocation BitOperand() {
      const mcs51::BitPlace place = mcs51::PlaceOfBit(Fetch());
      return {DirectAt(place.byte), place.mask};
    }
    // A bit the instruction only tests.
    bool SourceBit() {
      const mcs51::BitPlace place = mcs51::PlaceOfBit(Fetch());
      return (SourceAt(place.byte) & place.mask) != 0;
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
      const std::uint8_t value = IndirectAt(Sp());
      --Sp();
      return value;
    }
    // length: of the call instruction, which ends at pc.
    void Call(std::uint16_t target, unsigned length) {
      Push(static_cast<std::uint8_t>(pc));
      Push(static_cast<std::uint8_t>(pc >> 8));
      calls.Call({.callSite = static_cast<std::uint16_t>(pc - length),
                  .target = target,
                  .returnAddress = pc,
                  .sp = Sp()});
      pc = target;
    }
    void Return() {
      const std::uint8_t high = Pop();
      pc = static_cast<std::uint16_t>(high << 8 | Pop());
      calls.Return(Sp());
    }
    // After the peripherals' part of an instruction: an interrupt they
    // vectored pushed the return address, and nothing else moves SP there.
    void NoteInterruptEntry(std::uint16_t interrupted, std::uint8_t spBefore) {
      if (Sp() == spBefore) return;
      calls.Call({.callSite = interrupted,
                  .target = pc,
                  .returnAddress = interrupted,
                  .sp = Sp(),
                  .interrupt = true});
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
      SetFlags(mcs51::psw::kCy | mcs51::psw::kAc | mcs51::psw::kOv,
               static_cast<std::uint8_t>((carry ? mcs51::psw::kCy : 0) | (auxCarry ? mcs51::psw::kAc : 0) |
                                         (overflow ? mcs51::psw::kOv : 0)));
    }
    void Multiply() {
      const unsigned product = Acc() * m.Sfr(mcs51::sfr::kB);
      Acc() = static_cast<std::uint8_t>(product);
      m.Sfr(mcs51::sfr::kB) = static_cast<std::uint8_t>(product >> 8);
      SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, product > 0xFF ? mcs51::psw::kOv : 0);
    }
    void Divide() {
      std::uint8_t& b = m.Sfr(mcs51::sfr::kB);
      if (b == 0) {
        SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, mcs51::psw::kOv);
        return;
      }
      const std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>(a / b);
      b = static_cast<std::uint8_t>(a % b);
      SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, 0);
    }
    // DA A sets CY when either correction carries out and never clears it.
    void DecimalAdjust() {
      unsigned t = Acc();
      if ((t & 0x0F) > 9 || (Psw() & mcs51::psw::kAc) != 0) t += 0x06;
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
      const std::uint8_t value = IndirectAt(Sp());
      DestinationAt(destination) = value;
      --Sp();
    }
  };
};

// Threaded dispatch: every handler ends by fetching the next opcode and
// jumping through the table itself. One indirect jump per handler instead of
// one shared by all lets the branch predictor learn the program's opcode
// sequence, which nearly doubles the speed of a 256-way dispatch. Labels as
// values are a GNU extension, which both compilers of this project accept.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"

// The rest of every instruction: the peripherals' part when they need it,
// the stop tests, then the next opcode's cycles and its handler. On the CPU
// alone an instruction's cycles are counted before it runs; with
// peripherals after, so that an SFR access sees the time it happens at.
#define MCS51_NEXT                                                                          \
  do {                                                                                      \
    if constexpr (kPeripherals) {                                                           \
      cpu.cycles += kMachineCycles[opcode];                                                 \
      if (static_cast<std::int32_t>(cpu.cycles - cpu.attention) >= 0) goto peripheral_work; \
    }                                                                                       \
    if (--remaining == 0 || stopAfter(cpu.pc)) goto finished;                               \
    MCS51_DISPATCH;                                                                         \
  } while (false)
#define MCS51_DISPATCH                                                                      \
  do {                                                                                      \
    opcode = cpu.Fetch();                                                                   \
    if constexpr (!kPeripherals) cpu.cycles += kMachineCycles[opcode];                      \
    goto *kDispatch[opcode];                                                                \
  } while (false)
#define MCS51_EIGHT(label) &&label, &&label, &&label, &&label, &&label, &&label, &&label, &&label

template <MemoryModel Memory, class Peripherals>
template <class StopTest>
std::uint64_t Mcs51Core<Memory, Peripherals>::RunUntil(StopTest&& stopAfter, std::uint64_t maxInstructions) {
  // The opcode map: handler of each opcode, rows by high nibble.
  static void* const kDispatch[256] = {
      // clang-format off
      /* 0x */ &&nop, &&ajmp, &&ljmp, &&rr_a, &&inc_a, &&inc_direct, &&inc_at_ri, &&inc_at_ri, MCS51_EIGHT(inc_rn),
      /* 1x */ &&jbc, &&acall, &&lcall, &&rrc_a, &&dec_a, &&dec_direct, &&dec_at_ri, &&dec_at_ri, MCS51_EIGHT(dec_rn),
      /* 2x */ &&jb, &&ajmp, &&ret, &&rl_a, &&add_data, &&add_direct, &&add_at_ri, &&add_at_ri, MCS51_EIGHT(add_rn),
      /* 3x */ &&jnb, &&acall, &&ret, &&rlc_a, &&addc_data, &&addc_direct, &&addc_at_ri, &&addc_at_ri, MCS51_EIGHT(addc_rn),
      /* 4x */ &&jc, &&ajmp, &&orl_direct_a, &&orl_direct_data, &&orl_data, &&orl_direct, &&orl_at_ri, &&orl_at_ri, MCS51_EIGHT(orl_rn),
      /* 5x */ &&jnc, &&acall, &&anl_direct_a, &&anl_direct_data, &&anl_data, &&anl_direct, &&anl_at_ri, &&anl_at_ri, MCS51_EIGHT(anl_rn),
      /* 6x */ &&jz, &&ajmp, &&xrl_direct_a, &&xrl_direct_data, &&xrl_data, &&xrl_direct, &&xrl_at_ri, &&xrl_at_ri, MCS51_EIGHT(xrl_rn),
      /* 7x */ &&jnz, &&acall, &&orl_c_bit, &&jmp_a_dptr, &&mov_a_data, &&mov_direct_data, &&mov_at_ri_data, &&mov_at_ri_data, MCS51_EIGHT(mov_rn_data),
      /* 8x */ &&sjmp, &&ajmp, &&anl_c_bit, &&movc_a_pc, &&div_ab, &&mov_direct_direct, &&mov_direct_at_ri, &&mov_direct_at_ri, MCS51_EIGHT(mov_direct_rn),
      /* 9x */ &&mov_dptr_data, &&acall, &&mov_bit_c, &&movc_a_dptr, &&subb_data, &&subb_direct, &&subb_at_ri, &&subb_at_ri, MCS51_EIGHT(subb_rn),
      /* Ax */ &&orl_c_not_bit, &&ajmp, &&mov_c_bit, &&inc_dptr, &&mul_ab, &&nop, &&mov_at_ri_direct, &&mov_at_ri_direct, MCS51_EIGHT(mov_rn_direct),
      /* Bx */ &&anl_c_not_bit, &&acall, &&cpl_bit, &&cpl_c, &&cjne_a_data, &&cjne_a_direct, &&cjne_at_ri_data, &&cjne_at_ri_data, MCS51_EIGHT(cjne_rn_data),
      /* Cx */ &&push, &&ajmp, &&clr_bit, &&clr_c, &&swap_a, &&xch_direct, &&xch_at_ri, &&xch_at_ri, MCS51_EIGHT(xch_rn),
      /* Dx */ &&pop, &&acall, &&setb_bit, &&setb_c, &&da_a, &&djnz_direct, &&xchd_at_ri, &&xchd_at_ri, MCS51_EIGHT(djnz_rn),
      /* Ex */ &&movx_a_dptr, &&ajmp, &&movx_a_at_ri, &&movx_a_at_ri, &&clr_a, &&mov_a_direct, &&mov_a_at_ri, &&mov_a_at_ri, MCS51_EIGHT(mov_a_rn),
      /* Fx */ &&movx_dptr_a, &&acall, &&movx_at_ri_a, &&movx_at_ri_a, &&cpl_a, &&mov_direct_a, &&mov_at_ri_a, &&mov_at_ri_a, MCS51_EIGHT(mov_rn_a),
      // clang-format on
  };
  if (maxInstructions == 0) return 0;
  // PC and cycles stay in locals while the loop runs: byte stores into the
  // memories could alias members, locals they cannot.
  Executor cpu{memory, peripherals, calls, pc, cycles};
  std::uint64_t remaining = maxInstructions;
  std::uint8_t opcode = 0;
  if constexpr (kPeripherals) {
    cpu.io.StartRun(cpu.m, cpu.cycles);
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
  }
  MCS51_DISPATCH;

  // Arithmetic.
add_data: cpu.Add(cpu.Fetch(), 0); MCS51_NEXT;
add_direct: cpu.Add(cpu.SourceOperand(), 0); MCS51_NEXT;
add_at_ri: cpu.Add(cpu.AtRi(opcode), 0); MCS51_NEXT;
add_rn: cpu.Add(cpu.Register(opcode), 0); MCS51_NEXT;
addc_data: cpu.Add(cpu.Fetch(), cpu.Carry() ? 1 : 0); MCS51_NEXT;
addc_direct: cpu.Add(cpu.SourceOperand(), cpu.Carry() ? 1 : 0); MCS51_NEXT;
addc_at_ri: cpu.Add(cpu.AtRi(opcode), cpu.Carry() ? 1 : 0); MCS51_NEXT;
addc_rn: cpu.Add(cpu.Register(opcode), cpu.Carry() ? 1 : 0); MCS51_NEXT;
subb_data: cpu.SubtractWithBorrow(cpu.Fetch()); MCS51_NEXT;
subb_direct: cpu.SubtractWithBorrow(cpu.SourceOperand()); MCS51_NEXT;
subb_at_ri: cpu.SubtractWithBorrow(cpu.AtRi(opcode)); MCS51_NEXT;
subb_rn: cpu.SubtractWithBorrow(cpu.Register(opcode)); MCS51_NEXT;
inc_a: ++cpu.Acc(); MCS51_NEXT;
inc_direct: ++cpu.DirectOperand(); MCS51_NEXT;
inc_at_ri: ++cpu.AtRi(opcode); MCS51_NEXT;
inc_rn: ++cpu.Register(opcode); MCS51_NEXT;
dec_a: --cpu.Acc(); MCS51_NEXT;
dec_direct: --cpu.DirectOperand(); MCS51_NEXT;
dec_at_ri: --cpu.AtRi(opcode); MCS51_NEXT;
dec_rn: --cpu.Register(opcode); MCS51_NEXT;
inc_dptr: cpu.SetDptr(static_cast<std::uint16_t>(cpu.Dptr() + 1)); MCS51_NEXT;
mul_ab: cpu.Multiply(); MCS51_NEXT;
div_ab: cpu.Divide(); MCS51_NEXT;
da_a: cpu.DecimalAdjust(); MCS51_NEXT;

  // Logic.
orl_data: cpu.Acc() |= cpu.Fetch(); MCS51_NEXT;
orl_direct: cpu.Acc() |= cpu.SourceOperand(); MCS51_NEXT;
orl_at_ri: cpu.Acc() |= cpu.AtRi(opcode); MCS51_NEXT;
orl_rn: cpu.Acc() |= cpu.Register(opcode); MCS51_NEXT;
anl_data: cpu.Acc() &= cpu.Fetch(); MCS51_NEXT;
anl_direct: cpu.Acc() &= cpu.SourceOperand(); MCS51_NEXT;
anl_at_ri: cpu.Acc() &= cpu.AtRi(opcode); MCS51_NEXT;
anl_rn: cpu.Acc() &= cpu.Register(opcode); MCS51_NEXT;
xrl_data: cpu.Acc() ^= cpu.Fetch(); MCS51_NEXT;
xrl_direct: cpu.Acc() ^= cpu.SourceOperand(); MCS51_NEXT;
xrl_at_ri: cpu.Acc() ^= cpu.AtRi(opcode); MCS51_NEXT;
xrl_rn: cpu.Acc() ^= cpu.Register(opcode); MCS51_NEXT;
orl_direct_a: cpu.DirectOperand() |= cpu.Acc(); MCS51_NEXT;
anl_direct_a: cpu.DirectOperand() &= cpu.Acc(); MCS51_NEXT;
xrl_direct_a: cpu.DirectOperand() ^= cpu.Acc(); MCS51_NEXT;
orl_direct_data: { std::uint8_t& target = cpu.DirectOperand(); target |= cpu.Fetch(); } MCS51_NEXT;
anl_direct_data: { std::uint8_t& target = cpu.DirectOperand(); target &= cpu.Fetch(); } MCS51_NEXT;
xrl_direct_data: { std::uint8_t& target = cpu.DirectOperand(); target ^= cpu.Fetch(); } MCS51_NEXT;
clr_a: cpu.Acc() = 0; MCS51_NEXT;
cpl_a: cpu.Acc() = static_cast<std::uint8_t>(~cpu.Acc()); MCS51_NEXT;
rl_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() << 1 | cpu.Acc() >> 7); MCS51_NEXT;
rr_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() >> 1 | cpu.Acc() << 7); MCS51_NEXT;
rlc_a: {
  const std::uint8_t a = cpu.Acc();
  cpu.Acc() = static_cast<std::uint8_t>(a << 1 | (cpu.Carry() ? 1 : 0));
  cpu.SetCarry((a & 0x80) != 0);
} MCS51_NEXT;
rrc_a: {
  const std::uint8_t a = cpu.Acc();
  cpu.Acc() = static_cast<std::uint8_t>(a >> 1 | (cpu.Carry() ? 0x80 : 0));
  cpu.SetCarry((a & 0x01) != 0);
} MCS51_NEXT;
swap_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() << 4 | cpu.Acc() >> 4); MCS51_NEXT;

  // Data transfer.
mov_a_data: cpu.Acc() = cpu.Fetch(); MCS51_NEXT;
mov_a_direct: cpu.Acc() = cpu.SourceOperand(); MCS51_NEXT;
mov_a_at_ri: cpu.Acc() = cpu.AtRi(opcode); MCS51_NEXT;
mov_a_rn: cpu.Acc() = cpu.Register(opcode); MCS51_NEXT;
mov_direct_a: cpu.DestinationAt(cpu.Fetch()) = cpu.Acc(); MCS51_NEXT;
mov_at_ri_a: cpu.AtRi(opcode) = cpu.Acc(); MCS51_NEXT;
mov_rn_a: cpu.Register(opcode) = cpu.Acc(); MCS51_NEXT;
mov_direct_data: { std::uint8_t& target = cpu.DestinationAt(cpu.Fetch()); target = cpu.Fetch(); } MCS51_NEXT;
mov_at_ri_data: cpu.AtRi(opcode) = cpu.Fetch(); MCS51_NEXT;
mov_rn_data: cpu.Register(opcode) = cpu.Fetch(); MCS51_NEXT;
mov_direct_direct: {
  const std::uint8_t source = cpu.Fetch();  // the source comes first in the encoding
  const std::uint8_t destination = cpu.Fetch();
  const std::uint8_t value = cpu.SourceAt(source);
  cpu.DestinationAt(destination) = value;
} MCS51_NEXT;
mov_direct_at_ri: cpu.DestinationAt(cpu.Fetch()) = cpu.AtRi(opcode); MCS51_NEXT;
mov_direct_rn: cpu.DestinationAt(cpu.Fetch()) = cpu.Register(opcode); MCS51_NEXT;
mov_at_ri_direct: cpu.AtRi(opcode) = cpu.SourceOperand(); MCS51_NEXT;
mov_rn_direct: cpu.Register(opcode) = cpu.SourceOperand(); MCS51_NEXT;
mov_dptr_data: {
  cpu.m.Sfr(mcs51::sfr::kDph) = cpu.Fetch();
  cpu.m.Sfr(mcs51::sfr::kDpl) = cpu.Fetch();
} MCS51_NEXT;
movc_a_dptr: cpu.Acc() = cpu.m.Code(static_cast<std::uint16_t>(cpu.Dptr() + cpu.Acc())); MCS51_NEXT;
movc_a_pc: cpu.Acc() = cpu.m.Code(static_cast<std::uint16_t>(cpu.pc + cpu.Acc())); MCS51_NEXT;
movx_a_dptr: cpu.Acc() = cpu.m.Aux(cpu.Dptr()); MCS51_NEXT;
movx_a_at_ri: cpu.Acc() = cpu.m.Aux(cpu.PagedAddress(opcode)); MCS51_NEXT;
movx_dptr_a: cpu.m.Aux(cpu.Dptr()) = cpu.Acc(); MCS51_NEXT;
movx_at_ri_a: cpu.m.Aux(cpu.PagedAddress(opcode)) = cpu.Acc(); MCS51_NEXT;
push: {
  const std::uint8_t source = cpu.Fetch();
  ++cpu.Sp();
  cpu.m.Indirect(cpu.Sp()) = cpu.SourceAt(source);  // PUSH SP pushes the incremented SP
} MCS51_NEXT;
pop: cpu.Pop(cpu.Fetch()); MCS51_NEXT;
xch_direct: {
  const std::uint8_t address = cpu.Fetch();
  const std::uint8_t value = cpu.SourceAt(address);
  cpu.DestinationAt(address) = cpu.Acc();
  cpu.Acc() = value;
} MCS51_NEXT;
xch_at_ri: cpu.Exchange(cpu.AtRi(opcode)); MCS51_NEXT;
xch_rn: cpu.Exchange(cpu.Register(opcode)); MCS51_NEXT;
xchd_at_ri: cpu.ExchangeLowNibbles(cpu.AtRi(opcode)); MCS51_NEXT;

  // Bits.
clr_c: cpu.SetCarry(false); MCS51_NEXT;
setb_c: cpu.SetCarry(true); MCS51_NEXT;
cpl_c: cpu.SetCarry(!cpu.Carry()); MCS51_NEXT;
clr_bit: cpu.BitOperand().Assign(false); MCS51_NEXT;
setb_bit: cpu.BitOperand().Assign(true); MCS51_NEXT;
cpl_bit: { BitLocation bit = cpu.BitOperand(); bit.byte ^= bit.mask; } MCS51_NEXT;
anl_c_bit: if (!cpu.SourceBit()) cpu.SetCarry(false); MCS51_NEXT;
anl_c_not_bit: if (cpu.SourceBit()) cpu.SetCarry(false); MCS51_NEXT;
orl_c_bit: if (cpu.SourceBit()) cpu.SetCarry(true); MCS51_NEXT;
orl_c_not_bit: if (!cpu.SourceBit()) cpu.SetCarry(true); MCS51_NEXT;
mov_c_bit: cpu.SetCarry(cpu.SourceBit()); MCS51_NEXT;
mov_bit_c: { BitLocation bit = cpu.BitOperand(); bit.Assign(cpu.Carry()); } MCS51_NEXT;

  // Control transfer.
ajmp: cpu.pc = cpu.Absolute11(opcode); MCS51_NEXT;
acall: cpu.Call(cpu.Absolute11(opcode), 2); MCS51_NEXT;
ljmp: cpu.pc = cpu.Absolute16(); MCS51_NEXT;
lcall: cpu.Call(cpu.Absolute16(), 3); MCS51_NEXT;
ret: {  // RETI too: the peripherals see its opcode
  cpu.Return();
  if constexpr (kPeripherals) {
    constexpr std::uint8_t kReti = 0x32;
    if (opcode == kReti) cpu.attention = cpu.cycles;
  }
} MCS51_NEXT;
sjmp: cpu.JumpRelative(true); MCS51_NEXT;
jmp_a_dptr: cpu.pc = static_cast<std::uint16_t>(cpu.Dptr() + cpu.Acc()); MCS51_NEXT;
jc: cpu.JumpRelative(cpu.Carry()); MCS51_NEXT;
jnc: cpu.JumpRelative(!cpu.Carry()); MCS51_NEXT;
jz: cpu.JumpRelative(cpu.Acc() == 0); MCS51_NEXT;
jnz: cpu.JumpRelative(cpu.Acc() != 0); MCS51_NEXT;
jb: { const bool set = cpu.SourceBit(); cpu.JumpRelative(set); } MCS51_NEXT;
jnb: { const bool set = cpu.SourceBit(); cpu.JumpRelative(!set); } MCS51_NEXT;
jbc: {
  BitLocation bit = cpu.BitOperand();
  const bool set = bit.IsSet();
  if (set) bit.Assign(false);
  cpu.JumpRelative(set);
} MCS51_NEXT;
cjne_a_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.Acc(), data); } MCS51_NEXT;
cjne_a_direct: { const std::uint8_t value = cpu.SourceOperand(); cpu.CompareAndJump(cpu.Acc(), value); } MCS51_NEXT;
cjne_at_ri_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.AtRi(opcode), data); } MCS51_NEXT;
cjne_rn_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.Register(opcode), data); } MCS51_NEXT;
djnz_direct: cpu.DecrementAndJump(cpu.DirectOperand()); MCS51_NEXT;
djnz_rn: cpu.DecrementAndJump(cpu.Register(opcode)); MCS51_NEXT;
nop: MCS51_NEXT;  // also A5h, which is not an MCS-51 instruction

  // The end of an instruction the peripherals take part in.
peripheral_work:
  if constexpr (kPeripherals) {
    const std::uint16_t interrupted = cpu.pc;
    const std::uint8_t spBefore = cpu.Sp();
    cpu.io.AfterInstruction(cpu.m, opcode, cpu.writtenSfr, cpu.pc, cpu.cycles);
    cpu.NoteInterruptEntry(interrupted, spBefore);
    cpu.writtenSfr = 0;
    if (--remaining == 0 || stopAfter(cpu.pc)) goto finished;
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
    MCS51_DISPATCH;
  }

  // Idle or power-down: each step is one machine cycle of the peripherals
  // alone (none at all in power-down) and counts as an instruction.
halted:
  if constexpr (kPeripherals) {
    const std::uint16_t interrupted = cpu.pc;
    const std::uint8_t spBefore = cpu.Sp();
    cpu.io.HaltedCycle(cpu.m, cpu.pc, cpu.cycles);
    cpu.NoteInterruptEntry(interrupted, spBefore);
    if (--remaining == 0 || stopAfter(cpu.pc)) goto finished;
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
    MCS51_DISPATCH;
  }

finished:
  if constexpr (kPeripherals) cpu.io.EndRun(cpu.m, cpu.cycles);
  cpu.UpdateParity();
  pc = cpu.pc;
  cycles = cpu.cycles;
  return maxInstructions - remaining;
}

#undef MCS51_EIGHT
#undef MCS51_NEXT
#undef MCS51_DISPATCH
#pragma GCC diagnostic pop

}  // namespace sim

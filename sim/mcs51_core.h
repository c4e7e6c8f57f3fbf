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
// so an engine reads and writes registers there between runs. Within a run
// A, PSW, SP and DPTR are host locals, written back to the model wherever
// anything can look (an SFR access by address, the peripherals, the run's
// end), and whenever something can look, P is the parity of A, so a
// written P bit never lasts.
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
#include <type_traits>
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
  struct Executor {
    Executor(Memory& memory, Peripherals& peripherals, ShadowCallStack& callStack,
             std::uint16_t startPc, std::uint32_t startCycles)
        : m(memory),
          io(peripherals),
          calls(callStack),
          pc(startPc),
          cycles(startCycles),
          indirectReachesSfrs(&memory.Indirect(0x80) == &memory.Sfr(0x80)) {
      if constexpr (requires { memory.CodeBytes(); }) code = memory.CodeBytes();
      Load();
    }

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
    // A, PSW, SP and DPTR live here while the loop runs, in host registers.
    // An access by address to one of their SFR bytes reaches them here
    // (ReadDirect, WriteDirect, ModifyDirect), and the SFR image holds them
    // whenever anything else can look: Spill() writes them there at the
    // run's end, Load() takes them back at its start. Of them the
    // peripherals' part of an instruction uses SP alone (an interrupt's
    // call pushes the return address), which goes to the image and back
    // around it. P is computed whenever PSW is read as a byte.
    std::uint8_t a = 0;
    std::uint8_t psw = 0;
    std::uint8_t sp = 0;
    std::uint16_t dptr = 0;
    // R0 of the bank PSW selects: the eight registers follow it in memory.
    std::uint8_t* bank = nullptr;
    // In a model whose indirect addresses from 80h on are the SFRs (one
    // array for both), @Ri and the stack can reach the registers too.
    bool indirectReachesSfrs;
    // The code memory as one array where the model offers it: a local
    // pointer that no byte store can change.
    const std::uint8_t* code = nullptr;

    // AC and OV of the last ADD, ADDC or SUBB are worked out only when
    // something reads them (PSW as a byte, DA A, MUL and DIV, which set OV
    // beside them): until then its operands wait here, 0 when none do. CY
    // is set at once, as many instructions read it.
    static constexpr std::uint32_t kAcOvPending = 1u << 18;
    static constexpr std::uint32_t kAcOvOfSubtraction = 1u << 17;
    std::uint32_t pendingAcOv = 0;

    [[gnu::always_inline]] void SettleAcOv() {
      if (pendingAcOv == 0) return;
      const int before = static_cast<int>(pendingAcOv & 0xFF);
      const int value = static_cast<int>((pendingAcOv >> 8) & 0xFF);
      const int carryIn = static_cast<int>((pendingAcOv >> 16) & 1);
      bool auxCarry = false;
      bool overflow = false;
      if ((pendingAcOv & kAcOvOfSubtraction) != 0) {
        const bool borrow = before - value - carryIn < 0;
        auxCarry = (before & 0x0F) - (value & 0x0F) - carryIn < 0;
        overflow = ((before & 0x7F) - (value & 0x7F) - carryIn < 0) != borrow;
      } else {
        const bool carry = before + value + carryIn > 0xFF;
        auxCarry = (before & 0x0F) + (value & 0x0F) + carryIn > 0x0F;
        overflow = ((before & 0x7F) + (value & 0x7F) + carryIn > 0x7F) != carry;
      }
      psw = static_cast<std::uint8_t>((psw & ~(mcs51::psw::kAc | mcs51::psw::kOv)) |
                                      (auxCarry ? mcs51::psw::kAc : 0) | (overflow ? mcs51::psw::kOv : 0));
      pendingAcOv = 0;
    }

    // PSW as a byte, and with it the register bank it selects.
    [[gnu::always_inline]] void SetPsw(std::uint8_t value) {
      pendingAcOv = 0;
      psw = value;
      bank = &m.Indirect(static_cast<std::uint8_t>(psw & mcs51::psw::kBank));
    }
    [[gnu::always_inline]] void Load() {
      a = m.Sfr(mcs51::sfr::kAcc);
      SetPsw(m.Sfr(mcs51::sfr::kPsw));
      sp = m.Sfr(mcs51::sfr::kSp);
      dptr = static_cast<std::uint16_t>(m.Sfr(mcs51::sfr::kDph) << 8 | m.Sfr(mcs51::sfr::kDpl));
    }
    [[gnu::always_inline]] std::uint8_t PswByte() {
      SettleAcOv();
      return static_cast<std::uint8_t>((psw & ~mcs51::psw::kP) | kOddParity[a]);
    }
    [[gnu::always_inline]] void Spill() {
      m.Sfr(mcs51::sfr::kAcc) = a;
      m.Sfr(mcs51::sfr::kPsw) = PswByte();
      m.Sfr(mcs51::sfr::kSp) = sp;
      m.Sfr(mcs51::sfr::kDpl) = static_cast<std::uint8_t>(dptr);
      m.Sfr(mcs51::sfr::kDph) = static_cast<std::uint8_t>(dptr >> 8);
    }
    [[gnu::always_inline]] std::uint8_t Fetch() {
      if constexpr (requires { m.CodeBytes(); })
        return code[pc++];
      else
        return m.Code(pc++);
    }
    [[gnu::always_inline]] std::uint8_t CodeAt(std::uint16_t address) {
      if constexpr (requires { m.CodeBytes(); })
        return code[address];
      else
        return m.Code(address);
    }
    [[gnu::always_inline]] std::uint8_t& Acc() { return a; }
    [[gnu::always_inline]] std::uint16_t Dptr() const { return dptr; }
    [[gnu::always_inline]] void SetDptr(std::uint16_t value) { dptr = value; }
    [[gnu::always_inline]] bool Carry() const { return (psw & mcs51::psw::kCy) != 0; }
    [[gnu::always_inline]] void SetCarry(bool on) {
      psw = static_cast<std::uint8_t>(on ? psw | mcs51::psw::kCy : psw & ~mcs51::psw::kCy);
    }
    [[gnu::always_inline]] void SetFlags(std::uint8_t mask, std::uint8_t values) {
      SettleAcOv();
      psw = static_cast<std::uint8_t>((psw & ~mask) | values);
    }

    // Whether an SFR address names a register kept here, its byte, and a
    // new byte for it. Values, not references: a register whose address
    // was taken could not stay in a host register.
    [[gnu::always_inline]] static bool IsKept(std::uint8_t address) {
      return address == mcs51::sfr::kAcc || address == mcs51::sfr::kPsw || address == mcs51::sfr::kSp ||
             address == mcs51::sfr::kDpl || address == mcs51::sfr::kDph;
    }
    [[gnu::always_inline]] std::uint8_t Kept(std::uint8_t address) {
      switch (address) {
        case mcs51::sfr::kAcc: return a;
        case mcs51::sfr::kPsw: return PswByte();
        case mcs51::sfr::kSp: return sp;
        case mcs51::sfr::kDpl: return static_cast<std::uint8_t>(dptr);
        default: return static_cast<std::uint8_t>(dptr >> 8);
      }
    }
    [[gnu::always_inline]] void SetKept(std::uint8_t address, std::uint8_t value) {
      switch (address) {
        case mcs51::sfr::kAcc: a = value; break;
        case mcs51::sfr::kPsw: SetPsw(value); break;
        case mcs51::sfr::kSp: sp = value; break;
        case mcs51::sfr::kDpl: dptr = static_cast<std::uint16_t>((dptr & 0xFF00) | value); break;
        default: dptr = static_cast<std::uint16_t>((dptr & 0x00FF) | value << 8); break;
      }
    }
    // A direct byte as an instruction reads it to modify it (for a port,
    // the latch).
    [[gnu::always_inline]] std::uint8_t ReadDirect(std::uint8_t address) {
      if (address >= 0x80 && IsKept(address)) return Kept(address);
      return m.Direct(address);
    }
    // A direct byte the instruction only reads (with peripherals, a port
    // reads its pins).
    [[gnu::always_inline]] std::uint8_t SourceAt(std::uint8_t address) {
      if (address < 0x80) return m.Direct(address);
      if (IsKept(address)) return Kept(address);
      if constexpr (kPeripherals) return io.ReadSfr(m, address, cycles);
      return m.Direct(address);
    }
    // A direct byte changed by change(old) -> new; the peripherals see the
    // access before the byte is read.
    template <class Change>
    [[gnu::always_inline]] void ModifyDirect(std::uint8_t address, Change&& change) {
      if (address < 0x80) {
        std::uint8_t& byte = m.Direct(address);
        byte = change(byte);
        return;
      }
      if constexpr (kPeripherals) WillWriteSfr(address);
      if (IsKept(address)) {
        SetKept(address, change(Kept(address)));
      } else {
        std::uint8_t& byte = m.Direct(address);
        byte = change(byte);
      }
    }
    [[gnu::always_inline]] void WriteDirect(std::uint8_t address, std::uint8_t value) {
      ModifyDirect(address, [value](std::uint8_t) { return value; });
    }
    [[gnu::always_inline]] void WillWriteSfr(std::uint8_t address) {
      writtenSfr = address;
      attention = cycles;
      io.Access(m, address, cycles);
    }
    // In a model whose indirect addresses from 80h on are the SFRs (one
    // array for both), @Ri and the stack reach them as direct addresses do.
    [[gnu::always_inline]] bool IndirectIsSfr(std::uint8_t address) const {
      if constexpr (requires { Memory::kIndirectNeverReachesSfrs; })
        return false;
      else
        return indirectReachesSfrs && address >= 0x80;
    }
    [[gnu::always_inline]] std::uint8_t IndirectSource(std::uint8_t address) {
      return IndirectIsSfr(address) ? ReadDirect(address) : m.Indirect(address);
    }
    template <class Change>
    [[gnu::always_inline]] void ModifyIndirect(std::uint8_t address, Change&& change) {
      if (IndirectIsSfr(address)) return ModifyDirect(address, change);
      std::uint8_t& byte = m.Indirect(address);
      byte = change(byte);
    }
    [[gnu::always_inline]] void WriteIndirect(std::uint8_t address, std::uint8_t value) {
      ModifyIndirect(address, [value](std::uint8_t) { return value; });
    }

    // Operand forms, chosen by the opcode's low bits.
    [[gnu::always_inline]] std::uint8_t& Register(unsigned n) { return bank[n & 7]; }
    [[gnu::always_inline]] std::uint8_t SourceAtRi(std::uint8_t opcode) { return IndirectSource(Register(opcode & 1)); }
    template <class Change>
    [[gnu::always_inline]] void ModifyAtRi(std::uint8_t opcode, Change&& change) {
      ModifyIndirect(Register(opcode & 1), change);
    }
    [[gnu::always_inline]] void WriteAtRi(std::uint8_t opcode, std::uint8_t value) { WriteIndirect(Register(opcode & 1), value); }
    template <class Change>
    [[gnu::always_inline]] void ModifyDirectOperand(Change&& change) {
      ModifyDirect(Fetch(), change);
    }
    [[gnu::always_inline]] std::uint8_t SourceOperand() { return SourceAt(Fetch()); }
    // MOVX @Ri: P2 supplies the high address byte.
    [[gnu::always_inline]] std::uint16_t PagedAddress(std::uint8_t opcode) {
      return static_cast<std::uint16_t>(m.Sfr(mcs51::sfr::kP2) << 8 | Register(opcode & 1));
    }
    // A bit the instruction changes: change(set) -> set.
    template <class Change>
    [[gnu::always_inline]] void ModifyBit(Change&& change) {
      const mcs51::BitPlace place = mcs51::PlaceOfBit(Fetch());
      ModifyDirect(place.byte, [&](std::uint8_t byte) {
        const bool set = change((byte & place.mask) != 0);
        return static_cast<std::uint8_t>(set ? byte | place.mask : byte & ~place.mask);
      });
    }
    // A bit the instruction only tests.
    [[gnu::always_inline]] bool SourceBit() {
      const mcs51::BitPlace place = mcs51::PlaceOfBit(Fetch());
      return (SourceAt(place.byte) & place.mask) != 0;
    }
    [[gnu::always_inline]] void JumpRelative(bool taken) {
      const auto offset = static_cast<std::int8_t>(Fetch());
      if (taken) pc = static_cast<std::uint16_t>(pc + offset);
    }
    [[gnu::always_inline]] std::uint16_t Absolute11(std::uint8_t opcode) {
      const std::uint8_t low = Fetch();
      return static_cast<std::uint16_t>((pc & 0xF800) | (opcode >> 5) << 8 | low);
    }
    [[gnu::always_inline]] std::uint16_t Absolute16() {
      const std::uint8_t high = Fetch();
      return static_cast<std::uint16_t>(high << 8 | Fetch());
    }

    [[gnu::always_inline]] void Push(std::uint8_t value) {
      ++sp;
      WriteIndirect(sp, value);
    }
    [[gnu::always_inline]] std::uint8_t Pop() {
      const std::uint8_t value = IndirectSource(sp);
      --sp;
      return value;
    }
    // length: of the call instruction, which ends at pc.
    [[gnu::always_inline]] void Call(std::uint16_t target, unsigned length) {
      Push(static_cast<std::uint8_t>(pc));
      Push(static_cast<std::uint8_t>(pc >> 8));
      calls.Call({.callSite = static_cast<std::uint16_t>(pc - length),
                  .target = target,
                  .returnAddress = pc,
                  .sp = sp});
      pc = target;
    }
    [[gnu::always_inline]] void Return() {
      const std::uint8_t high = Pop();
      pc = static_cast<std::uint16_t>(high << 8 | Pop());
      calls.Return(sp);
    }
    // After the peripherals' part of an instruction: an interrupt they
    // vectored pushed the return address, and nothing else moves SP there.
    [[gnu::always_inline]] void NoteInterruptEntry(std::uint16_t interrupted, std::uint8_t spBefore) {
      if (sp == spBefore) return;
      calls.Call({.callSite = interrupted,
                  .target = pc,
                  .returnAddress = interrupted,
                  .sp = sp,
                  .interrupt = true});
    }

    // Flags of ADD/ADDC and SUBB as the data sheet defines them: carry out of
    // bit 7, auxiliary carry out of bit 3, overflow = carry into bit 7 xor
    // carry out of it.
    // (SettleAcOv works out AC and OV.)
    [[gnu::always_inline]] void Add(std::uint8_t value, unsigned carryIn) {
      const unsigned full = a + value + carryIn;
      pendingAcOv = a | static_cast<std::uint32_t>(value) << 8 | carryIn << 16 | kAcOvPending;
      SetCarry(full > 0xFF);
      a = static_cast<std::uint8_t>(full);
    }
    [[gnu::always_inline]] void SubtractWithBorrow(std::uint8_t value) {
      const unsigned borrowIn = Carry() ? 1 : 0;
      const int full = a - value - static_cast<int>(borrowIn);
      pendingAcOv = a | static_cast<std::uint32_t>(value) << 8 | borrowIn << 16 | kAcOvOfSubtraction |
                    kAcOvPending;
      SetCarry(full < 0);
      a = static_cast<std::uint8_t>(full);
    }
    [[gnu::always_inline]] void Multiply() {
      const unsigned product = Acc() * m.Sfr(mcs51::sfr::kB);
      Acc() = static_cast<std::uint8_t>(product);
      m.Sfr(mcs51::sfr::kB) = static_cast<std::uint8_t>(product >> 8);
      SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, product > 0xFF ? mcs51::psw::kOv : 0);
    }
    [[gnu::always_inline]] void Divide() {
      std::uint8_t& b = m.Sfr(mcs51::sfr::kB);
      if (b == 0) {
        SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, mcs51::psw::kOv);
        return;
      }
      const std::uint8_t dividend = a;
      a = static_cast<std::uint8_t>(dividend / b);
      b = static_cast<std::uint8_t>(dividend % b);
      SetFlags(mcs51::psw::kCy | mcs51::psw::kOv, 0);
    }
    // DA A sets CY when either correction carries out and never clears it.
    [[gnu::always_inline]] void DecimalAdjust() {
      SettleAcOv();
      unsigned t = Acc();
      if ((t & 0x0F) > 9 || (psw & mcs51::psw::kAc) != 0) t += 0x06;
      if (t > 0xFF) SetCarry(true);
      if ((t & 0xF0) > 0x90 || Carry()) t = (t & 0xFF) + 0x60;
      if (t > 0xFF) SetCarry(true);
      Acc() = static_cast<std::uint8_t>(t);
    }
    [[gnu::always_inline]] void CompareAndJump(std::uint8_t first, std::uint8_t second) {
      SetCarry(first < second);
      JumpRelative(first != second);
    }
    [[gnu::always_inline]] void DecrementAndJump(std::uint8_t& counter) {
      --counter;
      JumpRelative(counter != 0);
    }
    [[gnu::always_inline]] void Pop(std::uint8_t destination) {
      // POP SP: the popped byte lands in SP and is then decremented.
      const std::uint8_t value = IndirectSource(sp);
      --sp;
      WriteDirect(destination, destination == mcs51::sfr::kSp ? static_cast<std::uint8_t>(value - 1) : value);
    }
  };
};

// Dispatch through a table of labels (a GNU extension, which both compilers
// of this project accept). Built with GCC, every handler ends by fetching
// the next opcode and jumping through the table itself: one indirect jump
// per handler lets the branch predictor learn the program's opcode sequence.
// Built with clang, the handlers jump to one shared fetch instead: clang
// cannot keep the executor's registers in the same host registers across
// 256 jumps that reach every handler, and moves them to the stack and back
// around each, which costs far more than the shared jump loses.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"

// The rest of every instruction: its cycles, the peripherals' part when
// they need it, the stop tests, then the next opcode's handler. A handler
// names one of its opcodes (all of them take the same cycles), so that the
// cycles are a constant in its code rather than a table load with the
// opcode, and an SFR access with peripherals sees the time at the
// instruction's start.
#define MCS51_NEXT(handlerOpcode)                                                           \
  do {                                                                                      \
    cpu.cycles += kMachineCycles[handlerOpcode];                                            \
    if constexpr (kPeripherals) {                                                           \
      if (static_cast<std::int32_t>(cpu.cycles - cpu.attention) >= 0) goto peripheral_work; \
    }                                                                                       \
    if (--remaining == 0 || stop(cpu.pc)) goto finished;                               \
    MCS51_DISPATCH;                                                                         \
  } while (false)
#define MCS51_FETCH_AND_JUMP                                           \
  do {                                                                 \
    opcode = cpu.Fetch();                                              \
    goto *kDispatch[opcode];                                           \
  } while (false)
#if defined(__clang__)
#define MCS51_DISPATCH goto dispatch
#else
#define MCS51_DISPATCH MCS51_FETCH_AND_JUMP
#endif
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
  // The stop test too: what it holds (a table's address) stays in registers.
  std::decay_t<StopTest> stop(stopAfter);
  std::uint64_t remaining = maxInstructions;
  std::uint8_t opcode = 0;
  if constexpr (kPeripherals) {
    cpu.io.StartRun(cpu.m, cpu.cycles);
    cpu.Load();
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
  }
[[maybe_unused]] dispatch:
  MCS51_FETCH_AND_JUMP;

  // Arithmetic.
add_data: cpu.Add(cpu.Fetch(), 0); MCS51_NEXT(0x24);
add_direct: cpu.Add(cpu.SourceOperand(), 0); MCS51_NEXT(0x25);
add_at_ri: cpu.Add(cpu.SourceAtRi(opcode), 0); MCS51_NEXT(0x26);
add_rn: cpu.Add(cpu.Register(opcode), 0); MCS51_NEXT(0x28);
addc_data: cpu.Add(cpu.Fetch(), cpu.Carry() ? 1 : 0); MCS51_NEXT(0x34);
addc_direct: cpu.Add(cpu.SourceOperand(), cpu.Carry() ? 1 : 0); MCS51_NEXT(0x35);
addc_at_ri: cpu.Add(cpu.SourceAtRi(opcode), cpu.Carry() ? 1 : 0); MCS51_NEXT(0x36);
addc_rn: cpu.Add(cpu.Register(opcode), cpu.Carry() ? 1 : 0); MCS51_NEXT(0x38);
subb_data: cpu.SubtractWithBorrow(cpu.Fetch()); MCS51_NEXT(0x94);
subb_direct: cpu.SubtractWithBorrow(cpu.SourceOperand()); MCS51_NEXT(0x95);
subb_at_ri: cpu.SubtractWithBorrow(cpu.SourceAtRi(opcode)); MCS51_NEXT(0x96);
subb_rn: cpu.SubtractWithBorrow(cpu.Register(opcode)); MCS51_NEXT(0x98);
inc_a: ++cpu.Acc(); MCS51_NEXT(0x04);
inc_direct: cpu.ModifyDirectOperand([](std::uint8_t v) { return static_cast<std::uint8_t>(v + 1); }); MCS51_NEXT(0x05);
inc_at_ri: cpu.ModifyAtRi(opcode, [](std::uint8_t v) { return static_cast<std::uint8_t>(v + 1); }); MCS51_NEXT(0x06);
inc_rn: ++cpu.Register(opcode); MCS51_NEXT(0x08);
dec_a: --cpu.Acc(); MCS51_NEXT(0x14);
dec_direct: cpu.ModifyDirectOperand([](std::uint8_t v) { return static_cast<std::uint8_t>(v - 1); }); MCS51_NEXT(0x15);
dec_at_ri: cpu.ModifyAtRi(opcode, [](std::uint8_t v) { return static_cast<std::uint8_t>(v - 1); }); MCS51_NEXT(0x16);
dec_rn: --cpu.Register(opcode); MCS51_NEXT(0x18);
inc_dptr: cpu.SetDptr(static_cast<std::uint16_t>(cpu.Dptr() + 1)); MCS51_NEXT(0xA3);
mul_ab: cpu.Multiply(); MCS51_NEXT(0xA4);
div_ab: cpu.Divide(); MCS51_NEXT(0x84);
da_a: cpu.DecimalAdjust(); MCS51_NEXT(0xD4);

  // Logic.
orl_data: cpu.Acc() |= cpu.Fetch(); MCS51_NEXT(0x44);
orl_direct: cpu.Acc() |= cpu.SourceOperand(); MCS51_NEXT(0x45);
orl_at_ri: cpu.Acc() |= cpu.SourceAtRi(opcode); MCS51_NEXT(0x46);
orl_rn: cpu.Acc() |= cpu.Register(opcode); MCS51_NEXT(0x48);
anl_data: cpu.Acc() &= cpu.Fetch(); MCS51_NEXT(0x54);
anl_direct: cpu.Acc() &= cpu.SourceOperand(); MCS51_NEXT(0x55);
anl_at_ri: cpu.Acc() &= cpu.SourceAtRi(opcode); MCS51_NEXT(0x56);
anl_rn: cpu.Acc() &= cpu.Register(opcode); MCS51_NEXT(0x58);
xrl_data: cpu.Acc() ^= cpu.Fetch(); MCS51_NEXT(0x64);
xrl_direct: cpu.Acc() ^= cpu.SourceOperand(); MCS51_NEXT(0x65);
xrl_at_ri: cpu.Acc() ^= cpu.SourceAtRi(opcode); MCS51_NEXT(0x66);
xrl_rn: cpu.Acc() ^= cpu.Register(opcode); MCS51_NEXT(0x68);
orl_direct_a: { const std::uint8_t a = cpu.a; cpu.ModifyDirectOperand([a](std::uint8_t v) { return static_cast<std::uint8_t>(v | a); }); } MCS51_NEXT(0x42);
anl_direct_a: { const std::uint8_t a = cpu.a; cpu.ModifyDirectOperand([a](std::uint8_t v) { return static_cast<std::uint8_t>(v & a); }); } MCS51_NEXT(0x52);
xrl_direct_a: { const std::uint8_t a = cpu.a; cpu.ModifyDirectOperand([a](std::uint8_t v) { return static_cast<std::uint8_t>(v ^ a); }); } MCS51_NEXT(0x62);
orl_direct_data: {
  const std::uint8_t address = cpu.Fetch();
  const std::uint8_t data = cpu.Fetch();
  cpu.ModifyDirect(address, [data](std::uint8_t v) { return static_cast<std::uint8_t>(v | data); });
} MCS51_NEXT(0x43);
anl_direct_data: {
  const std::uint8_t address = cpu.Fetch();
  const std::uint8_t data = cpu.Fetch();
  cpu.ModifyDirect(address, [data](std::uint8_t v) { return static_cast<std::uint8_t>(v & data); });
} MCS51_NEXT(0x53);
xrl_direct_data: {
  const std::uint8_t address = cpu.Fetch();
  const std::uint8_t data = cpu.Fetch();
  cpu.ModifyDirect(address, [data](std::uint8_t v) { return static_cast<std::uint8_t>(v ^ data); });
} MCS51_NEXT(0x63);
clr_a: cpu.Acc() = 0; MCS51_NEXT(0xE4);
cpl_a: cpu.Acc() = static_cast<std::uint8_t>(~cpu.Acc()); MCS51_NEXT(0xF4);
rl_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() << 1 | cpu.Acc() >> 7); MCS51_NEXT(0x23);
rr_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() >> 1 | cpu.Acc() << 7); MCS51_NEXT(0x03);
rlc_a: {
  const std::uint8_t a = cpu.Acc();
  cpu.Acc() = static_cast<std::uint8_t>(a << 1 | (cpu.Carry() ? 1 : 0));
  cpu.SetCarry((a & 0x80) != 0);
} MCS51_NEXT(0x33);
rrc_a: {
  const std::uint8_t a = cpu.Acc();
  cpu.Acc() = static_cast<std::uint8_t>(a >> 1 | (cpu.Carry() ? 0x80 : 0));
  cpu.SetCarry((a & 0x01) != 0);
} MCS51_NEXT(0x13);
swap_a: cpu.Acc() = static_cast<std::uint8_t>(cpu.Acc() << 4 | cpu.Acc() >> 4); MCS51_NEXT(0xC4);

  // Data transfer.
mov_a_data: cpu.Acc() = cpu.Fetch(); MCS51_NEXT(0x74);
mov_a_direct: cpu.Acc() = cpu.SourceOperand(); MCS51_NEXT(0xE5);
mov_a_at_ri: cpu.Acc() = cpu.SourceAtRi(opcode); MCS51_NEXT(0xE6);
mov_a_rn: cpu.Acc() = cpu.Register(opcode); MCS51_NEXT(0xE8);
mov_direct_a: cpu.WriteDirect(cpu.Fetch(), cpu.a); MCS51_NEXT(0xF5);
mov_at_ri_a: cpu.WriteAtRi(opcode, cpu.a); MCS51_NEXT(0xF6);
mov_rn_a: cpu.Register(opcode) = cpu.Acc(); MCS51_NEXT(0xF8);
mov_direct_data: {
  const std::uint8_t address = cpu.Fetch();
  cpu.WriteDirect(address, cpu.Fetch());
} MCS51_NEXT(0x75);
mov_at_ri_data: cpu.WriteAtRi(opcode, cpu.Fetch()); MCS51_NEXT(0x76);
mov_rn_data: cpu.Register(opcode) = cpu.Fetch(); MCS51_NEXT(0x78);
mov_direct_direct: {
  const std::uint8_t source = cpu.Fetch();  // the source comes first in the encoding
  const std::uint8_t destination = cpu.Fetch();
  cpu.WriteDirect(destination, cpu.SourceAt(source));
} MCS51_NEXT(0x85);
mov_direct_at_ri: {
  const std::uint8_t address = cpu.Fetch();
  cpu.WriteDirect(address, cpu.SourceAtRi(opcode));
} MCS51_NEXT(0x86);
mov_direct_rn: {
  const std::uint8_t address = cpu.Fetch();
  cpu.WriteDirect(address, cpu.Register(opcode));
} MCS51_NEXT(0x88);
mov_at_ri_direct: cpu.WriteAtRi(opcode, cpu.SourceOperand()); MCS51_NEXT(0xA6);
mov_rn_direct: cpu.Register(opcode) = cpu.SourceOperand(); MCS51_NEXT(0xA8);
mov_dptr_data: {
  const std::uint8_t high = cpu.Fetch();
  cpu.dptr = static_cast<std::uint16_t>(high << 8 | cpu.Fetch());
} MCS51_NEXT(0x90);
movc_a_dptr: cpu.a = cpu.CodeAt(static_cast<std::uint16_t>(cpu.Dptr() + cpu.a)); MCS51_NEXT(0x93);
movc_a_pc: cpu.a = cpu.CodeAt(static_cast<std::uint16_t>(cpu.pc + cpu.a)); MCS51_NEXT(0x83);
movx_a_dptr: cpu.Acc() = cpu.m.Aux(cpu.Dptr()); MCS51_NEXT(0xE0);
movx_a_at_ri: cpu.Acc() = cpu.m.Aux(cpu.PagedAddress(opcode)); MCS51_NEXT(0xE2);
movx_dptr_a: cpu.m.Aux(cpu.Dptr()) = cpu.Acc(); MCS51_NEXT(0xF0);
movx_at_ri_a: cpu.m.Aux(cpu.PagedAddress(opcode)) = cpu.Acc(); MCS51_NEXT(0xF2);
push: {
  const std::uint8_t source = cpu.Fetch();
  ++cpu.sp;
  const std::uint8_t value = cpu.SourceAt(source);  // PUSH SP pushes the incremented SP
  cpu.WriteIndirect(cpu.sp, value);
} MCS51_NEXT(0xC0);
pop: cpu.Pop(cpu.Fetch()); MCS51_NEXT(0xD0);
xch_direct: {
  const std::uint8_t address = cpu.Fetch();
  const std::uint8_t value = cpu.SourceAt(address);
  cpu.WriteDirect(address, cpu.a);
  cpu.a = value;
} MCS51_NEXT(0xC5);
xch_at_ri: {
  const std::uint8_t address = cpu.Register(opcode & 1);
  const std::uint8_t value = cpu.IndirectSource(address);
  cpu.WriteIndirect(address, cpu.a);
  cpu.a = value;
} MCS51_NEXT(0xC6);
xch_rn: {
  std::uint8_t& r = cpu.Register(opcode);
  const std::uint8_t value = r;
  r = cpu.a;
  cpu.a = value;
} MCS51_NEXT(0xC8);
xchd_at_ri: {
  const std::uint8_t address = cpu.Register(opcode & 1);
  const std::uint8_t value = cpu.IndirectSource(address);
  const auto newA = static_cast<std::uint8_t>((cpu.a & 0xF0) | (value & 0x0F));
  cpu.WriteIndirect(address, static_cast<std::uint8_t>((value & 0xF0) | (cpu.a & 0x0F)));
  cpu.a = newA;
} MCS51_NEXT(0xD6);

  // Bits.
clr_c: cpu.SetCarry(false); MCS51_NEXT(0xC3);
setb_c: cpu.SetCarry(true); MCS51_NEXT(0xD3);
cpl_c: cpu.SetCarry(!cpu.Carry()); MCS51_NEXT(0xB3);
clr_bit: cpu.ModifyBit([](bool) { return false; }); MCS51_NEXT(0xC2);
setb_bit: cpu.ModifyBit([](bool) { return true; }); MCS51_NEXT(0xD2);
cpl_bit: cpu.ModifyBit([](bool set) { return !set; }); MCS51_NEXT(0xB2);
anl_c_bit: if (!cpu.SourceBit()) cpu.SetCarry(false); MCS51_NEXT(0x82);
anl_c_not_bit: if (cpu.SourceBit()) cpu.SetCarry(false); MCS51_NEXT(0xB0);
orl_c_bit: if (cpu.SourceBit()) cpu.SetCarry(true); MCS51_NEXT(0x72);
orl_c_not_bit: if (!cpu.SourceBit()) cpu.SetCarry(true); MCS51_NEXT(0xA0);
mov_c_bit: cpu.SetCarry(cpu.SourceBit()); MCS51_NEXT(0xA2);
mov_bit_c: { const bool carry = cpu.Carry(); cpu.ModifyBit([carry](bool) { return carry; }); } MCS51_NEXT(0x92);

  // Control transfer.
ajmp: cpu.pc = cpu.Absolute11(opcode); MCS51_NEXT(0x01);
acall: cpu.Call(cpu.Absolute11(opcode), 2); MCS51_NEXT(0x11);
ljmp: cpu.pc = cpu.Absolute16(); MCS51_NEXT(0x02);
lcall: cpu.Call(cpu.Absolute16(), 3); MCS51_NEXT(0x12);
ret: {  // RETI too: the peripherals see its opcode
  cpu.Return();
  if constexpr (kPeripherals) {
    constexpr std::uint8_t kReti = 0x32;
    if (opcode == kReti) cpu.attention = cpu.cycles;
  }
} MCS51_NEXT(0x22);
sjmp: cpu.JumpRelative(true); MCS51_NEXT(0x80);
jmp_a_dptr: cpu.pc = static_cast<std::uint16_t>(cpu.Dptr() + cpu.Acc()); MCS51_NEXT(0x73);
jc: cpu.JumpRelative(cpu.Carry()); MCS51_NEXT(0x40);
jnc: cpu.JumpRelative(!cpu.Carry()); MCS51_NEXT(0x50);
jz: cpu.JumpRelative(cpu.Acc() == 0); MCS51_NEXT(0x60);
jnz: cpu.JumpRelative(cpu.Acc() != 0); MCS51_NEXT(0x70);
jb: { const bool set = cpu.SourceBit(); cpu.JumpRelative(set); } MCS51_NEXT(0x20);
jnb: { const bool set = cpu.SourceBit(); cpu.JumpRelative(!set); } MCS51_NEXT(0x30);
jbc: {
  bool wasSet = false;
  cpu.ModifyBit([&wasSet](bool set) {
    wasSet = set;
    return false;
  });
  cpu.JumpRelative(wasSet);
} MCS51_NEXT(0x10);
cjne_a_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.Acc(), data); } MCS51_NEXT(0xB4);
cjne_a_direct: { const std::uint8_t value = cpu.SourceOperand(); cpu.CompareAndJump(cpu.Acc(), value); } MCS51_NEXT(0xB5);
cjne_at_ri_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.SourceAtRi(opcode), data); } MCS51_NEXT(0xB6);
cjne_rn_data: { const std::uint8_t data = cpu.Fetch(); cpu.CompareAndJump(cpu.Register(opcode), data); } MCS51_NEXT(0xB8);
djnz_direct: {
  bool nonZero = false;
  cpu.ModifyDirectOperand([&nonZero](std::uint8_t v) {
    const auto left = static_cast<std::uint8_t>(v - 1);
    nonZero = left != 0;
    return left;
  });
  cpu.JumpRelative(nonZero);
} MCS51_NEXT(0xD5);
djnz_rn: cpu.DecrementAndJump(cpu.Register(opcode)); MCS51_NEXT(0xD8);
nop: MCS51_NEXT(0x00);  // also A5h, which is not an MCS-51 instruction

  // The end of an instruction the peripherals take part in.
[[maybe_unused]] peripheral_work:
  if constexpr (kPeripherals) {
    const std::uint16_t interrupted = cpu.pc;
    const std::uint8_t spBefore = cpu.sp;
    cpu.m.Sfr(mcs51::sfr::kSp) = cpu.sp;
    cpu.io.AfterInstruction(cpu.m, opcode, cpu.writtenSfr, cpu.pc, cpu.cycles);
    cpu.sp = cpu.m.Sfr(mcs51::sfr::kSp);
    cpu.NoteInterruptEntry(interrupted, spBefore);
    cpu.writtenSfr = 0;
    if (--remaining == 0 || stop(cpu.pc)) goto finished;
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
    MCS51_DISPATCH;
  }

  // Idle or power-down: each step is one machine cycle of the peripherals
  // alone (none at all in power-down) and counts as an instruction.
[[maybe_unused]] halted:
  if constexpr (kPeripherals) {
    const std::uint16_t interrupted = cpu.pc;
    const std::uint8_t spBefore = cpu.sp;
    cpu.m.Sfr(mcs51::sfr::kSp) = cpu.sp;
    cpu.io.HaltedCycle(cpu.m, cpu.pc, cpu.cycles);
    cpu.sp = cpu.m.Sfr(mcs51::sfr::kSp);
    cpu.NoteInterruptEntry(interrupted, spBefore);
    if (--remaining == 0 || stop(cpu.pc)) goto finished;
    if (cpu.io.Halted()) goto halted;
    cpu.attention = cpu.io.Attention();
    MCS51_DISPATCH;
  }

finished:
  cpu.Spill();
  if constexpr (kPeripherals) cpu.io.EndRun(cpu.m, cpu.cycles);
  pc = cpu.pc;
  cycles = cpu.cycles;
  return maxInstructions - remaining;
}

#undef MCS51_EIGHT
#undef MCS51_NEXT
#undef MCS51_DISPATCH
#undef MCS51_FETCH_AND_JUMP
#pragma GCC diagnostic pop

}  // namespace sim

/*
 * Works out which memory locations the instruction at a given address will touch, from its opcode,
 * its operand bytes and the current register values, without running it. The opcode's high digit
 * (row) and low digit (column) select one decoding routine, which turns operands into locations
 * and adds reads and writes to a single result. Addresses depend on PSW, SP, DPTR, A, P2 and R0/R1
 * as they stand, so the question must be asked before the instruction executes. Registers used by
 * implication, such as A, B or SP itself, are not recorded. A second, coarser answer needs the
 * opcode alone and names just the memories that can be involved.
 */
#include "sim/instruction_accesses.h"

#include "mcs51/bit_address.h"
#include "mcs51/sfr_addresses.h"

namespace sim {

namespace {

// kModify becomes two entries for the same location, the read before the write.
enum class Use : std::uint8_t { kNone, kRead, kWrite, kModify };

class AccessDecoder {
 public:
  AccessDecoder(SimulatorMemory& memory, std::uint16_t pc) : m_(memory), pc_(pc), op_(memory.Code(pc)) {}

  InstructionAccesses Decode() {
    const unsigned row = op_ >> 4;
    const unsigned column = op_ & 0x0F;
    if (column >= 4)
      DecodeColumnForm(row, column);
    else if (column == 1)
      DecodeAbsolute(row);
    else if (column == 0)
      DecodeColumnZero(row);
    else if (column == 2)
      DecodeColumnTwo(row);
    else
      DecodeColumnThree(row);
    return out_;
  }

 private:
  // The address wraps at 64K: an instruction at FFFFh has its first operand at 0000h.
  std::uint8_t Operand(unsigned n) { return m_.Code(static_cast<std::uint16_t>(pc_ + n)); }
  // The bank bits stay where they are in PSW, which makes them the bank's base address: PSW 08h
  // gives base 08h, so R3 lies at 0Bh.
  std::uint8_t Bank() { return m_.Sfr(mcs51::sfr::kPsw) & mcs51::psw::kBank; }
  std::uint8_t Sp() { return m_.Sfr(mcs51::sfr::kSp); }
  // For indirect, register and stack addresses, which mean RAM even from 80h up, where a direct
  // address means an SFR. The cast wraps the stack: SP FFh plus 1 gives 00h, SP 00h less 1 gives
  // FFh.
  static Location Ram(unsigned address) { return {Location::Memory::kRam, static_cast<std::uint8_t>(address)}; }
  static Location Direct(std::uint8_t address) { return Location::Of(DataSpace::kDirect, address); }
  Location Rn() { return Ram(Bank() | (op_ & 7)); }
  std::uint8_t Ri() { return m_.Indirect(static_cast<std::uint8_t>(Bank() | (op_ & 1))); }
  Location AtRi() { return Ram(Ri()); }
  // Bit instructions are recorded by the byte that holds the bit; the bit number is dropped.
  Location BitByte() { return Direct(mcs51::PlaceOfBit(Operand(1)).byte); }
  Location External(std::uint16_t address) { return {Location::Memory::kExternal, address}; }
  // MOVX @Ri: P2 supplies the high address byte.
  Location Paged() { return External(static_cast<std::uint16_t>(m_.Sfr(mcs51::sfr::kP2) << 8 | Ri())); }
  std::uint16_t Dptr() {
    return static_cast<std::uint16_t>(m_.Sfr(mcs51::sfr::kDph) << 8 | m_.Sfr(mcs51::sfr::kDpl));
  }
  std::uint8_t Acc() { return m_.Sfr(mcs51::sfr::kAcc); }

  void Access(Location where, Use use) {
    if (use == Use::kRead || use == Use::kModify) out_.Add(where, DataAccessKind::kRead);
    if (use == Use::kWrite || use == Use::kModify) out_.Add(where, DataAccessKind::kWrite);
  }
  void Read(Location where) { Access(where, Use::kRead); }
  void Write(Location where) { Access(where, Use::kWrite); }
  void Modify(Location where) { Access(where, Use::kModify); }

  // Columns 5, 6-7 and 8-F: a direct operand, @Ri or Rn (column 4 is A or
  // an immediate and touches no memory).
  Location ColumnOperand(unsigned column) {
    if (column == 5) return Direct(Operand(1));
    return column < 8 ? AtRi() : Rn();
  }

  void DecodeColumnForm(unsigned row, unsigned column) {
    // A5h is no defined instruction; without this test it would pass for a move in row A.
    if (column == 4 || op_ == 0xA5) return;
    if (row == 0x8 || row == 0xA) return DecodeMoves(row, column);
    // Indexed by row: INC, DEC, ADD, ADDC, ORL, ANL, XRL, MOV immediate, moves, SUBB, moves, CJNE,
    // XCH, DJNZ/XCHD, MOV to A, MOV from A. The two kNone rows went to DecodeMoves above. Example:
    // 05h 30h (INC 30h) is row 0, column 5, so 30h is read and then written.
    constexpr Use kRowUse[16] = {Use::kModify, Use::kModify, Use::kRead,   Use::kRead,
                                 Use::kRead,   Use::kRead,   Use::kRead,   Use::kWrite,
                                 Use::kNone,   Use::kRead,   Use::kNone,   Use::kRead,
                                 Use::kModify, Use::kModify, Use::kRead,   Use::kWrite};
    Access(ColumnOperand(column), kRowUse[row]);
  }

  // 85h MOV dir,dir (source first), 86h-8Fh MOV dir,@Ri/Rn, A6h-AFh MOV
  // @Ri/Rn,dir.
  void DecodeMoves(unsigned row, unsigned column) {
    // The one move with two direct operands: 85h 30h 40h reads 30h and writes 40h.
    if (op_ == 0x85) {
      Read(Direct(Operand(1)));
      Write(Direct(Operand(2)));
    } else if (row == 0x8) {
      Read(ColumnOperand(column));
      Write(Direct(Operand(1)));
    } else {
      Read(Direct(Operand(1)));
      Write(ColumnOperand(column));
    }
  }

  // AJMP in even rows; ACALL in odd ones pushes the return address.
  void DecodeAbsolute(unsigned row) {
    if (row % 2 == 1) PushReturnAddress();
  }
  void PushReturnAddress() {
    Write(Ram(Sp() + 1u));
    Write(Ram(Sp() + 2u));
  }

  void DecodeColumnZero(unsigned row) {
    switch (row) {
      // Counted as a write even when the bit is clear and the jump is not taken.
      case 0x1: return Modify(BitByte());                  // JBC
      case 0x2: case 0x3: case 0xA: case 0xB:              // JB, JNB, ORL/ANL C,/bit
        return Read(BitByte());
      case 0xC: Read(Direct(Operand(1))); return Write(Ram(Sp() + 1u));  // PUSH
      case 0xD: Read(Ram(Sp())); return Write(Direct(Operand(1)));        // POP
      case 0xE: return Read(External(Dptr()));             // MOVX A,@DPTR
      case 0xF: return Write(External(Dptr()));            // MOVX @DPTR,A
      default: return;                                     // NOP, jumps, MOV DPTR
    }
  }

  void DecodeColumnTwo(unsigned row) {
    switch (row) {
      case 0x1: return PushReturnAddress();                // LCALL
      case 0x2: case 0x3:                                  // RET, RETI
        Read(Ram(Sp()));
        return Read(Ram(Sp() - 1u));
      case 0x4: case 0x5: case 0x6: return Modify(Direct(Operand(1)));  // ORL/ANL/XRL dir,A
      case 0x7: case 0x8: case 0xA: return Read(BitByte());             // ORL/ANL C,bit; MOV C,bit
      case 0x9: case 0xB: case 0xC: case 0xD: return Modify(BitByte()); // MOV bit,C; CPL/CLR/SETB
      case 0xE: return Read(Paged());                      // MOVX A,@R0
      case 0xF: return Write(Paged());                     // MOVX @R0,A
      default: return;                                     // LJMP
    }
  }

  void DecodeColumnThree(unsigned row) {
    switch (row) {
      case 0x4: case 0x5: case 0x6: return Modify(Direct(Operand(1)));  // ORL/ANL/XRL dir,#
      case 0x8:                                                         // MOVC A,@A+PC
        // The base is the address after this one-byte instruction: at 0100h with A = 05h the byte
        // read is 0106h.
        return Read({Location::Memory::kCode, static_cast<std::uint16_t>(pc_ + 1 + Acc())});
      case 0x9: return Read({Location::Memory::kCode, static_cast<std::uint16_t>(Dptr() + Acc())});
      case 0xE: return Read(Paged());                      // MOVX A,@R1
      case 0xF: return Write(Paged());                     // MOVX @R1,A
      default: return;                                     // rotates, JMP @A+DPTR, carry, INC DPTR
    }
  }

  SimulatorMemory& m_;
  std::uint16_t pc_;
  std::uint8_t op_;
  InstructionAccesses out_;
};

}  // namespace

InstructionAccesses AccessesOfInstruction(SimulatorMemory& memory, std::uint16_t pc) {
  return AccessDecoder(memory, pc).Decode();
}

// An upper bound that needs no registers: the default covers RAM and SFRs even for opcodes that
// touch neither, such as NOP. The cases must match the decoder's external and code accesses, or a
// caller relying on this set would miss some.
MemorySet MemoriesOfOpcode(std::uint8_t opcode) {
  switch (opcode) {
    case 0xE0: case 0xE2: case 0xE3: case 0xF0: case 0xF2: case 0xF3:
      return MemoryBit(Location::Memory::kExternal);
    case 0x83: case 0x93: return MemoryBit(Location::Memory::kCode);
    default: return MemoryBit(Location::Memory::kRam) | MemoryBit(Location::Memory::kSfr);
  }
}

}  // namespace sim

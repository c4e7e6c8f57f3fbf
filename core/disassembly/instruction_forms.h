#pragma once
// The assembler form of every MCS-51 opcode, as the data sheet writes it,
// with the operands that come from the instruction's bytes as placeholders:
//   %d1  direct address in byte 1      %i1  immediate byte in byte 1
//   %b1  bit address in byte 1         %I1  immediate word in bytes 1-2
//   %r2  relative jump in byte 2       %L1  16-bit address in bytes 1-2
//   %a1  11-bit address: byte 1 and the opcode's top three bits
// The digit is the byte of the instruction the operand is in (MOV direct,
// direct has its source first). Columns 6-F of every row work on @R0, @R1
// and R0-R7 alike, so a row names them once with %n for that operand.
#include <array>
#include <string_view>

namespace core {

struct OpcodeRow {
  std::array<std::string_view, 6> first;  // columns 0-5
  std::string_view indirect;              // columns 6-7: @R0, @R1
  std::string_view registers;             // columns 8-F: R0-R7
};

inline constexpr std::array<OpcodeRow, 16> kOpcodeRows = {{
    {{"NOP", "AJMP %a1", "LJMP %L1", "RR A", "INC A", "INC %d1"}, "INC %n", "INC %n"},
    {{"JBC %b1,%r2", "ACALL %a1", "LCALL %L1", "RRC A", "DEC A", "DEC %d1"}, "DEC %n", "DEC %n"},
    {{"JB %b1,%r2", "AJMP %a1", "RET", "RL A", "ADD A,#%i1", "ADD A,%d1"}, "ADD A,%n", "ADD A,%n"},
    {{"JNB %b1,%r2", "ACALL %a1", "RETI", "RLC A", "ADDC A,#%i1", "ADDC A,%d1"},
     "ADDC A,%n", "ADDC A,%n"},
    {{"JC %r1", "AJMP %a1", "ORL %d1,A", "ORL %d1,#%i2", "ORL A,#%i1", "ORL A,%d1"},
     "ORL A,%n", "ORL A,%n"},
    {{"JNC %r1", "ACALL %a1", "ANL %d1,A", "ANL %d1,#%i2", "ANL A,#%i1", "ANL A,%d1"},
     "ANL A,%n", "ANL A,%n"},
    {{"JZ %r1", "AJMP %a1", "XRL %d1,A", "XRL %d1,#%i2", "XRL A,#%i1", "XRL A,%d1"},
     "XRL A,%n", "XRL A,%n"},
    {{"JNZ %r1", "ACALL %a1", "ORL C,%b1", "JMP @A+DPTR", "MOV A,#%i1", "MOV %d1,#%i2"},
     "MOV %n,#%i1", "MOV %n,#%i1"},
    {{"SJMP %r1", "AJMP %a1", "ANL C,%b1", "MOVC A,@A+PC", "DIV AB", "MOV %d2,%d1"},
     "MOV %d1,%n", "MOV %d1,%n"},
    {{"MOV DPTR,#%I1", "ACALL %a1", "MOV %b1,C", "MOVC A,@A+DPTR", "SUBB A,#%i1", "SUBB A,%d1"},
     "SUBB A,%n", "SUBB A,%n"},
    {{"ORL C,/%b1", "AJMP %a1", "MOV C,%b1", "INC DPTR", "MUL AB", "DB 0A5H"},
     "MOV %n,%d1", "MOV %n,%d1"},
    {{"ANL C,/%b1", "ACALL %a1", "CPL %b1", "CPL C", "CJNE A,#%i1,%r2", "CJNE A,%d1,%r2"},
     "CJNE %n,#%i1,%r2", "CJNE %n,#%i1,%r2"},
    {{"PUSH %d1", "AJMP %a1", "CLR %b1", "CLR C", "SWAP A", "XCH A,%d1"}, "XCH A,%n", "XCH A,%n"},
    {{"POP %d1", "ACALL %a1", "SETB %b1", "SETB C", "DA A", "DJNZ %d1,%r2"},
     "XCHD A,%n", "DJNZ %n,%r1"},
    {{"MOVX A,@DPTR", "AJMP %a1", "MOVX A,@R0", "MOVX A,@R1", "CLR A", "MOV A,%d1"},
     "MOV A,%n", "MOV A,%n"},
    {{"MOVX @DPTR,A", "ACALL %a1", "MOVX @R0,A", "MOVX @R1,A", "CPL A", "MOV %d1,A"},
     "MOV %n,A", "MOV %n,A"},
}};

}  // namespace core

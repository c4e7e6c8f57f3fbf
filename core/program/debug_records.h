#pragma once
// SDCC's debug records (the .cdb file the compiler and linker write with
// --debug), as far as the debugger uses them. One record a line, a letter
// and a colon first:
//   M:blink                                   module
//   F:G$wait$0_0$0({2}DF,SI:U),C,0,0,0,0,0    function
//   S:G$total$0_0$0({2}SI:U),E,0,0            symbol: global (G), file
//   S:Fblink$seen$0_0$0(...)                  static (F + file) or local
//   S:Lblink.wait$n$1_0$2({1}SC:U),R,0,0,[r4] (L + function); then the
//                                             size and type chain, the
//                                             address space, on-stack flag,
//                                             stack offset, registers
//   L:G$total$0_0$0:9                         linker record: address
//   L:G$wait$0$0:62 / L:XG$wait$0$0:80        function start and end
//   L:C$blink.c$14$1_0$2:68                   C line: file, line, block
//                                             level and sublevel, block
//                                             number, address
//   L:A$pulse$7:B5                            assembler line: module, line
//                                             of its .asm, address
//   T:Fblink$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)...]  struct type
// Any other record is skipped, and so is any record that does not parse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace core {

struct TCSymbol {
  char Scope = 'G';       // G global, F file static, L local
  std::string Owner;      // the file (F) or function (L) the symbol belongs to
  std::string Name;
  std::uint32_t Size = 0;
  std::string Type;       // the type chain, e.g. "DA4d,SC:U"; empty where no record gives one
  char Space = 'Z';       // SDCC's address-space letter
  bool OnStack = false;
  int StackOffset = 0;
  std::vector<std::string> Registers;
  std::optional<std::uint16_t> Address;
  bool MostSignificantFirst = false;  // a number of Keil's C51, high byte first
};

struct TCFunction {
  std::string Name;
  std::string Owner;  // the file of a static function
  std::optional<std::uint16_t> Start;
  std::optional<std::uint16_t> End;
  std::uint8_t RegisterBank = 0;  // the bank an interrupt routine's __using selects
};

struct TCLine {
  std::string File;
  int Line = 0;
  std::uint16_t Address = 0;
  // The C block the line's code belongs to: its nesting level (0 outside
  // functions, 1 a function's body, 2 a block in it, ...) and the number
  // the compiler gave the block. Both 0 for lines of other sources.
  int Level = 0;
  int Block = 0;
};

struct TDebugRecords {
  std::vector<std::string> Modules;
  std::vector<TCFunction> Functions;
  std::vector<TCSymbol> Symbols;
  std::vector<TCLine> Lines;
  // The assembler's line records (L:A$module$line:address): lines of the
  // module's .asm file (SDCC's own output, or an assembler module) that
  // begin code; File is "module.asm".
  std::vector<TCLine> AssemblerLines;
  std::vector<std::string> StructRecords;  // the text of each type record after "T:"
  // The numbers and pointers of the structs' members are kept high byte
  // first (Keil's C51); the symbols say so each for itself.
  bool MostSignificantFirst = false;
};

// A linker record finds the symbols and functions it places through an
// index by name, so that reading takes time in proportion to the records.
class TDebugRecordReader {
 public:
  void TakeLine(std::string_view line);
  TDebugRecords& Result() { return records_; }

  // How many symbols and functions the linker records were matched against
  // so far: those of the same name (and scope, and function), not all.
  std::size_t Candidates() const { return candidates_; }

 private:
  void TakeSymbol(std::string_view record, bool function);
  void TakeLinkerRecord(std::string_view record);
  void PlaceFunction(std::string_view name, char scope, const std::string& owner, bool end,
                     std::uint16_t address);
  void PlaceSymbol(std::string_view name, char scope, const std::string& owner, std::uint16_t address);

  TDebugRecords records_;
  std::unordered_multimap<std::string, std::size_t> functionsByName_;
  std::unordered_multimap<std::string, std::size_t> symbolsByKey_;
  std::size_t candidates_ = 0;
};

// Reads the records at path. The error is the system's reason when the
// file cannot be opened or read.
std::error_code ReadDebugRecords(const std::string& path, TDebugRecords& records);

// The function whose code holds address, if the records place one there.
const TCFunction* FunctionAt(const TDebugRecords& records, std::uint16_t address);

}  // namespace core

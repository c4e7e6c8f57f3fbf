#pragma once
// TLineIndex: the program's C source lines and the code addresses where
// they begin, both ways, with the function and C block that hold each
// address. A line
// may begin code at several addresses (a `for` line's test and increment
// parts); several lines may begin code at one address (a function's header
// and its first statement, a `while (1) {` and the statement after it).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/program/debug_records.h"
#include "target/address_set.h"

namespace core {

struct TSourceLine {
  std::string File;  // as the records name it
  int Line = 0;      // 1-based
  bool operator==(const TSourceLine&) const = default;
};

// The function and C block whose code holds an address.
struct TCodeScope {
  const TCFunction* Function = nullptr;
  int Level = 0;  // of the block: 1 the function's body, 2 a block in it, ...
  int Block = 0;  // the number the compiler gave the block
};

class TLineIndex {
 public:
  TLineIndex() = default;
  explicit TLineIndex(const TDebugRecords& records);
  // Any source's lines where they begin code (the lines of an assembler
  // listing), and the functions that hold code, if known.
  explicit TLineIndex(const std::vector<TCLine>& lines, const std::vector<TCFunction>& functions = {});

  // The line shown as the one that runs when the PC is at address: of the
  // lines that begin code there, the first statement; a function's header
  // only where no statement begins at the same address. None where no line
  // begins.
  const TSourceLine* LineStartingAt(std::uint16_t address) const;
  // The line whose code holds address: the one beginning at the nearest
  // line start at or below it in the same function. None outside the
  // functions the records place.
  const TSourceLine* LineHolding(std::uint16_t address) const;
  // The addresses where code of the line begins, lowest first.
  std::vector<std::uint16_t> AddressesOf(std::string_view file, int line) const;
  // Every address where some line's code begins.
  const AddressSet& LineStarts() const { return starts_; }
  // The function whose code holds address, if the records place one there.
  const TCFunction* FunctionAt(std::uint16_t address) const;
  // The function holding address and the block of the line holding it (of
  // the lines beginning code at one address, the innermost block; level and
  // block 0 where no line of the function is at or below it); none outside
  // the functions.
  std::optional<TCodeScope> ScopeAt(std::uint16_t address) const;
  // Where main begins, if the records place it.
  std::optional<std::uint16_t> MainStart() const { return main_; }

 private:
  struct TShownLine {
    TSourceLine Line;
    int Level = 0;
    int Block = 0;
  };
  void ChooseShownLines(const std::vector<TCLine>& lines);
  // The shown line whose code holds address, in the function given.
  const TShownLine* ShownLineHolding(std::uint16_t address, const TCFunction* function) const;

  std::map<std::uint16_t, TShownLine> shown_;
  std::map<std::pair<std::string, int>, std::vector<std::uint16_t>> addresses_;
  std::vector<TCFunction> functions_;
  AddressSet starts_;
  std::optional<std::uint16_t> main_;
};

}  // namespace core

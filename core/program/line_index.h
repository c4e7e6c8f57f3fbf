#pragma once
// TLineIndex: the program's C source lines and the code addresses where
// they begin, both ways, with the function that holds each address. A line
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
  // Where main begins, if the records place it.
  std::optional<std::uint16_t> MainStart() const { return main_; }

 private:
  void ChooseShownLines(const std::vector<TCLine>& lines);

  std::map<std::uint16_t, TSourceLine> shown_;
  std::map<std::pair<std::string, int>, std::vector<std::uint16_t>> addresses_;
  std::vector<TCFunction> functions_;
  AddressSet starts_;
  std::optional<std::uint16_t> main_;
};

}  // namespace core

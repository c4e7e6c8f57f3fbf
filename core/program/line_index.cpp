#include "core/program/line_index.h"

#include <algorithm>

namespace core {

namespace {

// The lines beginning code at one address, in file order.
using TLinesAtAddress = std::map<std::uint16_t, std::vector<const TCLine*>>;

TLinesAtAddress LinesByAddress(const std::vector<TCLine>& records) {
  TLinesAtAddress lines;
  for (const TCLine& line : records) lines[line.Address].push_back(&line);
  for (auto& [address, at] : lines)
    std::stable_sort(at.begin(), at.end(), [](const TCLine* a, const TCLine* b) { return a->Line < b->Line; });
  return lines;
}

bool IsFunctionStart(const std::vector<TCFunction>& functions, std::uint16_t address) {
  return std::any_of(functions.begin(), functions.end(),
                     [&](const TCFunction& function) { return function.Start == address; });
}

}  // namespace

TLineIndex::TLineIndex(const TDebugRecords& records) : TLineIndex(records.Lines, records.Functions) {}

TLineIndex::TLineIndex(const std::vector<TCLine>& lines, const std::vector<TCFunction>& functions)
    : functions_(functions) {
  for (const TCLine& line : lines) {
    std::vector<std::uint16_t>& addresses = addresses_[{line.File, line.Line}];
    addresses.insert(std::lower_bound(addresses.begin(), addresses.end(), line.Address), line.Address);
    starts_.Add(line.Address);
  }
  for (const TCFunction& function : functions)
    if (function.Name == "main" && function.Owner.empty()) main_ = function.Start;
  ChooseShownLines(lines);
}

// Where a function begins, its header line comes first of the lines there;
// the statement after it is the one that runs.
void TLineIndex::ChooseShownLines(const std::vector<TCLine>& records) {
  for (const auto& [address, lines] : LinesByAddress(records)) {
    const bool header = lines.size() > 1 && IsFunctionStart(functions_, address);
    const TCLine& shown = *lines[header ? 1 : 0];
    // The code there belongs to the innermost block that begins there.
    const TCLine& innermost =
        **std::max_element(lines.begin(), lines.end(), [](const TCLine* a, const TCLine* b) { return a->Level < b->Level; });
    shown_.emplace(address, TShownLine{TSourceLine{shown.File, shown.Line}, innermost.Level, innermost.Block});
  }
}

const TSourceLine* TLineIndex::LineStartingAt(std::uint16_t address) const {
  const auto at = shown_.find(address);
  return at == shown_.end() ? nullptr : &at->second.Line;
}

const TLineIndex::TShownLine* TLineIndex::ShownLineHolding(std::uint16_t address, const TCFunction* function) const {
  auto after = shown_.upper_bound(address);
  if (function == nullptr || after == shown_.begin()) return nullptr;
  const auto& [start, line] = *std::prev(after);
  return FunctionAt(start) == function ? &line : nullptr;
}

const TSourceLine* TLineIndex::LineHolding(std::uint16_t address) const {
  const TShownLine* shown = ShownLineHolding(address, FunctionAt(address));
  return shown == nullptr ? nullptr : &shown->Line;
}

std::optional<TCodeScope> TLineIndex::ScopeAt(std::uint16_t address) const {
  const TCFunction* function = FunctionAt(address);
  if (function == nullptr) return std::nullopt;
  const TShownLine* shown = ShownLineHolding(address, function);
  return shown == nullptr ? TCodeScope{function} : TCodeScope{function, shown->Level, shown->Block};
}

std::vector<std::uint16_t> TLineIndex::AddressesOf(std::string_view file, int line) const {
  const auto at = addresses_.find({std::string(file), line});
  return at == addresses_.end() ? std::vector<std::uint16_t>{} : at->second;
}

const TCFunction* TLineIndex::FunctionAt(std::uint16_t address) const {
  for (const TCFunction& function : functions_)
    if (function.Start && function.End && *function.Start <= address && address <= *function.End)
      return &function;
  return nullptr;
}

}  // namespace core

/*
 * Shows and changes registers through a list of cells, each a name with a function to read and one
 * to write. RegisterScope serves both the Registers and the SFRs scope and differs only in the
 * cells it gets. Listing a cell that has named bits registers a BitFieldScope with the handles,
 * and the client opens that as the register's children. Values are read from the target at each
 * request; the cells store none.
 */
#include "dap/session/register_scopes.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dap/protocol/request_dispatcher.h"
#include "dap/session/memory_reference.h"
#include "mcs51/register_table.h"
#include "mcs51/sfr_addresses.h"

namespace dap {
namespace {

using nlohmann::json;

std::string HexValue(unsigned value, int digits) {
  // Room for 0x, five digits and the closing zero. The digits are a minimum width, so 0xFFFF asked
  // with 2 still prints in full.
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// The limit itself is allowed. The callers parse before they write, so a text that is refused
// leaves the target unchanged.
unsigned ValueFromText(std::string_view text, unsigned limit) {
  const auto value = ParseNumber(text);
  if (!value || *value > limit)
    throw RequestError("\"" + std::string(text) + "\" is no value from 0 to " + HexValue(limit, 2));
  return *value;
}

// One register: how to read and write it, and its bits when it has any.
struct RegisterCell {
  std::string name;
  std::function<unsigned(TTarget&)> read;
  std::function<void(TTarget&, unsigned)> write;
  // 2 for a byte, 4 for a word; it also decides the type shown and the largest value Set accepts.
  int digits = 2;
  // Not owned: it points at the register table's entry, which must outlive the cell and the scopes
  // made from it. Null means no children.
  const mcs51::RegisterEntry* bits = nullptr;
};

// withBits: the SFR's named bits as its children.
RegisterCell SfrCell(const mcs51::RegisterEntry& sfr, std::string name, bool withBits) {
  // Only the names of the highest and lowest bit are looked at to decide whether the register has
  // bits.
  const bool hasBits = withBits && (!sfr.bits[0].empty() || !sfr.bits[7].empty());
  return {std::move(name), [a = sfr.address](TTarget& t) -> unsigned { return t.ReadSfr(a); },
          [a = sfr.address](TTarget& t, unsigned v) { t.WriteSfr(static_cast<std::uint8_t>(v), a); },
          2, hasBits ? &sfr : nullptr};
}

// The named bits of one SFR, each a variable of 0 or 1. It holds a reference to the table entry,
// so that entry must outlive the scope.
class BitFieldScope final : public VariableScope {
 public:
  explicit BitFieldScope(const mcs51::RegisterEntry& sfr) : sfr_(sfr) {}

  json Variables(TTarget& target, VariableHandles&) override {
    json variables = json::array();
    // One read for all the bits, so that they show the same moment of the register.
    const unsigned byte = target.ReadSfr(sfr_.address);
    // The table names bits from the top down: bits[0] is bit 7, hence the shift by 7 - i. Bits
    // without a name are skipped.
    for (unsigned i = 0; i < 8; ++i)
      if (!sfr_.bits[i].empty())
        variables.push_back({{"name", sfr_.bits[i]},
                             {"value", std::to_string((byte >> (7 - i)) & 1)},
                             {"type", "bit"},
                             {"evaluateName", sfr_.bits[i]},
                             {"variablesReference", 0}});
    return variables;
  }

  json Set(TTarget& target, std::string_view name, std::string_view value) override {
    for (unsigned i = 0; i < 8; ++i) {
      if (sfr_.bits[i] != name) continue;
      const unsigned bit = ValueFromText(value, 1);
      const auto mask = static_cast<std::uint8_t>(1u << (7 - i));
      // The SFR is written as a whole byte, so the other bits are read first and kept. For i = 2
      // the mask is 0x20, and setting it turns 0x81 into 0xA1.
      const std::uint8_t byte = target.ReadSfr(sfr_.address);
      target.WriteSfr(static_cast<std::uint8_t>(bit ? byte | mask : byte & ~mask), sfr_.address);
      return {{"value", std::to_string(bit)}};
    }
    throw RequestError(std::string(sfr_.name) + " has no bit \"" + std::string(name) + "\"");
  }

 private:
  const mcs51::RegisterEntry& sfr_;
};

class RegisterScope final : public VariableScope {
 public:
  explicit RegisterScope(std::vector<RegisterCell> cells) : cells_(std::move(cells)) {}

  json Variables(TTarget& target, VariableHandles& handles) override {
    json variables = json::array();
    for (const RegisterCell& cell : cells_) {
      json variable = {{"name", cell.name},
                       {"value", HexValue(cell.read(target), cell.digits)},
                       {"type", cell.digits == 2 ? "unsigned char" : "unsigned int"},
                       {"evaluateName", cell.name},
                       {"variablesReference", 0}};
      // Each listing adds a new child scope, handed over to handles. Cells without bits keep
      // reference 0, which tells the client there is nothing to open.
      if (cell.bits) variable["variablesReference"] = handles.Add(std::make_unique<BitFieldScope>(*cell.bits));
      variables.push_back(std::move(variable));
    }
    return variables;
  }

  json Set(TTarget& target, std::string_view name, std::string_view value) override {
    for (const RegisterCell& cell : cells_) {
      if (cell.name != name) continue;
      cell.write(target, ValueFromText(value, cell.digits == 2 ? 0xFF : 0xFFFF));
      // Read back from the target, so the client shows what the register holds after the write and
      // not what was typed.
      return {{"value", HexValue(cell.read(target), cell.digits)}};
    }
    throw RequestError("no register \"" + std::string(name) + "\"");
  }

 private:
  std::vector<RegisterCell> cells_;
};

// The bank bits sit in PSW so that their masked value is the bank's first address: 0x10 selects
// bank 2, and R3 is then at 0x13.
unsigned BankBase(TTarget& target) { return target.ReadSfr(mcs51::sfr::kPsw) & mcs51::psw::kBank; }

// A register of the CPU as the table places it: a byte or a word (its low
// byte at the address) at a direct address, a register of the selected
// bank, or PC.
RegisterCell CpuCell(const mcs51::RegisterEntry& entry) {
  using mcs51::RegisterSpace;
  // The functions below capture this copy, not the entry.
  const std::uint8_t a = entry.address;
  std::string name(entry.name);
  if (entry.space == RegisterSpace::ProgramCounter)
    return {std::move(name), [](TTarget& t) -> unsigned { return t.PC; },
            [](TTarget& t, unsigned v) { t.SetPC(static_cast<std::uint16_t>(v)); }, 4, nullptr};
  // The bank is looked up at each read and write, so R0-R7 follow a change of PSW.
  if (entry.space == RegisterSpace::Bank)
    return {std::move(name),
            [a](TTarget& t) -> unsigned { return t.ReadInRam(static_cast<std::uint16_t>(BankBase(t) + a)); },
            [a](TTarget& t, unsigned v) {
              t.WriteInRam(static_cast<std::uint8_t>(v), static_cast<std::uint16_t>(BankBase(t) + a));
            },
            2, nullptr};
  // DPTR is such a pair: writing 0x1234 puts 0x12 at a + 1 and 0x34 at a. WriteSfr takes the value
  // first, then the address.
  if (entry.width == 16)
    return {std::move(name),
            [a](TTarget& t) -> unsigned {
              return unsigned{t.ReadSfr(static_cast<std::uint8_t>(a + 1))} << 8 | t.ReadSfr(a);
            },
            [a](TTarget& t, unsigned v) {
              t.WriteSfr(static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(a + 1));
              t.WriteSfr(static_cast<std::uint8_t>(v), a);
            },
            4, nullptr};
  // Only PSW opens into its flags here; the SFRs scope has the bits of A and B.
  return SfrCell(entry, std::move(name), entry.format == mcs51::RegisterFormat::NamedBits);
}

std::vector<RegisterCell> RegisterCells() {
  using mcs51::Register;
  std::vector<RegisterCell> cells;
  // The order here is the order the client sees.
  for (const mcs51::RegisterEntry* entry :
       {&Register("A"), &Register("B"), &Register("PSW"), &Register("SP"), &Register("DPTR"), &Register("R0"),
        &Register("R1"), &Register("R2"), &Register("R3"), &Register("R4"), &Register("R5"), &Register("R6"),
        &Register("R7"), &Register("PC")})
    cells.push_back(CpuCell(*entry));
  return cells;
}

}  // namespace

std::unique_ptr<VariableScope> MakeRegistersScope() {
  return std::make_unique<RegisterScope>(RegisterCells());
}

std::unique_ptr<VariableScope> MakeSfrsScope() {
  std::vector<RegisterCell> cells;
  // Has to be a reference: the cell keeps a pointer to the entry for its bits, and a loop copy
  // would be gone by the time they are opened.
  for (const mcs51::RegisterEntry& sfr : mcs51::kSfrTable)
    cells.push_back(SfrCell(sfr, std::string(sfr.name), true));
  return std::make_unique<RegisterScope>(std::move(cells));
}

}  // namespace dap

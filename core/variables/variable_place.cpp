/*
 * Works out where a variable lies at one stop. Fixed storage takes its address from the variable
 * at once; stack and register locals first need the function at pc to bear their function's name,
 * then the frame or the register bank. Whatever prevents a usable place is put into Untrusted, so
 * callers must look at that before relying on Place.
 */
#include "core/variables/variable_place.h"

#include "core/variables/program_variables.h"
#include "core/variables/stack_frame.h"
#include "mcs51/sfr_addresses.h"

namespace core {

namespace {

constexpr int kBankShift = 3;

TSpace SpaceOf(TStorage storage) {
  switch (storage) {
    case TStorage::Code: return TSpace::Code;
    case TStorage::Xdata: return TSpace::Xdata;
    case TStorage::Indirect:
    // The stack is reached indirectly because from 0x80 up a direct address would name a special
    // function register.
    case TStorage::Stack: return TSpace::Indirect;
    default: return TSpace::Direct;
  }
}

std::string RegisterNames(const std::vector<std::uint8_t>& registers) {
  std::string names;
  for (const std::uint8_t number : registers) names += (names.empty() ? "r" : ",r") + std::to_string(number);
  return names;
}

bool InRow(const std::vector<std::uint8_t>& registers) {
  for (std::size_t i = 1; i < registers.size(); ++i)
    if (registers[i] != registers[0] + i) return false;
  return true;
}

// Needs at least one register, which PlaceVariable checks before the call. Neighbours such as r4,
// r5 need one address; r7, r6 are listed one by one in Scattered.
void PlaceInRegisters(const TCVariable& variable, const TCFunctionScope& function, TMemoryAccess& memory,
                      TCValue& value) {
  // A bank is eight bytes long, so r4 of bank 2 lies at 2 * 8 + 4 = 0x14.
  const auto base = static_cast<std::uint8_t>(function.RegisterBank << kBankShift);
  const auto selected = static_cast<std::uint8_t>((memory.Read(TSpace::Direct, mcs51::sfr::kPsw) & mcs51::psw::kBank) >> kBankShift);
  value.Registers = RegisterNames(variable.Registers);
  if (InRow(variable.Registers)) {
    value.Place.Address = static_cast<std::uint16_t>(base + variable.Registers[0]);
  } else {
    for (const std::uint8_t number : variable.Registers) value.Place.Scattered.push_back(static_cast<std::uint16_t>(base + number));
  }
  // The place above stays filled in; only this mark tells that PSW selects another bank than the
  // function's own.
  if (selected != function.RegisterBank)
    value.Untrusted = "in " + value.Registers + " of bank " + std::to_string(function.RegisterBank) + ", bank " +
                      std::to_string(selected) + " selected";
}

}  // namespace

TCValue PlaceVariable(const TProgramVariables& program, const TCVariable& variable, std::uint16_t pc,
                      TMemoryAccess& memory) {
  TCValue value;
  value.Expression = variable.Name;
  value.Type = variable.Type;
  value.Type.Size = SizeOf(program, variable.Type);
  value.Place.Space = SpaceOf(variable.Storage);
  value.Place.IsBit = variable.Storage == TStorage::Bit || variable.Storage == TStorage::SfrBit;
  value.Place.Address = variable.Address.value_or(0);
  const bool placed = variable.Storage == TStorage::Registers || variable.Storage == TStorage::Stack;
  // The 0 put in for a missing address must not pass as a real one, so fixed storage without an
  // address ends here.
  if (variable.Storage == TStorage::None || (!placed && !variable.Address)) {
    value.Untrusted = "kept nowhere the debugger can reach";
    return value;
  }
  if (!placed) return value;
  const TCFunctionScope* function = program.FunctionAt(pc);
  if (function == nullptr || function->Name != variable.Function) {
    value.Untrusted = "not in scope: a local of " + variable.Function;
    return value;
  }
  if (variable.Storage == TStorage::Registers) {
    if (variable.Registers.empty()) value.Untrusted = "kept in no register here";
    else PlaceInRegisters(variable, *function, memory, value);
    return value;
  }
  const std::optional<std::uint8_t> frame = FrameOf(*function, pc, memory);
  if (!frame) {
    value.Untrusted = "the stack frame of " + variable.Function + " is not set up here";
    return value;
  }
  // The cast keeps the sum within the 256 indirect addresses: frame 0x30 and offset 2 give 0x32,
  // while 0xFF and 2 wrap to 0x01.
  value.Place.Address = static_cast<std::uint8_t>(*frame + variable.StackOffset);
  return value;
}

}  // namespace core

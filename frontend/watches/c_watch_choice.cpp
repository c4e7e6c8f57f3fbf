/*
 * Decides what one dialog text becomes. An address form whose name is a C variable gives an
 * expression watch; other address forms, and every text when there is no program, give a plain
 * watch with the caller's count and format. The remaining texts are resolved as C expressions at
 * the start address and, if that fails, looked up by name in the lists. When both fail, the result
 * carries the resolver's error and no watch.
 */
#include "frontend/watches/c_watch_choice.h"

#include "core/variables/expression_resolver.h"
#include "core/variables/program_variables.h"
#include "core/variables/target_memory.h"
#include "mcs51/hex_text.h"
#include "target/target.h"

namespace frontend {

namespace {

// Where an entry's name begins, after its value column.
constexpr std::size_t kEntryNameColumn = 10;

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The colon must be the second character, so "X:0100H" passes while "k ? a : b" goes on to the
// expression resolver.
bool IsAddressForm(const std::string& text) { return text.size() >= 2 && text[1] == ':'; }

// The C variable an entry names, unless it is an SFR or SFR bit.
std::string VariableOfEntry(const std::string& text, const core::TProgramVariables& program, std::uint16_t pc) {
  // In "D:0008H   big" the place and its padding fill columns 0 to 9 and the name starts at 10; a
  // text of ten characters or fewer carries no name.
  if (text.size() <= kEntryNameColumn) return "";
  const std::string name = Trimmed(std::string_view(text).substr(kEntryNameColumn));
  const core::TCVariable* variable = program.Find(name, pc);
  if (variable == nullptr || variable->Storage == core::TStorage::Sfr || variable->Storage == core::TStorage::SfrBit)
    return "";
  return name;
}

// The entry of the lists whose name is name.
std::string EntryNamed(const std::string& name, const core::TMapSymbolSets& lists) {
  // The sets are searched in this order and the first match wins when a name occurs in several.
  for (const core::TSymbolSet* set : {&lists.DataSymbols, &lists.SfrSymbols, &lists.XdataSymbols,
                                      &lists.BitSymbols, &lists.SfrBitSymbols})
    for (const std::string& entry : *set)
      if (entry.size() > kEntryNameColumn && Trimmed(std::string_view(entry).substr(kEntryNameColumn)) == name)
        return entry;
  return "";
}

TWatchChoice CWatch(std::string expression, const std::shared_ptr<const core::TProgramVariables>& program) {
  TWatchChoice choice;
  // Count 1 and wfCExpression replace the dialog's choices. The item shares ownership of the
  // variables, so they live as long as the watch does.
  choice.Watch = std::make_unique<TWatchItem>(std::move(expression), 1, wfCExpression);
  choice.Watch->Program = program;
  return choice;
}

}  // namespace

TWatchChoice ChooseWatch(const std::string& text, std::uint8_t count, std::uint16_t format,
                         const std::shared_ptr<const core::TProgramVariables>& program, const core::TMapSymbolSets& lists,
                         TTarget& target) {
  TWatchChoice choice;
  // The start address decides which scope the names are looked up in, for list entries and typed
  // expressions alike.
  const std::uint16_t pc = mcs51::HexWord(StartText);
  if (program && IsAddressForm(text)) {
    std::string name = VariableOfEntry(text, *program, pc);
    if (!name.empty()) return CWatch(std::move(name), program);
  }
  if (!program || IsAddressForm(text)) {
    choice.Watch = std::make_unique<TWatchItem>(text, count, format);
    return choice;
  }
  core::TTargetMemory memory(target);
  std::string expression = Trimmed(text);
  const core::TCResolution resolution = core::ResolveExpression(*program, expression, pc, memory);
  if (!resolution.Value) {
    std::string entry = EntryNamed(expression, lists);
    if (entry.empty()) choice.Refusal = resolution.Error;
    else choice.Watch = std::make_unique<TWatchItem>(std::move(entry), count, format);
    return choice;
  }
  return CWatch(std::move(expression), program);
}

}  // namespace frontend

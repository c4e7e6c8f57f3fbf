// Arbitrary text as a program's debug records and C source; each line that
// begins with "?" is an expression typed at a stop, "=" a value written to
// the last expression. The expression is resolved, shown and written over
// memories filled from the text itself.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/variables/expression_resolver.h"
#include "core/variables/records_variables.h"
#include "core/variables/value_text.h"
#include "core/variables/value_writer.h"
#include "tests/frontend/fuzz_lines.h"

using namespace core;

namespace {

class TTextMemory : public TMemoryAccess {
 public:
  explicit TTextMemory(std::string_view text) {
    for (std::size_t i = 0; i < bytes_.size(); ++i)
      bytes_[i] = text.empty() ? 0 : static_cast<std::uint8_t>(text[i % text.size()]);
  }
  std::uint8_t Read(TSpace space, std::uint16_t address) override { return bytes_[Index(space, address)]; }
  void Write(TSpace space, std::uint16_t address, std::uint8_t value) override { bytes_[Index(space, address)] = value; }

 private:
  static std::size_t Index(TSpace space, std::uint16_t address) {
    return (static_cast<std::size_t>(space) * 0x400 + address) % kSize;
  }
  // Small, so that every input fills it quickly; addresses fold into it.
  static constexpr std::size_t kSize = 4096;
  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::vector<std::string> lines = SplitLikeTextFile(text);
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  TProgramVariables program = VariablesOfRecords(reader.Result());
  TEnumDeclarations enums;
  ScanEnumDeclarations(text, enums);
  program.TakeEnums(enums);
  TTextMemory memory(text);
  std::optional<TCValue> last;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::uint16_t pc = static_cast<std::uint16_t>(line.size() * 7);
    if (line[0] == '?') {
      const TCResolution resolution = ResolveExpression(program, std::string_view(line).substr(1), pc, memory);
      if (resolution.Value) ValueText(program, *resolution.Value, memory);
      last = resolution.Value;
    } else if (line[0] == '=' && last) {
      WriteValue(program, *last, std::string_view(line).substr(1), memory);
      ValueText(program, *last, memory);
    }
  }
  return 0;
}

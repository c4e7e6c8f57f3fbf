#pragma once
// What the session knows of the program's sources: SDCC's debug records
// and the core's line indexes over them, one of the C lines and one of the
// lines of the modules' .asm files (an assembler module's, or those SDCC
// wrote for C), and where the source files are (the records name them
// without a folder: beside the program, as simdbg finds them). A program
// without records has no lines; the session then works by addresses.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/program/debug_records.h"
#include "core/program/line_index.h"
#include "core/variables/program_variables.h"

namespace dap {

struct SourcePlace {
  std::string path;  // the file as the client opens it
  std::string name;  // as the records name it
  int line = 0;
};

class ProgramSources {
 public:
  ProgramSources() = default;
  // Reads the records at cdbPath; without one, those beside the program if
  // there are any (SDCC's NAME.cdb, else Keil's map NAME.M51 or the records
  // of the program's own OMF-51 object). Throws RequestError when a file
  // named cannot be read.
  ProgramSources(const std::string& programPath, const std::optional<std::string>& cdbPath);

  const core::TLineIndex& Lines() const { return lines_; }
  const core::TDebugRecords& Records() const { return records_; }
  const core::TProgramVariables& Variables() const { return variables_; }
  // The place of the C line whose code holds address, else of the
  // assembler line that begins there, if any.
  std::optional<SourcePlace> PlaceOf(std::uint16_t address) const;
  // The name the records give the file at path, empty when they have none.
  std::string RecordName(std::string_view path) const;
  // The first line at or after `line` of the file (C or .asm) that begins
  // code, and its addresses; nothing when no line from there on has code.
  std::optional<std::pair<int, std::vector<std::uint16_t>>> LineWithCode(const std::string& name,
                                                                          int line) const;
  // Where the function of that name begins, if the records place it.
  std::optional<std::uint16_t> FunctionStart(std::string_view name) const;

 private:
  void TakeKeilRecords(const std::filesystem::path& program);

  std::string folder_;
  core::TDebugRecords records_;
  core::TLineIndex lines_;
  core::TLineIndex assemblerLines_;
  core::TProgramVariables variables_;
  int lastLine_ = 0;
};

}  // namespace dap

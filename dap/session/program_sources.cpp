/*
 * Loads a program's debug records once, in the constructor, and answers lookups from them: address
 * to source place, client path to recorded name, line to code addresses, function name to start.
 * The line indexes and variables are derived from records_, so they have to be rebuilt whenever it
 * is replaced. A client's path goes through RecordName first, since LineWithCode wants the file
 * name as the records spell it.
 */
#include "dap/session/program_sources.h"

#include <filesystem>

#include "core/keil/keil_debug_records.h"
#include "core/program/program_sources.h"
#include "core/variables/records_variables.h"
#include "dap/protocol/request_dispatcher.h"
#include "mcs51/upper_case.h"
#include "platform/files/dos_name_lookup.h"

namespace dap {
namespace {

namespace fs = std::filesystem;

// Splits at either kind of slash whatever the platform, so "C:\work\main.c" gives "main.c".
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

ProgramSources::ProgramSources(const std::string& programPath, const std::optional<std::string>& cdbPath) {
  const fs::path program(programPath);
  folder_ = program.parent_path().string();
  fs::path records = cdbPath ? fs::path(*cdbPath) : fs::path(program).replace_extension(".cdb");
  // Keil's records are tried only when no path was given and the default .cdb is absent. A path
  // the client named goes on to the read below, whose error ends the launch.
  if (!cdbPath && !fs::exists(records)) {
    TakeKeilRecords(program);
    return;
  }
  if (const std::error_code error = core::ReadDebugRecords(records.string(), records_))
    throw RequestError("launch: the debug records " + records.string() + " cannot be read: " + error.message());
  lines_ = core::TLineIndex(records_);
  // The assembler lines take the place of the C lines in otherwise empty records, so that the same
  // index class serves both.
  core::TDebugRecords assembler;
  assembler.Lines = records_.AssemblerLines;
  assemblerLines_ = core::TLineIndex(assembler);
  variables_ = core::VariablesOfRecords(records_);
  // Has to follow the assignment of variables_, which would overwrite what is added here.
  // core::ProgramSources is a function of the core, not this class.
  core::TakeSourceEnums(core::ProgramSources(records, records_), variables_);
  // The highest line number over all files, which is where the search in LineWithCode stops.
  for (const auto* lines : {&records_.Lines, &records_.AssemblerLines})
    for (const core::TCLine& line : *lines) lastLine_ = std::max(lastLine_, line.Line);
}

// A program Keil's tools built: the absolute object's records (with the
// map's lines and functions where the map is beside it), else those of the
// linker's map NAME.M51 beside the hex file.
void ProgramSources::TakeKeilRecords(const fs::path& program) {
  std::optional<core::TDebugRecords> keil = keil::ReadKeilRecords(program.string());
  if (!keil)
    keil = keil::ReadKeilRecords(platform::ResolveDosName(fs::path(program).replace_extension(".M51").string()));
  // With no records at all the members stay empty and lastLine_ stays 0, so the lookups find
  // nothing.
  if (!keil) return;
  records_ = std::move(*keil);
  lines_ = core::TLineIndex(records_);
  variables_ = core::VariablesOfRecords(records_);
  for (const core::TCLine& line : records_.Lines) lastLine_ = std::max(lastLine_, line.Line);
}

std::optional<SourcePlace> ProgramSources::PlaceOf(std::uint16_t address) const {
  const core::TSourceLine* line = lines_.LineHolding(address);
  // The C index is asked first; an assembler line answers only for its starting address, not for
  // one inside its instruction.
  if (!line) line = assemblerLines_.LineStartingAt(address);
  if (!line) return std::nullopt;
  // The folder is empty when the program was named without one; the path is then taken from the
  // working directory. An absolute File replaces the folder.
  const fs::path path = folder_.empty() ? fs::path(line->File) : fs::path(folder_) / line->File;
  return SourcePlace{fs::absolute(path).lexically_normal().string(), line->File, line->Line};
}

std::string ProgramSources::RecordName(std::string_view path) const {
  const std::string base = BaseName(path);
  const std::string upper = mcs51::UpperCase(base);
  // The exact pass covers both lists before case is ignored, so with Main.c and main.c both
  // recorded, a path ending in main.c gets its own file.
  for (const bool exact : {true, false})
    for (const auto* lines : {&records_.Lines, &records_.AssemblerLines})
      for (const core::TCLine& line : *lines)
        if (exact ? line.File == base : mcs51::UpperCase(line.File) == upper) return line.File;
  return "";
}

std::optional<std::pair<int, std::vector<std::uint16_t>>> ProgramSources::LineWithCode(
    const std::string& name, int line) const {
  for (int candidate = std::max(line, 1); candidate <= lastLine_; ++candidate) {
    for (const core::TLineIndex* index : {&lines_, &assemblerLines_}) {
      std::vector<std::uint16_t> addresses = index->AddressesOf(name, candidate);
      if (!addresses.empty()) return std::pair{candidate, std::move(addresses)};
    }
  }
  return std::nullopt;
}

std::optional<std::uint16_t> ProgramSources::FunctionStart(std::string_view name) const {
  // A function recorded without a start is passed over, and a later one of the same name can still
  // match.
  for (const core::TCFunction& function : records_.Functions)
    if (function.Name == name && function.Start) return function.Start;
  return std::nullopt;
}

}  // namespace dap

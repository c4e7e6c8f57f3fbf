#include "frontend/watches/c_watch_program.h"

#include <filesystem>

#include "core/variables/records_variables.h"
#include "frontend/sdcc/bit_labels.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace frontend {

std::shared_ptr<const core::TProgramVariables> ProgramVariablesOf(const core::TDebugRecords& records,
                                                                  const std::string& sourceDirectory) {
  auto variables = std::make_shared<core::TProgramVariables>(core::VariablesOfRecords(records));
  core::TakeSourceEnums(records, sourceDirectory, *variables);
  return variables;
}

std::shared_ptr<const core::TProgramVariables> ReadProgramVariables(const std::string& recordsFile) {
  core::TDebugRecords records;
  if (recordsFile.empty() || core::ReadDebugRecords(recordsFile, records)) return nullptr;
  const std::filesystem::path path(recordsFile);
  const std::string listing = platform::ResolveDosName(std::filesystem::path(path).replace_extension(".rst").string());
  std::error_code ignored;
  if (std::filesystem::is_regular_file(listing, ignored)) {
    platform::TextFileReader reader(listing);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    PlaceBitVariables(BitLabels(lines), records);
  }
  return ProgramVariablesOf(records, path.parent_path().string());
}

}  // namespace frontend

/*
 * Finds, reads and caches debug records and module symbol sets. Load keeps one entry for each
 * records file and replaces it when the file's write time changes. ModuleSymbols keys its sets by
 * the records pointer among others, so records that were read anew also lead to new symbol sets.
 * Both hand out shared pointers, so a caller may go on using a result after its cache entry has
 * been replaced.
 */
#include "core/program/program_model.h"

#include <system_error>

#include "core/keil/keil_debug_records.h"
#include "core/program/bit_labels.h"
#include "core/program/recorded_file_name.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace fs = std::filesystem;

namespace {

// Equal paths match even when the file does not exist; equivalent reports an error for missing
// files and then gives false.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code unknown;
  return a == b || fs::equivalent(a, b, unknown);
}

// Bit variables are placed by the labels of each module's relocated
// listing beside the records (blink.rst for module blink).
void PlaceBitsOfModules(const fs::path& recordsFile, TDebugRecords& records) {
  for (const std::string& module : records.Modules) {
    const fs::path rst = fs::path(recordsFile).replace_filename(module + ".rst");
    platform::TextFileReader file(platform::ResolveDosName(rst.string()));
    std::vector<std::string> lines;
    for (std::string line; file.ReadLine(line);) lines.push_back(line);
    // A module whose listing cannot be read is passed over, and its bits stay as the records have
    // them.
    if (!file.Error()) PlaceBitVariables(BitLabels(lines), records);
  }
}

}  // namespace

TProgramModel::TProgramModel(std::string recordsFile) : recordsFile_(std::move(recordsFile)) {}

std::shared_ptr<const TProgramRecords> TProgramModel::ProgramRecords() {
  return recordsFile_.empty() ? nullptr : Load(recordsFile_);
}

std::shared_ptr<const TProgramRecords> TProgramModel::RecordsFor(const std::string& path) {
  // For blink.rst or blink.c this is blink.cdb in the same folder.
  const fs::path beside = fs::path(path).replace_extension(".cdb");
  std::shared_ptr<const TProgramRecords> programs = ProgramRecords();
  if (programs && (!RecordedFileName(programs->Records, path).empty() || SameFile(beside, programs->File)))
    return programs;
  std::shared_ptr<const TProgramRecords> besides = Load(beside);
  // When nothing readable lies beside the path, the program's own records serve even though they
  // do not name the file; the result is null only when those are missing too.
  return besides ? besides : programs;
}

// A file read before is read again only when it has changed since.
std::shared_ptr<const TProgramRecords> TProgramModel::Load(const fs::path& file) {
  std::error_code unknown;
  // Taken before the file is read, so that a write during the reading shows as a different time at
  // the next call.
  const fs::file_time_type written = fs::last_write_time(file, unknown);
  for (const TLoaded& loaded : loaded_)
    if (SameFile(loaded.records->File, file) && loaded.written == written) return loaded.records;
  auto records = std::make_shared<TProgramRecords>();
  records->File = file;
  // The Keil reader is tried first; only when it gives nothing is the file read as SDCC records,
  // and only those need their bits placed from listings.
  if (std::optional<TDebugRecords> keil = keil::ReadKeilRecords(file.string())) {
    records->Records = std::move(*keil);
  } else {
    // A failed read is not cached, so the next call tries the file again.
    if (ReadDebugRecords(file.string(), records->Records)) return nullptr;
    PlaceBitsOfModules(file, records->Records);
  }
  records->Lines = TLineIndex(records->Records);
  std::erase_if(loaded_, [&](const TLoaded& loaded) { return SameFile(loaded.records->File, file); });
  loaded_.push_back({records, written});
  return records;
}

std::shared_ptr<const TMapSymbolSets> TProgramModel::ModuleSymbols(
    const std::string& mapFile, const std::string& moduleName, const std::shared_ptr<const TProgramRecords>& records,
    const std::vector<TListingLine>& listing, std::error_code& error) {
  std::error_code unknown;
  const fs::file_time_type written = fs::last_write_time(platform::ResolveDosName(mapFile), unknown);
  // The listing takes no part in the match: the same map, module, records and time give the cached
  // sets whatever listing is passed.
  for (const TModuleSets& module : moduleSets_)
    if (module.mapFile == mapFile && module.moduleName == moduleName && module.records == records &&
        module.written == written) {
      // The caller's variable may still hold the error of an earlier call.
      error.clear();
      return module.sets;
    }
  static const TDebugRecords kNoRecords;
  std::shared_ptr<const TMapSymbolSets> sets =
      ReadModuleSymbols(mapFile, moduleName, records ? records->Records : kNoRecords, listing, error);
  std::erase_if(moduleSets_, [&](const TModuleSets& module) {
    return module.mapFile == mapFile && module.moduleName == moduleName && module.records == records;
  });
  // The entry shares ownership of the records, so their address cannot be reused by other records
  // while it serves as a key.
  if (!error) moduleSets_.push_back({mapFile, moduleName, records, written, sets});
  return sets;
}

}  // namespace core

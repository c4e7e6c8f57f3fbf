#pragma once
// TProgramModel: what the debugger knows of the program it debugs, read
// once and shared by every window and client: SDCC's debug records of the
// program, with its bit variables placed and the index of its C lines, and
// the records of any other program whose files are opened (SDCC writes
// FILE.cdb beside FILE.c and FILE.rst), and the symbol sets of each module
// from the link map. A records file may also be a Keil
// linker map or absolute object, whose C modules give the same records.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/line_index.h"
#include "core/program/symbols/module_symbols.h"

namespace core {

struct TProgramRecords {
  std::filesystem::path File;  // the .cdb they were read from
  TDebugRecords Records;
  TLineIndex Lines;
};

class TProgramModel {
 public:
  // recordsFile: the program's records; empty when it has none.
  explicit TProgramModel(std::string recordsFile = {});

  // The records for the listing or C source at path: the program's when they
  // name the file or when they are the ones beside it, else those beside
  // it; null when there are none. Each .cdb is read once.
  std::shared_ptr<const TProgramRecords> RecordsFor(const std::string& path);
  // The program's own records; null when it has none.
  std::shared_ptr<const TProgramRecords> ProgramRecords();
  // The symbol sets of the module (module_symbols.h), read once for each
  // map, module and records while the map stays as it was. A map that cannot
  // be read is read again the next time, and error says why.
  std::shared_ptr<const TMapSymbolSets> ModuleSymbols(const std::string& mapFile, const std::string& moduleName,
                                                      const std::shared_ptr<const TProgramRecords>& records,
                                                      const std::vector<TListingLine>& listing,
                                                      std::error_code& error);

 private:
  std::shared_ptr<const TProgramRecords> Load(const std::filesystem::path& file);

  struct TLoaded {
    std::shared_ptr<const TProgramRecords> records;
    std::filesystem::file_time_type written;
  };

  struct TModuleSets {
    std::string mapFile;
    std::string moduleName;
    std::shared_ptr<const TProgramRecords> records;
    std::filesystem::file_time_type written;
    std::shared_ptr<const TMapSymbolSets> sets;
  };

  std::string recordsFile_;
  std::vector<TLoaded> loaded_;
  std::vector<TModuleSets> moduleSets_;
};

}  // namespace core

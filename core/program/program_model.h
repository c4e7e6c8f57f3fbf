#pragma once
// TProgramModel: what the debugger knows of the program it debugs, read
// once and shared by every window and client: SDCC's debug records of the
// program, with its bit variables placed and the index of its C lines, and
// the records of any other program whose files are opened (SDCC writes
// FILE.cdb beside FILE.c and FILE.rst). A records file may also be a Keil
// linker map or absolute object, whose C modules give the same records.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/line_index.h"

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

 private:
  std::shared_ptr<const TProgramRecords> Load(const std::filesystem::path& file);

  struct TLoaded {
    std::shared_ptr<const TProgramRecords> records;
    std::filesystem::file_time_type written;
  };

  std::string recordsFile_;
  std::vector<TLoaded> loaded_;
};

}  // namespace core

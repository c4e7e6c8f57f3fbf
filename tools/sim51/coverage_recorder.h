#pragma once
// --coverage FILE.info: the sources a run's coverage is told in, the counts
// of the run, and the tracefile written when it ends. The sources are
// SDCC's debug records beside the hex file (FILE.cdb) and the relocated
// listings (.rst) of the modules the linker's command file (FILE.lk) names
// that have no C lines in the records: assembler modules. A program without
// the records is told in the Intel listings beside it (ASM51, PL/M-51),
// placed by its RL51 map. The tracefile is
// written to a file beside it and renamed into place, so a run that fails
// leaves no half-written file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "target/target.h"
#include "tools/sim51/execution_counts.h"
#include "tools/sim51/lcov_tracefile.h"

namespace sim51 {

class CoverageRecorder {
 public:
  // Reads the sources and checks that the tracefile can be written; the
  // error is one line naming the file.
  static std::variant<std::unique_ptr<CoverageRecorder>, std::string> Start(const std::string& tracefile,
                                                                            const std::string& hexFile,
                                                                            TTarget& target);
  ~CoverageRecorder();
  CoverageRecorder(const CoverageRecorder&) = delete;
  CoverageRecorder& operator=(const CoverageRecorder&) = delete;

  void Executed(std::uint16_t address) { counts_.Executed(address); }
  // The run ended with PC at pc: writes the tracefile. The error is one
  // line naming the file.
  std::optional<std::string> Finish(std::uint16_t pc);

 private:
  CoverageRecorder(std::filesystem::path tracefile, CoverageSources sources, TTarget& target);

  std::filesystem::path tracefile_;
  std::filesystem::path partial_;
  CoverageSources sources_;
  TTarget& target_;
  ExecutionCounts counts_;
};

}  // namespace sim51

#include "tools/sim51/coverage_recorder.h"

#include <fstream>
#include <system_error>

namespace sim51 {

namespace {

// The modules of the linker's command file: its lines naming a .rel file.
std::vector<std::string> LinkedModules(const std::filesystem::path& commandFile) {
  std::ifstream file(commandFile);
  std::vector<std::string> modules;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::filesystem::path path(line);
    if (path.extension() == ".rel") modules.push_back(path.stem().string());
  }
  return modules;
}

bool HasCLines(const core::TDebugRecords& records, const std::string& module) {
  for (const core::TCLine& line : records.Lines)
    if (std::filesystem::path(line.File).stem() == module) return true;
  return false;
}

}  // namespace

CoverageRecorder::CoverageRecorder(std::filesystem::path tracefile, CoverageSources sources, TTarget& target)
    : tracefile_(std::move(tracefile)),
      partial_(tracefile_.string() + ".partial"),
      sources_(std::move(sources)),
      target_(target),
      counts_(target) {}

CoverageRecorder::~CoverageRecorder() {
  std::error_code ignored;
  std::filesystem::remove(partial_, ignored);
}

std::variant<std::unique_ptr<CoverageRecorder>, std::string> CoverageRecorder::Start(const std::string& tracefile,
                                                                                    const std::string& hexFile,
                                                                                    TTarget& target) {
  const std::filesystem::path hex(hexFile);
  const std::filesystem::path recordsFile = std::filesystem::path(hex).replace_extension(".cdb");
  CoverageSources sources;
  if (const std::error_code error = core::ReadDebugRecords(recordsFile.string(), sources.records)) {
    sources.listings = IntelListingCodeLines(hex, target);
    if (sources.listings.empty()) return recordsFile.string() + ": " + error.message();
  }
  sources.recordsFolder = std::filesystem::absolute(recordsFile).parent_path();
  for (const std::string& module : LinkedModules(std::filesystem::path(hex).replace_extension(".lk"))) {
    const std::filesystem::path listing = hex.parent_path() / (module + ".rst");
    if (!HasCLines(sources.records, module) && std::filesystem::exists(listing))
      sources.listings.push_back(RelocatedListingCodeLines(listing));
  }
  std::unique_ptr<CoverageRecorder> recorder(new CoverageRecorder(tracefile, std::move(sources), target));
  if (!std::ofstream(recorder->partial_)) return tracefile + ": cannot be written";
  return recorder;
}

std::optional<std::string> CoverageRecorder::Finish(std::uint16_t pc) {
  counts_.Ended(pc);
  {
    std::ofstream file(partial_, std::ios::binary | std::ios::trunc);
    file << LcovTracefile(sources_, counts_, target_);
    if (!file.flush()) return tracefile_.string() + ": cannot be written";
  }
  std::error_code error;
  std::filesystem::rename(partial_, tracefile_, error);
  if (error) return tracefile_.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace sim51

// Opening a module listing as a listing window does, without the drawing:
// reading the listing's code part and the link map from files, resolving
// the addresses against code memory and analysing the operands. Goal: a
// 20,000-line listing with a 5,000-symbol map in under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/symbols/link_map_reader.h"
#include "core/program/listings/operand_analyser.h"
#include "generated_listing.h"
#include "target/target.h"


namespace {

namespace fs = std::filesystem;

struct Files {
  fs::path listing;
  fs::path map;
  std::string moduleName;
};

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

const Files& GeneratedFiles() {
  static const Files files = [] {
    const GeneratedProgram program = GenerateProgram(20000, 5000);
    const fs::path dir = fs::temp_directory_path() / "frontend_open_listing_bench";
    fs::create_directories(dir);
    Files written{dir / "BIGMOD.LST", dir / "program.map", program.moduleName};
    WriteLines(written.listing, program.listing);
    WriteLines(written.map, program.map);
    return written;
  }();
  return files;
}

TTarget& LoadedTarget() {
  static TTarget target{TargetHost{}};
  static const bool loaded = [] {
    for (unsigned address = 0; address < 0x10000; ++address)
      target.WriteCode(static_cast<std::uint8_t>(address * 37), static_cast<std::uint16_t>(address));
    return true;
  }();
  (void)loaded;
  return target;
}

core::TListingText ReadListingFile(const fs::path& path) {
  core::TListingText listing;
  core::ReadListing(path.string(), listing);
  return listing;
}

void BM_OpenListing(benchmark::State& state) {
  const Files& files = GeneratedFiles();
  TTarget& target = LoadedTarget();
  std::size_t items = 0;
  for (auto _ : state) {
    core::TListingText listing = ReadListingFile(files.listing);
    core::TMapSymbolSets sets;
    if (core::ReadLinkMap(files.map.string(), listing.ModuleName, sets)) state.SkipWithError("map not readable");
    core::ResolveAddresses(listing.Lines, sets.CodeSegments, target);
    core::AnalyseOperands(listing.Lines);
    items = 0;
    for (const core::TListingLine& line : listing.Lines) items += line.Operands ? line.Operands->size() : 0;
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_OpenListing)->Unit(benchmark::kMillisecond);

void BM_ReadLinkMap(benchmark::State& state) {
  const Files& files = GeneratedFiles();
  for (auto _ : state) {
    core::TMapSymbolSets sets;
    benchmark::DoNotOptimize(core::ReadLinkMap(files.map.string(), files.moduleName, sets));
  }
}
BENCHMARK(BM_ReadLinkMap)->Unit(benchmark::kMillisecond);

void BM_AnalyseListing(benchmark::State& state) {
  const Files& files = GeneratedFiles();
  TTarget& target = LoadedTarget();
  const core::TListingText read = ReadListingFile(files.listing);
  core::TMapSymbolSets sets;
  core::ReadLinkMap(files.map.string(), read.ModuleName, sets);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<core::TListingLine> lines;
    for (const core::TListingLine& line : read.Lines) lines.emplace_back(line.Text);
    state.ResumeTiming();
    core::ResolveAddresses(lines, sets.CodeSegments, target);
    core::AnalyseOperands(lines);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_AnalyseListing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

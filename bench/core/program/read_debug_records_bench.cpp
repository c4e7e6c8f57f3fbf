// Reading a program's debug records from a file: one global, one static and
// one local for each function, then the linker's address of every global,
// static and function, as SDCC's linker appends them. Goal: the time grows
// with the number of records, not with its square (a 43 MB file of 40,000
// symbols and more is an ordinary size for a 64 KB program).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/program/debug_records.h"

using namespace core;

namespace {

namespace fs = std::filesystem;

std::string Hex(unsigned value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

void WriteRecords(const fs::path& path, unsigned functions) {
  std::ofstream out(path, std::ios::binary);
  out << "M:big\n";
  for (unsigned n = 0; n < functions; ++n) {
    const std::string f = "f" + std::to_string(n);
    out << "F:G$" << f << "$0_0$0({2}DF,SI:U),C,0,0,0,0,0\n";
    out << "S:G$g" << n << "$0_0$0({2}SI:U),E,0,0\n";
    out << "S:Fbig$s" << n << "$0_0$0({1}SC:U),E,0,0\n";
    out << "S:Lbig." << f << "$i$1_0$1({1}SC:U),R,0,0,[r7]\n";
  }
  for (unsigned n = 0; n < functions; ++n) {
    out << "L:G$g" << n << "$0_0$0:" << Hex(n % 0x8000) << "\n";
    out << "L:Fbig$s" << n << "$0_0$0:" << Hex(0x8000 + n % 0x8000) << "\n";
    out << "L:G$f" << n << "$0$0:" << Hex(n % 0x10000) << "\n";
  }
}

const fs::path& RecordsFile(unsigned functions) {
  static fs::path path;
  static unsigned written = 0;
  if (written != functions) {
    const fs::path dir = fs::temp_directory_path() / "core_read_debug_records_bench";
    fs::create_directories(dir);
    path = dir / ("big" + std::to_string(functions) + ".cdb");
    WriteRecords(path, functions);
    written = functions;
  }
  return path;
}

void BM_ReadDebugRecords(benchmark::State& state) {
  const auto functions = static_cast<unsigned>(state.range(0));
  const std::string path = RecordsFile(functions).string();
  for (auto _ : state) {
    TDebugRecords records;
    if (ReadDebugRecords(path, records)) state.SkipWithError("records not readable");
    benchmark::DoNotOptimize(records.Symbols.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * functions * 3);
  state.SetComplexityN(functions);
}

BENCHMARK(BM_ReadDebugRecords)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

// helpc SOURCE OUTPUT: compiles a help source into a help file. The format
// of the source is described in help_source_compiler.cpp.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/helpc/help_source_compiler.h"
#include "ui/streams/out_stream.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The new file replaces the old only when complete, so that a failed run
// never leaves a half-written help file for the build to take as up to date.
bool WriteHelpFile(const ui::THelpFileWriter& file, const std::string& outputPath) {
  ui::TStreamRegistry noTypes;
  ui::TOutStream out(noTypes);
  if (out.ReplaceFile(outputPath)) {
    file.Write(out);
    out.Close();
  }
  if (out.Ok()) return true;
  std::cerr << "helpc: " << outputPath << ": " << ui::StreamErrorText(out.Status(), out.ErrorInfo())
            << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: helpc SOURCE OUTPUT\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  std::string source;
  if (!ReadWholeFile(sourcePath, source)) {
    std::cerr << "helpc: cannot read " << sourcePath << "\n";
    return 1;
  }
  const helpc::CompileResult result = helpc::CompileHelpSource(source);
  for (const helpc::CompileError& error : result.errors) {
    std::cerr << sourcePath << ":" << error.line << ": error: " << error.message << "\n";
  }
  if (!result.errors.empty()) return 1;
  return WriteHelpFile(result.file, argv[2]) ? 0 : 1;
}

// helpc SOURCE OUTPUT: compiles a help source into a help file. The format
// of the source is described in help_source_compiler.cpp.
#include <filesystem>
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

// Writes next to the output and renames, so that a failed run never leaves
// a half-written help file for the build to take as up to date.
bool WriteHelpFile(const ui::THelpFileWriter& file, const std::string& outputPath) {
  const std::string temporary = outputPath + ".tmp";
  ui::TStreamRegistry noTypes;
  bool written = false;
  {
    ui::TOutStream out(noTypes);
    if (out.CreateFile(temporary)) {
      file.Write(out);
      out.Close();
      written = out.Ok();
      if (!written) std::cerr << "helpc: " << temporary << ": " << ui::StreamErrorText(out.Status(), out.ErrorInfo()) << "\n";
    } else {
      std::cerr << "helpc: cannot create " << temporary << "\n";
    }
  }
  std::error_code error;
  if (written) {
    std::filesystem::rename(temporary, outputPath, error);
    if (!error) return true;
    std::cerr << "helpc: cannot replace " << outputPath << ": " << error.message() << "\n";
  }
  std::filesystem::remove(temporary, error);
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

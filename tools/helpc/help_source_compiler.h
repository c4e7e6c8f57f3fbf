#pragma once
// Turns a help source text into help topics ready to be written as a help
// file. The source format is described at the top of help_source_compiler.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "ui/help/help_file_writer.h"

namespace helpc {

struct CompileError {
  int line;  // 1-based line of the source
  std::string message;
};

struct CompileResult {
  ui::THelpFileWriter file;
  std::vector<CompileError> errors;  // the file is only sound when this is empty
};

CompileResult CompileHelpSource(std::string_view utf8Source);

}  // namespace helpc

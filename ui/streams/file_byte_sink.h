#pragma once
// A file created (or truncated) for writing.
#include <cstdio>
#include <memory>
#include <string>

#include "ui/streams/byte_sink.h"

namespace ui {

class FileByteSink : public ByteSink {
 public:
  // Creates the file; OpenError() is the system's code when that failed.
  explicit FileByteSink(const std::string& path);

  int OpenError() const { return openError_; }

  bool Write(std::span<const std::uint8_t> bytes) override;
  bool Finish() override;
  int SystemError() const override { return systemError_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  int openError_ = 0;
  int systemError_ = 0;
};

}  // namespace ui

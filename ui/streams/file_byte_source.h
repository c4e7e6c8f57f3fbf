#pragma once
// A file opened for reading.
#include <cstdio>
#include <memory>
#include <string>

#include "ui/streams/byte_source.h"

namespace ui {

class FileByteSource : public ByteSource {
 public:
  // Opens the file; OpenError() is the system's code when that failed.
  explicit FileByteSource(const std::string& path);

  int OpenError() const { return openError_; }

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  bool Seek(std::uint64_t position) override;
  std::uint64_t Size() const override { return size_; }
  int SystemError() const override { return systemError_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t size_ = 0;
  int openError_ = 0;
  int systemError_ = 0;
};

}  // namespace ui

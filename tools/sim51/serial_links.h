#pragma once
// Where sim51 connects the chip's serial line: a host line (the terminal or
// a pseudo-terminal) and/or a file every transmitted byte is appended to.
#include <fstream>
#include <memory>
#include <string>

#include "platform/serial/host_line.h"

namespace sim51 {

class SerialLinks final : public platform::HostLine {
 public:
  // host may be null; outputPath empty for no output file. Throws nothing:
  // check Ok() for the output file.
  SerialLinks(std::unique_ptr<platform::HostLine> host, const std::string& outputPath);
  bool Ok() const { return outputPath_.empty() || output_.good(); }
  // Bytes could not be written to the output file (a full disk): the
  // session ends.
  bool OutputFailed() const { return outputFailed_; }

  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;
  bool Ended() const override { return outputFailed_ || (host_ && host_->Ended()); }

 private:
  std::unique_ptr<platform::HostLine> host_;
  std::string outputPath_;
  std::ofstream output_;
  bool outputFailed_ = false;
};

}  // namespace sim51

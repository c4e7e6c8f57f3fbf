#include "tools/sim51/serial_links.h"

namespace sim51 {

SerialLinks::SerialLinks(std::unique_ptr<platform::HostLine> host, const std::string& outputPath)
    : host_(std::move(host)), outputPath_(outputPath) {
  if (!outputPath_.empty()) output_.open(outputPath_, std::ios::binary | std::ios::app);
}

std::vector<std::uint8_t> SerialLinks::ReadWaiting() {
  return host_ ? host_->ReadWaiting() : std::vector<std::uint8_t>{};
}

void SerialLinks::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || outputFailed_) return;
  if (host_) host_->Write(bytes);
  if (output_.is_open()) {
    output_.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    output_.flush();
    if (!output_) outputFailed_ = true;
  }
}

}  // namespace sim51

#pragma once
// A file written beside an older one, which it replaces only when finished
// without error; until then, and after any failure, the old file stays as it
// was. For files a user cannot afford to lose, such as the saved desktop.
#include <optional>
#include <string>

#include "platform/files/file_writer.h"
#include "ui/streams/byte_sink.h"

namespace ui {

class ReplacingFileByteSink : public ByteSink {
 public:
  explicit ReplacingFileByteSink(const std::string& path) {
    writer_.emplace(path, platform::FileWriter::Mode::kReplace);
  }

  // The system's code when the new file cannot be created, else 0.
  int OpenError() const { return SystemError(); }

  bool Write(std::span<const std::uint8_t> bytes) override {
    return writer_ && writer_->Write(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                      bytes.size()));
  }
  bool Finish() override { return writer_ && writer_->Close(); }
  // The writer drops its new file when it goes without being closed.
  void Abandon() override { writer_.reset(); }
  int SystemError() const override { return writer_ ? writer_->Error().value() : 0; }
  bool DestinationRefused() const override { return writer_ && writer_->NotReplaced(); }

 private:
  std::optional<platform::FileWriter> writer_;
};

}  // namespace ui

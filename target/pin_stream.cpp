/*
 * Serves pin changes one by one from a source that may still be growing. Next hands out kept
 * changes while served_ is behind read_, as after a Rewind, and otherwise has ReadChange read
 * lines until one holds a change. An error stays in error_ and stops further reading, though kept
 * changes can still be replayed.
 */
#include "target/pin_stream.h"

#include <algorithm>

#include "target/peripheral_options.h"

PinStream::PinStream(const std::string& path) : path_(path), file_(path, std::ios::binary) {}

bool PinStream::ReadLine(std::string& line) {
  line.clear();
  for (char c = 0; file_.get(c) && c != '\n';) {
    if (line.size() == kLongestPinLine) {
      error_ = path_ + ":" + std::to_string(lineNumber_ + 1) + ": longer than " +
               std::to_string(kLongestPinLine) + " characters";
      return false;
    }
    line += c;
  }
  if (file_.bad()) error_ = path_ + ": cannot be read";
  if (!error_.empty()) return false;
  ++lineNumber_;
  // A last line without a line feed still counts; only an empty rest at the end of the source
  // answers false.
  return !file_.eof() || !line.empty();
}

std::optional<PinLevelChange> PinStream::Next() {
  if (served_ == read_.size()) {
    const std::optional<PinLevelChange> change = ReadChange();
    if (!change) return std::nullopt;
    read_.push_back(*change);
  }
  return read_[served_++];
}

void PinStream::Rewind(std::size_t served) { served_ = std::min(served, read_.size()); }

std::optional<PinLevelChange> PinStream::ReadChange() {
  if (!error_.empty()) return std::nullopt;
  std::string line;
  while (ReadLine(line)) {
    std::optional<PinLevelChange> change;
    const auto where = path_ + ":" + std::to_string(lineNumber_) + ": ";
    if (const auto error = ParsePinLine(line, where, change)) {
      error_ = *error;
      return std::nullopt;
    }
    if (change) return change;
  }
  return std::nullopt;
}

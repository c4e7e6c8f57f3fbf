#pragma once
// A pin stimulus from a source that need not end (a pipe, a FIFO, a
// device): its lines are read one at a time, as the run comes to the next
// change, never more than a line's length ahead. A line whose cycle has
// already passed takes effect at once. The first bad line (or one longer
// than kLongestPinLine) ends the stimulus; Error() names it. Every change
// read is kept, to be served again after a Rewind.
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "target/peripheral_settings.h"

inline constexpr std::size_t kLongestPinLine = 255;

class PinStream final : public PinStimulus {
 public:
  explicit PinStream(const std::string& path);
  bool IsOpen() const { return file_.is_open(); }
  std::optional<PinLevelChange> Next() override;
  std::size_t Served() const override { return served_; }
  void Rewind(std::size_t served) override;
  const std::string& Error() const override { return error_; }

 private:
  // False at the end of the source or after an error.
  bool ReadLine(std::string& line);
  std::optional<PinLevelChange> ReadChange();

  std::string path_;
  std::ifstream file_;
  std::size_t lineNumber_ = 0;
  std::string error_;
  std::vector<PinLevelChange> read_;
  std::size_t served_ = 0;
};

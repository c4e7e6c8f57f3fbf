#pragma once
// The texts entered in input lines, kept per history number, newest first,
// each once; the application holds one for the whole run.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ui {

class THistoryList {
 public:
  static constexpr std::size_t kMaxEntries = 20;

  // Puts text first in list id (an empty text is not kept).
  void Add(std::uint8_t id, const std::string& text);
  const std::vector<std::string>& Entries(std::uint8_t id) const;
  void Clear() { lists_.clear(); }

 private:
  std::map<std::uint8_t, std::vector<std::string>> lists_;
};

}  // namespace ui

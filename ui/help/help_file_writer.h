#pragma once
// Builds a help file from topics in memory and writes it to a stream.
#include <cstdint>
#include <map>
#include <vector>

#include "ui/help/help_topic.h"
#include "ui/streams/out_stream.h"

namespace ui {

class THelpFileWriter {
 public:
  // Adds a topic under every context in contexts (at least one). False, and
  // nothing added, when a context already has a topic. Lines are cut to 255
  // bytes; cross-references that do not lie inside a line are dropped.
  bool AddTopic(const std::vector<std::uint16_t>& contexts, THelpTopic topic);

  int TopicCount() const { return static_cast<int>(topics_.size()); }
  bool HasContext(std::uint16_t context) const { return index_.contains(context); }

  void Write(TOutStream& out) const;

 private:
  std::vector<THelpTopic> topics_;
  std::map<std::uint16_t, std::size_t> index_;  // context -> topics_ index
};

}  // namespace ui

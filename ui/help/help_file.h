#pragma once
// A help file opened for reading: its index is read when it is built, each
// topic when it is asked for. A missing, damaged or foreign file leaves a
// stream error in Status() and no topics; asking for a topic that is absent
// or unreadable gives a short "no help" topic, never a crash.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/help/help_topic.h"
#include "ui/streams/in_stream.h"

namespace ui {

class THelpFile {
 public:
  explicit THelpFile(std::unique_ptr<TInStream> stream);

  // Opens a file through a stream of its own (with an empty type registry:
  // a help file holds no objects).
  static std::unique_ptr<THelpFile> Open(const std::string& path);

  bool Ok() const { return stream_->Ok(); }
  StreamStatus Status() const { return stream_->Status(); }
  int ErrorInfo() const { return stream_->ErrorInfo(); }

  bool HasTopic(std::uint16_t context) const { return index_.contains(context); }
  // The contexts in the index, ascending.
  std::vector<std::uint16_t> Contexts() const;
  // The topic of context, or NoHelpTopic() when the file has none for it or
  // it cannot be read.
  THelpTopic GetTopic(std::uint16_t context);

  static THelpTopic NoHelpTopic();

 private:
  void ReadIndex();
  bool ReadTopic(THelpTopic& topic);

  std::unique_ptr<TStreamRegistry> ownRegistry_;  // for Open
  std::unique_ptr<TInStream> stream_;
  std::map<std::uint16_t, std::uint32_t> index_;  // context -> topic offset
};

}  // namespace ui

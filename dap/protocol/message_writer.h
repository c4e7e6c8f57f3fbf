#pragma once
// Sends the adapter's responses and events: numbers them, frames them and
// hands each whole frame to the sink at once, from whichever thread, so a
// stopped event from the run's thread never lands inside a response.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dap/protocol/request.h"

namespace dap {

class MessageWriter {
 public:
  using Sink = std::function<void(std::string_view frame)>;
  // firstSeq: the number of the first message (a session handed over from
  // another program goes on with that program's numbers).
  explicit MessageWriter(Sink sink, std::int64_t firstSeq = 1) : sink_(std::move(sink)), seq_(firstSeq - 1) {}

  void Respond(const Request& request, nlohmann::json body = nullptr);
  // success false, with message as the short text and as the error's format.
  void RespondError(std::int64_t requestSeq, std::string_view command, std::string_view message);
  void Event(std::string_view event, nlohmann::json body = nullptr);
  // An output event of the category ("stdout", "console", "stderr", ...).
  void Output(std::string_view category, std::string_view text);
  // The number the next message will have.
  std::int64_t NextSeq();

 private:
  void Send(nlohmann::json message);

  Sink sink_;
  std::mutex mutex_;
  std::int64_t seq_ = 0;
};

}  // namespace dap

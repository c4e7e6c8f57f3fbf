#pragma once
// The receiving side of a session: bytes from the client in, requests out
// to the dispatcher. What cannot be a request is answered, never waited on:
// a body that names its request gets that request's error response, any
// other bad message an output event (category "stderr") saying what was
// wrong, and reading goes on with the next message.
#include <string_view>

#include "dap/protocol/content_length_framing.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request_dispatcher.h"

namespace dap {

class MessageReader {
 public:
  MessageReader(const RequestDispatcher& dispatcher, MessageWriter& writer)
      : dispatcher_(dispatcher), writer_(writer) {}

  void Feed(std::string_view bytes);
  // The client's stream ended: reports a message it cut short.
  void End();

 private:
  void Handle(const Frame& frame);

  const RequestDispatcher& dispatcher_;
  MessageWriter& writer_;
  ContentLengthFramer framer_;
};

}  // namespace dap

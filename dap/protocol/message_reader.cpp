/*
 * Passes received bytes to the framer and hands each finished frame on: requests to the
 * dispatcher, problems to the writer.
 */
#include "dap/protocol/message_reader.h"

#include <string>

namespace dap {

void MessageReader::Feed(std::string_view bytes) {
  // One chunk may finish several messages or none, so frames are taken until the framer has no
  // more.
  framer_.Feed(bytes);
  while (const auto frame = framer_.Next()) Handle(*frame);
}

void MessageReader::End() {
  if (const auto error = framer_.Unfinished()) writer_.Output("stderr", error->message + "\n");
}

void MessageReader::Handle(const Frame& frame) {
  if (const auto* error = std::get_if<FramingError>(&frame)) {
    writer_.Output("stderr", error->message + "\n");
    return;
  }
  const auto parsed = ParseRequest(std::get<std::string>(frame));
  if (const auto* request = std::get_if<Request>(&parsed)) {
    dispatcher_.Dispatch(*request);
    return;
  }
  // A seq of 0 is taken as no request to answer, so the problem goes out as stderr output instead.
  const auto& malformed = std::get<MalformedMessage>(parsed);
  if (malformed.seq != 0)
    writer_.RespondError(malformed.seq, malformed.command, malformed.message);
  else
    writer_.Output("stderr", "malformed message: " + malformed.message + "\n");
}

}  // namespace dap

// Any bytes from a client: the reader answers or reports, never crashes or
// stalls, and every frame it sends is whole JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dap/protocol/content_length_framing.h"
#include "dap/protocol/message_reader.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request_dispatcher.h"

namespace {

void CheckFrame(std::string_view frame) {
  dap::ContentLengthFramer framer;
  framer.Feed(frame);
  const auto body = framer.Next();
  if (!body || !std::holds_alternative<std::string>(*body)) std::abort();
  if (nlohmann::json::parse(std::get<std::string>(*body), nullptr, false).is_discarded()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dap::MessageWriter writer(CheckFrame);
  dap::RequestDispatcher dispatcher(writer);
  dispatcher.On("echo", [&writer](const dap::Request& request) {
    writer.Respond(request, request.arguments);
  });
  dap::MessageReader reader(dispatcher, writer);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // In two pieces, so that a message split across reads is exercised.
  reader.Feed(bytes.substr(0, size / 2));
  reader.Feed(bytes.substr(size / 2));
  reader.End();
  return 0;
}

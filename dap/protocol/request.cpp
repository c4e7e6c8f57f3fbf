/*
 * Turns a message body into a Request, or into a MalformedMessage at the first check that fails.
 * Whatever can be read of seq and command is stored before the envelope is judged, so a rejection
 * still carries them for an error response.
 */
#include "dap/protocol/request.h"

namespace dap {

std::variant<Request, MalformedMessage> ParseRequest(std::string_view body) {
  // The false switches parse exceptions off: bad JSON comes back as a discarded value instead.
  const nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
  if (message.is_discarded()) return MalformedMessage{0, "", "the message is not JSON"};
  if (!message.is_object()) return MalformedMessage{0, "", "the message is not a JSON object"};
  MalformedMessage malformed;
  const auto seq = message.find("seq");
  if (seq != message.end() && seq->is_number_integer()) malformed.seq = seq->get<std::int64_t>();
  const auto command = message.find("command");
  if (command != message.end() && command->is_string())
    malformed.command = command->get<std::string>();
  const auto type = message.find("type");
  if (type == message.end() || *type != "request") {
    malformed.message = "the message is no request (\"type\" is not \"request\")";
    return malformed;
  }
  if (seq == message.end() || !seq->is_number_integer()) {
    malformed.message = "the request has no integer \"seq\"";
    return malformed;
  }
  if (command == message.end() || !command->is_string()) {
    malformed.message = "the request has no \"command\"";
    return malformed;
  }
  Request request{malformed.seq, malformed.command, nlohmann::json::object()};
  const auto arguments = message.find("arguments");
  // Missing and null arguments both leave the empty object, so a handler can look up keys without
  // testing for null; an array or a string is rejected.
  if (arguments != message.end() && !arguments->is_null()) {
    if (!arguments->is_object()) {
      malformed.message = "the request's \"arguments\" are not an object";
      return malformed;
    }
    request.arguments = *arguments;
  }
  return request;
}

}  // namespace dap

#pragma once
// One request of the client, read from a message body: the protocol's
// envelope checked, the arguments left as JSON for the handler that knows
// them.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace dap {

struct Request {
  std::int64_t seq = 0;
  std::string command;
  nlohmann::json arguments = nlohmann::json::object();
};

// A body that is no request. seq is the request's when the body had one, so
// that the error can be its response; 0 otherwise.
struct MalformedMessage {
  std::int64_t seq = 0;
  std::string command;
  std::string message;
};

std::variant<Request, MalformedMessage> ParseRequest(std::string_view body);

}  // namespace dap

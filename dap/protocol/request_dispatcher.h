#pragma once
// Hands each request to the handler of its command. A handler answers the
// request itself on success; a RequestError (or any other exception) it
// throws becomes the request's error response, and a command with no
// handler is answered as unknown.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "dap/protocol/message_writer.h"
#include "dap/protocol/request.h"

namespace dap {

// What a handler throws to answer its request with an error saying what
// went wrong.
class RequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RequestDispatcher {
 public:
  using Handler = std::function<void(const Request&)>;
  explicit RequestDispatcher(MessageWriter& writer) : writer_(writer) {}

  void On(const std::string& command, Handler handler);
  void Dispatch(const Request& request) const;

 private:
  MessageWriter& writer_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace dap

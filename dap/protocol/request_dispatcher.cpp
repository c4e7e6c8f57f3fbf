/*
 * Looks up a request's command in a map of handlers and runs the match, turning a missing handler
 * or a std::exception into an error response.
 */
#include "dap/protocol/request_dispatcher.h"

namespace dap {

void RequestDispatcher::On(const std::string& command, Handler handler) {
  handlers_[command] = std::move(handler);
}

void RequestDispatcher::Dispatch(const Request& request) const {
  const auto handler = handlers_.find(request.command);
  if (handler == handlers_.end()) {
    writer_.RespondError(request.seq, request.command,
                         "unknown request \"" + request.command + "\"");
    return;
  }
  // A handler should throw before it responds, since the catch sends a response of its own.
  try {
    handler->second(request);
  } catch (const std::exception& error) {
    writer_.RespondError(request.seq, request.command, error.what());
  }
}

}  // namespace dap

/*
 * Builds the JSON of responses, error responses and events, and passes each message through Send,
 * which numbers, frames and writes it under one mutex. Because numbering and writing share that
 * lock, seq values rise in the order in which frames reach the sink.
 */
#include "dap/protocol/message_writer.h"

#include "dap/protocol/content_length_framing.h"

namespace dap {

void MessageWriter::Respond(const Request& request, nlohmann::json body) {
  nlohmann::json response = {{"type", "response"},
                             {"request_seq", request.seq},
                             {"success", true},
                             {"command", request.command}};
  // A null body leaves the key out instead of sending "body": null; the same holds for events.
  if (!body.is_null()) response["body"] = std::move(body);
  Send(std::move(response));
}

void MessageWriter::RespondError(std::int64_t requestSeq, std::string_view command,
                                 std::string_view message) {
  Send({{"type", "response"},
        {"request_seq", requestSeq},
        {"success", false},
        {"command", command},
        {"message", message},
        {"body", {{"error", {{"id", 1}, {"format", message}, {"showUser", true}}}}}});
}

void MessageWriter::Event(std::string_view event, nlohmann::json body) {
  nlohmann::json message = {{"type", "event"}, {"event", event}};
  if (!body.is_null()) message["body"] = std::move(body);
  Send(std::move(message));
}

void MessageWriter::Output(std::string_view category, std::string_view text) {
  Event("output", {{"category", category}, {"output", text}});
}

std::int64_t MessageWriter::NextSeq() {
  // Reserves nothing: another thread may send first and take this number.
  const std::lock_guard lock(mutex_);
  return seq_ + 1;
}

void MessageWriter::Send(nlohmann::json message) {
  const std::lock_guard lock(mutex_);
  // seq_ holds the last number used, so a firstSeq of 1 is stored as 0 and raised to 1 here. The
  // sink runs with the lock held and must not call back into this writer, as std::mutex is not
  // recursive.
  message["seq"] = ++seq_;
  // Texts from the chip or from files need not be UTF-8; a byte that is not
  // goes out as U+FFFD rather than ending the session.
  sink_(FrameMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

}  // namespace dap

#pragma once
// The base protocol of the Debug Adapter Protocol: every message is a header
// block ("Content-Length: N", lines ended by CR LF, an empty line) followed by
// N bytes of JSON. ContentLengthFramer cuts a byte stream into message bodies
// as the bytes arrive, however they are split, and says what is wrong with a
// header instead of waiting for bytes that will never fit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dap {

// A header block that cannot start a message; its bytes are dropped and the
// framer goes on with what follows them.
struct FramingError {
  std::string message;
};

using Frame = std::variant<std::string, FramingError>;

class ContentLengthFramer {
 public:
  // The longest header block and body accepted; longer ones are framing
  // errors (an adapter has no use for them, and they would hold memory).
  static constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

  void Feed(std::string_view bytes);
  // The next whole message body or framing error, or nothing while the
  // bytes fed so far end inside a message.
  std::optional<Frame> Next();
  // At the end of the stream: what is left of a message cut short, if any.
  std::optional<FramingError> Unfinished() const;

 private:
  std::optional<Frame> ReadHeader();

  std::string buffer_;
  std::optional<std::size_t> bodyLength_;
};

// The header and body of one message to send.
std::string FrameMessage(std::string_view body);

}  // namespace dap

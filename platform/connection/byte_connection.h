#pragma once
// A two-way byte stream to a client program: this program's standard input
// and output, or one TCP connection accepted on the loopback interface
// (never on another address: a debugger server takes no connections from
// other machines).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ByteConnection {
 public:
  // input and output: open file descriptors; owned ones are closed at the end.
  ByteConnection(int input, int output, bool owned);
  ~ByteConnection();
  ByteConnection(const ByteConnection&) = delete;
  ByteConnection& operator=(const ByteConnection&) = delete;

  // Waits for bytes: what came (at most `size`), 0 at the end of the stream.
  std::size_t Read(char* buffer, std::size_t size);
  // False when the other side is gone.
  bool Write(std::string_view bytes);
  int Input() const { return input_; }
  int Output() const { return output_; }

 private:
  int input_;
  int output_;
  bool owned_;
};

// Listens on 127.0.0.1:port, takes the first connection and stops
// listening. Null with the reason in error when the port cannot be had.
// announce is called once the port listens (so a test knows when to dial).
std::unique_ptr<ByteConnection> AcceptOnLoopback(std::uint16_t port, std::string& error,
                                                 void (*announce)(std::uint16_t port) = nullptr);

}  // namespace platform

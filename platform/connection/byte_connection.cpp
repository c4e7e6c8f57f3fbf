/*
 * Moves bytes through a pair of file descriptors with blocking calls, hiding interrupted calls and
 * partial writes from the caller. AcceptOnLoopback makes such a connection from a single TCP
 * client, with one socket serving both directions and owned by the object.
 */
#include "platform/connection/byte_connection.h"

#include <arpa/inet.h>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

// Ignoring the signal applies to the whole process and outlasts this object.
ByteConnection::ByteConnection(int input, int output, bool owned)
    : input_(input), output_(output), owned_(owned) {
  // A client that went away makes Write fail rather than end the program.
  std::signal(SIGPIPE, SIG_IGN);
}

ByteConnection::~ByteConnection() {
  if (!owned_) return;
  ::close(input_);
  // A socket used for both directions must be closed once only: its number may already belong to
  // another file.
  if (output_ != input_) ::close(output_);
}

std::size_t ByteConnection::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(input_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A read error looks the same to the caller as the end of the stream.
    if (errno != EINTR) return 0;
  }
}

bool ByteConnection::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(output_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    // The system may take only part: if 4 of 10 bytes went out, the next round sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::unique_ptr<ByteConnection> AcceptOnLoopback(std::uint16_t port, std::string& error,
                                                 void (*announce)(std::uint16_t port)) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return nullptr;
  }
  // Lets a restarted server bind the port while old connections on it are still in TIME_WAIT.
  const int yes = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0) {
    error = "port " + std::to_string(port) + ": " + std::strerror(errno);
    ::close(listener);
    return nullptr;
  }
  if (announce) announce(port);
  // Unlike the listener, the connection is not close-on-exec, so it survives an execv.
  const int connection = ::accept4(listener, nullptr, nullptr, 0);
  // Saved first, because close may overwrite errno.
  const int acceptError = errno;
  ::close(listener);
  if (connection < 0) {
    error = std::string("no connection: ") + std::strerror(acceptError);
    return nullptr;
  }
  return std::make_unique<ByteConnection>(connection, connection, true);
}

}  // namespace platform

#include "platform/terminal_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

TerminalInput::TerminalInput(int fd, int wakeFd, Clock& clock)
    : fd_(fd), wakeFd_(wakeFd), clock_(clock) {}

// A pending resize does not count: the engines poll here during a run and
// drop whatever is not Esc, and the desktop must still learn the new size
// from the event loop's Read afterwards.
bool TerminalInput::EventWaiting() {
  if (decoder_.HasEvent()) return true;
  const std::uint64_t now = clock_.Milliseconds();
  if (now == lastLookMs_) return false;
  lastLookMs_ = now;
  Pump(0);
  return decoder_.HasEvent();
}

// Keys and mouse first, so that a read after EventWaiting leaves the resize.
std::optional<InputEvent> TerminalInput::TakeEvent() {
  if (std::optional<InputEvent> event = decoder_.Pop()) return event;
  if (!resizePending_) return std::nullopt;
  resizePending_ = false;
  InputEvent event;
  event.kind = EventKind::Resize;
  event.shiftState = decoder_.ShiftState();
  return event;
}

std::optional<InputEvent> TerminalInput::Read(int timeoutMs) {
  const std::uint64_t start = clock_.Milliseconds();
  for (;;) {
    if (std::optional<InputEvent> event = TakeEvent()) return event;
    const std::uint64_t now = clock_.Milliseconds();
    int wait = -1;
    if (timeoutMs >= 0) {
      const std::uint64_t elapsed = now - start;
      if (elapsed >= static_cast<std::uint64_t>(timeoutMs)) {
        Pump(0);
        return TakeEvent();
      }
      wait = static_cast<int>(static_cast<std::uint64_t>(timeoutMs) - elapsed);
    }
    // Wake up when a lone ESC becomes the Esc key.
    if (const std::optional<std::uint64_t> deadline = decoder_.Deadline()) {
      const int untilDeadline = static_cast<int>(*deadline > now ? *deadline - now : 0);
      wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
    }
    Pump(wait);
  }
}

std::uint8_t TerminalInput::ShiftState() {
  Pump(0);
  return decoder_.ShiftState();
}

void TerminalInput::AwaitAttributesAnswer(int limitMs) {
  const std::uint64_t end = clock_.Milliseconds() + static_cast<std::uint64_t>(limitMs);
  for (std::uint64_t now = clock_.Milliseconds(); !decoder_.AttributesReported() && !hungUp_ && now < end;
       now = clock_.Milliseconds())
    Pump(static_cast<int>(end - now));
}

void TerminalInput::Pump(int waitMs) {
  // A terminal that hung up stays readable at end of file; it is no longer
  // watched, so that waiting for it does not spin.
  pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {hungUp_ ? -1 : fd_, POLLIN, 0}};
  const int count = ::poll(fds, 2, waitMs);
  if (count > 0 && (fds[0].revents & POLLIN)) TakeResize();
  if (count > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
    char bytes[4096];
    const ssize_t length = ::read(fd_, bytes, sizeof bytes);
    if (length > 0)
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(length)),
                    clock_.Milliseconds());
    else if (length == 0 || (errno != EINTR && errno != EAGAIN))
      hungUp_ = true;
  }
  decoder_.Expire(clock_.Milliseconds());
  if (!kittyAnnounced_ && decoder_.KittyReported()) {
    kittyAnnounced_ = true;
    if (onKitty_) onKitty_();
  }
}

void TerminalInput::TakeResize() {
  char drained[64];
  while (::read(wakeFd_, drained, sizeof drained) == static_cast<ssize_t>(sizeof drained)) {
  }
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
  if (onResize_) onResize_(size.ws_col, size.ws_row);
  resizePending_ = true;
}

}  // namespace platform

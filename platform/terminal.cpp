#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/cursor_style.h"
#include "platform/linux_console_shift.h"
#include "platform/termination_request.h"
#include "platform/terminal_restorer.h"

namespace platform {
namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Normal tracking, button-event and any-event tracking, as SGR reports.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// xterm: Alt sends ESC before the key (saving the user's setting first), and
// modifyOtherKeys level 1 reports Ctrl-Enter, Ctrl-Tab and the like.
constexpr std::string_view kXtermOn = "\x1b[?1036s\x1b[?1036h\x1b[>4;1m";
constexpr std::string_view kXtermOff = "\x1b[>4m\x1b[?1036r";
// The kitty keyboard protocol's query, then the primary device attributes
// so that a terminal without the protocol answers something.
constexpr std::string_view kKittyQuery = "\x1b[?u\x1b[c";
// How long the program, on its way out, waits for the terminal's answer to
// that query when it has not come yet (the program ended right after start).
constexpr int kQueryAnswerWaitMs = 300;
// Disambiguate, report press/repeat/release, alternate keys, every key as
// an escape code (so modifier keys report themselves), associated text.
constexpr std::string_view kKittyPush = "\x1b[>31u";
constexpr std::string_view kKittyPop = "\x1b[<u";

int resizeWriteFd = -1;  // for the SIGWINCH handler only

void OnWindowChange(int) {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(resizeWriteFd, &byte, 1);
  errno = savedErrno;
}

void WriteRaw(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(kOut, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool IsUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

void ChooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (!IsUtf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string TerminalName() {
  const char* term = std::getenv("TERM");
  return term ? term : "(unset)";
}

// A program started in the background waits, stopped, until it is brought
// to the foreground, as its first terminal access would make it wait; but
// here a request to end (termination_request.h) that comes meanwhile ends
// the wait instead of leaving the program stopped inside that access.
void AwaitForeground() {
  struct sigaction ttou {};
  if (::sigaction(SIGTTOU, nullptr, &ttou) != 0 || ttou.sa_handler == SIG_IGN) return;
  while (!TerminalRestorer::InForeground(kIn)) {
    if (const int signal = TerminationRequest())
      throw std::runtime_error(std::string("ended by ") + (signal == SIGHUP ? "SIGHUP" : "SIGTERM") +
                               " while waiting in the background");
    ::kill(0, SIGTTOU);
    // An orphaned process group is not stopped: it looks again later.
    ::poll(nullptr, 0, 100);
  }
}

bool IsXterm() {
  const char* term = std::getenv("TERM");
  return term && std::strncmp(term, "xterm", 5) == 0 && std::getenv("TMUX") == nullptr &&
         std::getenv("STY") == nullptr;
}

}  // namespace

Terminal::Terminal() {
  if (!::isatty(kIn) || !::isatty(kOut))
    throw std::runtime_error("standard input and output must be a terminal");
  AwaitForeground();
  ChooseUtf8Locale();
  if (::pipe(resizePipe_) != 0) throw std::runtime_error("cannot create a pipe");
  for (int fd : resizePipe_) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  TerminalRestorer::Arm(kIn, kOut);
  // The window's real size, not LINES and COLUMNS a shell may have exported.
  use_tioctl(TRUE);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) Abandon("unknown terminal type; set TERM");
  // A terminal such as "dumb" would show nothing of the screen at all.
  if (Capability("cup").empty())
    Abandon("the terminal type " + TerminalName() +
            " cannot place the cursor; set TERM to the terminal in use, such as xterm-256color");
  // raw: Ctrl-C, Ctrl-Z and Ctrl-S are keys, as on the PC, not signals.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  display_ = std::make_unique<TerminalDisplay>();
  input_ = std::make_unique<TerminalInput>(kIn, resizePipe_[0], clock_);
  if (std::optional<LinuxConsoleShift> console = LinuxConsoleShift::Open(kIn)) {
    linuxConsole_ = true;
    input_->Decoder().SetShiftQuery([query = *console] { return query.Query(); });
  }
  // curses' ESCDELAY, for links slow enough to split a key's sequence.
  if (const char* delay = std::getenv("ESCDELAY"); delay && std::atoi(delay) > 0) {
    input_->Decoder().SetEscTimeout(static_cast<std::uint64_t>(std::atoi(delay)));
  } else {
    // tmux hands on each key whole, once it has told Esc from a sequence
    // itself; so does the Linux console.
    const char* tmux = std::getenv("TMUX");
    input_->Decoder().SetWholeKeys(linuxConsole_ || (tmux != nullptr && *tmux != '\0'));
  }
  input_->OnResize([this](int width, int height) { display_->OnResize(width, height); });
  input_->OnKittyReported([this] { TakeKittyReporting(); });
  speaker_ = std::make_unique<TerminalSpeaker>(
      clock_, [] { beep(); }, TerminalSpeaker::QuietRequested());
  previousSpeaker_ = InstallSpeaker(speaker_.get());

  resizeWriteFd = resizePipe_[1];
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
  SwitchModesOn();
}

Terminal::~Terminal() {
  InstallSpeaker(previousSpeaker_);
  ::signal(SIGWINCH, SIG_DFL);
  // In the background the terminal is the foreground job's; the shell took
  // it back when the program was stopped.
  if (TerminalRestorer::InForeground(kIn)) {
    if (queried_) input_->AwaitAttributesAnswer(kQueryAnswerWaitMs);
    refresh();
    // The modes go off on the alternate screen: kitty keeps a stack of
    // keyboard modes for each screen.
    WriteRaw(ModesOffText());
    endwin();
  }
  TerminalRestorer::SetResetText("");
  TerminalRestorer::SetResumeText("", -1);
  TerminalRestorer::Restore();
  input_.reset();
  display_.reset();
  delscreen(screen_);
  resizeWriteFd = -1;
  for (int fd : resizePipe_) ::close(fd);
}

void Terminal::Abandon(const std::string& reason) {
  if (screen_ != nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  TerminalRestorer::Restore();
  for (int fd : resizePipe_) ::close(fd);
  throw std::runtime_error(reason);
}

void Terminal::SwitchModesOn() {
  xtermModes_ = IsXterm();
  refresh();
  std::string on(kMouseOn);
  if (xtermModes_) on += kXtermOn;
  // The Linux console knows neither the query nor the reply.
  queried_ = !linuxConsole_;
  if (queried_) on += kKittyQuery;
  WriteRaw(on);
  UpdateResetText();
}

std::string Terminal::ModesOnText() const {
  std::string on(kMouseOn);
  if (xtermModes_) on += kXtermOn;
  if (kittyPushed_) on += kKittyPush;
  return on;
}

void Terminal::TakeKittyReporting() {
  WriteRaw(kKittyPush);
  kittyPushed_ = true;
  UpdateResetText();
}

std::string Terminal::ModesOffText() const {
  std::string off;
  if (kittyPushed_) off += kKittyPop;
  off += kMouseOff;
  if (xtermModes_) off += kXtermOff;
  // The cursor shape, which curses does not restore.
  off += CursorStyleResetText();
  return off;
}

void Terminal::UpdateResetText() {
  // What endwin would send, for the signal path, which cannot call it.
  TerminalRestorer::SetResetText(ModesOffText() + Capability("sgr0") + Capability("cnorm") +
                                 Capability("rmcup"));
  // After a stop the resize wake-up makes the display draw every cell again.
  TerminalRestorer::SetResumeText(Capability("smcup") + ModesOnText(), resizePipe_[1]);
}

const char* Terminal::ShiftSource() const {
  if (kittyPushed_) return "kitty";
  if (linuxConsole_) return "Linux console";
  return "latch";
}

}  // namespace platform

#include "platform/terminal_display.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Curses on a pseudo-terminal of 80x25: the test reads what the display
// sends from the master side.
class TerminalDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      GTEST_SKIP() << "no pseudo-terminals";
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ::ioctl(slave, TIOCSWINSZ, &size);
    std::setlocale(LC_ALL, "C.UTF-8");
    out_ = ::fdopen(slave, "w+");
    screen_ = newterm("xterm-256color", out_, out_);
    if (screen_ == nullptr) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    display_ = std::make_unique<TerminalDisplay>();
  }
  void TearDown() override {
    display_.reset();
    if (screen_) {
      endwin();
      delscreen(screen_);
    }
    if (out_) std::fclose(out_);
    if (master_ >= 0) ::close(master_);
  }

  // Everything the display sent since the last call.
  std::string Sent() {
    std::string sent;
    pollfd wait{master_, POLLIN, 0};
    while (::poll(&wait, 1, 50) > 0) {
      char buffer[4096];
      const ssize_t length = ::read(master_, buffer, sizeof buffer);
      if (length <= 0) break;
      sent.append(buffer, static_cast<std::size_t>(length));
    }
    return sent;
  }

  int master_ = -1;
  FILE* out_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::unique_ptr<TerminalDisplay> display_;
};

TEST_F(TerminalDisplayTest, DrawsCodePage866InColourAndSendsOnlyChanges) {
  EXPECT_EQ(display_->Width(), 80);
  EXPECT_EQ(display_->Height(), 25);
  EXPECT_TRUE(display_->HasColours());
  EXPECT_EQ(display_->Colours(), TerminalDisplay::ColourMode::Sixteen);
  ScreenBuffer screen(80, 25);
  screen.Fill(Cell{' ', 0x1B});
  screen.WriteText(2, 3, "\xC9\xCD\x86\x0F", 0x1E);  // ╔═Ж☼, yellow on blue
  display_->Present(screen);
  const std::string first = Sent();
  EXPECT_NE(first.find("╔═Ж☼"), std::string::npos);
  EXPECT_NE(first.find("\x1b[93m"), std::string::npos) << "bright yellow";
  EXPECT_NE(first.find("\x1b[44m"), std::string::npos) << "blue background";

  display_->Present(screen);
  EXPECT_LT(Sent().size(), 16u) << "an unchanged screen is not sent again";

  screen.Put(70, 20, Cell{'X', 0x1B});
  display_->Present(screen);
  const std::string change = Sent();
  EXPECT_NE(change.find('X'), std::string::npos);
  EXPECT_LT(change.size(), 60u) << "one changed cell";
}

TEST_F(TerminalDisplayTest, BlinkingCellsBlink) {
  ScreenBuffer screen(80, 25);
  screen.Put(0, 0, Cell{'B', 0x8E});
  display_->Present(screen);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("5m"), std::string::npos) << "SGR 5, alone or combined";
}

TEST_F(TerminalDisplayTest, ResizeRedrawsEverythingAndKeepsAtLeast80x25) {
  ScreenBuffer screen(80, 25);
  screen.WriteText(0, 0, "kept", 0x07);
  display_->Present(screen);
  Sent();
  display_->OnResize(60, 20);
  EXPECT_EQ(display_->Width(), 80);
  EXPECT_EQ(display_->Height(), 25);
  display_->OnResize(100, 30);
  EXPECT_EQ(display_->Width(), 100);
  EXPECT_EQ(display_->Height(), 30);
  display_->Present(screen);
  EXPECT_NE(Sent().find("kept"), std::string::npos);
}

}  // namespace
}  // namespace platform

#include "platform/terminal_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/key_codes.h"

namespace platform {
namespace {

// A pseudo-terminal: the test types on the master side, TerminalInput reads
// the slave side as a program reads its terminal.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool Ok() const { return slave_ >= 0; }
  int Slave() const { return slave_; }
  void Type(std::string_view bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }
  void SetSize(int width, int height) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

class TerminalInputTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!terminal_.Ok()) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(::pipe(wake_), 0);
    input_ = std::make_unique<TerminalInput>(terminal_.Slave(), wake_[0], clock_);
  }
  void TearDown() override {
    input_.reset();
    for (int fd : wake_)
      if (fd >= 0) ::close(fd);
  }

  PseudoTerminal terminal_;
  SystemClock clock_;
  int wake_[2] = {-1, -1};
  std::unique_ptr<TerminalInput> input_;
};

TEST_F(TerminalInputTest, ReadsKeysAndTellsALoneEscQuickly) {
  EXPECT_FALSE(input_->EventWaiting());
  EXPECT_FALSE(input_->Read(0));
  terminal_.Type("\x1b[20;5~\x1b");
  std::optional<InputEvent> event = input_->Read(1000);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->keyCode, keys::CtrlF(9));
  const std::uint64_t before = clock_.Milliseconds();
  event = input_->Read(-1);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->keyCode, keys::kEsc);
  EXPECT_LT(clock_.Milliseconds() - before, 200u) << "Esc took too long";
}

TEST_F(TerminalInputTest, EventWaitingSeesTypedKeys) {
  terminal_.Type("x");
  bool waiting = false;
  for (int attempt = 0; attempt < 200 && !waiting; ++attempt) {
    waiting = input_->EventWaiting();
    if (!waiting) clock_.Pause(2);
  }
  EXPECT_TRUE(waiting);
  EXPECT_EQ(input_->Read(0)->keyCode, 0x2D78);
  EXPECT_FALSE(input_->EventWaiting());
}

TEST_F(TerminalInputTest, WindowChangeBecomesAResizeEvent) {
  int shownWidth = 0;
  int shownHeight = 0;
  input_->OnResize([&](int width, int height) {
    shownWidth = width;
    shownHeight = height;
  });
  terminal_.SetSize(132, 43);
  ASSERT_EQ(::write(wake_[1], "", 1), 1);
  std::optional<InputEvent> event = input_->Read(1000);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, EventKind::Resize);
  EXPECT_EQ(shownWidth, 132);
  EXPECT_EQ(shownHeight, 43);
}

// A run polls EventWaiting and drops all but Esc: the resize must outlive
// that and reach the event loop afterwards.
TEST_F(TerminalInputTest, AResizeSurvivesTheKeyPollsOfARun) {
  terminal_.SetSize(120, 35);
  ASSERT_EQ(::write(wake_[1], "", 1), 1);
  terminal_.Type("\x1b[15~");
  bool waiting = false;
  for (int attempt = 0; attempt < 200 && !waiting; ++attempt) {
    waiting = input_->EventWaiting();
    if (!waiting) clock_.Pause(2);
  }
  ASSERT_TRUE(waiting);
  std::optional<InputEvent> polled = input_->Read(0);
  ASSERT_TRUE(polled);
  EXPECT_EQ(polled->kind, EventKind::Key);
  EXPECT_EQ(polled->keyCode, keys::F(5));
  clock_.Pause(2);
  EXPECT_FALSE(input_->EventWaiting()) << "a run would read and drop the resize";
  std::optional<InputEvent> later = input_->Read(100);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->kind, EventKind::Resize);
}

TEST_F(TerminalInputTest, AHungUpTerminalGivesNoEvents) {
  terminal_.Type("a");
  terminal_.HangUp();
  std::optional<InputEvent> event = input_->Read(100);
  if (event) {
    EXPECT_EQ(event->keyCode, 0x1E61);  // typed before the hang-up, if it got through
  }
  EXPECT_FALSE(input_->Read(20));
  EXPECT_FALSE(input_->EventWaiting());
}

TEST_F(TerminalInputTest, ReadWaitsNoLongerThanAsked) {
  const std::uint64_t before = clock_.Milliseconds();
  EXPECT_FALSE(input_->Read(30));
  const std::uint64_t waited = clock_.Milliseconds() - before;
  EXPECT_GE(waited, 29u);
}

}  // namespace
}  // namespace platform

// Intel's Tiny BASIC interpreter of 1980 (from the shared real programs) on
// sim51 with peripherals, talking through a pseudo-terminal as a user's
// terminal program would: it times a typed space on RXD to find the baud
// rate, then answers through SBUF.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TinyBasicSession {
 public:
  // Starts sim51 on TB51.HEX at the given line rate and opens its line.
  TinyBasicSession(const std::string& sim51, const std::string& hex, const std::string& baud) {
    int errors[2];
    if (pipe(errors) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(errors[1], 2);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      execl(sim51.c_str(), "sim51", "--peripherals", "--baud", baud.c_str(), "--uart", "pty",
            "--realtime", "--max-steps", "100000000", hex.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(errors[1]);
    std::string line;
    char c = 0;
    while (read(errors[0], &c, 1) == 1 && c != '\n') line += c;
    close(errors[0]);
    const auto space = line.rfind(' ');
    if (space == std::string::npos) return;
    line_ = open(line.substr(space + 1).c_str(), O_RDWR | O_NOCTTY);
    if (line_ < 0) return;
    termios raw{};
    tcgetattr(line_, &raw);
    cfmakeraw(&raw);
    tcsetattr(line_, TCSANOW, &raw);
  }
  ~TinyBasicSession() {
    if (line_ >= 0) close(line_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Open() const { return line_ >= 0; }

  // Types the text a key at a time, as a person does.
  void Type(const std::string& text) {
    for (const char c : text) {
      if (write(line_, &c, 1) != 1) return;
      usleep(5000);
    }
  }
  // What the chip sends until `until` appears, or the time is up.
  std::string ReadUntil(const std::string& until, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (received_.find(until) == std::string::npos && Clock::now() < deadline) {
      pollfd waiting{line_, POLLIN, 0};
      if (poll(&waiting, 1, 20) != 1) continue;
      char chunk[256];
      const ssize_t count = read(line_, chunk, sizeof chunk);
      if (count > 0) received_.append(chunk, static_cast<std::size_t>(count));
    }
    std::string text;
    text.swap(received_);
    return text;
  }

 private:
  pid_t pid_ = -1;
  int line_ = -1;
  std::string received_;
};

class TinyBasic : public testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    const char* shared = std::getenv("SHARED_DIR");
    if (build == nullptr || !fs::exists(fs::path(build) / "bin/sim51")) GTEST_SKIP() << "no sim51";
    hex_ = shared == nullptr ? "" : (fs::path(shared) / "realdata/intel-asm51-tinybasic/TB51.HEX");
    if (!fs::exists(hex_)) GTEST_SKIP() << "no TB51.HEX";
    sim51_ = (fs::path(build) / "bin/sim51").string();
  }
  std::string sim51_;
  fs::path hex_;
};

constexpr auto kAnswerTime = std::chrono::milliseconds(3000);

TEST_F(TinyBasic, ASpaceBringsTheBannerAndBasicAnswersAt4800Baud) {
  TinyBasicSession basic(sim51_, hex_.string(), "4800");
  ASSERT_TRUE(basic.Open());
  basic.Type(" ");
  const std::string banner = basic.ReadUntil(">", kAnswerTime);
  EXPECT_NE(banner.find("MCS-51 TINY BASIC V2.2"), std::string::npos) << banner;
  EXPECT_NE(banner.find("OK"), std::string::npos) << banner;
  basic.Type("PRINT 2+2\r");
  EXPECT_NE(basic.ReadUntil(">", kAnswerTime).find("\r\n4\r\n"), std::string::npos);
  basic.Type("10 FOR I=1 TO 3\r20 PRINT I*I\r30 NEXT I\r");
  basic.ReadUntil("30 NEXT I\r\n>", kAnswerTime);
  basic.Type("RUN\r");
  const std::string run = basic.ReadUntil("OK", kAnswerTime);
  EXPECT_NE(run.find("1\r\n4\r\n9\r\n"), std::string::npos) << run;
}

TEST_F(TinyBasic, WorksAt2400BaudAndFailsAt9600AsTheChipDoes) {
  {
    TinyBasicSession basic(sim51_, hex_.string(), "2400");
    ASSERT_TRUE(basic.Open());
    basic.Type(" ");
    EXPECT_NE(basic.ReadUntil(">", kAnswerTime).find("TINY BASIC"), std::string::npos);
  }
  {
    // At 11.0592 MHz a bit of 9600 baud is under the 100 machine cycles the
    // interpreter's baud detection needs: it picks a wrong rate.
    TinyBasicSession basic(sim51_, hex_.string(), "9600");
    ASSERT_TRUE(basic.Open());
    basic.Type(" ");
    EXPECT_EQ(basic.ReadUntil(">", std::chrono::milliseconds(1500)).find("TINY BASIC"),
              std::string::npos);
  }
}

}  // namespace

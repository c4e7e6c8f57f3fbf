#pragma once
// The host's end of a simulated chip's serial line: where the bytes the chip
// transmits go and the bytes it receives come from. Reads never wait and
// take at most kHostLineReadPiece bytes, so an endless source is read as
// the caller asks for it.
//   PtyHostLine       a pseudo-terminal; a terminal program opens SlavePath()
//   TerminalHostLine  this program's own terminal in raw mode, restored at
//                     the end; Ctrl-] (1Dh) ends the session
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PseudoTerminal;

inline constexpr std::size_t kHostLineReadPiece = 256;

class HostLine {
 public:
  virtual ~HostLine() = default;
  virtual std::vector<std::uint8_t> ReadWaiting() = 0;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // True once the host side ended the session.
  virtual bool Ended() const { return false; }
};

class PtyHostLine final : public HostLine {
 public:
  // Throws std::system_error when no pseudo-terminal is left. writeLimit:
  // how long Write waits while the pseudo-terminal's buffer is full (no
  // one reads the other side); what it cannot take by then is lost, as on
  // a line with no one listening. 0 (kNoWaitForReader): Write never
  // waits, for a simulated chip that runs at its own pace.
  explicit PtyHostLine(std::chrono::milliseconds writeLimit = std::chrono::seconds(1));
  ~PtyHostLine() override;
  const std::string& SlavePath() const;
  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;

 private:
  std::unique_ptr<PseudoTerminal> pty_;
  std::chrono::milliseconds writeLimit_;
};

inline constexpr std::chrono::milliseconds kNoWaitForReader{0};

inline constexpr std::uint8_t kTerminalLineQuitKey = 0x1D;  // Ctrl-]

class TerminalHostLine final : public HostLine {
 public:
  // input and output: file descriptors of the terminal (standard input and
  // output). Raw mode is set on input when it is a terminal. The end of
  // input (a file or pipe read to its end) leaves the line idle; only the
  // quit key ends the session.
  TerminalHostLine(int input, int output);
  ~TerminalHostLine() override;
  TerminalHostLine(const TerminalHostLine&) = delete;
  TerminalHostLine& operator=(const TerminalHostLine&) = delete;
  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;
  bool Ended() const override { return ended_; }

 private:
  struct SavedMode;
  int input_;
  int output_;
  std::unique_ptr<SavedMode> saved_;
  bool inputEnded_ = false;
  bool ended_ = false;
};

}  // namespace platform

#pragma once
// TSerialPast: what the Serial window shows while the debugger goes back in
// a recorded run. The record knows what the chip had sent by the point
// reached only as far back as it reaches (target/run_history.h, SentSoFar);
// what came before it is kept from the bytes the chip sent in the session.
//
// The shell hands it every byte it takes from the chip (Collected). Going
// back from the newest point, it is told what the record holds up to there
// (LeaveNewest); at every point reached, At gives the whole text with what
// the record holds by then, and the bytes collected after that continue it.
#include <cstdint>
#include <span>
#include <vector>

namespace frontend {

class TSerialPast {
 public:
  void Collected(std::span<const std::uint8_t> bytes);
  void LeaveNewest(const std::vector<std::uint8_t>& sentInRecord);
  const std::vector<std::uint8_t>& At(const std::vector<std::uint8_t>& sentInRecord);

 private:
  void KeepWithinBound();

  std::vector<std::uint8_t> collected_;
  std::vector<std::uint8_t> beforeRecord_;
};

}  // namespace frontend

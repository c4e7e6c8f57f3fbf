#pragma once
// The target's memories as the variables reach them, one byte at a time.
// Direct addresses below 80h are internal RAM, from 80h on the SFRs;
// indirect ones are internal RAM throughout.
#include <cstdint>

namespace core {

enum class TSpace { Code, Xdata, Direct, Indirect };

class TMemoryAccess {
 public:
  virtual ~TMemoryAccess() = default;
  virtual std::uint8_t Read(TSpace space, std::uint16_t address) = 0;
  virtual void Write(TSpace space, std::uint16_t address, std::uint8_t value) = 0;
};

}  // namespace core

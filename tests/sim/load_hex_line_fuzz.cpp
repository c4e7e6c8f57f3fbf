// LoadHexLine takes any line without reading past it, crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "target/target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TTarget target{TargetHost{}};
  target.LoadHexLine(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

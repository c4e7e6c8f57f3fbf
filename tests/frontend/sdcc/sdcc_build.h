#pragma once
// The example program as the test build has had SDCC build it (small model,
// or large model with reentrant functions); tests skip where SDCC was not
// there to build it.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path SdccBuildDirectory(const std::string& variant) {
  const char* binary = std::getenv("PROJECT_BINARY_DIR");
  return std::filesystem::path(binary ? binary : "build-test") / "sdcc_example" / variant;
}

inline bool SdccBuildPresent(const std::string& variant) {
  return std::filesystem::exists(SdccBuildDirectory(variant) / "blink.ihx");
}

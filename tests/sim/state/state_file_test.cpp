// A saved state, loaded into a new host, runs on exactly as the original;
// files of another version or damaged ones are refused whole.
#include "sim/state/state_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sim/state/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using state_test::Machine;
using state_test::WholeState;

class StateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    original.Chip("PRINT 7\r", 2);
    original.RandomProgram(21);
    original.RunOn(30'001);
    ASSERT_EQ(sim::SaveStateFile(path, original.host), std::nullopt);
  }
  void TearDown() override { fs::remove(path); }

  std::vector<char> FileBytes() {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void Rewrite(const std::vector<char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string path = (fs::temp_directory_path() / ("state_file_test_" + std::to_string(getpid()))).string();
  Machine original;
};

TEST_F(StateFileTest, ALoadedStateRunsOnAsTheOriginal) {
  Machine loaded;
  ASSERT_EQ(sim::LoadStateFile(path, loaded.host), std::nullopt);
  ASSERT_NE(loaded.host.chip, nullptr);
  EXPECT_EQ(WholeState(loaded.host), WholeState(original.host));
  for (std::uint16_t address = 0; address < 0xFFFF; ++address)
    ASSERT_EQ(loaded.host.Memory().Code(address), original.host.Memory().Code(address));
  original.host.serialLine = loaded.host.serialLine = nullptr;
  original.RunOn(50'000);
  loaded.RunOn(50'000);
  EXPECT_EQ(WholeState(loaded.host), WholeState(original.host));
}

TEST_F(StateFileTest, RefusesOtherVersionsAndDamagedFiles) {
  const std::vector<char> good = FileBytes();
  struct Case {
    const char* name;
    std::function<void(std::vector<char>&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"another version", [](std::vector<char>& b) { b[8] = 2; }, "version 2 of the state format"},
      {"a byte changed", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }, "damaged"},
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 100); }, "damaged"},
      {"no header", [](std::vector<char>& b) { b.resize(10); }, "not a saved simulator state"},
      {"something else", [](std::vector<char>& b) { b[0] = ':'; }, "not a saved simulator state"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<char> bytes = good;
    test.spoil(bytes);
    Rewrite(bytes);
    Machine target;
    target.host.Memory().Indirect(5) = 0x5A;
    const auto error = sim::LoadStateFile(path, target.host);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(test.message), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
    EXPECT_EQ(target.host.chip, nullptr);
    EXPECT_EQ(target.host.Memory().Indirect(5), 0x5A);
  }
  EXPECT_NE(sim::LoadStateFile(path + ".missing", original.host), std::nullopt);
}

}  // namespace

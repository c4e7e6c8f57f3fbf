// The main of every GoogleTest executable: as GoogleTest's own, but a run in
// which every test that ran passed and some were skipped ends with exit code
// 77, which ctest shows as a skipped test (or, in a build where every test
// must run, as a failure) instead of a pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kSkippedExitCode = 77;

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (RUN_ALL_TESTS() != 0) return 1;
  const int skipped = testing::UnitTest::GetInstance()->skipped_test_count();
  if (skipped == 0) return 0;
  std::fprintf(stderr, "%d test%s skipped\n", skipped, skipped == 1 ? "" : "s");
  return kSkippedExitCode;
}

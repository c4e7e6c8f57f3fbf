// The word that a record was cut comes once, when the target first stands
// at the start of what is left.
#include "core/history/cut_notice.h"

#include <gtest/gtest.h>

namespace {

class FixedHistory final : public RunHistory {
 public:
  std::uint64_t Position() const override { return position; }
  std::uint64_t Oldest() const override { return oldest; }
  std::uint64_t Newest() const override { return 100; }
  bool Cut() const override { return cut; }
  bool GoTo(std::uint64_t) override { return false; }
  std::optional<std::uint64_t> LastArrival(const AddressSet&, std::uint64_t,
                                           const std::function<bool(std::uint8_t)>&) override {
    return std::nullopt;
  }
  std::vector<std::uint8_t> SentSoFar() const override { return {}; }

  std::uint64_t position = 100;
  std::uint64_t oldest = 40;
  bool cut = false;
};

TEST(HistoryCutNotice, SaysOnceThatTheStartOfACutRecordIsReached) {
  struct Move {
    bool cut;
    std::uint64_t position;
    bool told;
  };
  const Move moves[] = {
      {false, 40, false},  // at the start of a whole record
      {true, 41, false},   // cut, but not at its start
      {true, 40, true},
      {true, 40, false},   // told already
      {true, 41, false},
  };
  FixedHistory history;
  core::THistoryCutNotice notice(std::size_t{8} << 20);
  for (const Move& move : moves) {
    history.cut = move.cut;
    history.position = move.position;
    const std::optional<std::string> text = notice.After(history);
    EXPECT_EQ(text.has_value(), move.told) << move.cut << " " << move.position;
    if (text) {
      EXPECT_EQ(*text, "History starts here: its older part was dropped to stay within 8 MiB.");
    }
  }
}

}  // namespace

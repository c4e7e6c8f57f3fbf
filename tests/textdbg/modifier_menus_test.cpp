// The menus of the held modifiers from terminal bytes through the platform's
// decoder: held keys as the kitty keyboard protocol reports them, and on a
// terminal that cannot report them the modifier latch (Ctrl-K then S, C or
// A), which shows the same bars, boxes and pages and gives the next key the
// modifier.
#include <gtest/gtest.h>

#include "platform/input_decoder.h"
#include "tarvik_harness.h"

namespace textdbg {
namespace {

using namespace textdbg::testing;

// Terminal bytes through the platform's decoder, as TerminalInput reads them.
class DecodedInput final : public platform::InputSource {
 public:
  void Type(std::string_view bytes) {
    decoder_.Feed(bytes, now_);
    now_ += 1000;  // a lone Esc is the Esc key after its short timeout
    decoder_.Expire(now_);
  }
  bool EventWaiting() override { return decoder_.HasEvent(); }
  std::optional<platform::InputEvent> Read(int) override { return decoder_.Pop(); }
  std::uint8_t ShiftState() override { return decoder_.ShiftState(); }

 private:
  platform::InputDecoder decoder_;
  std::uint64_t now_ = 1;
};

constexpr char kCtrlK[] = "\x0b";
constexpr char kF3[] = "\x1bOR";
constexpr char kF10[] = "\x1b[21~";

TEST(ModifierLatchScreen, LatchedModifiersShowTheirMenusAndApplyToTheNextKey) {
  DecodedInput input;
  TarvikHarness tarvik(true, &input);
  tarvik.idle = [&] { return !input.EventWaiting(); };
  tarvik.Run({[&] {
                input.Type(kCtrlK);
                input.Type("a");
              },
              [&] {
                // Alt latched: its bar and the SFR page.
                EXPECT_EQ(tarvik.Row(25).substr(16, 8), "F3inRAM ");
                EXPECT_NE(tarvik.Row(2).find(" Special Registers "), std::string::npos);
                input.Type(kF3);
              },
              [&] {
                // F3 came as Alt-F3 and took the latch with it.
                EXPECT_EQ(tarvik.Session().view.PageKind, kInRamPage);
                EXPECT_EQ(tarvik.Row(25).substr(0, 8), "F1 Help ");
                EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
                input.Type(kCtrlK);
                input.Type("a");
              },
              [&] {
                EXPECT_NE(tarvik.Row(5).find(" Internal RAM "), std::string::npos);
                // Esc lets go of the latch and is no key itself.
                input.Type("\x1b");
              },
              [&] {
                EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
                EXPECT_EQ(tarvik.Beeps(), 0);
                input.Type(kCtrlK);
                input.Type("s");
              },
              [&] {
                EXPECT_EQ(tarvik.Row(25).substr(0, 8), "F1NGuide");
                EXPECT_NE(tarvik.Row(9).find(" Watches Menu "), std::string::npos);
                input.Type(kF3);
              },
              [&] {
                // Shift-F3 without an occurrence beeps.
                EXPECT_EQ(tarvik.Beeps(), 1);
                input.Type(kCtrlK);
                input.Type("c");
              },
              [&] {
                EXPECT_NE(tarvik.Row(9).find(" Control Menu "), std::string::npos);
                input.Type("\x1bOQ");  // F2: Ctrl-F2 resets the CPU
              },
              [&] {
                EXPECT_EQ(tarvik.Row(1).substr(0, 16), "CPU at Power On.");
                input.Type(kF10);
              }});
  EXPECT_EQ(tarvik.Report(), " OK \n");
}

TEST(HeldModifierScreen, KittyReportsOfHeldKeysShowTheMenusWhileHeld) {
  DecodedInput input;
  TarvikHarness tarvik(true, &input);
  tarvik.idle = [&] { return !input.EventWaiting(); };
  tarvik.Run({[&] {
                input.Type("\x1b[?0u\x1b[?62c");  // the terminal speaks the protocol
                input.Type("\x1b[57443;3u");      // Alt down
              },
              [&] {
                EXPECT_NE(tarvik.Row(2).find(" Special Registers "), std::string::npos);
                input.Type("\x1b[1;3R");  // F3 with Alt held
              },
              [&] {
                // Alt is still down: the internal RAM page at once.
                EXPECT_NE(tarvik.Row(5).find(" Internal RAM "), std::string::npos);
                EXPECT_EQ(tarvik.Row(25).substr(16, 8), "F3inRAM ");
                input.Type("\x1b[57443;1:3u");  // Alt up
              },
              [&] {
                EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
                EXPECT_EQ(tarvik.Row(25).substr(0, 8), "F1 Help ");
                input.Type("\x1b[57441;2u");  // left Shift down
              },
              [&] {
                EXPECT_NE(tarvik.Row(9).find(" Watches Menu "), std::string::npos);
                input.Type("\x1b[57441;1:3u");
              },
              [&] {
                EXPECT_EQ(tarvik.Row(25).substr(0, 8), "F1 Help ");
                input.Type(kF10);
              }});
  EXPECT_EQ(tarvik.Report(), " OK \n");
}

}  // namespace
}  // namespace textdbg

/*
 * Feeds terminal byte sequences to the decoder and checks the key codes, mouse events and shift
 * states that come out. Feed takes bytes with a time in milliseconds, Expire settles input that
 * was waiting for more bytes, and Pop hands out finished events in order. The decoder keeps state
 * between calls, such as unfinished sequences, latched modifiers, held mouse buttons and the last
 * click, so tests that share one decoder across steps depend on their order.
 */
#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"

namespace platform {
namespace {

using namespace keys;

// Feeds bytes at once, lets every timeout pass, and returns the key codes.
std::vector<KeyCode> Keys(InputDecoder& decoder, std::string_view bytes) {
  // The two times lie 99 seconds apart, far beyond the Esc timeout, so a lone ESC or an unfinished
  // sequence is settled before the events are collected.
  decoder.Feed(bytes, 1000);
  decoder.Expire(100000);
  std::vector<KeyCode> codes;
  while (std::optional<InputEvent> event = decoder.Pop())
    if (event->kind == EventKind::Key) codes.push_back(event->keyCode);
  return codes;
}

// A new decoder for each call keeps latches and partial input of one case out of the next.
std::vector<KeyCode> Keys(std::string_view bytes) {
  InputDecoder decoder;
  return Keys(decoder, bytes);
}

// A code holds the character in its low byte and the scan code in its high byte: 0x1E61 is a
// (0x61) on the key with scan code 0x1E. Cyrillic letters have scan code 0 and their code page 866
// byte, so ж is 0x00A6.
struct Row {
  const char* terminal;
  const char* name;
  std::string_view bytes;
  KeyCode code;
};

// Byte sequences as the terminals send them (tmux's recorded from a pane
// with send-keys).
const Row kRows[] = {
    {"xterm", "F1", "\x1bOP", F(1)},
    {"xterm", "F2", "\x1bOQ", F(2)},
    {"xterm", "F3", "\x1bOR", F(3)},
    {"xterm", "F4", "\x1bOS", F(4)},
    {"xterm", "F5", "\x1b[15~", F(5)},
    {"xterm", "F6", "\x1b[17~", F(6)},
    {"xterm", "F7", "\x1b[18~", F(7)},
    {"xterm", "F8", "\x1b[19~", F(8)},
    {"xterm", "F9", "\x1b[20~", F(9)},
    {"xterm", "F10", "\x1b[21~", F(10)},
    {"xterm", "F11", "\x1b[23~", kF11},
    {"xterm", "Shift-F1", "\x1b[1;2P", ShiftF(1)},
    {"xterm", "Shift-F2", "\x1b[1;2Q", ShiftF(2)},
    {"xterm", "Shift-F3", "\x1b[1;2R", ShiftF(3)},
    {"xterm", "Shift-F5", "\x1b[15;2~", ShiftF(5)},
    {"xterm", "Shift-F6", "\x1b[17;2~", ShiftF(6)},
    {"xterm", "Ctrl-F1", "\x1b[1;5P", CtrlF(1)},
    {"xterm", "Ctrl-F2", "\x1b[1;5Q", CtrlF(2)},
    {"xterm", "Ctrl-F3", "\x1b[1;5R", CtrlF(3)},
    {"xterm", "Ctrl-F4", "\x1b[1;5S", CtrlF(4)},
    {"xterm", "Ctrl-F5", "\x1b[15;5~", CtrlF(5)},
    {"xterm", "Ctrl-F6", "\x1b[17;5~", CtrlF(6)},
    {"xterm", "Ctrl-F7", "\x1b[18;5~", CtrlF(7)},
    {"xterm", "Ctrl-F8", "\x1b[19;5~", CtrlF(8)},
    {"xterm", "Ctrl-F9", "\x1b[20;5~", 0x6600},
    {"xterm", "Ctrl-F10", "\x1b[21;5~", CtrlF(10)},
    {"xterm", "Alt-F1", "\x1b[1;3P", AltF(1)},
    {"xterm", "Alt-F3", "\x1b[1;3R", 0x6A00},
    {"xterm", "Alt-F4", "\x1b[1;3S", 0x6B00},
    {"xterm", "Alt-F8", "\x1b[19;3~", 0x6F00},
    {"xterm", "Alt-F9", "\x1b[20;3~", AltF(9)},
    {"xterm", "Ctrl-Alt-F3 counts as Alt", "\x1b[1;7R", AltF(3)},
    {"xterm", "Up", "\x1b[A", kUp},
    {"xterm", "Down (application mode)", "\x1bOB", kDown},
    {"xterm", "Left", "\x1b[D", kLeft},
    {"xterm", "Right", "\x1b[C", kRight},
    {"xterm", "Home", "\x1b[H", kHome},
    {"xterm", "End (application mode)", "\x1bOF", kEnd},
    {"xterm", "Shift-Up", "\x1b[1;2A", kUp},
    {"xterm", "Ctrl-Up", "\x1b[1;5A", kCtrlUp},
    {"xterm", "Ctrl-Down", "\x1b[1;5B", kCtrlDown},
    {"xterm", "Ctrl-Left", "\x1b[1;5D", kCtrlLeft},
    {"xterm", "Ctrl-Right", "\x1b[1;5C", kCtrlRight},
    {"xterm", "Ctrl-Home", "\x1b[1;5H", kCtrlHome},
    {"xterm", "Ctrl-End", "\x1b[1;5F", kCtrlEnd},
    {"xterm", "Alt-Up", "\x1b[1;3A", 0x9800},
    {"xterm", "PgUp", "\x1b[5~", kPgUp},
    {"xterm", "PgDn", "\x1b[6~", kPgDn},
    {"xterm", "Ctrl-PgUp", "\x1b[5;5~", kCtrlPgUp},
    {"xterm", "Ctrl-PgDn", "\x1b[6;5~", kCtrlPgDn},
    {"xterm", "Ins", "\x1b[2~", kIns},
    {"xterm", "Del", "\x1b[3~", kDel},
    {"xterm", "Ctrl-Del", "\x1b[3;5~", kCtrlDel},
    {"xterm", "Shift-Del", "\x1b[3;2~", kShiftDel},
    {"xterm", "Ctrl-Ins", "\x1b[2;5~", kCtrlIns},
    {"xterm", "Shift-Ins", "\x1b[2;2~", kShiftIns},
    {"xterm", "Shift-Tab", "\x1b[Z", kShiftTab},
    {"xterm", "Tab", "\t", kTab},
    {"xterm", "Enter", "\r", kEnter},
    {"xterm", "Ctrl-Enter", "\n", kCtrlEnter},
    {"xterm", "Backspace", "\x7f", kBackspace},
    {"xterm", "Backspace as ^H", "\b", kBackspace},
    {"xterm", "Esc", "\x1b", kEsc},
    {"xterm", "Alt-x", "\x1bx", Alt('X')},
    {"xterm", "Alt-X", "\x1bX", Alt('X')},
    {"xterm", "Alt-S", "\x1bs", 0x1F00},
    {"xterm", "Alt-1",
     "\x1b"
     "1",
     0x7800},
    {"xterm", "Alt-Backspace", "\x1b\x7f", kAltBackspace},
    {"xterm", "Alt-Enter", "\x1b\r", 0x1C00},
    {"xterm", "Alt-[ (nothing after it)", "\x1b[", 0x1A00},
    {"xterm", "Ctrl-X", "\x18", Ctrl('X')},
    {"xterm", "Ctrl-]", "\x1d", 0x1B1D},
    {"xterm", "a", "a", 0x1E61},
    {"xterm", "space", " ", kSpace},
    {"xterm", "Cyrillic ж", "ж", 0x00A6},
    {"xterm", "Cyrillic Я", "Я", 0x009F},
    {"xterm", "Alt with Cyrillic ч is Alt-X", "\x1bч", Alt('X')},
    {"xterm", "modifyOtherKeys Alt-x", "\x1b[27;3;120~", Alt('X')},
    {"xterm", "modifyOtherKeys Ctrl-x", "\x1b[27;5;120~", Ctrl('X')},
    {"xterm", "modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", kCtrlEnter},
    {"xterm", "CSI u Alt-x", "\x1b[120;3u", Alt('X')},
    {"xterm", "CSI u Shift-Tab", "\x1b[9;2u", kShiftTab},
    {"xterm", "keypad 5", "\x1b[E", 0x4C00},
    {"xterm", "keypad Enter (application mode)", "\x1bOM", kEnter},
    {"xterm", "keypad 7 (application mode)", "\x1bOw", 0x0837},
    {"xterm", "old Ctrl-F1", "\x1bO5P", CtrlF(1)},
    {"linux", "F1", "\x1b[[A", F(1)},
    {"linux", "F5", "\x1b[[E", F(5)},
    {"linux", "Home", "\x1b[1~", kHome},
    {"linux", "End", "\x1b[4~", kEnd},
    {"linux", "Shift-F3 (F13)", "\x1b[25~", ShiftF(3)},
    {"linux", "Shift-F5 (F15)", "\x1b[28~", ShiftF(5)},
    {"linux", "Shift-F10 (F20)", "\x1b[34~", ShiftF(10)},
    {"linux", "Alt-F1 in the right column", "\x1b\x1b[[A", AltF(1)},
    {"rxvt", "Ctrl-F1", "\x1b[11^", CtrlF(1)},
    {"rxvt", "Ctrl-Home", "\x1b[7^", kCtrlHome},
    {"rxvt", "End", "\x1b[8~", kEnd},
    {"rxvt", "Shift-Del", "\x1b[3$", kShiftDel},
    {"rxvt", "Ctrl-Up", "\x1bOa", kCtrlUp},
    {"rxvt", "Alt-Up", "\x1b\x1b[A", 0x9800},
    {"tmux", "F1", "\x1bOP", F(1)},
    {"tmux", "F3", "\x1bOR", F(3)},
    {"tmux", "F10", "\x1b[21~", F(10)},
    {"tmux", "Shift-F3", "\x1b[1;2R", ShiftF(3)},
    {"tmux", "Shift-F10", "\x1b[21;2~", ShiftF(10)},
    {"tmux", "Ctrl-F1", "\x1b[1;5P", CtrlF(1)},
    {"tmux", "Ctrl-F9", "\x1b[20;5~", CtrlF(9)},
    {"tmux", "Ctrl-F10", "\x1b[21;5~", CtrlF(10)},
    {"tmux", "Alt-F4", "\x1b[1;3S", AltF(4)},
    {"tmux", "Alt-F8", "\x1b[19;3~", AltF(8)},
    {"tmux", "Home", "\x1b[1~", kHome},
    {"tmux", "End", "\x1b[4~", kEnd},
    {"tmux", "Ctrl-Home", "\x1b[1;5H", kCtrlHome},
    {"tmux", "Ctrl-End", "\x1b[1;5F", kCtrlEnd},
    {"tmux", "Ctrl-PgUp", "\x1b[5;5~", kCtrlPgUp},
    {"tmux", "Ctrl-PgDn", "\x1b[6;5~", kCtrlPgDn},
    {"tmux", "Ctrl-Del", "\x1b[3;5~", kCtrlDel},
    {"tmux", "Shift-Tab", "\x1b[Z", kShiftTab},
    {"tmux", "Ctrl-Up", "\x1b[1;5A", kCtrlUp},
    {"tmux", "Alt-x", "\x1bx", Alt('X')},
    {"tmux", "Cyrillic ж", "\xd0\xb6", 0x00A6},
    {"kitty", "F3", "\x1b[13~", F(3)},
    {"kitty", "Esc", "\x1b[27u", kEsc},
    {"kitty", "Enter", "\x1b[13u", kEnter},
    {"kitty", "Backspace", "\x1b[127u", kBackspace},
    {"kitty", "Alt-x", "\x1b[120;3u", Alt('X')},
    {"kitty", "Alt-x in the Russian layout", "\x1b[1095::120;3u", Alt('X')},
    {"kitty", "Shift-a with text", "\x1b[97:65;2;65u", 0x1E41},
    {"kitty", "Shift-a without text", "\x1b[97:65;2u", 0x1E41},
    {"kitty", "Cyrillic ж", "\x1b[1078u", 0x00A6},
    {"kitty", "Ctrl-F9 press", "\x1b[20;5:1~", CtrlF(9)},
    {"kitty", "keypad Up", "\x1b[57419u", kUp},
    {"kitty", "keypad 3", "\x1b[57402u", 0x0433},
};

TEST(InputDecoder, RealSequencesGiveBiosKeyCodes) {
  // Comparing with a one-element list also fails when a sequence yields extra keys, for example
  // when its tail is taken as typed text.
  for (const Row& row : kRows) {
    EXPECT_EQ(Keys(row.bytes), std::vector<KeyCode>{row.code})
        << row.terminal << " " << row.name << ": expected " << std::hex << row.code;
  }
}

// Every F1-F10 with each modifier in xterm's forms (tmux sends the same).
TEST(InputDecoder, EveryFunctionKeyWithEveryModifier) {
  // Indexed by n - 1. The four zeros are never used, since F1 to F4 end in the letters P to S; the
  // numbers skip 16 between F5 and F6.
  const int tildeNumbers[] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21};
  struct Modifier {
    int parameter;
    KeyCode (*code)(int);
  };
  // The parameter is 1 plus the modifier bits Shift 1, Alt 2 and Ctrl 4, which gives 2 for Shift,
  // 3 for Alt and 5 for Ctrl.
  const Modifier modifiers[] = {{1, F}, {2, ShiftF}, {5, CtrlF}, {3, AltF}};
  for (int n = 1; n <= 10; ++n) {
    for (const Modifier& modifier : modifiers) {
      const std::string m = std::to_string(modifier.parameter);
      // For Ctrl, n = 3 gives ESC [1;5R, as 'P' + 2 is 'R', and n = 9 gives ESC [20;5~.
      const std::string bytes = n <= 4
                                    ? "\x1b[1;" + m + std::string(1, static_cast<char>('P' + n - 1))
                                    : "\x1b[" + std::to_string(tildeNumbers[n - 1]) + ";" + m + "~";
      EXPECT_EQ(Keys(bytes), std::vector<KeyCode>{modifier.code(n)})
          << "F" << n << " modifier " << m;
    }
  }
}

TEST(InputDecoder, SequencesArriveTogetherOrInPieces) {
  // Five keys in one read, with nothing between them but their own ends. The letter ж takes two
  // bytes in UTF-8, and the q after it must still be a key of its own.
  EXPECT_EQ(Keys("\x1bOR\x1bx\x1b[20;5~\xd0\xb6q"),
            (std::vector<KeyCode>{F(3), Alt('X'), CtrlF(9), 0x00A6, 0x1071}));
  InputDecoder decoder;
  std::vector<KeyCode> codes;
  const std::string_view whole = "\x1b[20;5~\xd0\xb6";
  // One byte per read, 1 ms apart, splits both the escape sequence and the two-byte letter.
  // Popping after each byte would reveal a key given out too early, and Expire is not called, so
  // the last byte alone must complete each key.
  for (std::size_t i = 0; i < whole.size(); ++i) {
    decoder.Feed(whole.substr(i, 1), 1000 + i);
    while (std::optional<InputEvent> event = decoder.Pop()) codes.push_back(event->keyCode);
  }
  EXPECT_EQ(codes, (std::vector<KeyCode>{CtrlF(9), 0x00A6}));
}

TEST(InputDecoder, LoneEscWaitsOnlyForItsTimeout) {
  InputDecoder decoder;
  decoder.Feed("\x1b", 1000);
  // An ESC may be the start of a longer sequence, so it is held back and Deadline tells the caller
  // when to call Expire.
  EXPECT_FALSE(decoder.HasEvent());
  ASSERT_TRUE(decoder.Deadline());
  // Keeps the default wait at 50 ms or less, so that the Esc key does not feel slow.
  EXPECT_LE(*decoder.Deadline(), 1000 + 50u);
  // Checks the exact boundary: one millisecond before the timeout nothing comes out, and at the
  // timeout itself the key does.
  decoder.Expire(1000 + InputDecoder::kEscTimeoutMs - 1);
  EXPECT_FALSE(decoder.HasEvent());
  decoder.Expire(1000 + InputDecoder::kEscTimeoutMs);
  ASSERT_TRUE(decoder.HasEvent());
  EXPECT_EQ(decoder.Pop()->keyCode, kEsc);
  EXPECT_FALSE(decoder.Deadline());

  decoder.SetEscTimeout(200);
  decoder.Feed("\x1b", 2000);
  decoder.Expire(2100);
  EXPECT_FALSE(decoder.HasEvent()) << "a longer timeout for slow links";
  // These bytes come 150 ms after the ESC, within the 200 ms now allowed, so they still join it to
  // form F3.
  decoder.Feed("OR", 2150);
  EXPECT_EQ(decoder.Pop()->keyCode, F(3));

  // Two Esc presses in one read are two Esc keys; Esc then a sequence is Esc
  // and the key.
  EXPECT_EQ(Keys("\x1b\x1b"), (std::vector<KeyCode>{kEsc, kEsc}));
  EXPECT_EQ(Keys("\x1b\x1b\x1b"), (std::vector<KeyCode>{kEsc, kEsc, kEsc}));
  // Only the second ESC joins the x. A doubled ESC acts as an Alt prefix when a function or cursor
  // sequence follows, as in the table rows for linux Alt-F1 and rxvt Alt-Up.
  EXPECT_EQ(Keys("\x1b\x1bx"), (std::vector<KeyCode>{kEsc, Alt('X')}));
}

// Where every key arrives whole, an ESC that ends a read is the Esc key.
TEST(InputDecoder, LoneEscCountsAtOnceWhereKeysArriveWhole) {
  InputDecoder decoder;
  decoder.SetWholeKeys(true);
  // Leaves out Expire on purpose: the keys must be ready as soon as Feed returns.
  const auto fed = [&decoder](std::string_view bytes) {
    decoder.Feed(bytes, 1000);
    std::vector<KeyCode> codes;
    while (std::optional<InputEvent> event = decoder.Pop()) codes.push_back(event->keyCode);
    return codes;
  };
  EXPECT_EQ(fed("\x1b"), std::vector<KeyCode>{kEsc});
  EXPECT_FALSE(decoder.Deadline());
  // The ESC counts as a key because it ends the read, even though another key came before it.
  EXPECT_EQ(fed("a\x1b"), (std::vector<KeyCode>{0x1E61, kEsc}));
  // An ESC with more bytes behind it in the same read still starts a sequence.
  EXPECT_EQ(fed("\x1bOR"), std::vector<KeyCode>{F(3)});
  EXPECT_EQ(fed("\x1bx"), std::vector<KeyCode>{Alt('X')});
  EXPECT_EQ(fed("\x1b[20;5~"), std::vector<KeyCode>{CtrlF(9)});
}

TEST(InputDecoder, BrokenAndUnknownInputIsDropped) {
  EXPECT_EQ(Keys("\x1b[1;5"), std::vector<KeyCode>{});            // cut short, timed out
  // The unknown sequence is consumed up to its final ~, so none of its characters turn into keys
  // and the a that follows is read normally.
  EXPECT_EQ(Keys("\x1b[99~a"), std::vector<KeyCode>{0x1E61});     // unknown key
  EXPECT_EQ(Keys("\x1b[?62;22c\x1b[I"), std::vector<KeyCode>{});  // replies, focus
  // The literal is split because \xffa would be read as one hex escape. 0xFF never occurs in
  // UTF-8, and 0xD0 starts a two-byte letter whose second byte does not come, so only the a
  // remains.
  EXPECT_EQ(Keys("\xff"
                 "a\xd0"),
            std::vector<KeyCode>{0x1E61});
  EXPECT_EQ(Keys("é"), std::vector<KeyCode>{});  // not in code page 866
  // The insertion gives ESC [ followed by 99 ESC bytes. The first of these breaks off the
  // unfinished sequence, which is dropped, and each of the 99 then counts as Esc.
  EXPECT_EQ(Keys(std::string(100, '\x1b').insert(1, "[")), std::vector<KeyCode>(99, kEsc));
}

TEST(InputDecoder, LinuxConsoleShiftStateCompletesUnmodifiedKeys) {
  std::uint8_t held = 0;
  InputDecoder decoder;
  // The lambda refers to held, so each assignment below changes what the decoder sees without
  // setting the query again.
  decoder.SetShiftQuery([&held] { return held; });
  // kCtrlShift is the Ctrl bit of the shift state, not Ctrl together with Shift.
  held = kCtrlShift;
  // The Linux console sends the same bytes for F1 with or without Ctrl, so the modifier can come
  // only from the query.
  EXPECT_EQ(Keys(decoder, "\x1b[[A"), std::vector<KeyCode>{CtrlF(1)});
  EXPECT_EQ(Keys(decoder, "\x1b[20~"), std::vector<KeyCode>{CtrlF(9)});
  EXPECT_EQ(Keys(decoder, "\x1b[1~"), std::vector<KeyCode>{kCtrlHome});
  held = kLeftShift;
  // ESC [23~ is ambiguous: the console sends it for Shift-F1, other terminals for F11. The held
  // Shift decides here, and the same bytes give kF11 below once nothing is held.
  EXPECT_EQ(Keys(decoder, "\x1b[23~"), std::vector<KeyCode>{ShiftF(1)});
  EXPECT_EQ(Keys(decoder, "\x1b[24~"), std::vector<KeyCode>{ShiftF(2)});
  EXPECT_EQ(decoder.ShiftState(), kLeftShift);
  held = 0;
  EXPECT_EQ(Keys(decoder, "\x1b[23~"), std::vector<KeyCode>{kF11});
  EXPECT_EQ(decoder.ShiftState(), 0);
}

TEST(InputDecoder, KeyEventsCarryTheirModifiers) {
  InputDecoder decoder;
  decoder.Feed("\x1b[20;5~\x1b[1;2R\x1bx", 0);
  // The events are Ctrl-F9, Shift-F3 and Alt-x. A sequence does not tell which Shift key was held,
  // so Shift is reported as the left one.
  EXPECT_EQ(decoder.Pop()->shiftState, kCtrlShift);
  EXPECT_EQ(decoder.Pop()->shiftState, kLeftShift);
  EXPECT_EQ(decoder.Pop()->shiftState, kAltShift);
}

TEST(InputDecoder, KittyReportsOfModifierKeysTrackTheShiftState) {
  InputDecoder decoder;
  // Replies to queries: the first gives the kitty keyboard flags and marks the protocol as
  // present, even with flags 0; the second gives the device attributes. Neither is a key.
  decoder.Feed("\x1b[?0u\x1b[?62c", 0);
  EXPECT_TRUE(decoder.KittyReported());
  // The steps share one decoder, and each expected state builds on the steps before it, so their
  // order matters.
  struct Step {
    const char* what;
    std::string_view bytes;
    std::uint8_t state;
  };
  // The first number names the key, the second is 1 plus the modifier bits, and the part after the
  // colon is the event type: 2 for repeat, 3 for release, and press when absent. In 57441;2:3 the
  // left Shift goes up while the modifier still says Shift, so the right one remains held.
  const Step steps[] = {
      {"left Shift down", "\x1b[57441;2u", kLeftShift},
      {"left Shift repeat", "\x1b[57441;2:2u", kLeftShift},
      {"right Shift down too", "\x1b[57447;2u", kAnyShift},
      {"left Shift up", "\x1b[57441;2:3u", kRightShift},
      {"right Shift up", "\x1b[57447;1:3u", 0},
      {"Alt down", "\x1b[57443;3u", kAltShift},
      {"right Alt down", "\x1b[57449;3u", kAltShift},
      {"Alt up, right Alt still held", "\x1b[57443;3:3u", kAltShift},
      {"right Alt up", "\x1b[57449;1:3u", 0},
      {"Ctrl down", "\x1b[57442;5u", kCtrlShift},
      {"a key without modifiers: Ctrl's release was lost", "\x1b[97u", 0},
      {"Ctrl-F9 says Ctrl is held", "\x1b[20;5~", kCtrlShift},
      {"release of F9 without Ctrl", "\x1b[20;1:3~", 0},
  };
  for (const Step& step : steps) {
    // Events are left in the queue during the loop, so that the check after it covers the whole
    // run.
    decoder.Feed(step.bytes, 10);
    EXPECT_EQ(decoder.ShiftState(), step.state) << step.what;
  }
  std::vector<KeyCode> codes;
  while (std::optional<InputEvent> event = decoder.Pop()) codes.push_back(event->keyCode);
  // Only the a and the press of F9 come out; the reports of modifier keys and the release of F9
  // add nothing.
  EXPECT_EQ(codes, (std::vector<KeyCode>{0x1E61, CtrlF(9)})) << "modifier keys are no keys";
}

TEST(InputDecoder, ModifierLatchGivesHeldModifiersFromPlainKeys) {
  InputDecoder decoder;
  // Ctrl-K is a prefix: s after it latches Shift, a latches Alt and c latches Ctrl for the next
  // key. Both bytes are consumed, so no event appears, but the latch shows in the shift state at
  // once.
  decoder.Feed("\x0bs", 0);  // Ctrl-K S
  EXPECT_FALSE(decoder.HasEvent());
  EXPECT_EQ(decoder.ShiftState(), kLeftShift);
  decoder.Feed("\x1bOR", 0);  // F3
  EXPECT_EQ(decoder.Pop()->keyCode, ShiftF(3));
  EXPECT_EQ(decoder.ShiftState(), 0) << "the latch lasts one key";

  // The literals are split here and below because letters such as a and c are hex digits and would
  // otherwise become part of \x0b.
  decoder.Feed(
      "\x0b"
      "a",
      0);
  EXPECT_EQ(decoder.ShiftState(), kAltShift);
  decoder.Feed("\x1bOS", 0);
  // Pop removes the event, so it is copied to check both its code and its modifiers.
  InputEvent altF4 = *decoder.Pop();
  EXPECT_EQ(altF4.keyCode, AltF(4));
  EXPECT_EQ(altF4.shiftState, kAltShift);

  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "c\x1b[20~"),
            std::vector<KeyCode>{CtrlF(9)});
  // Latches add up, so Ctrl and Shift are both set when F1 arrives; its key code follows Ctrl.
  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "c\x0bs\x1b[[A"),
            std::vector<KeyCode>{CtrlF(1)})
      << "Ctrl wins";
  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "a"
                 "x"),
            std::vector<KeyCode>{Alt('X')});
  // The letter ф sits on the A key in the Russian layout, so the latch works without changing
  // layouts.
  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "ф"
                 "x"),
            std::vector<KeyCode>{Alt('X')})
      << "Russian layout";
  // Latching the same modifier a second time takes it back, which leaves a plain x.
  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "a\x0b"
                 "a"
                 "x"),
            std::vector<KeyCode>{0x2D78})
      << "released";
  // The Esc is used up by the cancelling and does not come out as a key; the next check confirms
  // that the latch is gone.
  EXPECT_EQ(Keys(decoder,
                 "\x0b"
                 "a\x1b"),
            std::vector<KeyCode>{})
      << "Esc cancels";
  EXPECT_EQ(decoder.ShiftState(), 0);
  // Pressing the prefix twice gives one real Ctrl-K, which keeps that key usable.
  EXPECT_EQ(Keys(decoder, "\x0b\x0b"), std::vector<KeyCode>{Ctrl('K')});
  // After the prefix, a letter that names no modifier comes through as itself, and the prefix is
  // dropped.
  EXPECT_EQ(Keys(decoder, "\x0bq"), std::vector<KeyCode>{0x1071}) << "other keys pass";
}

TEST(InputDecoder, SgrMouseReports) {
  InputDecoder decoder;
  // The steps run through one decoder, which remembers held buttons and the last press, so the
  // times and the order of the rows are part of the test.
  struct Step {
    const char* what;
    std::string_view bytes;
    std::uint64_t atMs;
    MouseAction action;
    int x, y;
    std::uint8_t buttons;
    bool doubleClick;
  };
  // A report holds the button code, column and row, ending in M for a press and m for a release.
  // Positions are 1-based, so 10;5 becomes x 9, y 4. Code 32 marks motion, so 35 is motion with no
  // button and clears buttons whose release was missed. The press at 200 ms is a double click with
  // the one at 0; the one at 300 is not, since a double click ends the series, and the one at 1000
  // comes too late.
  const Step steps[] = {
      {"left press", "\x1b[<0;10;5M", 0, MouseAction::Down, 9, 4, kLeftButton, false},
      {"drag", "\x1b[<32;11;5M", 50, MouseAction::Move, 10, 4, kLeftButton, false},
      {"release", "\x1b[<0;11;5m", 100, MouseAction::Up, 10, 4, 0, false},
      {"press again, same cell", "\x1b[<0;10;5M", 200, MouseAction::Down, 9, 4, kLeftButton, true},
      {"release", "\x1b[<0;10;5m", 250, MouseAction::Up, 9, 4, 0, false},
      {"third press is no double", "\x1b[<0;10;5M", 300, MouseAction::Down, 9, 4, kLeftButton,
       false},
      {"release", "\x1b[<0;10;5m", 320, MouseAction::Up, 9, 4, 0, false},
      {"too late", "\x1b[<0;10;5M", 1000, MouseAction::Down, 9, 4, kLeftButton, false},
      {"right press too", "\x1b[<2;10;5M", 1010, MouseAction::Down, 9, 4,
       kLeftButton | kRightButton, false},
      {"motion without buttons resyncs", "\x1b[<35;1;1M", 1100, MouseAction::Move, 0, 0, 0, false},
      {"wheel up", "\x1b[<64;3;4M", 1200, MouseAction::WheelUp, 2, 3, 0, false},
      {"wheel down", "\x1b[<65;3;4M", 1300, MouseAction::WheelDown, 2, 3, 0, false},
      {"middle press", "\x1b[<1;200;60M", 1400, MouseAction::Down, 199, 59, kMiddleButton, false},
      {"left press elsewhere", "\x1b[<0;1;1M", 1500, MouseAction::Down, 0, 0,
       kLeftButton | kMiddleButton, false},
      {"left press on another cell is no double", "\x1b[<0;2;1M", 1550, MouseAction::Down, 1, 0,
       kLeftButton | kMiddleButton, false},
  };
  for (const Step& step : steps) {
    decoder.Feed(step.bytes, step.atMs);
    std::optional<InputEvent> event = decoder.Pop();
    // Stops the test here, because the lines below read from the event.
    ASSERT_TRUE(event) << step.what;
    ASSERT_EQ(event->kind, EventKind::Mouse) << step.what;
    EXPECT_EQ(event->mouse.action, step.action) << step.what;
    EXPECT_EQ(event->mouse.x, step.x) << step.what;
    EXPECT_EQ(event->mouse.y, step.y) << step.what;
    EXPECT_EQ(event->mouse.buttons, step.buttons) << step.what;
    EXPECT_EQ(event->mouse.doubleClick, step.doubleClick) << step.what;
  }
  // Button code 20 is 16 for Ctrl plus 4 for Shift plus 0 for the left button.
  decoder.Feed("\x1b[<20;5;5M", 2000);  // Ctrl and Shift with a left press
  EXPECT_EQ(decoder.Pop()->shiftState, kCtrlShift | kLeftShift);
}

TEST(InputDecoder, OldX10MouseReportsAreNoKeys) {
  InputDecoder decoder;
  decoder.Feed("\x1b[M", 0);
  // After ESC [M come three bytes, each 32 above its value: space is button 0, * (42) is column 10
  // and % (37) is row 5. In the second report # (35) is 3, a release that does not name its
  // button. The first report is cut after its M, so the decoder must wait for the three bytes
  // instead of taking them as typed text.
  decoder.Feed(" *%\x1b[M#*%", 10);  // left press at 10,5 (1-based), release
  decoder.Expire(1000);
  std::optional<InputEvent> press = decoder.Pop();
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, EventKind::Mouse);
  EXPECT_EQ(press->mouse.action, MouseAction::Down);
  EXPECT_EQ(press->mouse.x, 9);
  EXPECT_EQ(press->mouse.y, 4);
  std::optional<InputEvent> release = decoder.Pop();
  ASSERT_TRUE(release);
  EXPECT_EQ(release->mouse.action, MouseAction::Up);
  EXPECT_EQ(release->mouse.buttons, 0);
  // Nothing else may be queued: a space, * or % left over would show up here as a key.
  EXPECT_FALSE(decoder.Pop());
}

}  // namespace
}  // namespace platform

// The Peripherals window on the simulator: what its first line says, the
// refresh on cmUpdateViews, and the colour of values changed since the
// last step.
#include "frontend/peripherals_window/peripherals_window.h"

#include <gtest/gtest.h>

#include "frontend/peripherals_window/peripherals_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "mcs51/peripheral_sfrs.h"
#include "mcs51/sfr_addresses.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"
#include "ui/scroll_bar.h"

using namespace frontend;

namespace {

namespace sfr = mcs51::sfr;

constexpr std::uint8_t kNormal = 0x1E;   // the blue window's scroller text
constexpr std::uint8_t kChanged = 0x71;  // its selected text
// The window's interior starts at screen column 1, row 2; the count column
// of the timer lines (the third and fourth) at column 54 of it.
constexpr int kCountColumn = 1 + 54;
constexpr int kTimer0Row = 2 + 2;
constexpr int kTimer1Row = 2 + 3;

struct PeripheralsWindowTest : DataWindowTest {
  TPeripheralsWindow* window = nullptr;

  void Open() {
    window = new TPeripheralsWindow;
    ui::TApplication::DeskTop->Insert(window);
  }
  void Update() {
    ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
  }
  std::string Interior(int row) { return session.Row(2 + row).substr(1, 78); }
};

TEST_F(PeripheralsWindowTest, PlainSimulatorDecodesTheSfrsWithoutRates) {
  Open();
  EXPECT_EQ(Interior(0).substr(0, 46), "Peripherals not simulated: no crystal, rates -");
  EXPECT_EQ(Interior(2).substr(0, 15), "T0     0 13-bit");
  target.WriteSfr(0x01, sfr::kTmod);
  Update();
  EXPECT_EQ(Interior(2).substr(0, 15), "T0     1 16-bit") << "refreshed from the SFRs";
  EXPECT_EQ(Interior(2).substr(67, 11), "-          ") << "no crystal, no rate";
}

TEST_F(PeripheralsWindowTest, ValuesChangedSinceTheLastStepStandOut) {
  target.UsePeripherals(PeripheralSettings{}, nullptr);
  target.WriteCode(0x80, 0x0000);  // SJMP $
  target.WriteCode(0xFE, 0x0001);
  target.WriteSfr(0x01, sfr::kTmod);
  target.WriteSfr(mcs51::bits::kTr0, sfr::kTcon);
  Open();
  EXPECT_EQ(Interior(0).substr(0, 42), "8052 at 11.0592 MHz, serial line 9600 baud");
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer0Row), kNormal)
      << "nothing before the first step";

  target.Step();
  Update();
  EXPECT_EQ(Interior(2).substr(54, 4), "0002");
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer0Row), kChanged) << "timer 0 counted";
  EXPECT_EQ(session.AttributeAt(kCountColumn + 4, kTimer0Row), kNormal) << "the padding stays";
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer1Row), kNormal) << "timer 1 did not";
  EXPECT_EQ(session.AttributeAt(1, kTimer0Row), kNormal) << "labels never change colour";

  Update();
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer0Row), kChanged)
      << "a second refresh at the same step keeps the mark";
  target.WriteSfr(0x05, sfr::kTl1);  // as an edit in the SFR window does
  Update();
  EXPECT_EQ(Interior(3).substr(54, 4), "0005");
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer1Row), kChanged) << "an edit since the step";

  target.WriteSfr(0x00, sfr::kTcon);
  target.Step();
  Update();
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer0Row), kNormal)
      << "stopped: no change this step";
  EXPECT_EQ(session.AttributeAt(kCountColumn, kTimer1Row), kNormal);
}

// The timer's gate is the INT0 pin, which the stimulus holds low while the
// port's latch stays at 1.
TEST_F(PeripheralsWindowTest, GateFollowsThePinNotTheLatch) {
  PeripheralSettings settings;
  settings.pins = {{0, 3, 2, false}};
  target.UsePeripherals(settings, nullptr);
  target.WriteCode(0x80, 0x0000);  // SJMP $
  target.WriteCode(0xFE, 0x0001);
  target.WriteSfr(0x09, sfr::kTmod);
  target.WriteSfr(mcs51::bits::kTr0, sfr::kTcon);
  target.Step();
  Open();
  EXPECT_EQ(target.ReadSfr(sfr::kP3), 0xFF);
  EXPECT_EQ(Interior(2).substr(32, 26), "stopped: GATE, INT0=0 0000");
}

TEST_F(PeripheralsWindowTest, HiddenWindowWaitsAndCloseOnlyHides) {
  Open();
  ui::TView::Message(window, ui::evCommand, ui::cmClose, nullptr);
  EXPECT_FALSE(window->GetState(ui::sfVisible));
  target.WriteSfr(0x02, sfr::kTmod);
  Update();
  EXPECT_EQ(LineText(window->View->Lines()[2]).substr(0, 15), "T0     0 13-bit")
      << "a hidden window is not refreshed";
  window->Show();
  Update();
  EXPECT_EQ(LineText(window->View->Lines()[2]).substr(0, 21), "T0     2 8-bit reload");
}

TEST_F(PeripheralsWindowTest, TallerTextThanTheWindowScrolls) {
  Open();
  window->ChangeBounds(ui::TRect(0, 0, 80, 10));
  window->View->Select();
  ASSERT_NE(window->View->VScrollBar, nullptr);
  EXPECT_GT(window->View->Limit.Y, window->View->Size.Y);
  window->View->ScrollTo(0, 9);
  EXPECT_EQ(Interior(0).substr(0, 10), "Interrupts");
}

}  // namespace

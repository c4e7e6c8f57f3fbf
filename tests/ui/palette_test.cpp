#include "tests/ui/app_fixture.h"
#include "ui/app_palette.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/scroller.h"
#include "ui/window.h"

namespace ui::test {
namespace {

using PaletteTest = AppFixture;

TEST_F(PaletteTest, ApplicationPaletteHas135EntriesInEveryMode) {
  for (TPaletteMode mode : {TPaletteMode::Color, TPaletteMode::BlackWhite, TPaletteMode::Monochrome})
    EXPECT_EQ(AppPalette(mode).size(), 135u);
}

// A view whose colour index i reaches the application through its owners.
TEST_F(PaletteTest, ColoursMapThroughEveryOwnerToTheApplication) {
  const std::string_view palette = AppPalette(TPaletteMode::Color);
  auto entry = [&](int index) { return static_cast<std::uint8_t>(palette[static_cast<std::size_t>(index - 1)]); };

  auto* gray = new TWindow(TRect(0, 0, 20, 8), "G", 0);
  gray->Palette = wpGrayWindow;
  auto* scroller = new TScroller(TRect(1, 1, 10, 5), nullptr, nullptr);
  gray->Insert(scroller);
  TApplication::DeskTop->Insert(gray);
  EXPECT_EQ(gray->MapColor(1), entry(0x18));
  EXPECT_EQ(gray->MapColor(8), entry(0x1F));
  EXPECT_EQ(scroller->MapColor(1), entry(0x1D)) << "scroller normal is window entry 6";

  for (auto [dialogPalette, base] : {std::pair{dpGrayDialog, 0x20}, {dpBlueDialog, 0x40}, {dpCyanDialog, 0x60}}) {
    auto* dialog = new TDialog(TRect(0, 0, 20, 8), "D");
    dialog->Palette = dialogPalette;
    auto* line = new TInputLine(TRect(1, 1, 10, 2), 5);
    dialog->Insert(line);
    TApplication::DeskTop->Insert(dialog);
    EXPECT_EQ(line->MapColor(1), entry(base + 18)) << "input line normal is dialog entry 19";
    EXPECT_EQ(line->MapColor(4), entry(base + 20));
    TApplication::DeskTop->Delete(dialog);
  }
  EXPECT_EQ(scroller->MapColor(3), kErrorAttribute) << "an index beyond the palette shows as an error";
}

// A window with a palette of its own, as a listing window would have.
class WideWindow : public TWindow {
 public:
  using TWindow::TWindow;
  TPalette GetPalette() const override {
    return "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x32\x33\x34\x35\x36\x37\x38";
  }
};

TEST_F(PaletteTest, WindowEntries19To21GiveAnInputLineTheDialogInputColours) {
  const std::string_view palette = AppPalette(TPaletteMode::Color);
  auto* w = new WideWindow(TRect(0, 0, 30, 8), "L", 0);
  auto* line = new TInputLine(TRect(1, 1, 20, 2), 80);
  w->Insert(line);
  TApplication::DeskTop->Insert(w);
  EXPECT_EQ(line->MapColor(1), static_cast<std::uint8_t>(palette[0x32 - 1]));
  EXPECT_EQ(line->MapColor(3), static_cast<std::uint8_t>(palette[0x33 - 1]));
  EXPECT_EQ(line->MapColor(4), static_cast<std::uint8_t>(palette[0x34 - 1]));
}

TEST_F(PaletteTest, ShadowTakesTheSettableAttribute) {
  TApplication::ShadowAttr = 0x07;
  auto* w = new TWindow(TRect(10, 5, 30, 10), "S", 0);
  TApplication::DeskTop->Insert(w);
  const TPoint corner = w->MakeGlobal(w->Size);
  EXPECT_EQ(session.AttributeAt(corner.X, corner.Y - 1), 0x07);
  EXPECT_EQ(session.AttributeAt(corner.X - 3, corner.Y), 0x07);
  TApplication::ShadowAttr = 0x08;
}

}  // namespace
}  // namespace ui::test

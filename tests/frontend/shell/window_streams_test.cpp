// The stream forms of the memory, CPU and Peripherals windows (types 300,
// 200 and 800 with its view 801).
#include <gtest/gtest.h>

#include "frontend/cpu_window/cpu_window.h"
#include "frontend/cpu_window/register_record.h"
#include "frontend/memory_window/memory_space.h"
#include "frontend/memory_window/memory_window.h"
#include "frontend/peripherals_window/peripheral_lines.h"
#include "frontend/peripherals_window/peripherals_view.h"
#include "frontend/peripherals_window/peripherals_window.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shell/window_catalogue.h"
#include "tests/ui/streams/stream_test_support.h"
#include "ui/input_line.h"

using namespace frontend;

namespace {

class WindowStreams : public ::testing::Test {
 protected:
  WindowStreams() : target_(TargetHost{}) {
    TargetPtr = &target_;
    RegisterDesktopStreamTypes(registry_);
  }
  ~WindowStreams() override { TargetPtr = nullptr; }

  std::vector<std::uint8_t> Written(const ui::TStreamable& object) {
    return streamtest::ObjectBytes(registry_, object);
  }
  template <class T>
  std::unique_ptr<T> Read(std::vector<std::uint8_t> bytes) {
    return streamtest::ObjectFromBytes<T>(registry_, std::move(bytes));
  }

  TTarget target_;
  ui::TStreamRegistry registry_;
};

}  // namespace

TEST_F(WindowStreams, MemoryWindowComesBackWithKindOffsetPlaceAndFreshLines) {
  for (std::uint16_t kind : {kAuxMemory, kCodeMemory, kSfrMemory, kInRamMemory}) {
    TMemoryWindow window("SFRs", kind);
    window.Offset = 0x80;
    window.Refresh();
    window.MoveTo(5, 6);
    window.ListBox->FocusItemNum(3);
    window.Hide();
    const std::vector<std::uint8_t> bytes = Written(window);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, kMemoryWindowTypeId);
    // The target changes between saving and loading: the lines show it now.
    target_.WriteInRam(0x5A, 0x80);
    target_.WriteAux(0x5A, 0x80);
    target_.WriteSfr(0x5A, 0x80);
    target_.WriteCode(0x5A, 0x80);
    MemoryWindowRef(kind) = nullptr;
    auto loaded = Read<TMemoryWindow>(bytes);
    ASSERT_NE(loaded, nullptr) << kind;
    EXPECT_EQ(loaded->Kind, kind);
    EXPECT_EQ(loaded->Offset, 0x80);
    EXPECT_EQ(loaded->Title, "SFRs");
    EXPECT_EQ(loaded->Origin, (ui::TPoint{5, 6}));
    EXPECT_FALSE(loaded->GetState(ui::sfVisible));
    EXPECT_EQ(loaded->ListBox->Focused, 3);
    EXPECT_EQ(loaded->Lines->Count(), 8);
    EXPECT_EQ(loaded->Lines->At(0)->substr(0, 8), "0080: 5A") << kind;
    EXPECT_FALSE(loaded->Editing());
    EXPECT_EQ(MemoryWindowRef(kind), loaded.get());
    loaded.reset();
    EXPECT_EQ(MemoryWindowRef(kind), nullptr);
  }
}

TEST_F(WindowStreams, CpuWindowComesBackReadingTheTarget) {
  TCpuWindow window;
  window.MoveTo(2, 3);
  const std::vector<std::uint8_t> bytes = Written(window);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, kCpuWindowTypeId);
  target_.WriteSfr(0x3C, 0xE0);
  target_.WriteSfr(0x08, 0xD0);
  target_.WriteInRam(0x66, 0x08);
  ShownBank = 24;
  CpuWindow = nullptr;
  auto loaded = Read<TCpuWindow>(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(CpuWindow, loaded.get());
  EXPECT_EQ(loaded->Origin, (ui::TPoint{2, 3}));
  EXPECT_EQ(ShownBank, 8);
  EXPECT_EQ(std::string(RegisterRecord.Acc.Text()), "3C");
  EXPECT_EQ(std::string(RegisterRecord.R[0].Text()), "66");
  // The loaded fields still work in overwrite mode.
  int overwriting = 0;
  for (ui::TView* view : loaded->Subviews())
    if (auto* field = dynamic_cast<ui::TInputLine*>(view)) overwriting += field->Overwrite();
  EXPECT_EQ(overwriting, 13);
}

TEST_F(WindowStreams, WindowsOfAnotherShapeAreRefused) {
  // A plain dialog stored under the CPU window's number has no fields to
  // take the register record.
  ui::TDialog dialog(ui::TRect(0, 0, 20, 5), "CPU");
  std::vector<std::uint8_t> bytes = Written(dialog);
  bytes[0] = kCpuWindowTypeId & 0xFF;
  bytes[1] = kCpuWindowTypeId >> 8;
  auto in = streamtest::ReadingStream(registry_, bytes);
  EXPECT_EQ(in->ReadObject(), nullptr);
  EXPECT_FALSE(in->Ok());
  EXPECT_EQ(CpuWindow, nullptr);
}

TEST_F(WindowStreams, PeripheralsWindowComesBackDecodingTheTargetNow) {
  TPeripheralsWindow window;
  window.MoveTo(0, 2);
  window.Hide();
  const std::vector<std::uint8_t> bytes = Written(window);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, kPeripheralsWindowTypeId);
  const std::vector<std::uint8_t> view = Written(*window.View);
  EXPECT_EQ(view[0] | view[1] << 8, kPeripheralsViewTypeId);
  target_.WriteSfr(0x20, 0x89);  // TMOD: timer 1 in mode 2
  auto loaded = Read<TPeripheralsWindow>(bytes);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->View, nullptr);
  EXPECT_EQ(loaded->Origin, (ui::TPoint{0, 2}));
  EXPECT_FALSE(loaded->GetState(ui::sfVisible));
  EXPECT_EQ(LineText(loaded->View->Lines()[3]).substr(0, 21), "T1     2 8-bit reload");
}

TEST_F(WindowStreams, PeripheralsWindowWithoutItsViewIsRefused) {
  ui::TWindow plain(ui::TRect(0, 0, 20, 5), "Peripherals", ui::wnNoNumber);
  std::vector<std::uint8_t> bytes = Written(plain);
  bytes[0] = kPeripheralsWindowTypeId & 0xFF;
  bytes[1] = kPeripheralsWindowTypeId >> 8;
  bytes.insert(bytes.end(), {0, 0});  // a reference to no view
  auto in = streamtest::ReadingStream(registry_, bytes);
  EXPECT_EQ(in->ReadObject(), nullptr);
  EXPECT_FALSE(in->Ok());
}

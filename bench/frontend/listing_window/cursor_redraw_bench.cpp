// Moving the cursor in a listing window, with everything the screen then
// does: the scroll bar moves, the whole screen is repainted (the cursor
// line's values read from the target, the stop point and the frame follow)
// and presented. Goal: under 2 ms per move, in a window on a 20,000-line
// listing with a 5,000-symbol map. Also: opening such a window, drawing
// included (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "../generated_listing.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

namespace {

namespace fs = std::filesystem;

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

// The generated listing and map in a folder of their own, which becomes the
// current one: listing windows read program.map from there.
void EnterGeneratedFolder() {
  const GeneratedProgram program = GenerateProgram(20000, 5000);
  const fs::path dir = fs::temp_directory_path() / "listing_cursor_redraw_bench";
  fs::create_directories(dir);
  WriteLines(dir / "BIGMOD.LST", program.listing);
  WriteLines(dir / "PROGRAM.MAP", program.map);
  fs::current_path(dir);
}

// The code memory the generated listing's object bytes are compared with.
void FillCode(TTarget& target) {
  for (unsigned address = 0; address < 0x10000; ++address)
    target.WriteCode(static_cast<std::uint8_t>(address * 37), static_cast<std::uint16_t>(address));
}

void BM_OpenWindow(benchmark::State& state) {
  EnterGeneratedFolder();
  ui::THeadlessSession session;
  ui::TApplication app(session.console);
  TTarget target{TargetHost{}};
  FillCode(target);
  TargetPtr = &target;
  for (auto _ : state) {
    auto* window = new TListingWindow(ui::TRect(0, 0, 65, 18), "BIGMOD.LST");
    ui::TApplication::DeskTop->Insert(window);
    app.Repaint();
    ui::TApplication::DeskTop->Delete(window);
  }
  TargetPtr = nullptr;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_MoveCursor(benchmark::State& state) {
  EnterGeneratedFolder();
  ui::THeadlessSession session;
  ui::TApplication app(session.console);
  TTarget target{TargetHost{}};
  FillCode(target);
  TargetPtr = &target;
  auto* window = new TListingWindow(ui::TRect(0, 0, 65, 18), "BIGMOD.LST");
  ui::TApplication::DeskTop->Insert(window);
  window->Viewer->GotoAddress(window->Viewer->ListingLines[10000].Text.substr(0, 4));
  app.Repaint();
  const int startFrames = session.display.PresentCount();
  bool down = true;
  // As the event loop takes a key: fetch it, handle it, and present the
  // screen when the loop is about to wait for the next.
  for (auto _ : state) {
    session.input.PushKey(down ? platform::keys::kDown : platform::keys::kUp);
    ui::TEvent key;
    app.GetEvent(key);
    app.HandleEvent(key);
    ui::TEvent none;
    app.GetEvent(none);
    down = !down;
  }
  state.counters["lines"] = static_cast<double>(window->Viewer->ListingLines.size());
  state.counters["frames_per_move"] =
      static_cast<double>(session.display.PresentCount() - startFrames) / static_cast<double>(state.iterations());
  TargetPtr = nullptr;
}
BENCHMARK(BM_MoveCursor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

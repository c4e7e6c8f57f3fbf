// What the screen costs while the example program animates and runs with
// refresh, on a restored desktop of MAIN.LST, BUFFER.LST, the CPU and the
// InRAM window, headless at 80x25 and 132x43.
//
// AnimateStep: CPU time per step (goal at 132x43: at most 0.5 ms) and the
// frames presented per step (goal: exactly 1). RunRefresh: passes through
// the stop point at MAINLP (one pass of the main loop, about 500
// instructions) per second, refresh included (goal at 132x43: at least
// 5,000), and the frames presented per pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shell/debug_app.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"
#include "target/target.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kTicks = 0x30;  // D:TICKS, counted once per pass of the main loop
constexpr int kStepPauseMs = 200;       // the simulator's Step pauses this long on the clock

// A keyboard that stays silent until the main loop has made a given number
// of passes, and then presses Esc once.
class EscAfterPasses final : public platform::InputSource {
 public:
  void Arm(int passes) {
    start_ = Ticks();
    passes_ = passes;
  }
  bool EventWaiting() override {
    return passes_ > 0 && static_cast<std::uint8_t>(Ticks() - start_) >= passes_;
  }
  std::optional<platform::InputEvent> Read(int /*timeoutMs*/) override {
    if (!EventWaiting()) return std::nullopt;
    passes_ = 0;
    platform::InputEvent esc;
    esc.kind = platform::EventKind::Key;
    esc.keyCode = platform::keys::kEsc;
    return esc;
  }
  std::uint8_t ShiftState() override { return 0; }

 private:
  static std::uint8_t Ticks() { return TargetPtr ? TargetPtr->ReadInRam(kTicks) : 0; }
  std::uint8_t start_ = 0;
  int passes_ = 0;
};

// The example program in a scratch folder of its own, with tarvik.sav
// holding the desktop at the given screen size: the CPU and InRAM windows,
// and the two listings in front of them, MAIN.LST active.
class ExampleDesktop {
 public:
  ExampleDesktop(int width, int height) {
    dir_ = fs::temp_directory_path() /
           ("run_screen_bench_" + std::to_string(width) + "x" + std::to_string(height));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"MAIN.LST", "BUFFER.LST", "PROGRAM.MAP", "PROGRAM.HEX"})
      fs::copy_file(fs::path(EXAMPLES_DIR) / name, dir_ / name);
    fs::current_path(dir_);
    SaveDesktop(width, height);
  }
  ~ExampleDesktop() { fs::remove_all(dir_); }
  ExampleDesktop(const ExampleDesktop&) = delete;
  ExampleDesktop& operator=(const ExampleDesktop&) = delete;

  TDebugAppSettings Settings() const {
    TDebugAppSettings settings;
    settings.icdVariable = dir_.string();
    settings.directory = dir_.string();
    return settings;
  }

 private:
  void SaveDesktop(int width, int height) {
    ui::THeadlessSession session(width, height);
    session.Key(platform::keys::kEnter);  // the greeting of a first start
    TDebugApp app(session.console, Settings());
    for (ui::TCommand view : {cmViewInRam, cmViewCpu}) {
      ui::TEvent event = ui::TEvent::Command(view);
      app.HandleEvent(event);
    }
    const int deskHeight = height - 2;
    ListingFileName = "BUFFER.LST";
    app.OpenListing(ui::TRect(width / 4, deskHeight / 3, width, deskHeight));
    ListingFileName = "MAIN.LST";
    app.OpenListing(ui::TRect(0, 0, width * 3 / 4, deskHeight * 2 / 3));
  }

  fs::path dir_;
};

TListingWindow* ActiveListing() {
  return dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
}

void HandleNextEvent(TDebugApp& app) {
  ui::TEvent event;
  app.GetEvent(event);
  app.HandleEvent(event);
}

// One iteration is one series of Animate, as the event loop runs it: the
// posted command is fetched and handled, and the series posts the next.
void BM_AnimateStep(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  ExampleDesktop desktop(width, height);
  ui::THeadlessSession session(width, height);
  EscAfterPasses keys;
  platform::Console console{session.display, keys, session.clock};
  TDebugApp app(console, desktop.Settings());
  app.Repaint();
  app.PutEvent(ui::TEvent::Command(cmAnimate));
  const std::uint64_t startMs = session.clock.Milliseconds();
  const int startFrames = session.display.PresentCount();
  for (auto _ : state) HandleNextEvent(app);
  const double steps = static_cast<double>(session.clock.Milliseconds() - startMs) / kStepPauseMs;
  state.counters["steps"] = steps;
  state.counters["per_step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_step"] = (session.display.PresentCount() - startFrames) / steps;
}
BENCHMARK(BM_AnimateStep)->Args({80, 25})->Args({132, 43})->Iterations(60)->Unit(benchmark::kMillisecond);

// One iteration is one RunRefresh from the cursor on MAINLP, ended by Esc
// after a number of passes.
void BM_RunRefresh(benchmark::State& state) {
  constexpr int kPassesPerRun = 100;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  ExampleDesktop desktop(width, height);
  ui::THeadlessSession session(width, height);
  EscAfterPasses keys;
  platform::Console console{session.display, keys, session.clock};
  TDebugApp app(console, desktop.Settings());
  TListingWindow* main = ActiveListing();
  for (const core::TListingLine& line : main->Viewer->ListingLines)
    if (line.Text.find("MAINLP:") != std::string::npos) main->Viewer->GotoAddress(line.Text.substr(0, 4));
  app.Repaint();
  double passes = 0;
  const int startFrames = session.display.PresentCount();
  for (auto _ : state) {
    const std::uint8_t before = TargetPtr->ReadInRam(kTicks);
    keys.Arm(kPassesPerRun);
    ui::TEvent event = ui::TEvent::Command(cmRunRefresh);
    app.HandleEvent(event);
    passes += static_cast<std::uint8_t>(TargetPtr->ReadInRam(kTicks) - before);
  }
  state.counters["passes"] = benchmark::Counter(passes, benchmark::Counter::kIsRate);
  state.counters["frames_per_pass"] = (session.display.PresentCount() - startFrames) / passes;
}
BENCHMARK(BM_RunRefresh)->Args({80, 25})->Args({132, 43})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

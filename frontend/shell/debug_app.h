#pragma once
// The debugger application: finds the help file, creates the target and
// loads program.hex into it, restores the desktop from tarvik.sav (or
// creates the standard windows), owns the menu bar, the status line, the
// help key and the Open Module dialog, and saves the desktop at exit, also
// when SIGTERM or SIGHUP ask it to end (platform/termination_request.h).
//
// The constructor is start-up and the destructor shutdown. Start-up that
// cannot go on (no ICD variable, no program.hex) throws TStartupEnd before
// the event loop ever runs; the caller reports it once the screen is gone.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/run_keyboard/run_keys.h"
#include "frontend/run_keyboard/run_watch.h"
#include "frontend/serial_window/line_tap.h"
#include "frontend/serial_window/serial_past.h"
#include "frontend/shared_by_windows/program_owner.h"
#include "frontend/shell/history_commands.h"
#include "platform/serial/host_line.h"
#include "target/peripheral_options.h"
#include "target/target.h"
#include "ui/application.h"
#include "ui/streams/stream_registry.h"

namespace frontend {

struct TDebugAppSettings {
  std::optional<std::string> icdVariable;  // the environment variable ICD
  std::string installedHelpDirectory;      // where an installed suite keeps its help file; empty: none
  std::string directory;                   // holds program.hex and tarvik.sav; empty: current
  std::string portArgument;                // the first command-line argument
  std::string programFile;                 // the hex file named on the command line; empty: program.hex
  PeripheralOptions peripherals;           // on: the simulator becomes an 8052
  std::shared_ptr<platform::HostLine> serialLine;  // the chip's line on a pty; null: none
  std::string serialLinePath;                      // the pty's path
  // Set: the run is recorded, in at most so many bytes, and the Debug menu
  // offers the moves back in it (history_commands.h).
  std::optional<std::size_t> historyBytes;
};

struct TStartupEnd {
  int exitCode;
  std::string message;  // one line
  bool toStandardError;
};

class TDebugApp : public ui::TApplication, public TProgramOwner {
 public:
  TDebugApp(platform::Console& console, TDebugAppSettings settings);
  ~TDebugApp() override;

  void GetEvent(ui::TEvent& event) override;
  void Idle() override;
  void FilterInput(ui::TEvent& event) override;
  void HandleEvent(ui::TEvent& event) override;
  void OutOfMemory() override;
  // Opens a listing window on ListingFileName (nothing when it is empty).
  void OpenListing(const ui::TRect& bounds);

  // The program's debug records and what is built on them.
  core::TProgramModel& Program() override { return program_; }
  const ui::TStreamRegistry& Registry() const { return registry_; }
  std::string DesktopFilePath() const;

  std::string InstallDir;
  std::string HelpFileName;

 private:
  struct TTargetOwner {
    std::unique_ptr<TTarget> target;
    ~TTargetOwner();
  };

  void FindInstallDir(const std::optional<std::string>& icdVariable, const std::string& installed);
  void CreateTarget(platform::Console& console, const TDebugAppSettings& settings);
  void CreateRunStatusView();
  void LoadProgram();
  void KeepHistory(std::size_t memoryBound);
  void MoveBack(ui::TCommand command);
  void ShowPastSerialText();
  void UseKeilFilesBeside(const std::filesystem::path& stem);
  bool RestoreDesktop();
  void ReplaceDeskTop(ui::TDeskTop* loaded);
  void CreateMissingStandardWindows();
  void SaveDesktop();
  void EndOnTerminationRequest(ui::TEvent& event);
  void ShowHelp();
  void UpdateCommandSet();
  bool HandleShellCommand(ui::TCommand command);
  void OpenModule();
  bool ShowStandardWindow(ui::TCommand viewCommand);
  void ShowPeripheralsWindow();
  void ShowSerialWindow();
  void ConnectSerialWindow();
  bool TakeRunKey(const platform::InputEvent& key);
  void ShowSerialProgress();
  void CollectSerialOutput();
  std::vector<std::uint8_t> TakeSerialOutput();
  std::string InDirectory(const char* name) const;

  std::string directory_;
  std::string programFile_;
  core::TProgramModel program_;
  ui::TStreamRegistry registry_;
  // The chip's line on a pseudo-terminal, with the copy the Serial window
  // shows; they outlive the target that serves them.
  std::shared_ptr<TLineTap> serialLine_;
  std::string serialLinePath_;
  // What the chip sent while no Serial window was there to take it, for the
  // window the user opens later; the oldest go beyond TLineTap::kMaxKept.
  std::vector<std::uint8_t> serialBacklog_;
  // The engine's keyboard and its watcher during runs; they outlive the
  // target that uses them.
  TRunKeys runKeys_;
  TRunWatch runWatch_;
  TTargetOwner target_;
  // With --history: the moves back, and the Serial window's text in the past.
  std::optional<THistoryCommands> history_;
  TSerialPast serialPast_;
};

}  // namespace frontend

#include "frontend/shell/debug_app.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/program/program_sources.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/serial_window/serial_view.h"
#include "frontend/serial_window/serial_window.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shell/debug_menu.h"
#include "frontend/shell/debug_status_line.h"
#include "frontend/shell/desktop_stream_error.h"
#include "frontend/shell/window_catalogue.h"
#include "platform/cp866.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/input_event.h"
#include "platform/termination_request.h"
#include "target/program_file.h"
#include "ui/desktop.h"
#include "ui/file_dialog.h"
#include "ui/help_window.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/streams/in_stream.h"
#include "ui/streams/out_stream.h"
#include "ui/window.h"

namespace frontend {

namespace {

// The exit code when the program file was read but could not be loaded: of
// neither format, or damaged.
constexpr int kUnreadableProgramExit = EINVAL;

constexpr std::size_t kDesktopBufferSize = 1000;
constexpr int kRunStatusWidth = 40;
constexpr std::uint8_t kOpenModuleHistory = 100;
// Paths are longer here than on DOS; the system's string capacity is the
// limit instead of a DOS file name's 79 characters.
constexpr std::size_t kMaxPathLength = 255;
constexpr char kHelpFile[] = "tkhelp.hlp";
constexpr char kProgramHex[] = "program.hex";
constexpr char kDesktopFile[] = "tarvik.sav";
constexpr char kDamagedSuffix[] = ".damaged";
// The commands the shell may disable while the Watches window is active.
constexpr ui::TCommand kFirstWatchLockedCommand = 99;
constexpr ui::TCommand kLastDisablableCommand = 255;

struct TViewCommand {
  ui::TCommand command;
  TStandardWindow window;
  bool updateAfterShow;  // the ROM window shows the lines it last read
};
constexpr std::array<TViewCommand, 8> kViewCommands = {{
    {cmViewRom, TStandardWindow::Rom, false},
    {cmViewInRam, TStandardWindow::InRam, true},
    {cmViewSfr, TStandardWindow::Sfr, true},
    {cmViewAuxRam, TStandardWindow::AuxRam, true},
    {cmViewCpu, TStandardWindow::Cpu, true},
    {cmViewWatches, TStandardWindow::Watches, true},
    {cmViewTrace, TStandardWindow::Trace, false},
    {cmViewPerform, TStandardWindow::Perform, false},
}};

platform::Console& ShadowedConsole(platform::Console& console) {
  ui::TApplication::ShadowAttr = 0x07;
  return console;
}

ui::TApplication::TParts DebugParts(bool history) {
  ui::TApplication::TParts parts;
  parts.menuBar = [history](ui::TRect extent) {
    extent.B.Y = extent.A.Y + 1;
    return new ui::TMenuBar(extent, DebugMenu(history));
  };
  parts.statusLine = [](ui::TRect extent) {
    extent.A.Y = extent.B.Y - 1;
    return new ui::TStatusLine(extent, DebugStatusDefs());
  };
  return parts;
}

// The chip's line as the Serial window sees it: the pseudo-terminal's, or
// where the run is recorded one of the window's own, so that the record
// logs what goes out and the keys typed.
std::shared_ptr<TLineTap> SerialTap(TDebugAppSettings& settings) {
  if (settings.serialLine) return std::make_shared<TLineTap>(std::move(settings.serialLine));
  if (settings.historyBytes && settings.peripherals.on) return std::make_shared<TLineTap>(nullptr);
  return nullptr;
}

void BroadcastToDeskTop(ui::TCommand command) {
  ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, command, nullptr);
}

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// The reason a file could not be read, as a person reads it: the reader
// refuses a FIFO or a device with ESPIPE, whose text speaks of seeking.
std::string FileErrorText(std::error_code error) {
  return error == std::errc::invalid_seek ? "not a regular file" : error.message();
}

bool Exists(const std::string& path) {
  std::error_code unknown;
  return std::filesystem::exists(platform::ResolveDosName(path), unknown);
}

// Compares pointers only: the window may be gone.
bool OnDeskTop(const ui::TWindow* window) {
  const auto& windows = ui::TApplication::DeskTop->Subviews();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void ClearStandardWindowRefs() {
  for (TStandardWindow which : kStandardWindows) StandardWindowRef(which) = nullptr;
}

// The desktop the file holds, or nullptr with the stream's error recorded.
std::unique_ptr<ui::TDeskTop> ReadDesktopFile(ui::TInStream& in, const std::string& path,
                                              std::filesystem::file_status status) {
  // Opening a FIFO or a device could wait for ever.
  if (!std::filesystem::is_regular_file(status)) {
    in.Error(ui::StreamStatus::InitError,
             std::filesystem::is_directory(status) ? EISDIR : ESPIPE);
    return nullptr;
  }
  if (!in.OpenFile(path)) return nullptr;
  std::unique_ptr<ui::TDeskTop> loaded = in.ReadObjectAs<ui::TDeskTop>();
  if (loaded && in.Ok()) return loaded;
  // The nil object where the desktop belongs (a file of zeros) is damage too.
  if (in.Ok()) in.Error(ui::StreamStatus::AccessError, static_cast<int>(in.Position()));
  return nullptr;
}

// The first of FILE.damaged, FILE.damaged.1, FILE.damaged.2 … that no file
// has: a desktop file kept aside earlier is never replaced.
std::string FreeDamagedName(const std::string& path) {
  const std::string first = path + kDamagedSuffix;
  std::string name = first;
  std::error_code ignored;
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ignored)); ++n)
    name = first + "." + std::to_string(n);
  return name;
}

// Moves a desktop file that could not be read aside, so that the save at
// exit does not replace it; the box's note on the file.
std::string KeepUnreadableDesktopFile(const std::string& path,
                                      std::filesystem::file_status status) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string note = "File: " + name;
  if (std::filesystem::is_directory(status)) return note;
  const std::string kept = FreeDamagedName(path);
  std::error_code error;
  std::filesystem::rename(path, kept, error);
  if (error) return note;
  return note + "\rKept as " + std::filesystem::path(kept).filename().string();
}

}  // namespace

TDebugApp::TTargetOwner::~TTargetOwner() {
  if (TargetPtr == target.get()) TargetPtr = nullptr;
}

TDebugApp::TDebugApp(platform::Console& console, TDebugAppSettings settings)
    : ui::TApplication(ShadowedConsole(console), DebugParts(settings.historyBytes.has_value())),
      directory_(std::move(settings.directory)),
      programFile_(std::move(settings.programFile)),
      serialLine_(SerialTap(settings)),
      serialLinePath_(std::move(settings.serialLinePath)),
      runKeys_(console.input),
      runWatch_(console.input, console.clock) {
  runKeys_.divert = [this](const platform::InputEvent& key) { return TakeRunKey(key); };
  runWatch_.takeKey = [this](const platform::InputEvent& key) { TakeRunKey(key); };
  runWatch_.showProgress = [this] { ShowSerialProgress(); };
  // No event loop reads a resize while the target runs.
  runWatch_.followTerminal = [this] { FollowDisplaySize(); };
  FindInstallDir(settings.icdVariable, settings.installedHelpDirectory);
  RegisterDesktopStreamTypes(registry_);
  CreateTarget(console, settings);
  CreateRunStatusView();
  HelpCtx = hcLoading;
  StatusLine->Update();
  Repaint();
  // Restored listing windows read code bytes, so the code comes first.
  LoadProgram();
  if (settings.historyBytes) KeepHistory(*settings.historyBytes);
  ClearStandardWindowRefs();
  const bool restored = RestoreDesktop();
  CreateMissingStandardWindows();
  ConnectSerialWindow();
  if (!restored) {
    HelpCtx = hcListing;
    ui::MessageBox(platform::Utf8ToCp866("\x03Отладчик программу загрузил.\r"
                                         "\x03Открывайте, размещайте окна.\r\x03Успехов!"),
                   ui::mfConfirmation | ui::mfOKButton);
  }
}

TDebugApp::~TDebugApp() {
  SaveDesktop();
  history_.reset();
  target_.target.reset();
  TargetPtr = nullptr;
  RunStatusPtr = nullptr;
}

// ICD names the help file's directory; without it an installed suite uses
// its own, and a program that finds neither fails.
void TDebugApp::FindInstallDir(const std::optional<std::string>& icdVariable, const std::string& installed) {
  std::error_code ignored;
  if (icdVariable && !icdVariable->empty())
    InstallDir = Cut(*icdVariable + "/", kMaxPathLength);
  else if (!installed.empty() && std::filesystem::is_regular_file(std::filesystem::path(installed) / kHelpFile, ignored))
    InstallDir = Cut(installed + "/", kMaxPathLength);
  else
    throw TStartupEnd{EXIT_FAILURE, "Cannot find \"SET ICD=<pathName>\" in the autoexec.bat", false};
  HelpFileName = Cut(InstallDir + kHelpFile, kMaxPathLength);
}

void TDebugApp::CreateTarget(platform::Console& console, const TDebugAppSettings& settings) {
  target_.target = std::make_unique<TTarget>(TargetHost{
      &runKeys_, &console.clock, settings.portArgument, [this] { return runWatch_(); }});
  TargetPtr = target_.target.get();
  if (settings.peripherals.on)
    target_.target->UsePeripherals(settings.peripherals.settings, serialLine_.get());
}

// The view belongs to the application, not the desktop, so that it lies
// over the right end of the menu line.
void TDebugApp::CreateRunStatusView() {
  const int width = DeskTop->GetExtent().B.X;
  auto* view = new TRunStatusView(ui::TRect(width - kRunStatusWidth, 0, width, 1));
  view->GrowMode = ui::gfGrowLoX | ui::gfGrowHiX;
  Insert(view);
  RunStatusPtr = view;
}

// Recorded from the loaded program on; the run status tells when the
// target stands in the record's past.
void TDebugApp::KeepHistory(std::size_t memoryBound) {
  if (RunHistory* history = KeepRunHistory(*TargetPtr, memoryBound)) {
    history_.emplace(*history, memoryBound);
    RunStatusPtr->InPast = [this] { return history_ && history_->InPast(); };
  }
}

std::string TDebugApp::InDirectory(const char* name) const {
  if (directory_.empty()) return platform::ResolveDosName(name);
  return platform::ResolveDosName((std::filesystem::path(directory_) / name).string());
}

std::string TDebugApp::DesktopFilePath() const { return InDirectory(kDesktopFile); }

// A program file named on the command line brings its map and debug
// records along: SDCC names all three after the program. Keil's linker
// writes its map as NAME.M51 beside the hex file or the absolute object
// NAME, whose debug records give the variables their types (and all the
// records where no map is).
void TDebugApp::LoadProgram() {
  const std::string path = programFile_.empty() ? InDirectory(kProgramHex) : programFile_;
  ProgramMapFile = "program.map";
  ProgramRecordsFile.clear();
  if (!programFile_.empty()) {
    const std::filesystem::path stem = std::filesystem::path(programFile_).replace_extension();
    ProgramMapFile = stem.string() + ".map";
    ProgramRecordsFile = stem.string() + ".cdb";
    UseKeilFilesBeside(stem);
  }
  // The records are read here, once for every window that shows the program.
  program_ = core::TProgramModel(ProgramRecordsFile);
  program_.ProgramRecords();
  if (const auto error = LoadProgramFile(*TargetPtr, path)) {
    const std::string name = programFile_.empty() ? std::string(kProgramHex) : programFile_;
    if (error->system) throw TStartupEnd{error->system.value(), name + ": " + FileErrorText(error->system), true};
    ui::MessageBox(name + ": " + error->message, ui::mfError | ui::mfOKButton);
    throw TStartupEnd{kUnreadableProgramExit, name + ": " + error->message, true};
  }
}

void TDebugApp::UseKeilFilesBeside(const std::filesystem::path& stem) {
  if (Exists(ProgramMapFile) || Exists(ProgramRecordsFile)) return;
  const std::string keilMap = platform::ResolveDosName(stem.string() + ".M51");
  if (Exists(keilMap)) ProgramMapFile = keilMap;
  if (IsOmf51Object(programFile_)) ProgramRecordsFile = programFile_;
  else if (Exists(keilMap)) ProgramRecordsFile = keilMap;
}

bool TDebugApp::RestoreDesktop() {
  const std::string path = DesktopFilePath();
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  if (!std::filesystem::exists(status)) return false;
  ui::TInStream in(registry_, kDesktopBufferSize);
  if (std::unique_ptr<ui::TDeskTop> loaded = ReadDesktopFile(in, path, status)) {
    ReplaceDeskTop(loaded.release());
  } else {
    ShowDesktopStreamError(in, KeepUnreadableDesktopFile(path, status));
  }
  return true;
}

void TDebugApp::ReplaceDeskTop(ui::TDeskTop* loaded) {
  const ui::TRect bounds = DeskTop->GetBounds();
  Delete(DeskTop);
  DeskTop = loaded;
  InsertBefore(loaded, Subviews().empty() ? nullptr : Subviews().front());
  // The file may come from a terminal of another size.
  loaded->ChangeBounds(bounds);
  SetCurrent(loaded, ui::TSelectMode::Normal);
}

// On a first start this creates all of them; after a restore, those the
// file lacked (damaged, or written by an older version), so that every View
// command finds its window. A reference that does not name a window
// on the desktop (one loaded from a part of the file that was thrown away)
// is dropped first.
void TDebugApp::CreateMissingStandardWindows() {
  for (TStandardWindow which : kStandardWindows) {
    ui::TWindow*& window = StandardWindowRef(which);
    if (window != nullptr && !OnDeskTop(window)) window = nullptr;
    if (window != nullptr) continue;
    window = StandardWindowMaker(which).create();
    window->Hide();
    DeskTop->Insert(window);
  }
}

void TDebugApp::SaveDesktop() {
  if (DeskTop == nullptr) return;
  ui::TOutStream out(registry_, kDesktopBufferSize);
  out.SetErrorHandler([](ui::TStream& stream) {
    ShowDesktopStreamError(stream, std::string("File: ") + kDesktopFile);
  });
  if (out.ReplaceFile(DesktopFilePath())) out.WriteObject(DeskTop);
  out.Close();
}

void TDebugApp::GetEvent(ui::TEvent& event) {
  ui::TApplication::GetEvent(event);
  if (platform::TerminationRequest() != 0) {
    EndOnTerminationRequest(event);
    return;
  }
  if (event.What == ui::evCommand && event.Message.Command == ui::cmHelp && !HelpInUse) {
    ShowHelp();
    ClearEvent(event);
  }
}

// Asked to end from outside (SIGTERM, SIGHUP): every open dialog is
// cancelled in turn, then the application quits as by Alt-X, and its
// destructor saves the desktop.
void TDebugApp::EndOnTerminationRequest(ui::TEvent& event) {
  event = ui::TEvent{};
  if (ui::TView* modal = TopModal(); modal != this)
    modal->EndModal(ui::cmCancel);
  else
    EndModal(ui::cmQuit);
}

// Presses of any button but the left one alone are dropped before the
// status line could turn them into its commands.
void TDebugApp::FilterInput(ui::TEvent& event) {
  if (event.What == ui::evMouseDown && event.Mouse.Buttons != platform::kLeftButton)
    event.What = ui::evNothing;
}

void TDebugApp::ShowHelp() {
  HelpInUse = true;
  std::unique_ptr<ui::THelpFile> file = ui::THelpFile::Open(HelpFileName);
  if (!file->Ok()) {
    ui::MessageBox(platform::Utf8ToCp866("\x03Неполадки с файлом: " + HelpFileName),
                   ui::mfError | ui::mfOKButton);
  } else {
    // The context the status line shows: a menu item's while a menu is
    // open. The window runs in the application, above any open menu box.
    const std::uint16_t context = TopView()->GetHelpCtx();
    if (ui::TView* window = ValidView(new ui::THelpWindow(std::move(file), context))) {
      ExecView(window);
      delete window;
    }
  }
  HelpInUse = false;
}

// Idle passes and broadcasts (the focus moving while the desktop is
// restored) are not the user's events: the loading banner stays until one
// of those comes.
void TDebugApp::HandleEvent(ui::TEvent& event) {
  UpdateCommandSet();
  if (event.What == ui::evNothing) return;
  const bool broadcast = event.What == ui::evBroadcast;
  ui::TApplication::HandleEvent(event);
  if (event.What == ui::evCommand) {
    if (!HandleShellCommand(event.Message.Command)) return;
    ClearEvent(event);
  }
  if (!broadcast) HelpCtx = hcListing;
}

// While the Watches window is active only its own Delete Watch stays
// enabled of the commands below 256 that the debugger uses.
void TDebugApp::UpdateCommandSet() {
  const bool watchesActive = WatchWindow != nullptr && DeskTop != nullptr &&
                             DeskTop->Current == WatchWindow;
  ChangeCommands([watchesActive](ui::TCommandSet& commands) {
    if (watchesActive) {
      commands.DisableRange(kFirstWatchLockedCommand, kLastDisablableCommand);
      commands.Enable(cmDeleteWatch);
    } else {
      commands.EnableRange(0, kLastDisablableCommand);
    }
  });
}

bool TDebugApp::HandleShellCommand(ui::TCommand command) {
  if (THistoryCommands::IsMoveBack(command)) {
    if (history_) MoveBack(command);
    return true;
  }
  switch (command) {
    case cmOpenModule: OpenModule(); return true;
    case cmViewPeripherals: ShowPeripheralsWindow(); return true;
    case cmViewSerial: ShowSerialWindow(); return true;
    case cmRefresh:
      TargetPtr->Flags = 0;
      BroadcastToDeskTop(cmRefreshAll);
      return true;
    default: return ShowStandardWindow(command);
  }
}

void TDebugApp::MoveBack(ui::TCommand command) {
  ui::TView* active = DeskTop->Current;
  if (!history_->InPast()) {
    CollectSerialOutput();
    serialPast_.LeaveNewest(history_->History().SentSoFar());
  }
  const std::optional<StopEvent> stop = history_->Move(command, active);
  if (stop) ShowPastSerialText();
  history_->Show(stop, active);
}

// What the chip had sent by the point reached; a window opened later
// starts with it.
void TDebugApp::ShowPastSerialText() {
  if (!serialLine_) return;
  CollectSerialOutput();
  serialBacklog_.clear();
  const std::vector<std::uint8_t>& text = serialPast_.At(history_->History().SentSoFar());
  if (TSerialWindow* window = FindSerialWindow(*DeskTop); window != nullptr && window->View != nullptr)
    window->View->Replace(text);
  else
    serialBacklog_ = text;
}

bool TDebugApp::ShowStandardWindow(ui::TCommand viewCommand) {
  for (const TViewCommand& view : kViewCommands) {
    if (view.command != viewCommand) continue;
    if (ui::TWindow* window = StandardWindowRef(view.window)) {
      const TStandardWindowMaker& maker = StandardWindowMaker(view.window);
      if (maker.beforeShow) maker.beforeShow(*window);
      window->Show();
      window->Select();
      if (view.updateAfterShow) BroadcastToDeskTop(cmUpdateViews);
    }
    return true;
  }
  return false;
}

void TDebugApp::ShowPeripheralsWindow() {
  ui::TWindow* window = PeripheralsWindowOn(*DeskTop);
  window->Show();
  window->Select();
  BroadcastToDeskTop(cmUpdateViews);
}

void TDebugApp::ShowSerialWindow() {
  ui::TWindow* window = SerialWindowOn(*DeskTop);
  ConnectSerialWindow();
  FindSerialWindow(*DeskTop)->TakeOutput();
  window->Show();
  window->Select();
}

// The window learns the line of this session: one restored from the file
// may come from a session of the other mode or another pseudo-terminal.
void TDebugApp::ConnectSerialWindow() {
  TSerialWindow* window = FindSerialWindow(*DeskTop);
  if (window == nullptr) return;
  TSerialLine line;
  line.on = TargetPtr->PeripheralsOn();
  line.ptyPath = serialLinePath_;
  line.takeOutput = [this] { return TakeSerialOutput(); };
  if (history_ && serialLine_)
    line.queueInput = [tap = serialLine_](std::span<const std::uint8_t> bytes) { tap->Type(bytes); };
  window->Connect(std::move(line));
}

void TDebugApp::CollectSerialOutput() {
  const std::vector<std::uint8_t> bytes =
      serialLine_ ? serialLine_->TakeWritten() : TargetPtr->TakeSerialOutput();
  serialBacklog_.insert(serialBacklog_.end(), bytes.begin(), bytes.end());
  if (history_) serialPast_.Collected(bytes);
  if (serialBacklog_.size() > TLineTap::kMaxKept)
    serialBacklog_.erase(serialBacklog_.begin(),
                         serialBacklog_.end() - static_cast<std::ptrdiff_t>(TLineTap::kMaxKept));
}

std::vector<std::uint8_t> TDebugApp::TakeSerialOutput() {
  CollectSerialOutput();
  return std::exchange(serialBacklog_, {});
}

// Keys typed while the target executes go to the chip's receive line when
// the Serial window is open; the engine drops the others.
bool TDebugApp::TakeRunKey(const platform::InputEvent& key) {
  TSerialWindow* window = DeskTop ? FindSerialWindow(*DeskTop) : nullptr;
  return window != nullptr && window->TakeRunKey(key);
}

void TDebugApp::ShowSerialProgress() {
  if (TSerialWindow* window = DeskTop ? FindSerialWindow(*DeskTop) : nullptr)
    window->ShowNewOutput();
  else
    CollectSerialOutput();
}

// What the chip sent shows as soon as the event loop has nothing else to do.
void TDebugApp::Idle() {
  ui::TApplication::Idle();
  if (TSerialWindow* window = DeskTop ? FindSerialWindow(*DeskTop) : nullptr)
    window->TakeOutput();
  else if (TargetPtr != nullptr)
    CollectSerialOutput();
}

// A program SDCC built with its debug records is read at its C lines, so
// the dialog offers the C sources first, and those it was built from
// wherever they lie; otherwise the assembler listings.
void TDebugApp::OpenModule() {
  std::error_code ignored;
  const bool cProgram =
      !ProgramRecordsFile.empty() && std::filesystem::exists(ProgramRecordsFile, ignored);
  auto* dialog = new ui::TFileDialog(cProgram ? "*.c" : "*.LST", "Open Module", "~N~ame",
                                     ui::fdOpenButton, kOpenModuleHistory);
  if (const std::shared_ptr<const core::TProgramRecords> records = cProgram ? program_.ProgramRecords() : nullptr)
    dialog->OfferFiles(core::ProgramSources(records->File, records->Records));
  std::array<char, ui::TFileDialog::kMaxName + 1> record{};
  const std::string name = Cut(ListingFileName, ui::TFileDialog::kMaxName);
  record[0] = static_cast<char>(name.size());
  name.copy(record.data() + 1, name.size());
  if (ExecuteDialog(dialog, record.data()) == ui::cmCancel) return;
  ListingFileName.assign(record.data() + 1, static_cast<unsigned char>(record[0]));
  ui::TRect bounds = DeskTop->GetExtent();
  bounds.B.X -= 15;
  bounds.B.Y -= 5;
  OpenListing(bounds);
}

void TDebugApp::OpenListing(const ui::TRect& bounds) {
  if (ListingFileName.empty()) return;
  if (ui::TView* window = ValidView(NewListingWindow(bounds, ListingFileName))) DeskTop->Insert(window);
}

void TDebugApp::OutOfMemory() {
  ui::MessageBox("Not enough memory.", ui::mfError | ui::mfOKButton);
}

}  // namespace frontend

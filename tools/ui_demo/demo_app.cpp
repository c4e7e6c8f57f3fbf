#include "tools/ui_demo/demo_app.h"

#include "platform/cp866.h"
#include "platform/key_codes.h"
#include "tools/ui_demo/demo_text_view.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/collections/string_collection.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/help_window.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace demo {

namespace keys = platform::keys;
using namespace ui;

namespace {

constexpr TCommand cmOpenFile = 300;
constexpr TCommand cmShowMessage = 301;
constexpr TCommand cmShowDialog = 302;
constexpr std::uint16_t hcDialog = 1000;

TMenuBar* DemoMenu(TRect r) {
  r.B.Y = r.A.Y + 1;
  return new TMenuBar(
      r, TMenu()
             .Add(SubMenu("~F~ile", 2, TMenu()
                                           .Add(MenuItem("~O~pen...", cmOpenFile, keys::F(3), 2, "F3"))
                                           .Add(MenuItem("~M~essage box", cmShowMessage, keys::F(4), 2, "F4"))
                                           .Add(MenuItem("~D~ialog", cmShowDialog, keys::F(7), 2, "F7"))
                                           .Add(MenuSeparator())
                                           .Add(MenuItem("E~x~it", cmQuit, keys::Alt('X'), 2, "Alt-X"))))
             .Add(SubMenu("~W~indows", 2, TMenu()
                                              .Add(MenuItem("~R~esize/move", cmResize, keys::CtrlF(5), 2, "Ctrl-F5"))
                                              .Add(MenuItem("~Z~oom", cmZoom, keys::F(5), 2, "F5"))
                                              .Add(MenuItem("~N~ext", cmNext, keys::F(6), 2, "F6"))
                                              .Add(MenuItem("~C~lose", cmClose, keys::AltF(3), 2, "Alt-F3"))))
             .Add(SubMenu("~H~elp", 2, TMenu().Add(MenuItem("~C~ontents", cmHelp, keys::F(1), 2, "F1")))));
}

TStatusLine* DemoStatus(TRect r) {
  r.A.Y = r.B.Y - 1;
  return new TStatusLine(r, {TStatusDef(hcDialog, hcDialog,
                                        {TStatusItem("~F1~ Help", keys::F(1), cmHelp),
                                         TStatusItem("~Tab~ Next field", 0, 0), TStatusItem("~Esc~ Cancel", 0, 0)}),
                             TStatusDef(0, 0xFFFF,
                                        {TStatusItem("~Alt-X~ Exit", keys::Alt('X'), cmQuit),
                                         TStatusItem("~F1~ Help", keys::F(1), cmHelp),
                                         TStatusItem("~F3~ Open", keys::F(3), cmOpenFile),
                                         TStatusItem("~F6~ Next", keys::F(6), cmNext),
                                         TStatusItem("~F10~ Menu", keys::F(10), cmMenu)})});
}

TWindow* TextWindow(TRect r, const char* title, int number, std::uint8_t palette) {
  auto* w = new TWindow(r, title, number);
  w->Palette = palette;
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i)
    lines.push_back("Line " + std::to_string(i) + " of the " + title + " window; scroll with the bars or the keys.");
  TRect inner = w->GetExtent();
  inner.Grow(-1, -1);
  w->Insert(new TDemoTextView(inner, w->StandardScrollBar(sbHorizontal | sbHandleKeyboard),
                              w->StandardScrollBar(sbVertical | sbHandleKeyboard), std::move(lines)));
  return w;
}

}  // namespace

TDemoApp::TDemoApp(platform::Console& console, std::string helpFileName)
    : TApplication(console, {.statusLine = DemoStatus, .menuBar = DemoMenu}), helpFileName_(std::move(helpFileName)) {
  OpenWindows();
}

void TDemoApp::OpenWindows() {
  InsertWindow(TextWindow(TRect(2, 1, 50, 14), "Blue", 1, wpBlueWindow));
  InsertWindow(TextWindow(TRect(20, 6, 76, 20), "Cyan", 2, wpCyanWindow));
}

void TDemoApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What == evCommand && event.Message.Command == cmHelp && !helpInUse_) {
    ClearEvent(event);
    ShowHelp();
  }
}

void TDemoApp::ShowHelp() {
  helpInUse_ = true;
  std::unique_ptr<THelpFile> file = THelpFile::Open(helpFileName_);
  if (!file->Ok()) {
    MessageBox(platform::Utf8ToCp866("\x03Неполадки с файлом: ") + helpFileName_, mfError | mfOKButton);
  } else {
    auto* window = new THelpWindow(std::move(file), GetHelpCtx());
    if (ValidView(window)) {
      DeskTop->ExecView(window);
      delete window;
    }
  }
  helpInUse_ = false;
}

void TDemoApp::RunControlsDialog() {
  auto* d = new TDialog(TRect(0, 0, 60, 18), "Every control");
  d->Options |= ofCentered;
  d->HelpCtx = hcDialog;
  auto* name = new TInputLine(TRect(3, 2, 30, 3), 40);
  d->Insert(name);
  d->Insert(new TLabel(TRect(2, 1, 10, 2), "~N~ame", name));
  d->Insert(new THistory(TRect(30, 2, 33, 3), name, 1));
  auto* flags = new TCheckBoxes(TRect(3, 5, 33, 7), {"~C~arry", "~A~ux carry", "~O~verflow", "~P~arity"});
  d->Insert(flags);
  d->Insert(new TLabel(TRect(2, 4, 10, 5), "~F~lags", flags));
  auto* format = new TRadioButtons(TRect(3, 9, 30, 12), {"Byte ~H~EX", "Byte ~D~EC", "A~S~CII"});
  d->Insert(format);
  d->Insert(new TLabel(TRect(2, 8, 11, 9), "Fo~r~mat", format));
  static TStringCollection symbols;
  if (symbols.IsEmpty())
    for (const char* s : {"D:0021H COUNTER", "D:0030H BUFFER", "B:0020H.3 READY", "X:0100H TABLE", "C:0000H START",
                          "D:0008H REG0", "I:0080H STACK", "X:0200H LOG"})
      symbols.Insert(s);
  auto* bar = new TScrollBar(TRect(56, 2, 57, 9));
  d->Insert(bar);
  auto* list = new TListBox(TRect(35, 2, 56, 9), 1, bar);
  list->NewList(&symbols);
  d->Insert(list);
  d->Insert(new TLabel(TRect(34, 1, 44, 2), "~S~ymbols", list));
  d->Insert(new TStaticText(TRect(35, 10, 57, 12), "\x03Static text,\r\x03" "centred."));
  d->Insert(new TButton(TRect(15, 14, 27, 16), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(31, 14, 43, 16), "Cancel", cmCancel, bfNormal));
  name->Select();
  const TCommand result = DeskTop->ExecView(d);
  if (result == cmOK)
    MessageBox("\x03You typed:\r\x03" + name->Text(), mfInformation | mfOKButton);
  delete d;
}

void TDemoApp::RunFileDialog() {
  auto* d = new TFileDialog("*.LST", "Open Module", "~N~ame", fdOpenButton, 100);
  if (DeskTop->ExecView(d) != cmCancel) MessageBox("\x03" "Chosen:\r\x03" + d->FileName(), mfInformation | mfOKButton);
  delete d;
}

void TDemoApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmOpenFile: RunFileDialog(); break;
    case cmShowDialog: RunControlsDialog(); break;
    case cmShowMessage:
      MessageBox(platform::Utf8ToCp866("\x03Отладчик программу загрузил.\r\x03Открывайте, размещайте окна.\r\x03Успехов!"),
                 mfConfirmation | mfOKButton);
      break;
    default: return;
  }
  ClearEvent(event);
}

}  // namespace demo

#include "ui/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/files/dos_name_match.h"
#include "platform/key_codes.h"
#include "ui/button.h"
#include "ui/collections/string_collection.h"
#include "ui/directory_listing.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"

namespace ui {

namespace {
constexpr char kDirectoryMark = '/';

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }
}  // namespace

// Directories first (marked with a trailing '/'), then the files.
class TFileDialog::TFileList : public TListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* bar) : TListBox(bounds, 2, bar) {}
  void Fill(const TDirectoryListing& listing, const std::vector<std::string>& offered) {
    entries_.FreeAll();
    for (const std::string& d : listing.directories) entries_.Insert(std::make_unique<std::string>(d + kDirectoryMark));
    for (const std::string& f : listing.files) entries_.Insert(std::make_unique<std::string>(f));
    for (const std::string& path : offered)
      if (std::find(listing.files.begin(), listing.files.end(), path) == listing.files.end())
        entries_.Insert(std::make_unique<std::string>(path));
    NewList(&entries_);
  }
  std::string FocusedEntry() const {
    const std::string* s = entries_.At(Focused);
    return s ? *s : std::string();
  }
  void FocusItem(int item) override {
    TListBox::FocusItem(item);
    Message(Owner, evBroadcast, cmFileFocused, this);
  }
  void SelectItem(int /*item*/) override { Message(Owner, evBroadcast, cmFileDoubleClicked, this); }

 private:
  TStringList entries_;
};

TFileDialog::TFileDialog(std::string mask, std::string title, std::string inputLabel,
                         std::uint16_t options, std::uint8_t historyId)
    : TDialog(TRect(0, 0, 52, 19), std::move(title)), mask_(std::move(mask)) {
  Options |= ofCentered;
  name_ = new TInputLine(TRect(3, 3, 31, 4), kMaxName);
  Insert(name_);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputLabel) + 1, 3), inputLabel, name_));
  Insert(new THistory(TRect(31, 3, 34, 4), name_, historyId));

  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  list_ = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(list_);
  Insert(new TLabel(TRect(2, 5, 10, 6), "~F~iles", list_));

  if (options & fdOpenButton) Insert(new TButton(TRect(37, 3, 49, 5), "~O~pen", cmFileOpen, bfDefault));
  Insert(new TButton(TRect(37, 6, 49, 8), "Cancel", cmCancel, bfNormal));
  info_ = new TStaticText(TRect(3, 16, 49, 17), "");
  Insert(info_);
  name_->Select();
  Reload();
}

TFileDialog::~TFileDialog() = default;

void TFileDialog::SetDirectory(std::string directory) {
  directory_ = std::move(directory);
  Reload();
}

void TFileDialog::OfferFiles(std::vector<std::string> paths) {
  offered_ = std::move(paths);
  startDirectory_ = directory_;
  Reload();
}

void TFileDialog::Reload() {
  TDirectoryListing listing = ListDirectory(directory_, mask_);
  list_->Fill(listing, directory_ == startDirectory_ ? offered_ : std::vector<std::string>{});
  const std::string where = directory_.empty() ? std::string(".") : directory_;
  info_->Text = JoinPath(where, mask_) + (listing.readable ? "" : "  (cannot be read)");
  name_->SetText(mask_);
  DrawView();
}

std::string TFileDialog::FileName() const {
  const std::string& text = name_->Text();
  if (text.empty() || text[0] == kDirectoryMark) return text;
  return JoinPath(directory_, text);
}

void TFileDialog::FocusedEntryToName() {
  std::string entry = list_->FocusedEntry();
  if (entry.empty()) return;
  if (entry.back() == kDirectoryMark) entry = JoinPath(entry.substr(0, entry.size() - 1), mask_);
  name_->SetText(entry);
  name_->DrawView();
}

bool TFileDialog::TakeName() {
  std::string text = name_->Text();
  if (text.empty()) return false;
  // A path part in front moves to that directory first.
  std::string::size_type slash = text.rfind(kDirectoryMark);
  if (slash != std::string::npos) {
    std::string part = text.substr(0, slash);
    std::string dir = part == ".." ? ParentPath(directory_) : (text[0] == '/' ? (part.empty() ? "/" : part) : JoinPath(directory_, part));
    text = text.substr(slash + 1);
    directory_ = dir;
    if (text.empty()) text = mask_;
  }
  if (HasWildcard(text)) {
    mask_ = text;
    Reload();
    return false;
  }
  const TDirectoryListing listing = ListDirectory(directory_, "*");
  for (const std::string& d : listing.directories)
    if (platform::SameDosName(d, text)) {
      directory_ = d == ".." ? ParentPath(directory_) : JoinPath(directory_, d);
      Reload();
      return false;
    }
  // Use the name as the directory spells it when it differs only in case.
  for (const std::string& f : listing.files)
    if (platform::SameDosName(f, text)) text = f;
  name_->SetText(text);
  return true;
}

bool TFileDialog::Valid(TCommand command) {
  if (command == cmValid || command == cmCancel) return TDialog::Valid(command);
  if (command == cmFileOpen) return TakeName();
  return TDialog::Valid(command);
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmFileOpen) {
    if (GetState(sfModal)) EndModal(cmFileOpen);
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if (event.Message.Command == cmFileFocused && list_->GetState(sfFocused)) {
      FocusedEntryToName();
    } else if (event.Message.Command == cmFileDoubleClicked) {
      FocusedEntryToName();
      PutEvent(TEvent::Command(cmFileOpen));
      ClearEvent(event);
    }
  }
}

void TFileDialog::GetData(void* record) {
  const std::string name = FileName().substr(0, kMaxName);
  auto* bytes = static_cast<unsigned char*>(record);
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<unsigned char>(name.size());
  std::memcpy(bytes + 1, name.data(), name.size());
}

void TFileDialog::SetData(const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  const std::size_t length = std::min<std::size_t>(bytes[0], kMaxName);
  std::string name(reinterpret_cast<const char*>(bytes + 1), length);
  if (!name.empty() && !HasWildcard(name)) name_->SetText(name);
}

}  // namespace ui

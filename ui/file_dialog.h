#pragma once
// The file-open dialog: a name line with its history, the list of the
// current directory's subdirectories and of the files matching the mask,
// the directory shown below, and the Open and Cancel buttons. Choosing a
// directory (or typing its name) moves there; choosing a file ends the
// dialog with cmFileOpen.
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace ui {

class TInputLine;
class TListBox;
class TStaticText;

constexpr TCommand cmFileOpen = 1001;

constexpr std::uint16_t fdOpenButton = 0x0001;

class TFileDialog : public TDialog {
 public:
  // mask: "*.LST"; inputLabel: "~N~ame"; historyId: the name line's list.
  TFileDialog(std::string mask, std::string title, std::string inputLabel, std::uint16_t options,
              std::uint8_t historyId);
  ~TFileDialog() override;

  void HandleEvent(TEvent& event) override;
  bool Valid(TCommand command) override;

  // The chosen file: its name, with the directory in front when it is not
  // the one the dialog started in.
  std::string FileName() const;
  const std::string& Directory() const { return directory_; }
  void SetDirectory(std::string directory);
  // Further files listed after the directory's while the dialog shows the
  // directory it started in, by their paths from there (../src/main.c);
  // those the directory's list already holds are not repeated.
  void OfferFiles(std::vector<std::string> paths);

  // The data record: a length byte and 79 characters of file name.
  static constexpr int kMaxName = 79;
  std::size_t DataSize() override { return kMaxName + 1; }
  void GetData(void* record) override;
  void SetData(const void* record) override;

 private:
  class TFileList;
  void Reload();
  // Acts on the name line's text; true when it named a file.
  bool TakeName();
  void FocusedEntryToName();

  std::string mask_;
  std::string directory_;
  std::string startDirectory_;
  std::vector<std::string> offered_;
  TInputLine* name_ = nullptr;
  TFileList* list_ = nullptr;
  TStaticText* info_ = nullptr;
};

}  // namespace ui

#pragma once
// A list viewer over a collection of texts. The list is the caller's: the
// box only shows it (a list read from a stream belongs to the box).
#include <memory>
#include <string>

#include "ui/collections/collection.h"
#include "ui/list_viewer.h"

namespace ui {

using TTextList = TCollection<std::string>;

// The data record of a list box.
struct TListBoxRec {
  TTextList* List;
  std::uint16_t Selection;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);
  // A stored list comes back as a list of this box's own.
  explicit TListBox(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  ~TListBox() override;

  std::string GetText(int item, int maxLength) override;
  virtual void NewList(TTextList* list);
  TTextList* List() const { return list_; }
  // Hands a list that the box owns (one read from a stream) to the caller;
  // the box goes on showing it. nullptr when the box owns none.
  std::unique_ptr<TTextList> ReleaseList() { return std::move(owned_); }

  std::size_t DataSize() override { return sizeof(TListBoxRec); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

 private:
  TTextList* list_ = nullptr;
  std::unique_ptr<TTextList> owned_;
};

}  // namespace ui

#include "ui/list_box.h"

#include <cstring>

#include "ui/collections/collection_streaming.h"
#include "ui/collections/string_collection.h"
#include "ui/view_type_ids.h"

namespace ui {

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

namespace {
// How a list box's list is stored.
enum class StoredList : std::uint8_t { None = 0, Sorted = 1, Plain = 2 };
}  // namespace

TListBox::TListBox(TInStream& in) : TListViewer(in) {
  const auto kind = static_cast<StoredList>(in.ReadByte());
  if (kind == StoredList::Sorted) {
    auto list = std::make_unique<TStringCollection>();
    ReadStringCollection(in, *list);
    owned_ = std::move(list);
  } else if (kind == StoredList::Plain) {
    auto list = std::make_unique<TStringList>();
    ReadStringList(in, *list);
    owned_ = std::move(list);
  } else if (kind != StoredList::None) {
    in.DataError();
  }
  list_ = owned_.get();
  Range = list_ ? list_->Count() : 0;
  Focused = std::clamp(Focused, 0, std::max(Range - 1, 0));
  TopItem = std::clamp(TopItem, 0, Focused);
}

std::uint16_t TListBox::StreamTypeId() const { return kListBoxTypeId; }

void TListBox::Write(TOutStream& out) const {
  TListViewer::Write(out);
  if (auto* sorted = dynamic_cast<const TStringCollection*>(list_)) {
    out.WriteByte(static_cast<std::uint8_t>(StoredList::Sorted));
    WriteStringCollection(out, *sorted);
  } else if (list_) {
    out.WriteByte(static_cast<std::uint8_t>(StoredList::Plain));
    WriteStringList(out, *list_);
  } else {
    out.WriteByte(static_cast<std::uint8_t>(StoredList::None));
  }
}

TListBox::~TListBox() = default;

std::string TListBox::GetText(int item, int maxLength) {
  if (!list_ || !list_->At(item)) return {};
  return list_->At(item)->substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
}

void TListBox::NewList(TTextList* list) {
  if (owned_ && owned_.get() != list) owned_.reset();
  list_ = list;
  SetRange(list ? list->Count() : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}

void TListBox::GetData(void* record) {
  TListBoxRec rec{list_, static_cast<std::uint16_t>(Focused)};
  std::memcpy(record, &rec, sizeof rec);
}

void TListBox::SetData(const void* record) {
  TListBoxRec rec;
  std::memcpy(&rec, record, sizeof rec);
  NewList(rec.List);
  FocusItemNum(rec.Selection);
}

}  // namespace ui

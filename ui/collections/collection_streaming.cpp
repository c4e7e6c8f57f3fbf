#include "ui/collections/collection_streaming.h"

#include <algorithm>

namespace ui::detail {

void WriteCollectionHeader(TOutStream& out, std::uint16_t typeId, int count, int limit, int delta) {
  out.WriteWord(typeId);
  out.WriteWord(static_cast<std::uint16_t>(count));
  out.WriteWord(static_cast<std::uint16_t>(limit));
  out.WriteWord(static_cast<std::uint16_t>(delta));
}

bool ReadCollectionHeader(TInStream& in, std::uint16_t typeId, CollectionHeader& header) {
  const std::uint16_t stored = in.ReadWord();
  if (!in.Ok() || stored == kNilObjectId) return false;
  if (stored != typeId) {
    in.DataError();
    return false;
  }
  header.count = in.ReadCount();
  // The stored capacity only sizes the first allocation; it must not make a
  // small file claim a large block.
  header.limit = std::min<int>(in.ReadWord(), kMaxCollectionSize);
  header.limit = std::max(header.limit, header.count);
  header.delta = std::min<int>(in.ReadWord(), kMaxCollectionSize);
  return in.Ok();
}

}  // namespace ui::detail

namespace ui {

namespace {

template <class Strings>
void WriteStrings(TOutStream& out, std::uint16_t typeId, const Strings& strings) {
  detail::WriteCollectionHeader(out, typeId, strings.Count(), strings.Limit(), strings.Delta());
  for (const auto& text : strings) out.WriteString(*text);
}

}  // namespace

void WriteStringCollection(TOutStream& out, const TStringCollection& collection) {
  WriteStrings(out, kStringCollectionTypeId, collection);
}

void ReadStringCollection(TInStream& in, TStringCollection& collection) {
  collection.FreeAll();
  detail::CollectionHeader header;
  if (!detail::ReadCollectionHeader(in, kStringCollectionTypeId, header)) return;
  TStringCollection loaded(header.limit, header.delta);
  for (int i = 0; i < header.count && in.Ok(); ++i) loaded.Insert(in.ReadString());
  if (in.Ok()) collection = std::move(loaded);
}

void WriteStringList(TOutStream& out, const TStringList& list) {
  WriteStrings(out, kStringListTypeId, list);
}

void ReadStringList(TInStream& in, TStringList& list) {
  list.FreeAll();
  detail::CollectionHeader header;
  if (!detail::ReadCollectionHeader(in, kStringListTypeId, header)) return;
  TStringList loaded(header.limit, header.delta);
  for (int i = 0; i < header.count && in.Ok(); ++i) {
    loaded.Insert(std::make_unique<std::string>(in.ReadString()));
  }
  if (in.Ok()) list = std::move(loaded);
}

}  // namespace ui

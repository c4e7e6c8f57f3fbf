#pragma once
// Collections on object streams. Each is stored as an object of its own
// collection type: the type number, the count, the limit and the delta as
// 16-bit words, then the items (objects, or length-prefixed strings). A nil
// collection (type number 0) reads as an empty one.
#include <string>

#include "ui/collections/collection.h"
#include "ui/collections/sorted_collection.h"
#include "ui/collections/string_collection.h"
#include "ui/streams/in_stream.h"
#include "ui/streams/out_stream.h"
#include "ui/streams/stream_type_ids.h"

namespace ui {

namespace detail {
void WriteCollectionHeader(TOutStream& out, std::uint16_t typeId, int count, int limit, int delta);
// Reads the header of a collection of type typeId; false for nil or on error.
struct CollectionHeader {
  int count = 0;
  int limit = 0;
  int delta = 0;
};
bool ReadCollectionHeader(TInStream& in, std::uint16_t typeId, CollectionHeader& header);
}  // namespace detail

// Items of T (a TStreamable) each stored as an object with its type number.
template <class T>
void WriteCollection(TOutStream& out, const TCollection<T>& collection) {
  detail::WriteCollectionHeader(out, kCollectionTypeId, collection.Count(), collection.Limit(),
                                collection.Delta());
  for (const auto& item : collection) out.WriteObject(item.get());
}

// Replaces the contents of collection. Every item must be a non-nil T; any
// other object is damage, and after an error the collection is empty.
template <class T>
void ReadCollection(TInStream& in, TCollection<T>& collection) {
  collection.FreeAll();
  detail::CollectionHeader header;
  if (!detail::ReadCollectionHeader(in, kCollectionTypeId, header)) return;
  TCollection<T> loaded(header.limit, header.delta);
  for (int i = 0; i < header.count && in.Ok(); ++i) {
    std::unique_ptr<T> item = in.ReadObjectAs<T>();
    if (item == nullptr || !loaded.Insert(std::move(item))) in.DataError();
  }
  if (in.Ok()) collection = std::move(loaded);
}

// A sorted collection would be filled in file order, out of its own order.
template <class T, class Compare>
void ReadCollection(TInStream& in, TSortedCollection<T, Compare>& collection) = delete;

void WriteStringCollection(TOutStream& out, const TStringCollection& collection);
// Texts out of order or repeated in the file are put in order and kept once.
void ReadStringCollection(TInStream& in, TStringCollection& collection);

void WriteStringList(TOutStream& out, const TStringList& list);
void ReadStringList(TInStream& in, TStringList& list);

}  // namespace ui

#pragma once
// A buffered input object stream: little-endian primitives, length-prefixed
// strings, and objects built through a type registry.
//
// Damaged, truncated or foreign data always ends in a stream error (see
// TStream), never in a crash: every count and nesting depth is bounded, and
// once the status is not Ok every read yields zeros, empty strings and no
// objects.
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/streams/byte_source.h"
#include "ui/streams/raw_pointer.h"
#include "ui/streams/stream.h"
#include "ui/streams/stream_limits.h"
#include "ui/streams/stream_registry.h"
#include "ui/streams/streamable.h"

namespace ui {

class TInStream : public TStream {
 public:
  explicit TInStream(const TStreamRegistry& registry,
                     std::size_t bufferSize = kDefaultStreamBufferSize);
  TInStream(const TStreamRegistry& registry, std::unique_ptr<ByteSource> source,
            std::size_t bufferSize = kDefaultStreamBufferSize);

  // Opens a file as the source; InitError with the system's code (2 for a
  // missing file) when it cannot be opened.
  bool OpenFile(const std::string& path);
  void Attach(std::unique_ptr<ByteSource> source);

  // Byte offset of the next read, and the source's size.
  std::uint64_t Position() const { return bufferStart_ + bufferPos_; }
  std::uint64_t Size() const;
  // Moves to an absolute position; ReadError past the end.
  void Seek(std::uint64_t position);

  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadLong();
  // Fills bytes; what could not be read is zero.
  void ReadBytes(std::span<std::uint8_t> bytes);
  // A length byte and that many bytes; a nil string reads as empty. Longer
  // texts are cut to maxLength.
  std::string ReadString(std::size_t maxLength = kMaxStringLength);
  // A field of capacity + 1 bytes: a length byte, then capacity bytes of
  // which the first length count. A length above capacity is damage.
  std::string ReadFixedString(std::size_t capacity);
  // A 16-bit count; a count above limit is damage and reads as 0.
  int ReadCount(int limit = kMaxCollectionSize);

  // Reads a type number and builds the object through the registry. nullptr
  // for the nil object (status stays Ok) and on any error: an unregistered
  // number gives GetError with the number as info; an object whose fields
  // fail to read is discarded.
  std::unique_ptr<TStreamable> ReadObject();
  // As ReadObject, and an object that is not a T is damage.
  template <class T>
  std::unique_ptr<T> ReadObjectAs();

  // A group's children: a count, then the objects, none of them nil and each
  // a T. References between the children (ReadPeerReference) are resolved
  // once all of them are read. Empty on any error.
  template <class T>
  std::vector<std::unique_ptr<T>> ReadChildren(int limit = kMaxCollectionSize);

  // Called by a child while its group's children are read: reads a reference
  // to one of its peers and sets slot when all children are loaded (nullptr
  // for none). A reference out of range or to a peer that is not a T is
  // damage. The object holding slot must stay alive until its group's
  // ReadChildren returns; after an error the slot is left untouched.
  template <class T>
  void ReadPeerReference(T*& slot);

  // Called by a group after its children are read: a reference to one of
  // them, as an index (-1 for none). Out of range is damage.
  int ReadChildIndex(int childCount);
  template <class T, class Children>
  T* ReadChildReference(const Children& children);

  // Records damaged data at the current position (AccessError).
  void DataError();

 private:
  struct PeerFixup {
    int index;  // 0-based into the children
    std::function<bool(TStreamable*)> assign;
  };

  bool FillBuffer();
  void BeginPeerScope() { peerScopes_.emplace_back(); }
  void EndPeerScope(std::span<TStreamable* const> peers);
  void RecordPeerFixup(int index, std::function<bool(TStreamable*)> assign);

  const TStreamRegistry& registry_;
  std::unique_ptr<ByteSource> source_;
  std::vector<std::uint8_t> buffer_;
  std::size_t bufferPos_ = 0;
  std::size_t bufferEnd_ = 0;
  std::uint64_t bufferStart_ = 0;  // source position of buffer_[0]
  int depth_ = 0;
  std::vector<std::vector<PeerFixup>> peerScopes_;
};

template <class T>
std::unique_ptr<T> TInStream::ReadObjectAs() {
  std::unique_ptr<TStreamable> object = ReadObject();
  if (object == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) {
    DataError();
    return nullptr;
  }
  object.release();
  return std::unique_ptr<T>(typed);
}

template <class T>
std::vector<std::unique_ptr<T>> TInStream::ReadChildren(int limit) {
  std::vector<std::unique_ptr<T>> children;
  const int count = ReadCount(limit);
  BeginPeerScope();
  for (int i = 0; i < count && Ok(); ++i) {
    std::unique_ptr<T> child = ReadObjectAs<T>();
    if (child == nullptr) {
      DataError();  // a group has no nil children
      break;
    }
    children.push_back(std::move(child));
  }
  std::vector<TStreamable*> peers;
  peers.reserve(children.size());
  for (const auto& child : children) peers.push_back(child.get());
  EndPeerScope(peers);
  if (!Ok()) children.clear();
  return children;
}

template <class T>
void TInStream::ReadPeerReference(T*& slot) {
  const int stored = ReadWord();
  if (stored == 0) {
    slot = nullptr;
    return;
  }
  RecordPeerFixup(stored - 1, [&slot](TStreamable* peer) {
    T* typed = dynamic_cast<T*>(peer);
    if (typed == nullptr) return false;
    slot = typed;
    return true;
  });
}

template <class T, class Children>
T* TInStream::ReadChildReference(const Children& children) {
  const int index = ReadChildIndex(static_cast<int>(std::size(children)));
  if (index < 0) return nullptr;
  auto* typed = dynamic_cast<T*>(detail::RawPointer(children[static_cast<std::size_t>(index)]));
  if (typed == nullptr) DataError();
  return typed;
}

}  // namespace ui

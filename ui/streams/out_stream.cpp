/*
 * Turns typed values into little-endian bytes, gathers them in one buffer and passes them to a
 * replaceable byte sink. The write methods all end in WriteBytes; once the buffer reaches its
 * size, Flush empties it into the sink, and Close flushes the rest before finishing or abandoning
 * the sink. The inherited status governs this path: after an error, writes are dropped until
 * Reset. A sink must be attached before the first write.
 */
#include "ui/streams/out_stream.h"

#include <algorithm>

#include "ui/streams/file_byte_sink.h"
#include "ui/streams/replacing_file_byte_sink.h"

namespace ui {

TOutStream::TOutStream(const TStreamRegistry& registry, std::size_t bufferSize)
    : registry_(registry), bufferSize_(std::max<std::size_t>(bufferSize, 1)) {
  buffer_.reserve(bufferSize_);
}

TOutStream::TOutStream(const TStreamRegistry& registry, std::unique_ptr<ByteSink> sink,
                       std::size_t bufferSize)
    : TOutStream(registry, bufferSize) {
  Attach(std::move(sink));
}

TOutStream::~TOutStream() { Close(); }

bool TOutStream::CreateFile(const std::string& path) {
  auto file = std::make_unique<FileByteSink>(path);
  // The file is opened before Attach closes the current sink, so a failed open leaves that sink in
  // place.
  if (file->OpenError() != 0) {
    Error(StreamStatus::InitError, file->OpenError());
    return false;
  }
  Attach(std::move(file));
  return true;
}

bool TOutStream::ReplaceFile(const std::string& path) {
  auto file = std::make_unique<ReplacingFileByteSink>(path);
  if (file->OpenError() != 0) {
    Error(StreamStatus::InitError, file->OpenError());
    return false;
  }
  Attach(std::move(file));
  return true;
}

void TOutStream::Attach(std::unique_ptr<ByteSink> sink) {
  // Pending bytes belong to the old sink, so it is closed before being replaced. The status is not
  // reset: an earlier error still blocks writes to the new sink.
  Close();
  sink_ = std::move(sink);
  closed_ = false;
  flushed_ = 0;
}

void TOutStream::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (!Ok()) return;
  if (sink_ == nullptr || closed_) {
    Error(StreamStatus::WriteError, 0);
    return;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  // A write is never split: with size 1024, 1000 waiting bytes plus 100 more reach the sink as one
  // block of 1100.
  if (buffer_.size() >= bufferSize_) Flush();
}

void TOutStream::WriteByte(std::uint8_t value) { WriteBytes(std::span(&value, 1)); }

void TOutStream::WriteWord(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
  WriteBytes(bytes);
}

void TOutStream::WriteUnsignedWord(int value) {
  // A plain cast would wrap 65,536 to 0.
  WriteWord(static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF)));
}

void TOutStream::WriteLong(std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  WriteBytes(bytes);
}

void TOutStream::WriteString(std::string_view text) {
  // Cut before the length byte is written; a length of 300 would otherwise be stored as 44.
  text = text.substr(0, kMaxStringLength);
  WriteByte(static_cast<std::uint8_t>(text.size()));
  WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void TOutStream::WriteFixedString(std::string_view text, std::size_t capacity) {
  capacity = std::min(capacity, kMaxStringLength);
  text = text.substr(0, capacity);
  WriteByte(static_cast<std::uint8_t>(text.size()));
  WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // "abc" with capacity 10 gives the byte 3, the text and seven zeros, 11 bytes in all.
  const std::vector<std::uint8_t> padding(capacity - text.size(), 0);
  WriteBytes(padding);
}

void TOutStream::WriteObject(const TStreamable* object) {
  if (!Ok()) return;
  if (object == nullptr) {
    WriteWord(0);
    return;
  }
  const std::uint16_t typeId = object->StreamTypeId();
  // Checked before the type number goes out, so a refused object leaves no bytes in the buffer.
  if (!registry_.IsRegistered(typeId)) {
    Error(StreamStatus::PutError, typeId);
    return;
  }
  WriteWord(typeId);
  object->Write(*this);
}

void TOutStream::WriteChildren(std::span<const TStreamable* const> children) {
  WriteWord(static_cast<std::uint16_t>(std::min<std::size_t>(children.size(), kMaxCollectionSize)));
  if (children.size() > static_cast<std::size_t>(kMaxCollectionSize)) {
    Error(StreamStatus::WriteError, 0);
    return;
  }
  // The whole list is pushed before any child is written, so a child can refer to a later sibling.
  // Nested groups push their own list, and the pop brings back the outer one.
  peerScopes_.emplace_back(children.begin(), children.end());
  for (const TStreamable* child : children) WriteObject(child);
  peerScopes_.pop_back();
}

void TOutStream::WritePeerReference(const TStreamable* peer) {
  int index = -1;
  if (peer != nullptr && !peerScopes_.empty()) {
    const auto& peers = peerScopes_.back();
    const auto found = std::find(peers.begin(), peers.end(), peer);
    if (found != peers.end()) index = static_cast<int>(found - peers.begin());
  }
  WriteReferenceIndex(index);
}

void TOutStream::WriteReferenceIndex(int index) {
  // Shifted by one so that 0 means none: -1 is stored as 0, the first child as 1.
  WriteWord(static_cast<std::uint16_t>(index + 1));
}

void TOutStream::Flush() {
  if (buffer_.empty() || !Ok()) {
    buffer_.clear();
    return;
  }
  if (sink_ == nullptr || !sink_->Write(buffer_)) {
    Error(StreamStatus::WriteError, sink_ != nullptr ? sink_->SystemError() : 0);
  } else {
    flushed_ += buffer_.size();
  }
  buffer_.clear();
}

void TOutStream::Close() {
  if (sink_ == nullptr || closed_) return;
  Flush();
  closed_ = true;
  // Tested after Flush, because the last block may be the one that fails.
  if (!Ok()) {
    sink_->Abandon();
  } else if (!sink_->Finish()) {
    Error(sink_->DestinationRefused() ? StreamStatus::InitError : StreamStatus::WriteError,
          sink_->SystemError());
  }
}

}  // namespace ui

#pragma once
// A buffered output object stream: little-endian primitives, length-prefixed
// strings, and objects written with their registered type numbers.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/streams/byte_sink.h"
#include "ui/streams/raw_pointer.h"
#include "ui/streams/stream.h"
#include "ui/streams/stream_limits.h"
#include "ui/streams/stream_registry.h"
#include "ui/streams/streamable.h"

namespace ui {

class TOutStream : public TStream {
 public:
  explicit TOutStream(const TStreamRegistry& registry,
                      std::size_t bufferSize = kDefaultStreamBufferSize);
  TOutStream(const TStreamRegistry& registry, std::unique_ptr<ByteSink> sink,
             std::size_t bufferSize = kDefaultStreamBufferSize);
  // Closes the stream if Close was not called (errors still reach the handler).
  ~TOutStream() override;

  // Creates (or truncates) a file as the sink; InitError with the system's
  // code when it cannot be created.
  bool CreateFile(const std::string& path);
  // As CreateFile, but the data goes to a new file that takes path's place
  // only when Close succeeds; the old file survives any failure.
  bool ReplaceFile(const std::string& path);
  void Attach(std::unique_ptr<ByteSink> sink);

  // Bytes written so far.
  std::uint64_t Position() const { return flushed_ + buffer_.size(); }

  void WriteByte(std::uint8_t value);
  void WriteWord(std::uint16_t value);
  // A line number, count or offset, never negative, in one word: values
  // beyond the word's 65,535 are written as 65,535.
  void WriteUnsignedWord(int value);
  void WriteLong(std::uint32_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // A length byte and the text, cut to 255 bytes. An empty text is the nil
  // string.
  void WriteString(std::string_view text);
  void WriteNilString() { WriteByte(0); }
  // A length byte and capacity bytes: the text cut to capacity, zero padded.
  void WriteFixedString(std::string_view text, std::size_t capacity);

  // The type number (0 for nullptr) and the object's fields. An object whose
  // number is not registered gives PutError with the number as info.
  void WriteObject(const TStreamable* object);

  // A group's children: a count and each child as an object. While they are
  // written they are the peers that WritePeerReference refers to.
  void WriteChildren(std::span<const TStreamable* const> children);
  template <class Range>
  void WriteChildren(const Range& children);
  // A reference to a peer of the child being written, by its index among the
  // group's children; a view that is not among them is stored as none.
  void WritePeerReference(const TStreamable* peer);
  // A group's reference to one of its own children (nullptr for none).
  template <class Children>
  void WriteChildReference(const Children& children, const TStreamable* child);

  // Pushes the buffer to the sink; WriteError with the system's code on failure.
  void Flush();
  // Flushes and finishes the sink (a file is closed); after an error the sink
  // is abandoned instead (ReplaceFile keeps the old file). Later writes are a
  // WriteError. The sink stays readable through Sink().
  void Close();
  const ByteSink* Sink() const { return sink_.get(); }

 private:
  void WriteReferenceIndex(int index);  // -1 for none

  const TStreamRegistry& registry_;
  std::unique_ptr<ByteSink> sink_;
  bool closed_ = false;
  std::size_t bufferSize_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t flushed_ = 0;
  std::vector<std::vector<const TStreamable*>> peerScopes_;
};

template <class Range>
void TOutStream::WriteChildren(const Range& children) {
  std::vector<const TStreamable*> plain;
  for (const auto& child : children) plain.push_back(detail::RawPointer(child));
  WriteChildren(std::span<const TStreamable* const>(plain));
}

template <class Children>
void TOutStream::WriteChildReference(const Children& children, const TStreamable* child) {
  int index = -1;
  if (child != nullptr) {
    int i = 0;
    for (const auto& candidate : children) {
      if (detail::RawPointer(candidate) == child) {
        index = i;
        break;
      }
      ++i;
    }
  }
  WriteReferenceIndex(index);
}

}  // namespace ui

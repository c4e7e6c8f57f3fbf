#include "ui/streams/in_stream.h"

#include <algorithm>
#include <climits>

#include "ui/streams/file_byte_source.h"

namespace ui {

namespace {

int ClampToInt(std::uint64_t value) {
  return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX));
}

}  // namespace

TInStream::TInStream(const TStreamRegistry& registry, std::size_t bufferSize)
    : registry_(registry), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

TInStream::TInStream(const TStreamRegistry& registry, std::unique_ptr<ByteSource> source,
                     std::size_t bufferSize)
    : TInStream(registry, bufferSize) {
  Attach(std::move(source));
}

bool TInStream::OpenFile(const std::string& path) {
  auto file = std::make_unique<FileByteSource>(path);
  if (file->OpenError() != 0) {
    Error(StreamStatus::InitError, file->OpenError());
    return false;
  }
  Attach(std::move(file));
  return true;
}

void TInStream::Attach(std::unique_ptr<ByteSource> source) {
  source_ = std::move(source);
  bufferPos_ = 0;
  bufferEnd_ = 0;
  bufferStart_ = 0;
}

std::uint64_t TInStream::Size() const { return source_ != nullptr ? source_->Size() : 0; }

void TInStream::Seek(std::uint64_t position) {
  if (!Ok()) return;
  if (position >= bufferStart_ && position <= bufferStart_ + bufferEnd_) {
    bufferPos_ = static_cast<std::size_t>(position - bufferStart_);
    return;
  }
  if (source_ == nullptr || !source_->Seek(position)) {
    Error(StreamStatus::ReadError, ClampToInt(position));
    return;
  }
  bufferStart_ = position;
  bufferPos_ = 0;
  bufferEnd_ = 0;
}

bool TInStream::FillBuffer() {
  bufferStart_ += bufferEnd_;
  bufferPos_ = 0;
  bufferEnd_ = source_ != nullptr ? source_->Read(buffer_) : 0;
  if (bufferEnd_ > 0) return true;
  if (source_ != nullptr && source_->SystemError() != 0) {
    Error(StreamStatus::AccessError, source_->SystemError());
  } else {
    Error(StreamStatus::ReadError, ClampToInt(bufferStart_));
  }
  return false;
}

void TInStream::ReadBytes(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && Ok()) {
    if (bufferPos_ == bufferEnd_ && !FillBuffer()) break;
    const std::size_t count = std::min(bytes.size() - done, bufferEnd_ - bufferPos_);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(bufferPos_), count,
                bytes.begin() + static_cast<std::ptrdiff_t>(done));
    bufferPos_ += count;
    done += count;
  }
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(done), bytes.end(), 0);
}

std::uint8_t TInStream::ReadByte() {
  std::uint8_t value[1];
  ReadBytes(value);
  return value[0];
}

std::uint16_t TInStream::ReadWord() {
  std::uint8_t value[2];
  ReadBytes(value);
  return static_cast<std::uint16_t>(value[0] | (value[1] << 8));
}

std::uint32_t TInStream::ReadLong() {
  std::uint8_t value[4];
  ReadBytes(value);
  return static_cast<std::uint32_t>(value[0]) | (static_cast<std::uint32_t>(value[1]) << 8) |
         (static_cast<std::uint32_t>(value[2]) << 16) |
         (static_cast<std::uint32_t>(value[3]) << 24);
}

std::string TInStream::ReadString(std::size_t maxLength) {
  const std::size_t length = ReadByte();
  std::string text(length, '\0');
  ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (!Ok()) return {};
  if (text.size() > maxLength) text.resize(maxLength);
  return text;
}

std::string TInStream::ReadFixedString(std::size_t capacity) {
  capacity = std::min(capacity, kMaxStringLength);
  const std::size_t length = ReadByte();
  std::string field(capacity, '\0');
  ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(field.data()), field.size()));
  if (!Ok()) return {};
  if (length > capacity) {
    DataError();
    return {};
  }
  field.resize(length);
  return field;
}

int TInStream::ReadCount(int limit) {
  const int count = ReadWord();
  if (count > limit) {
    DataError();
    return 0;
  }
  return count;
}

std::unique_ptr<TStreamable> TInStream::ReadObject() {
  if (!Ok()) return nullptr;
  const std::uint16_t typeId = ReadWord();
  if (!Ok() || typeId == 0) return nullptr;
  const TStreamRegistry::Factory* factory = registry_.Find(typeId);
  if (factory == nullptr) {
    Error(StreamStatus::GetError, typeId);
    return nullptr;
  }
  if (depth_ >= kMaxObjectDepth) {
    DataError();
    return nullptr;
  }
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(depth_);
  std::unique_ptr<TStreamable> object = (*factory)(*this);
  if (!Ok()) return nullptr;
  if (object == nullptr) DataError();
  return object;
}

int TInStream::ReadChildIndex(int childCount) {
  const int stored = ReadWord();
  if (stored == 0 || !Ok()) return -1;
  if (stored > childCount) {
    DataError();
    return -1;
  }
  return stored - 1;
}

void TInStream::DataError() { Error(StreamStatus::AccessError, ClampToInt(Position())); }

void TInStream::RecordPeerFixup(int index, std::function<bool(TStreamable*)> assign) {
  if (peerScopes_.empty()) {
    DataError();  // a reference to a peer outside any group
    return;
  }
  peerScopes_.back().push_back({index, std::move(assign)});
}

void TInStream::EndPeerScope(std::span<TStreamable* const> peers) {
  std::vector<PeerFixup> fixups = std::move(peerScopes_.back());
  peerScopes_.pop_back();
  for (const PeerFixup& fixup : fixups) {
    if (!Ok()) return;
    if (fixup.index >= static_cast<int>(peers.size()) ||
        !fixup.assign(peers[static_cast<std::size_t>(fixup.index)])) {
      DataError();
    }
  }
}

}  // namespace ui

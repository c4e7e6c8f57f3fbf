#include "ui/help/help_file.h"

#include <array>

#include "ui/help/help_file_format.h"
#include "ui/help/help_topic_rules.h"

namespace ui {

THelpFile::THelpFile(std::unique_ptr<TInStream> stream) : stream_(std::move(stream)) {
  ReadIndex();
}

std::unique_ptr<THelpFile> THelpFile::Open(const std::string& path) {
  auto registry = std::make_unique<TStreamRegistry>();
  auto stream = std::make_unique<TInStream>(*registry);
  stream->OpenFile(path);
  auto file = std::make_unique<THelpFile>(std::move(stream));
  file->ownRegistry_ = std::move(registry);
  return file;
}

void THelpFile::ReadIndex() {
  std::array<std::uint8_t, kHelpFileMagic.size()> magic{};
  stream_->ReadBytes(magic);
  if (!stream_->Ok()) return;
  if (!std::equal(magic.begin(), magic.end(), kHelpFileMagic.begin()) ||
      stream_->ReadWord() != kHelpFileVersion) {
    stream_->DataError();
    return;
  }
  const int count = stream_->ReadCount(kMaxHelpIndexEntries);
  int previous = -1;
  for (int i = 0; i < count && stream_->Ok(); ++i) {
    const std::uint16_t context = stream_->ReadWord();
    const std::uint32_t offset = stream_->ReadLong();
    if (!stream_->Ok()) break;
    if (context <= previous || offset >= stream_->Size()) {
      stream_->DataError();
      break;
    }
    index_[context] = offset;
    previous = context;
  }
  if (!stream_->Ok()) index_.clear();
}

std::vector<std::uint16_t> THelpFile::Contexts() const {
  std::vector<std::uint16_t> contexts;
  contexts.reserve(index_.size());
  for (const auto& entry : index_) contexts.push_back(entry.first);
  return contexts;
}

THelpTopic THelpFile::GetTopic(std::uint16_t context) {
  const auto found = index_.find(context);
  if (found == index_.end() || !stream_->Ok()) return NoHelpTopic();
  stream_->Seek(found->second);
  THelpTopic topic;
  if (!ReadTopic(topic)) return NoHelpTopic();
  return topic;
}

bool THelpFile::ReadTopic(THelpTopic& topic) {
  TInStream& in = *stream_;
  topic.title = in.ReadString();
  const int lineCount = in.ReadCount(kMaxHelpTopicLines);
  for (int i = 0; i < lineCount && in.Ok(); ++i) topic.lines.push_back(in.ReadString());
  const int referenceCount = in.ReadCount(kMaxHelpCrossReferences);
  for (int i = 0; i < referenceCount && in.Ok(); ++i) {
    THelpCrossReference reference;
    reference.line = in.ReadWord();
    reference.column = in.ReadByte();
    reference.length = in.ReadByte();
    reference.context = in.ReadWord();
    if (!in.Ok()) break;
    const THelpCrossReference* previous =
        topic.crossReferences.empty() ? nullptr : &topic.crossReferences.back();
    if (!detail::IsSoundCrossReference(topic, reference, previous)) {
      in.DataError();
      break;
    }
    topic.crossReferences.push_back(reference);
  }
  return in.Ok();
}

THelpTopic THelpFile::NoHelpTopic() {
  THelpTopic topic;
  topic.lines = {"", " No help is available in this context."};
  return topic;
}

}  // namespace ui

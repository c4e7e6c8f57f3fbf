#include "ui/help/help_file_writer.h"

#include <algorithm>
#include <set>

#include "ui/help/help_file_format.h"
#include "ui/help/help_topic_rules.h"
#include "ui/streams/stream_limits.h"

namespace ui {

namespace {

// Bytes a topic takes in the file.
std::uint32_t TopicSize(const THelpTopic& topic) {
  std::uint32_t size = 1 + static_cast<std::uint32_t>(topic.title.size()) + 2;
  for (const std::string& line : topic.lines) size += 1 + static_cast<std::uint32_t>(line.size());
  return size + 2 + 6 * static_cast<std::uint32_t>(topic.crossReferences.size());
}

void Normalize(THelpTopic& topic) {
  if (topic.title.size() > kMaxStringLength) topic.title.resize(kMaxStringLength);
  if (topic.lines.size() > static_cast<std::size_t>(kMaxHelpTopicLines)) {
    topic.lines.resize(kMaxHelpTopicLines);
  }
  for (std::string& line : topic.lines) {
    if (line.size() > kMaxStringLength) line.resize(kMaxStringLength);
  }
  std::vector<THelpCrossReference> references = std::move(topic.crossReferences);
  std::stable_sort(references.begin(), references.end(), [](const auto& a, const auto& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  topic.crossReferences.clear();
  for (const THelpCrossReference& reference : references) {
    const THelpCrossReference* previous =
        topic.crossReferences.empty() ? nullptr : &topic.crossReferences.back();
    if (topic.crossReferences.size() < static_cast<std::size_t>(kMaxHelpCrossReferences) &&
        detail::IsSoundCrossReference(topic, reference, previous)) {
      topic.crossReferences.push_back(reference);
    }
  }
}

}  // namespace

bool THelpFileWriter::AddTopic(const std::vector<std::uint16_t>& contexts, THelpTopic topic) {
  const std::set<std::uint16_t> distinct(contexts.begin(), contexts.end());
  if (distinct.empty() || distinct.size() != contexts.size() ||
      index_.size() + distinct.size() > static_cast<std::size_t>(kMaxHelpIndexEntries)) {
    return false;
  }
  for (const std::uint16_t context : distinct) {
    if (index_.contains(context)) return false;
  }
  Normalize(topic);
  for (const std::uint16_t context : distinct) index_[context] = topics_.size();
  topics_.push_back(std::move(topic));
  return true;
}

void THelpFileWriter::Write(TOutStream& out) const {
  std::vector<std::uint32_t> offsets;
  std::uint32_t offset = static_cast<std::uint32_t>(kHelpFileMagic.size()) + 2 + 2 +
                         6 * static_cast<std::uint32_t>(index_.size());
  for (const THelpTopic& topic : topics_) {
    offsets.push_back(offset);
    offset += TopicSize(topic);
  }

  out.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(kHelpFileMagic.data()),
                           kHelpFileMagic.size()));
  out.WriteWord(kHelpFileVersion);
  out.WriteWord(static_cast<std::uint16_t>(index_.size()));
  for (const auto& [context, topicIndex] : index_) {
    out.WriteWord(context);
    out.WriteLong(offsets[topicIndex]);
  }
  for (const THelpTopic& topic : topics_) {
    out.WriteString(topic.title);
    out.WriteWord(static_cast<std::uint16_t>(topic.lines.size()));
    for (const std::string& line : topic.lines) out.WriteString(line);
    out.WriteWord(static_cast<std::uint16_t>(topic.crossReferences.size()));
    for (const THelpCrossReference& reference : topic.crossReferences) {
      out.WriteWord(static_cast<std::uint16_t>(reference.line));
      out.WriteByte(static_cast<std::uint8_t>(reference.column));
      out.WriteByte(static_cast<std::uint8_t>(reference.length));
      out.WriteWord(reference.context);
    }
  }
}

}  // namespace ui

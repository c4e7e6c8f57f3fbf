/*
 * Collects incoming bytes in buffer_ and cuts messages off its front. bodyLength_ is the state
 * between calls: unset means a header is due, set means that many body bytes are awaited. Feed
 * only appends and Next gives one frame per call, so a caller repeats Next until it returns
 * nothing; Unfinished is meant for after the last Feed.
 */
#include "dap/protocol/content_length_framing.h"

#include <charconv>

namespace dap {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// Must be lower case, since StartsWithField folds only the received line.
constexpr std::string_view kLengthField = "content-length:";

bool StartsWithField(std::string_view line, std::string_view field) {
  if (line.size() < field.size()) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != field[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The body length the header block names, or why it names none.
std::variant<std::size_t, FramingError> BodyLength(std::string_view header) {
  std::optional<std::size_t> length;
  // The block comes without its closing blank line, so its last line has no CR LF and takes the
  // rest. When the field occurs twice, the last length counts.
  while (!header.empty()) {
    const std::size_t end = header.find("\r\n");
    const std::string_view line = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
    if (!StartsWithField(line, kLengthField)) continue;  // other fields are allowed
    const std::string_view number = Trimmed(line.substr(kLengthField.size()));
    std::size_t value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Trailing characters make the number bad, and so does a sign, because from_chars takes none
    // for an unsigned type.
    if (error != std::errc() || rest != number.data() + number.size() || number.empty())
      return FramingError{"bad Content-Length \"" + std::string(number) + "\""};
    length = value;
  }
  if (!length) return FramingError{"message header without Content-Length"};
  if (*length > ContentLengthFramer::kMaxBodyBytes)
    return FramingError{"Content-Length " + std::to_string(*length) + " is too large"};
  return *length;
}

}  // namespace

void ContentLengthFramer::Feed(std::string_view bytes) { buffer_.append(bytes); }

std::optional<Frame> ContentLengthFramer::Next() {
  if (!bodyLength_) {
    if (auto error = ReadHeader()) return error;
    // ReadHeader returns nothing both when the header is incomplete and when it was read in full;
    // only bodyLength_ tells the two apart.
    if (!bodyLength_) return std::nullopt;
  }
  // A length of 0 passes at once and gives an empty body.
  if (buffer_.size() < *bodyLength_) return std::nullopt;
  std::string body = buffer_.substr(0, *bodyLength_);
  buffer_.erase(0, *bodyLength_);
  bodyLength_.reset();
  return Frame{std::move(body)};
}

std::optional<Frame> ContentLengthFramer::ReadHeader() {
  const std::size_t end = buffer_.find(kHeaderEnd);
  if (end == std::string::npos) {
    if (buffer_.size() <= kMaxHeaderBytes) return std::nullopt;
    // With no header end found there is no point to resume from, so everything buffered goes.
    buffer_.clear();
    return Frame{FramingError{"message header longer than " + std::to_string(kMaxHeaderBytes) +
                              " bytes"}};
  }
  // The view points into buffer_, so the header is parsed before the erase; an error holds its own
  // copy of the text.
  const auto length = BodyLength(std::string_view(buffer_).substr(0, end));
  buffer_.erase(0, end + kHeaderEnd.size());
  if (const auto* error = std::get_if<FramingError>(&length)) return Frame{*error};
  bodyLength_ = std::get<std::size_t>(length);
  return std::nullopt;
}

std::optional<FramingError> ContentLengthFramer::Unfinished() const {
  if (bodyLength_)
    return FramingError{"message cut short: " + std::to_string(buffer_.size()) + " of " +
                        std::to_string(*bodyLength_) + " bytes"};
  // Blanks and line ends left after the last message do not count as a message cut short.
  if (Trimmed(buffer_).find_first_not_of("\r\n") != std::string_view::npos)
    return FramingError{"message header cut short"};
  return std::nullopt;
}

std::string FrameMessage(std::string_view body) {
  std::string frame = "Content-Length: " + std::to_string(body.size());
  frame += kHeaderEnd;
  frame += body;
  return frame;
}

}  // namespace dap

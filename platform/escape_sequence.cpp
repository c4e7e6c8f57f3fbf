#include "platform/escape_sequence.h"

namespace platform {
namespace {

// Longer sequences are garbage; dropping them keeps a stuck byte stream from
// swallowing every key that follows.
constexpr std::size_t kLongestSequence = 64;

bool IsParameterByte(char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; }
bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

std::vector<std::vector<int>> SplitFields(std::string_view text) {
  std::vector<std::vector<int>> fields;
  if (text.empty()) return fields;
  fields.emplace_back(1, -1);
  for (char c : text) {
    if (c == ';') {
      fields.emplace_back(1, -1);
    } else if (c == ':') {
      fields.back().push_back(-1);
    } else {
      int& value = fields.back().back();
      if (value < 0) value = 0;
      if (value < 1'000'000) value = value * 10 + (c - '0');
    }
  }
  return fields;
}

ScanResult Broken(std::size_t length) { return {ScanStatus::NotOne, length, {}}; }
ScanResult Incomplete() { return {ScanStatus::Incomplete, 0, {}}; }

ScanResult ScanSs3(std::string_view bytes) {
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') ++at;
  if (at >= bytes.size()) return at > 6 ? Broken(at) : Incomplete();
  if (!IsFinalByte(bytes[at])) return Broken(at);
  ScanResult result{ScanStatus::Complete, at + 1, {}};
  result.sequence.kind = EscapeSequence::Kind::Ss3;
  // ESC O 5 P, an old form of Ctrl-F1: the digits are the modifier.
  if (at > 2) result.sequence.fields = {{1}, {SplitFields(bytes.substr(2, at - 2))[0][0]}};
  result.sequence.final = bytes[at];
  return result;
}

ScanResult ScanLinuxFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  if (bytes[3] < 'A' || bytes[3] > 'E') return Broken(3);
  ScanResult result{ScanStatus::Complete, 4, {}};
  result.sequence.marker = '[';
  result.sequence.final = bytes[3];
  return result;
}

ScanResult ScanCsi(std::string_view bytes) {
  std::size_t at = 2;
  if (at < bytes.size() && bytes[at] == '[') return ScanLinuxFunctionKey(bytes);
  char marker = 0;
  if (at < bytes.size() &&
      (bytes[at] == '<' || bytes[at] == '=' || bytes[at] == '>' || bytes[at] == '?'))
    marker = bytes[at++];
  const std::size_t parametersStart = at;
  while (at < bytes.size() && IsParameterByte(bytes[at])) ++at;
  const std::size_t parametersEnd = at;
  // rxvt ends its Shift forms with '$', an intermediate byte by the standard.
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F && bytes[at] != '$') ++at;
  if (at >= bytes.size()) return at >= kLongestSequence ? Broken(at) : Incomplete();
  const char final = bytes[at];
  if (!IsFinalByte(final) && final != '$') return Broken(at);
  ScanResult result{ScanStatus::Complete, at + 1, {}};
  result.sequence.marker = marker;
  result.sequence.fields =
      SplitFields(bytes.substr(parametersStart, parametersEnd - parametersStart));
  result.sequence.final = final;
  return result;
}

}  // namespace

int EscapeSequence::Field(std::size_t index, int fallback, std::size_t sub) const {
  if (index >= fields.size() || sub >= fields[index].size() || fields[index][sub] < 0)
    return fallback;
  return fields[index][sub];
}

ScanResult ScanEscapeSequence(std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  if (bytes[1] == '[') return ScanCsi(bytes);
  if (bytes[1] == 'O') return ScanSs3(bytes);
  return Broken(1);
}

}  // namespace platform

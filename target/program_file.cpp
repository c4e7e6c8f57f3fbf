/*
 * Recognises a program file by its first bytes and puts its code into the target. LoadProgramFile
 * reads the file whole and lets ProgramFormatOf choose the way: a hex file is handed to
 * LoadHexFile by its path, while an object is split into records, checked, and turned back into
 * hex lines. Both ways thus end in code memory without this code writing there directly.
 */
#include "target/program_file.h"

#include <algorithm>

#include "mcs51/hex_text.h"
#include "platform/files/binary_file_reader.h"
#include "target/hex_file.h"
#include "target/omf51_content.h"

namespace {

bool IsBlank(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f'; }

constexpr std::uint8_t kDosEndOfFile = 0x1A;
constexpr std::uint8_t kRecordMark = ':';

// The piece as the hex records a converter would write for it, so that
// both engines take it in the way they take a hex file.
std::vector<std::string> HexLinesOf(const omf51::CodePiece& piece) {
  constexpr std::size_t kRecordBytes = 16;
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < piece.bytes.size(); from += kRecordBytes) {
    // A piece of 40 bytes gives records of 16, 16 and 8; an empty piece gives none.
    const std::size_t count = std::min(kRecordBytes, piece.bytes.size() - from);
    const auto address = static_cast<std::uint16_t>(piece.address + from);
    // The checksum covers the count, both address bytes, the type and the data; type 00 adds
    // nothing, and the cast drops the address's high byte from the last term.
    std::uint8_t sum = static_cast<std::uint8_t>(count + (address >> 8) + address);
    std::string line = ":" + mcs51::HexByteText(static_cast<std::uint8_t>(count)) + mcs51::HexWordText(address) + "00";
    for (std::size_t i = from; i < from + count; ++i) {
      line += mcs51::HexByteText(piece.bytes[i]);
      sum = static_cast<std::uint8_t>(sum + piece.bytes[i]);
    }
    // The negated sum makes all bytes of the record add up to 0 modulo 256. One byte 05h at 0100h:
    // 01 + 01 + 00 + 00 + 05 = 07h, so the checksum is F9h.
    lines.push_back(line + mcs51::HexByteText(static_cast<std::uint8_t>(-sum)));
  }
  return lines;
}

std::optional<ProgramLoadError> LoadObject(TTarget& target, const std::vector<std::uint8_t>& bytes) {
  const omf51::Records records = omf51::SplitRecords(bytes);
  if (records.damage) return ProgramLoadError{{}, "damaged OMF-51 object: " + records.damage->reason};
  const omf51::Content content = omf51::ReadContent(records.records);
  if (content.damage) return ProgramLoadError{{}, "damaged OMF-51 object: " + content.damage->reason};
  // Reached only after both damage checks, as lines already loaded could not be taken back.
  for (const omf51::CodePiece& piece : content.pieces)
    for (const std::string& line : HexLinesOf(piece)) target.LoadHexLine(line);
  return std::nullopt;
}

}  // namespace

ProgramFormat ProgramFormatOf(const std::vector<std::uint8_t>& bytes) {
  if (omf51::BeginsAsObject(bytes)) return ProgramFormat::kOmf51;
  const auto first = std::find_if_not(bytes.begin(), bytes.end(), IsBlank);
  // A text of nothing but white space counts as hex, like an empty one, and so does one whose
  // first other byte is 1Ah.
  if (first == bytes.end() || *first == kRecordMark || *first == kDosEndOfFile) return ProgramFormat::kIntelHex;
  return ProgramFormat::kNeither;
}

std::optional<ProgramLoadError> LoadProgramFile(TTarget& target, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (const std::error_code error = platform::ReadBinaryFile(path, bytes)) return ProgramLoadError{error, error.message()};
  switch (ProgramFormatOf(bytes)) {
    case ProgramFormat::kOmf51: return LoadObject(target, bytes);
    case ProgramFormat::kIntelHex:
      if (const std::error_code error = LoadHexFile(target, path)) return ProgramLoadError{error, error.message()};
      return std::nullopt;
    case ProgramFormat::kNeither: break;
  }
  // The system code stays empty here, which tells the caller that the file was read but not
  // recognised.
  return ProgramLoadError{{}, kProgramFormatsExpected};
}

bool IsOmf51Object(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // A file that cannot be read answers false, the same as one of another format.
  return !platform::ReadBinaryFile(path, bytes) && omf51::BeginsAsObject(bytes);
}

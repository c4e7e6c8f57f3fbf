#include "tools/sim51/state_report.h"

#include <algorithm>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "sim/instruction_tables.h"

namespace sim51 {

namespace {

constexpr unsigned kBytesPerLine = 16;
// Width of the byte column of a trace line: three bytes and their blanks.
constexpr std::size_t kTraceBytesWidth = 8;

using ByteReader = std::uint8_t (TTarget::*)(std::uint16_t);

std::string ByteLine(TTarget& target, ByteReader read, std::string label, std::uint16_t start,
                     unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    label += i == 0 ? "" : " ";
    label += mcs51::HexByteText((target.*read)(static_cast<std::uint16_t>(start + i)));
  }
  return label + "\n";
}

std::uint16_t Dptr(TTarget& target) {
  return static_cast<std::uint16_t>(target.ReadSfr(mcs51::sfr::kDph) << 8 |
                                    target.ReadSfr(mcs51::sfr::kDpl));
}

}  // namespace

std::string DumpText(TTarget& target, std::uint64_t steps, const std::vector<XramRange>& xram) {
  std::string text;
  text += "PC=" + mcs51::HexWordText(target.PC) + "\n";
  text += "A=" + mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kAcc)) + "\n";
  text += "B=" + mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kB)) + "\n";
  text += "PSW=" + mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kPsw)) + "\n";
  text += "SP=" + mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kSp)) + "\n";
  text += "DPTR=" + mcs51::HexWordText(Dptr(target)) + "\n";
  text += "CYCLES=" + std::to_string(static_cast<std::uint32_t>(CycleCount)) + "\n";
  text += "STEPS=" + std::to_string(steps) + "\n";
  for (unsigned row = 0x00; row < 0x100; row += kBytesPerLine)
    text += ByteLine(target, &TTarget::ReadInRam,
                     "IRAM " + mcs51::HexByteText(static_cast<std::uint8_t>(row)) + ": ",
                     static_cast<std::uint16_t>(row), kBytesPerLine);
  for (unsigned row = 0x80; row < 0x100; row += kBytesPerLine)
    text += ByteLine(target, &TTarget::ReadSfr,
                     "SFR " + mcs51::HexByteText(static_cast<std::uint8_t>(row)) + ": ",
                     static_cast<std::uint16_t>(row), kBytesPerLine);
  for (const XramRange& range : xram) {
    for (std::uint32_t done = 0; done < range.count; done += kBytesPerLine) {
      const auto address = static_cast<std::uint16_t>(range.start + done);
      const auto count = static_cast<unsigned>(std::min<std::uint32_t>(kBytesPerLine, range.count - done));
      text += ByteLine(target, &TTarget::ReadAux, "XRAM " + mcs51::HexWordText(address) + ": ", address,
                       count);
    }
  }
  return text;
}

std::string DataBreakLine(const DataBreakPoint& point) {
  return std::string("END=") + (point.kind == DataAccessKind::kRead ? "READ " : "WRITE ") + point.Text() + "\n";
}

std::string TraceLine(TTarget& target, std::uint16_t instructionAddress) {
  const std::uint8_t opcode = target.ReadCode(instructionAddress);
  std::string bytes;
  for (unsigned i = 0; i < sim::kInstructionLengths[opcode]; ++i) {
    bytes += i == 0 ? "" : " ";
    bytes += mcs51::HexByteText(target.ReadCode(static_cast<std::uint16_t>(instructionAddress + i)));
  }
  bytes.resize(kTraceBytesWidth, ' ');
  return mcs51::HexWordText(instructionAddress) + ": " + bytes + "  A=" +
         mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kAcc)) + " PSW=" +
         mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kPsw)) + " SP=" +
         mcs51::HexByteText(target.ReadSfr(mcs51::sfr::kSp)) + " DPTR=" + mcs51::HexWordText(Dptr(target)) + "\n";
}

}  // namespace sim51

#include "tools/sim51/state_report.h"

#include <algorithm>

#include "frontend/text_conversions.h"
#include "sim/instruction_tables.h"
#include "sim/memory_model.h"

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
    label += HexByteText((target.*read)(static_cast<std::uint16_t>(start + i)));
  }
  return label + "\n";
}

std::uint16_t Dptr(TTarget& target) {
  return static_cast<std::uint16_t>(target.ReadSfr(sim::sfr::kDph) << 8 |
                                    target.ReadSfr(sim::sfr::kDpl));
}

}  // namespace

std::string DumpText(TTarget& target, std::uint64_t steps, const std::vector<XramRange>& xram) {
  std::string text;
  text += "PC=" + HexWordText(target.PC) + "\n";
  text += "A=" + HexByteText(target.ReadSfr(sim::sfr::kAcc)) + "\n";
  text += "B=" + HexByteText(target.ReadSfr(sim::sfr::kB)) + "\n";
  text += "PSW=" + HexByteText(target.ReadSfr(sim::sfr::kPsw)) + "\n";
  text += "SP=" + HexByteText(target.ReadSfr(sim::sfr::kSp)) + "\n";
  text += "DPTR=" + HexWordText(Dptr(target)) + "\n";
  text += "CYCLES=" + std::to_string(static_cast<std::uint32_t>(CycleCount)) + "\n";
  text += "STEPS=" + std::to_string(steps) + "\n";
  for (unsigned row = 0x00; row < 0x100; row += kBytesPerLine)
    text += ByteLine(target, &TTarget::ReadInRam,
                     "IRAM " + HexByteText(static_cast<std::uint8_t>(row)) + ": ",
                     static_cast<std::uint16_t>(row), kBytesPerLine);
  for (unsigned row = 0x80; row < 0x100; row += kBytesPerLine)
    text += ByteLine(target, &TTarget::ReadSfr,
                     "SFR " + HexByteText(static_cast<std::uint8_t>(row)) + ": ",
                     static_cast<std::uint16_t>(row), kBytesPerLine);
  for (const XramRange& range : xram) {
    for (std::uint32_t done = 0; done < range.count; done += kBytesPerLine) {
      const auto address = static_cast<std::uint16_t>(range.start + done);
      const auto count = static_cast<unsigned>(std::min<std::uint32_t>(kBytesPerLine, range.count - done));
      text += ByteLine(target, &TTarget::ReadAux, "XRAM " + HexWordText(address) + ": ", address,
                       count);
    }
  }
  return text;
}

std::string TraceLine(TTarget& target, std::uint16_t instructionAddress) {
  const std::uint8_t opcode = target.ReadCode(instructionAddress);
  std::string bytes;
  for (unsigned i = 0; i < sim::kInstructionLengths[opcode]; ++i) {
    bytes += i == 0 ? "" : " ";
    bytes += HexByteText(target.ReadCode(static_cast<std::uint16_t>(instructionAddress + i)));
  }
  bytes.resize(kTraceBytesWidth, ' ');
  return HexWordText(instructionAddress) + ": " + bytes + "  A=" +
         HexByteText(target.ReadSfr(sim::sfr::kAcc)) + " PSW=" +
         HexByteText(target.ReadSfr(sim::sfr::kPsw)) + " SP=" +
         HexByteText(target.ReadSfr(sim::sfr::kSp)) + " DPTR=" + HexWordText(Dptr(target)) + "\n";
}

}  // namespace sim51

#include "frontend/peripherals_window/interrupt_lines.h"

#include <string>

#include "frontend/peripherals_window/peripheral_line_builder.h"
#include "mcs51/interrupt_sources.h"
#include "mcs51/peripheral_sfrs.h"
#include "target/target.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

constexpr std::size_t kSourceWidth = 19;
constexpr std::size_t kEnabledWidth = 8;
constexpr std::size_t kPendingWidth = 10;
constexpr std::size_t kPriorityWidth = 9;

std::string InProgressText(std::optional<std::uint8_t> levels) {
  if (!levels) return "-";
  const bool low = (*levels & kLowInterruptInProgress) != 0;
  const bool high = (*levels & kHighInterruptInProgress) != 0;
  if (low && high) return "low, high";
  if (low) return "low";
  return high ? "high" : "none";
}

// "INT0 (IE0)", "Serial (RI TI)".
std::string SourceLabel(const mcs51::InterruptSource& source) {
  std::string label = std::string(source.name) + " (" + source.flags[0].name;
  if (source.flags[1].name != nullptr) label += std::string(" ") + source.flags[1].name;
  return label + ")";
}

std::uint8_t FlagRegister(const TPeripheralRegisters& r, const mcs51::InterruptSource& source) {
  if (source.flagRegister == mcs51::sfr::kScon) return r.scon;
  return source.flagRegister == mcs51::sfr::kT2con ? r.t2con : r.tcon;
}

// "yes"/"no" for a source of one flag; the flags set, or "no", for two.
std::string PendingText(const mcs51::InterruptSource& source, std::uint8_t flags) {
  if (source.flags[1].name == nullptr)
    return (flags & source.flags[0].mask) != 0 ? "yes" : "no";
  std::string text;
  for (const mcs51::InterruptFlag& flag : source.flags) {
    if ((flags & flag.mask) == 0) continue;
    if (!text.empty()) text += ' ';
    text += flag.name;
  }
  return text.empty() ? "no" : text;
}

}  // namespace

void AddInterruptLines(const TPeripheralRegisters& r, std::vector<TPeripheralLine>& lines) {
  const bool ea = (r.ie & bits::kEa) != 0;
  lines.push_back(TLineBuilder{}
                      .Label("Interrupts ")
                      .Value(Bit(mcs51::Register("IE"), bits::kEa, r.ie) + (ea ? "" : " (all off)"), 17)
                      .Label("in progress: ")
                      .Value(InProgressText(r.inProgress))
                      .Line());
  lines.push_back(TLineBuilder{}
                      .Label("Source", kSourceWidth)
                      .Label("Enabled", kEnabledWidth)
                      .Label("Pending", kPendingWidth)
                      .Label("Priority", kPriorityWidth)
                      .Label("Trigger")
                      .Line());
  for (const mcs51::InterruptSource& source : mcs51::kInterruptSources) {
    TLineBuilder line;
    line.Label(SourceLabel(source), kSourceWidth)
        .Value((r.ie & source.enableMask) != 0 ? "yes" : "no", kEnabledWidth)
        .Value(PendingText(source, FlagRegister(r, source)), kPendingWidth)
        .Value((r.ip & source.enableMask) != 0 ? "high" : "low", kPriorityWidth);
    if (source.edgeMask != 0)
      line.Value((r.tcon & source.edgeMask) != 0 ? "falling edge" : "low level");
    lines.push_back(line.Line());
  }
}

}  // namespace frontend

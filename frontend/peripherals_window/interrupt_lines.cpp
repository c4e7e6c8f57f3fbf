#include "frontend/peripherals_window/interrupt_lines.h"

#include <array>
#include <string>

#include "frontend/peripherals_window/peripheral_line_builder.h"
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

struct TFlag {
  const char* name;
  std::uint8_t mask;
};

struct TInterruptSource {
  const char* name;
  std::uint8_t enableMask;  // in IE and IP
  std::uint8_t TPeripheralRegisters::*flags;
  std::array<TFlag, 2> pending;  // the second may be absent
  std::uint8_t edgeMask;         // ITx in TCON; 0: no trigger choice
};

// In the order the chip polls them within a level.
constexpr std::array<TInterruptSource, 6> kSources = {{
    {"INT0 (IE0)", 0x01, &TPeripheralRegisters::tcon, {{{"IE0", bits::kIe0}, {}}}, bits::kIt0},
    {"Timer 0 (TF0)", 0x02, &TPeripheralRegisters::tcon, {{{"TF0", bits::kTf0}, {}}}, 0},
    {"INT1 (IE1)", 0x04, &TPeripheralRegisters::tcon, {{{"IE1", bits::kIe1}, {}}}, bits::kIt1},
    {"Timer 1 (TF1)", 0x08, &TPeripheralRegisters::tcon, {{{"TF1", bits::kTf1}, {}}}, 0},
    {"Serial (RI TI)",
     0x10,
     &TPeripheralRegisters::scon,
     {{{"RI", bits::kRi}, {"TI", bits::kTi}}},
     0},
    {"Timer 2 (TF2 EXF2)",
     0x20,
     &TPeripheralRegisters::t2con,
     {{{"TF2", bits::kTf2}, {"EXF2", bits::kExf2}}},
     0},
}};

// "yes"/"no" for a source of one flag; the flags set, or "no", for two.
std::string PendingText(const TInterruptSource& source, std::uint8_t flags) {
  if (source.pending[1].name == nullptr)
    return (flags & source.pending[0].mask) != 0 ? "yes" : "no";
  std::string text;
  for (const TFlag& flag : source.pending) {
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
                      .Value(ea ? "EA=1" : "EA=0 (all off)", 17)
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
  for (const TInterruptSource& source : kSources) {
    TLineBuilder line;
    line.Label(source.name, kSourceWidth)
        .Value((r.ie & source.enableMask) != 0 ? "yes" : "no", kEnabledWidth)
        .Value(PendingText(source, r.*source.flags), kPendingWidth)
        .Value((r.ip & source.enableMask) != 0 ? "high" : "low", kPriorityWidth);
    if (source.edgeMask != 0)
      line.Value((r.tcon & source.edgeMask) != 0 ? "falling edge" : "low level");
    lines.push_back(line.Line());
  }
}

}  // namespace frontend

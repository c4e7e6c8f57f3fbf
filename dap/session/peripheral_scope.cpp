/*
 * Builds the rows of a read-only scope from the live target. PeripheralLines gathers name and
 * value pairs from the timer, serial and interrupt helpers, adds the setup and port rows, and
 * PeripheralsScope turns each pair into a JSON variable. Nothing is kept between requests, so each
 * listing reads the target afresh.
 */
#include "dap/session/peripheral_scope.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dap/protocol/request_dispatcher.h"
#include "mcs51/peripheral_sfrs.h"

namespace dap {
namespace {

using nlohmann::json;

struct Line {
  std::string name;
  std::string value;
};

std::string Hex(unsigned value, int digits) {
  // Room for 0x, five digits and the closing zero; the callers here ask for 2 or 4 digits.
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string YesNo(bool on) { return on ? "on" : "off"; }

unsigned Bit(TTarget& target, std::uint8_t sfr, std::uint8_t mask) { return (target.ReadSfr(sfr) & mask) != 0; }

std::vector<Line> TimerLines(TTarget& target) {
  namespace sfr = mcs51::sfr;
  namespace bits = mcs51::bits;
  // TMOD holds both timers' modes, timer 0 in bits 0-1 and timer 1 in bits 4-5: 0x21 gives mode 1
  // for timer 0 and mode 2 for timer 1.
  const unsigned tmod = target.ReadSfr(sfr::kTmod);
  // Joins a counter's two SFRs, high byte first: 0x12 and 0x34 show as 0x1234.
  const auto count = [&target](std::uint8_t high, std::uint8_t low) {
    return Hex(unsigned{target.ReadSfr(high)} << 8 | target.ReadSfr(low), 4);
  };
  return {{"Timer 0 mode", std::to_string(tmod & 3)},
          {"Timer 0 running", YesNo(Bit(target, sfr::kTcon, bits::kTr0))},
          {"Timer 0 count", count(sfr::kTh0, sfr::kTl0)},
          {"Timer 1 mode", std::to_string(tmod >> 4 & 3)},
          {"Timer 1 running", YesNo(Bit(target, sfr::kTcon, bits::kTr1))},
          {"Timer 1 count", count(sfr::kTh1, sfr::kTl1)},
          {"Timer 2 running", YesNo(Bit(target, sfr::kT2con, 0x04))},
          {"Timer 2 count", count(sfr::kTh2, sfr::kTl2)},
          {"Timer 2 reload", count(sfr::kRcap2h, sfr::kRcap2l)}};
}

std::vector<Line> SerialAndInterruptLines(TTarget& target) {
  namespace sfr = mcs51::sfr;
  const unsigned scon = target.ReadSfr(sfr::kScon);
  const unsigned ie = target.ReadSfr(sfr::kIe);
  const std::uint8_t inProgress = target.InterruptsInProgress();
  std::string enabled;
  // The order is that of the enable bits in IE, bit 0 first, as the loop uses i for both. IE 0x92
  // gives "T0 serial", and its bit 7 turns "Interrupts" on.
  const char* sources[] = {"INT0", "T0", "INT1", "T1", "serial", "T2"};
  for (unsigned i = 0; i < 6; ++i)
    if (ie >> i & 1) enabled += (enabled.empty() ? "" : " ") + std::string(sources[i]);
  // Both levels can be in progress at once, when a high interrupt has broken into a low one; the
  // text is then "high low".
  std::string levels = (inProgress & kHighInterruptInProgress) ? "high" : "";
  if (inProgress & kLowInterruptInProgress) levels += levels.empty() ? "low" : " low";
  // The serial mode is the top two bits of SCON: 0x50 gives mode 1 with the receiver on.
  return {{"Serial mode", std::to_string(scon >> 6)},
          {"Serial receiver", YesNo(scon & 0x10)},
          {"Serial TI", std::to_string(scon >> 1 & 1)},
          {"Serial RI", std::to_string(scon & 1)},
          {"Interrupts", YesNo(ie & 0x80)},
          {"Interrupts enabled", enabled.empty() ? "none" : enabled},
          {"Interrupts in progress", levels.empty() ? "none" : levels}};
}

std::vector<Line> PeripheralLines(TTarget& target) {
  std::vector<Line> lines;
  // Without a setup the crystal and line rate rows are left out and the rest still shows. A
  // crystal of 11059200 Hz reads "11.0592 MHz".
  if (const PeripheralSettings* setup = target.PeripheralSetup()) {
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%.4f MHz", setup->xtalHz / 1e6);
    lines.push_back({"Crystal", mhz});
    lines.push_back({"Host line", std::to_string(setup->baud) + " baud"});
  }
  for (auto part : {TimerLines(target), SerialAndInterruptLines(target)}) lines.insert(lines.end(), part.begin(), part.end());
  for (unsigned port = 0; port < 4; ++port)
    lines.push_back({"P" + std::to_string(port) + " pins", Hex(target.ReadPortPins(port), 2)});
  return lines;
}

class PeripheralsScope final : public VariableScope {
 public:
  json Variables(TTarget& target, VariableHandles&) override {
    json variables = json::array();
    for (const Line& line : PeripheralLines(target))
      variables.push_back({{"name", line.name}, {"value", line.value}, {"variablesReference", 0},
                           {"presentationHint", {{"attributes", json::array({"readOnly"})}}}});
    return variables;
  }

  // Refuses whatever the name, without looking whether such a row exists.
  json Set(TTarget&, std::string_view name, std::string_view) override {
    throw RequestError(std::string(name) + " is read-only here: change its SFR in the SFRs scope");
  }
};

}  // namespace

std::unique_ptr<VariableScope> MakePeripheralsScope() { return std::make_unique<PeripheralsScope>(); }

}  // namespace dap

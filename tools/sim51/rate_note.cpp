/*
 * Works out the bit rate the chip transmits at from its timer and serial registers and the
 * crystal, and words a note when RateMismatch reports it off from baud. The result is empty in
 * serial mode 0, when no rate can be told and when no mismatch is reported. The registers are read
 * at the call, so it must come after the program has set up its port.
 */
#include "tools/sim51/rate_note.h"

#include <cstdio>

#include "mcs51/peripheral_sfrs.h"
#include "mcs51/timer_rules.h"

namespace sim51 {

namespace sfr = mcs51::sfr;

std::optional<std::string> RateNote(TTarget& target, std::uint32_t xtalHz, std::uint32_t baud) {
  const mcs51::TimerSfrs r{.tcon = target.ReadSfr(sfr::kTcon),
                           .tmod = target.ReadSfr(sfr::kTmod),
                           .th0 = target.ReadSfr(sfr::kTh0),
                           .th1 = target.ReadSfr(sfr::kTh1),
                           .t2con = target.ReadSfr(sfr::kT2con),
                           .rcap2l = target.ReadSfr(sfr::kRcap2l),
                           .rcap2h = target.ReadSfr(sfr::kRcap2h),
                           .scon = target.ReadSfr(sfr::kScon),
                           .pcon = target.ReadSfr(sfr::kPcon)};
  // Mode 0 shifts with its own clock on TXD: the line's rate does not apply.
  if ((r.scon >> 6) == 0) return std::nullopt;
  const std::optional<double> rate =
      mcs51::SerialBitRate(r, mcs51::SerialDirection::Transmit, xtalHz);
  if (!rate) return std::nullopt;
  const std::optional<double> off = mcs51::RateMismatch(*rate, baud);
  if (!off) return std::nullopt;
  char text[160];
  // The mismatch is a fraction, so 0.085 is printed as +8.5%.
  std::snprintf(text, sizeof text,
                "the chip's serial port sends at %.0f bit/s, off from --baud %u by %+.1f%%: the "
                "host reads garbage",
                *rate, baud, 100 * *off);
  return std::string(text);
}

}  // namespace sim51

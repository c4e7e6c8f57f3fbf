#include "frontend/peripherals_window/peripheral_registers.h"

#include "mcs51/peripheral_sfrs.h"
#include "target/target.h"

namespace frontend {

namespace sfr = mcs51::sfr;

TPeripheralRegisters ReadPeripheralRegisters(TTarget& target) {
  TPeripheralRegisters r;
  r.tcon = target.ReadSfr(sfr::kTcon);
  r.tmod = target.ReadSfr(sfr::kTmod);
  r.tl0 = target.ReadSfr(sfr::kTl0);
  r.th0 = target.ReadSfr(sfr::kTh0);
  r.tl1 = target.ReadSfr(sfr::kTl1);
  r.th1 = target.ReadSfr(sfr::kTh1);
  r.t2con = target.ReadSfr(sfr::kT2con);
  r.rcap2l = target.ReadSfr(sfr::kRcap2l);
  r.rcap2h = target.ReadSfr(sfr::kRcap2h);
  r.tl2 = target.ReadSfr(sfr::kTl2);
  r.th2 = target.ReadSfr(sfr::kTh2);
  r.scon = target.ReadSfr(sfr::kScon);
  r.sbuf = target.ReadSfr(sfr::kSbuf);
  r.ie = target.ReadSfr(sfr::kIe);
  r.ip = target.ReadSfr(sfr::kIp);
  r.pcon = target.ReadSfr(sfr::kPcon);
  r.p3 = target.ReadPortPins(3);
  if (target.PeripheralsOn()) r.inProgress = target.InterruptsInProgress();
  return r;
}

std::optional<TPeripheralClock> ReadPeripheralClock(TTarget& target) {
  const PeripheralSettings* setup = target.PeripheralSetup();
  if (setup == nullptr) return std::nullopt;
  return TPeripheralClock{setup->xtalHz, setup->baud};
}

}  // namespace frontend

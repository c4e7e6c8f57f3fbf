#include "frontend/peripherals_window/peripheral_registers.h"

#include "mcs51/register_table.h"
#include "target/target.h"

namespace frontend {

namespace {
consteval std::uint8_t At(std::string_view name) { return mcs51::Register(name).address; }
}  // namespace

TPeripheralRegisters ReadPeripheralRegisters(TTarget& target) {
  TPeripheralRegisters r;
  r.tcon = target.ReadSfr(At("TCON"));
  r.tmod = target.ReadSfr(At("TMOD"));
  r.tl0 = target.ReadSfr(At("TL0"));
  r.th0 = target.ReadSfr(At("TH0"));
  r.tl1 = target.ReadSfr(At("TL1"));
  r.th1 = target.ReadSfr(At("TH1"));
  r.t2con = target.ReadSfr(At("T2CON"));
  r.rcap2l = target.ReadSfr(At("RCAP2L"));
  r.rcap2h = target.ReadSfr(At("RCAP2H"));
  r.tl2 = target.ReadSfr(At("TL2"));
  r.th2 = target.ReadSfr(At("TH2"));
  r.scon = target.ReadSfr(At("SCON"));
  r.sbuf = target.ReadSfr(At("SBUF"));
  r.ie = target.ReadSfr(At("IE"));
  r.ip = target.ReadSfr(At("IP"));
  r.pcon = target.ReadSfr(At("PCON"));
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

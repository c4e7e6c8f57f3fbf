#include "dap/session/target_pc.h"

#include "mcs51/hex_text.h"

namespace dap {

void SetTargetPc(TTarget& target, std::uint16_t pc) {
  StartText = mcs51::HexWordText(pc);
  target.SetPC();
}

}  // namespace dap

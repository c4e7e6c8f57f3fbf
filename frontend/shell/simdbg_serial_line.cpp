#include "frontend/shell/simdbg_serial_line.h"

#include <chrono>

namespace frontend {

std::shared_ptr<platform::PtyHostLine> OpenSimdbgSerialLine() {
  return std::make_shared<platform::PtyHostLine>(std::chrono::milliseconds(0));
}

}  // namespace frontend

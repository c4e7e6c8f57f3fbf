#include "frontend/shared_by_windows/program_owner.h"

#include "ui/application.h"

namespace frontend {

core::TProgramModel* RunningProgram() {
  auto* owner = dynamic_cast<TProgramOwner*>(ui::TApplication::Running);
  return owner ? &owner->Program() : nullptr;
}

}  // namespace frontend

#include "icd/icd_settings.h"

namespace icd {

IcdSettings& Settings() {
  static IcdSettings settings;
  return settings;
}

}  // namespace icd

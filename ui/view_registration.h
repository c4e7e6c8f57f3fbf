#pragma once
// Registers the framework's streamable views under their type numbers
// (view_type_ids.h), so that desktops with windows and controls can be
// written and read back.
#include "ui/streams/stream_registry.h"

namespace ui {

void RegisterViewTypes(TStreamRegistry& registry);

}  // namespace ui

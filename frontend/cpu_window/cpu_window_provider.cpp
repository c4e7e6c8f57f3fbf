// The CPU window and its stream type, as the shell finds them.
#include "frontend/cpu_window/cpu_window.h"
#include "frontend/shell/desktop_type_ids.h"
#include "frontend/shell/window_catalogue.h"
#include "ui/streams/stream_registry.h"

namespace {

void RegisterCpuWindowType(ui::TStreamRegistry& registry) {
  registry.Register<TCpuWindow>(kCpuWindowTypeId);
}

[[maybe_unused]] const bool kProvided =
    ProvideStandardWindow(TStandardWindow::Cpu, {[] { return new TCpuWindow; }, {}}) &&
    ProvideStreamTypes(RegisterCpuWindowType);

}  // namespace

#pragma once
// Registers the framework's view types that a saved desktop can hold under
// the framework's own type numbers.
namespace ui {
class TStreamRegistry;
}

void RegisterFrameworkStreamTypes(ui::TStreamRegistry& registry);

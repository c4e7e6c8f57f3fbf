#pragma once
// A palette maps a view's colour index (1-based) to an index of its owner's
// palette; the application's palette maps to attribute bytes. An empty palette
// passes indexes through unchanged.
#include <string>
#include <string_view>

namespace ui {

using TPalette = std::string_view;

// Shown for an index that a palette does not hold: the bug stays visible.
constexpr unsigned char kErrorAttribute = 0xCF;

}  // namespace ui

#include "textdbg/screen/colour_table.h"

namespace textdbg {
namespace {

struct Attributes {
  std::uint8_t colour;
  std::uint8_t mono;
};

// In the order of Colour.
constexpr Attributes kColourTable[] = {
    {0x0E, 0x0A},  // message
    {0x4F, 0x70},  // box
    {0x1B, 0x07},  // listing
    {0x7C, 0x70},  // label
    {0x30, 0x70},  // status
    {0x3F, 0x70},  // key text
    {0x30, 0x0A},  // key name
    {0x1E, 0x01},  // statement
    {0x9E, 0x81},  // occurrence
    {0x2F, 0x70},  // start
    {0x2F, 0x70},  // break
    {0x1B, 0x0A},  // separator
    {0x1E, 0x0A},  // progress
    {0x1C, 0x07},  // fill
    {0x0E, 0x07},  // watch
    {0x7C, 0x70},  // frame
};

}  // namespace

std::uint8_t ColourTable::operator[](Colour slot) const {
  const Attributes& attributes = kColourTable[static_cast<int>(slot)];
  return monochrome_ ? attributes.mono : attributes.colour;
}

}  // namespace textdbg

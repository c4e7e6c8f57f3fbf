#pragma once
// One line of the Watches window: the watch text, which is also its
// address (column 1 the space letter I, D, X or B, columns 3-6 the address
// in hex, column 9 the bit number of a bit watch, as the link map prints
// its symbols), how many values it shows and in which format.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/streams/in_stream.h"
#include "ui/streams/out_stream.h"
#include "ui/streams/streamable.h"

namespace core {
class TProgramVariables;
}

namespace frontend {

enum TWatchFormat : std::uint16_t {
  wfByteHex = 0,
  wfByteDec = 1,
  wfWordHex = 2,
  wfWordDec = 3,
  wfLongHex = 4,
  wfLongDec = 5,
  wfAscii = 6,
  // Least significant byte first, as C compilers for the 8051 keep numbers;
  // given to watches on C variables, never offered by the dialog.
  wfLowWordHex = 7,
  wfLowWordDec = 8,
  wfLowWordUnsigned = 9,
  wfLowLongDec = 10,
  wfLowLongUnsigned = 11,
  // The name is a C expression of a program with debug records, resolved
  // afresh at every stop and shown as C shows its value.
  wfCExpression = 12,
};

class TWatchItem : public ui::TStreamable {
 public:
  TWatchItem(std::string name, std::uint8_t count, std::uint16_t format);
  explicit TWatchItem(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  std::string Name;  // at most 255 characters
  std::uint8_t Count;
  std::uint16_t Format;
  // The variables a C expression watch was made with; not stored with the
  // desktop.
  std::shared_ptr<const core::TProgramVariables> Program;
};

}  // namespace frontend

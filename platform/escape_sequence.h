#pragma once
// Control sequences of terminal input: CSI (ESC [) and SS3 (ESC O), split
// into their private marker, parameters and final byte.
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

struct EscapeSequence {
  enum class Kind { Csi, Ss3 };
  Kind kind = Kind::Csi;
  // '<', '=', '>', '?' before the parameters, or '[' for the Linux
  // console's ESC [ [ A..E function keys; 0 when absent.
  char marker = 0;
  // Fields separated by ';', each with sub-fields separated by ':'; an empty
  // (sub-)field is -1.
  std::vector<std::vector<int>> fields;
  char final = 0;

  // Sub-field sub of field index, or fallback when absent or empty.
  int Field(std::size_t index, int fallback, std::size_t sub = 0) const;
  std::size_t FieldCount() const { return fields.size(); }
};

enum class ScanStatus {
  Complete,    // a sequence of `length` bytes
  Incomplete,  // the bytes end inside a sequence
  NotOne,      // not a CSI or SS3 sequence, or broken after `length` bytes
};

struct ScanResult {
  ScanStatus status = ScanStatus::NotOne;
  std::size_t length = 0;
  EscapeSequence sequence;
};

// Scans the sequence at the start of bytes, which begin with ESC.
ScanResult ScanEscapeSequence(std::string_view bytes);

}  // namespace platform

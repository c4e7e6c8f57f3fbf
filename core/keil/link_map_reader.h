#pragma once
// Reading a Keil linker map (BL51's or L51's layout) line by line. The
// memory map's lines follow "LINK MAP OF MODULE:", the symbol table's
// "SYMBOL TABLE OF MODULE:"; each symbol line is two blanks, a value (a
// class letter, a colon, four hex digits and H, for a bit a point and its
// number; or "-------"), a type and a name, in columns of blanks:
//
//   -------         MODULE        TEST
//   C:0016H         PUBLIC        delay
//   B:0090H.0       PUBLIC        led
//   -------         PROC          DELAY
//   D:0006H         SYMBOL        k
//   C:0016H         LINE#         22
//
// Page titles, headings and the cross-reference listing after the table are
// passed over; a line of no known form is ignored.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/keil/link_map.h"
#include "core/keil/module_builder.h"

namespace keil {

class LinkMapReader {
 public:
  void TakeLine(std::string_view line);
  // Closes what the map left open (a module without ENDMOD).
  LinkMap Finish();

 private:
  enum class Part { kHead, kMemory, kSymbols, kAfter };
  void TakeMemoryLine(std::string_view line);
  void TakeSymbolLine(std::string_view line);

  LinkMap map_;  // its memory map; the modules are in modules_ until Finish
  ModuleBuilder modules_;
  Part part_ = Part::kHead;
};

// The map from its text lines.
LinkMap ReadLinkMapLines(const std::vector<std::string>& lines);

// The map file at path (its DOS name matched without regard to case). The
// error is the system's reason when it cannot be read.
std::error_code ReadLinkMapFile(const std::string& path, LinkMap& map);

}  // namespace keil

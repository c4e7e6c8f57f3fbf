#pragma once
// The memory pages of the Alt menu: the special function registers by name,
// and 256-byte hexadecimal pages of internal RAM, auxiliary RAM and code
// memory, which View scrolls and Edit changes line by line.
#include <array>
#include <cstdint>
#include <string_view>

#include "textdbg/debugger_context.h"

namespace textdbg {

struct SfrEntry {
  std::uint8_t address;
  std::string_view name;  // four characters
};

inline constexpr std::array<SfrEntry, 21> SfrTable = {{
    {0x80, "P0  "}, {0x90, "P1  "}, {0xA0, "P2  "}, {0xB0, "P3  "}, {0xD0, "PSW "}, {0xE0, "ACC "},
    {0xF0, "B   "}, {0x81, "SP  "}, {0x82, "DPL "}, {0x83, "DPH "}, {0x87, "PCON"}, {0x88, "TCON"},
    {0x89, "TMOD"}, {0x8A, "TL0 "}, {0x8B, "TL1 "}, {0x8C, "TH0 "}, {0x8D, "TH1 "}, {0xA8, "IE  "},
    {0xB8, "IP  "}, {0x98, "SCON"}, {0x99, "SBUF"},
}};

inline constexpr std::string_view kColumnRuler =
    "========0===1===2===3===4===5===6===7===8===9===A===B===C===D===E===F";

enum class MemorySpace { Internal, Aux, Code };

class MemoryPages {
 public:
  explicit MemoryPages(DebuggerContext& context) : context_(context) {}

  // The page of PageKind over the listing.
  void ShowMemoryPage();
  void DumpPage(MemorySpace space, std::uint16_t first, std::string_view title);
  // Alt-F9: scrolls the auxiliary RAM or code page until F10.
  void ViewPage();
  // Alt-F2: edits the lines of the internal RAM, auxiliary RAM or code page.
  void EditMemory();

 private:
  void ShowSfrPage();
  std::uint8_t Read(MemorySpace space, std::uint16_t address);
  void Write(MemorySpace space, std::uint16_t address, std::uint8_t value);
  // The page's memory, first address and title for PageKind 1-3.
  struct Page {
    MemorySpace space;
    std::uint16_t* first;  // nullptr: internal RAM, always from 00h
    std::string_view title;
  };
  Page CurrentPage();
  // Stores the edited line; the message of what is wrong, else empty.
  std::string StoreLine(MemorySpace space, std::string_view shown, std::string_view edited);

  DebuggerContext& context_;
};

}  // namespace textdbg

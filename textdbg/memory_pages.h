#pragma once
// The memory pages of the Alt menu: the special function registers by name,
// and 256-byte hexadecimal pages of internal RAM, auxiliary RAM and code
// memory, which View scrolls and Edit changes line by line.
#include <array>
#include <cstdint>
#include <string_view>

#include "mcs51/register_table.h"
#include "textdbg/debugger_context.h"

namespace textdbg {

// The registers of the Special Registers page (kSfrPage), top to bottom.
inline constexpr std::array<const mcs51::RegisterEntry*, 21> kSfrPageRegisters = [] {
  using mcs51::Register;
  return std::array{&Register("P0"),   &Register("P1"),   &Register("P2"),  &Register("P3"),
                    &Register("PSW"),  &Register("ACC"),  &Register("B"),   &Register("SP"),
                    &Register("DPL"),  &Register("DPH"),  &Register("PCON"), &Register("TCON"),
                    &Register("TMOD"), &Register("TL0"),  &Register("TL1"), &Register("TH0"),
                    &Register("TH1"),  &Register("IE"),   &Register("IP"),  &Register("SCON"),
                    &Register("SBUF")};
}();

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

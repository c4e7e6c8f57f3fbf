#pragma once
// The lines of the program's assembler listings where they begin code: the
// Intel listings of ASM51 and PL/M-51, placed by the link map's code
// segments, and SDCC's relocated listings (.rst), their addresses resolved
// against the code the target holds, as the listing windows resolve them.
// The lines are numbered as the file's own, for the client shows the file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/program/line_index.h"
#include "dap/session/program_sources.h"

class TTarget;

namespace dap {

class ListingLines {
 public:
  // The listings named, else those beside the program (NAME.LST, NAME.rst,
  // in any letter case); mapPath is the link map, if there is one. Throws
  // RequestError when a listing named cannot be read or is none.
  ListingLines(const std::string& programPath, const std::vector<std::string>& named, const std::string& mapPath,
               TTarget& target);
  ListingLines() = default;

  // True when the file at path is one of the listings read.
  bool Holds(const std::string& path) const { return Find(path) != nullptr; }
  // The first line at or after `line` of the listing at path that begins
  // code, and its addresses; nothing when path is no listing read or no
  // line from there on has code.
  std::optional<std::pair<int, std::vector<std::uint16_t>>> LineWithCode(const std::string& path, int line) const;
  // The listing line that begins code at address, if any.
  std::optional<SourcePlace> PlaceOf(std::uint16_t address) const;

 private:
  struct Listing {
    std::string path;  // absolute
    core::TLineIndex lines;
    int lastLine = 0;
  };
  // False when the file at path is no listing whose addresses can be resolved.
  bool Take(const std::string& path, const std::string& mapPath, TTarget& target);
  const Listing* Find(const std::string& path) const;

  std::vector<Listing> listings_;
};

}  // namespace dap

/*
 * Turns the counts of a run into lcov text, the C files' records first and then one record per
 * listing. CRecordWriter sorts the debug records' lines by file when it is built and keeps the
 * line starts of all files in one set, which bounds the code searched for a line's jumps. The
 * counts must have been settled by ExecutionCounts::Ended before, or a jump that ran last has
 * neither way counted.
 */
#include "tools/sim51/lcov_tracefile.h"

#include <algorithm>
#include <map>
#include <set>

#include "sim/instruction_tables.h"

namespace sim51 {

namespace {

// How far a line's code is looked through for jumps when no function
// bounds it.
constexpr unsigned kLongestLineCode = 256;

struct FileCoverage {
  std::map<int, std::vector<std::uint16_t>> lineAddresses;  // each line's addresses, lowest first
};

class CRecordWriter {
 public:
  CRecordWriter(const CoverageSources& sources, const ExecutionCounts& counts, TTarget& target)
      : sources_(sources), counts_(counts), target_(target) {
    for (const core::TCLine& line : sources.records.Lines) {
      files_[line.File].lineAddresses[line.Line].push_back(line.Address);
      // The set is shared by the files, so a line's code also ends where a line of another file
      // begins.
      lineStarts_.insert(line.Address);
    }
    // Record takes front() as the line's first instruction, which holds only once the addresses
    // are sorted. No list is empty, since an entry is made by the push_back above.
    for (auto& [file, coverage] : files_)
      for (auto& [line, addresses] : coverage.lineAddresses) std::sort(addresses.begin(), addresses.end());
  }

  std::string Records() const {
    std::string text;
    for (const auto& [file, coverage] : files_) text += Record(file, coverage);
    return text;
  }

 private:
  std::string Record(const std::string& file, const FileCoverage& coverage) const {
    // The join keeps a file name that is already absolute and drops the folder.
    std::string text = "TN:\nSF:" + (sources_.recordsFolder / file).lexically_normal().string() + "\n";
    text += Functions(coverage);
    std::string branches;
    unsigned found = 0;
    unsigned hit = 0;
    // found and hit run on through the lines of the file, while the block numbers start again at 0
    // in each call.
    for (const auto& [line, addresses] : coverage.lineAddresses) branches += Branches(line, addresses, found, hit);
    text += branches + "BRF:" + std::to_string(found) + "\nBRH:" + std::to_string(hit) + "\n";
    unsigned linesHit = 0;
    for (const auto& [line, addresses] : coverage.lineAddresses) {
      const std::uint64_t count = counts_.At(addresses.front());
      linesHit += count > 0 ? 1 : 0;
      text += "DA:" + std::to_string(line) + "," + std::to_string(count) + "\n";
    }
    text += "LF:" + std::to_string(coverage.lineAddresses.size()) + "\nLH:" + std::to_string(linesHit) + "\n";
    return text + "end_of_record\n";
  }

  // The functions that begin at a line of this file, at its first line
  // there (the header).
  std::string Functions(const FileCoverage& coverage) const {
    std::string names;
    std::string counts;
    unsigned found = 0;
    unsigned hit = 0;
    for (const core::TCFunction& function : sources_.records.Functions) {
      if (!function.Start) continue;
      // A function placed in another file gives 0 here and is left out of this record, so the FNF
      // total covers this file's functions.
      const int line = FirstLineAt(coverage, *function.Start);
      if (line == 0) continue;
      const std::uint64_t count = counts_.At(*function.Start);
      names += "FN:" + std::to_string(line) + "," + function.Name + "\n";
      counts += "FNDA:" + std::to_string(count) + "," + function.Name + "\n";
      ++found;
      hit += count > 0 ? 1 : 0;
    }
    return names + counts + "FNF:" + std::to_string(found) + "\nFNH:" + std::to_string(hit) + "\n";
  }

  // The map is ordered by line number, so the lowest line holding the address is found. 0 stands
  // for none, which relies on line numbers starting at 1.
  static int FirstLineAt(const FileCoverage& coverage, std::uint16_t address) {
    for (const auto& [line, addresses] : coverage.lineAddresses)
      if (std::find(addresses.begin(), addresses.end(), address) != addresses.end()) return line;
    return 0;
  }

  std::string Branches(int line, const std::vector<std::uint16_t>& addresses, unsigned& found, unsigned& hit) const {
    std::string text;
    // The block number goes on across the line's addresses: with two jumps from the first address
    // and one from the second, the blocks are 0, 1 and 2.
    unsigned block = 0;
    for (const std::uint16_t start : addresses) {
      for (const std::uint16_t jump : JumpsFrom(start)) {
        // A jump that ran but went one way only gives "0" for the other branch; "-" is kept for
        // one that was not reached.
        const bool ran = counts_.At(jump) > 0;
        const std::uint64_t ways[] = {counts_.Taken(jump), counts_.NotTaken(jump)};
        for (unsigned branch = 0; branch < 2; ++branch) {
          text += "BRDA:" + std::to_string(line) + "," + std::to_string(block) + "," + std::to_string(branch) + "," +
                  (ran ? std::to_string(ways[branch]) : "-") + "\n";
          ++found;
          hit += ways[branch] > 0 ? 1 : 0;
        }
        ++block;
      }
    }
    return text;
  }

  // The conditional jumps from start up to the next line start, within the
  // function that holds start.
  std::vector<std::uint16_t> JumpsFrom(std::uint16_t start) const {
    const auto next = lineStarts_.upper_bound(start);
    unsigned end = next == lineStarts_.end() ? start + kLongestLineCode : *next;
    // End is the function's last address, hence the + 1: with start 0100h, the next line at 0108h
    // and End 0105h, the search stops before 0106h.
    if (const core::TCFunction* function = core::FunctionAt(sources_.records, start); function && function->End)
      end = std::min<unsigned>(end, *function->End + 1u);
    end = std::min<unsigned>(end, start + kLongestLineCode);
    std::vector<std::uint16_t> jumps;
    // at is wider than an address because end can be 10000h or more; a 16-bit counter would wrap
    // and stay below it for ever. Stepping by instruction length keeps operand bytes from being
    // taken for opcodes.
    for (unsigned at = start; at < end;) {
      const std::uint8_t opcode = target_.ReadCode(static_cast<std::uint16_t>(at));
      if (IsConditionalJump(opcode)) jumps.push_back(static_cast<std::uint16_t>(at));
      at += sim::kInstructionLengths[opcode];
    }
    return jumps;
  }

  // The sources, counts and target are held by reference and must outlive the writer.
  const CoverageSources& sources_;
  const ExecutionCounts& counts_;
  TTarget& target_;
  std::map<std::string, FileCoverage> files_;
  std::set<std::uint16_t> lineStarts_;
};

std::string ListingRecord(const ListingCodeLines& lines, const ExecutionCounts& counts) {
  std::string text = "TN:\nSF:" + std::filesystem::absolute(lines.listing).lexically_normal().string() + "\n";
  unsigned hit = 0;
  for (const auto& [number, address] : lines.addresses) {
    const std::uint64_t count = counts.At(address);
    text += "DA:" + std::to_string(number) + "," + std::to_string(count) + "\n";
    hit += count > 0 ? 1 : 0;
  }
  return text + "LF:" + std::to_string(lines.addresses.size()) + "\nLH:" + std::to_string(hit) + "\nend_of_record\n";
}

}  // namespace

std::string LcovTracefile(const CoverageSources& sources, const ExecutionCounts& counts, TTarget& target) {
  std::string text = CRecordWriter(sources, counts, target).Records();
  for (const ListingCodeLines& listing : sources.listings) text += ListingRecord(listing, counts);
  return text;
}

}  // namespace sim51

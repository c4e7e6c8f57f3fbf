/*
 * Collects the source paths that the modules' listings name, then the file names in the C-line
 * records, and reduces them to existing files without repeats. Both kinds are taken relative to
 * the folder of the records file. The result keeps the order in which the candidates were found.
 */
#include "core/program/program_sources.h"

#include <set>

#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace fs = std::filesystem;

namespace {

// How far into a listing the first source comment is looked for.
constexpr int kLinesLookedAt = 2000;

// "../fw.c" from ";	../fw.c:17: enum mode now = RUNNING;".
std::string SourceOfComment(const std::string& line) {
  if (line.size() < 3 || line.compare(0, 2, ";\t") != 0) return "";
  const std::size_t dotC = line.find(".c:", 2);
  // A blank before ".c:" means ordinary comment text and not a path; without any blank, find gives
  // npos, which is never less than dotC.
  if (dotC == std::string::npos || line.find(' ', 2) < dotC) return "";
  // In the example ".c:" is found at 7, so seven characters from offset 2 give "../fw.c".
  return line.substr(2, dotC + 2 - 2);
}

// The path the module's listing names, if it names one.
std::string ListedSource(const fs::path& listing) {
  std::error_code ignored;
  const std::string name = platform::ResolveDosName(listing.string());
  if (!fs::is_regular_file(name, ignored)) return "";
  platform::TextFileReader file(name);
  std::string line;
  for (int n = 0; n < kLinesLookedAt && file.ReadLine(line); ++n) {
    // Location, bytes and line number stand before the source in a listing line, so the comment is
    // cut out from its semicolon.
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) continue;
    std::string source = SourceOfComment(line.substr(semicolon));
    if (!source.empty()) return source;
  }
  return "";
}

}  // namespace

std::vector<std::string> ProgramSources(const fs::path& recordsFile, const TDebugRecords& records) {
  const fs::path folder = recordsFile.parent_path();
  std::vector<fs::path> candidates;
  for (const std::string& module : records.Modules) {
    const std::string listed = ListedSource(folder / (module + ".rst"));
    // If the listing names an absolute path, the / operator drops the folder and keeps that path.
    if (!listed.empty()) candidates.push_back(folder / listed);
  }
  for (const TCLine& line : records.Lines) candidates.push_back(folder / line.File);
  std::vector<std::string> sources;
  std::set<fs::path> seen;
  for (const fs::path& candidate : candidates) {
    std::error_code failed;
    if (!fs::is_regular_file(candidate, failed)) continue;
    // Links and ".." are resolved first, so that a file reached by two routes is seen as one.
    const fs::path absolute = fs::weakly_canonical(candidate, failed);
    if (failed || !seen.insert(absolute).second) continue;
    const fs::path relative = fs::relative(absolute, failed);
    // There is no relative path between two drives, for example; the absolute one is given then.
    sources.push_back(failed || relative.empty() ? absolute.string() : relative.string());
  }
  return sources;
}

}  // namespace core

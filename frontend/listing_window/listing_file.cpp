/*
 * Reads a file into lines, judges their format, and on a later call parses them with the reader
 * for that format. ReadListingFile must come first, since ListingText goes by the stored format
 * alone.
 */
#include "frontend/listing_window/listing_file.h"

#include "core/program/listings/sdcc_listing_reader.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace frontend {

std::error_code ReadListingFile(const std::string& path, TListingFile& source) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  // A reused source would otherwise keep the lines of the file before.
  source.Lines.clear();
  std::string line;
  while (file.ReadLine(line)) source.Lines.push_back(line);
  source.Format = DetectListingFormat(source.Lines);
  return file.Error();
}

namespace {

template <typename Reader>
core::TListingText ReadLines(const std::vector<std::string>& lines) {
  Reader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  // The reader ends with this call, so its result is moved out.
  return std::move(reader.Result());
}

}  // namespace

core::TListingText ListingText(const TListingFile& source) {
  switch (source.Format) {
    case TListingFormat::Intel: return ReadLines<core::TListingReader>(source.Lines);
    case TListingFormat::SdccRelocated: return ReadLines<core::TSdccListingReader>(source.Lines);
    default: return {};
  }
}

}  // namespace frontend

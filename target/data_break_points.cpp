/*
 * Turns break points between text and the bytes they watch, and keeps the list of points in step
 * with the bit map a run tests. Location::Of reduces the four spaces to one place per byte, so
 * points written differently can share a bit. The list stays the authority: the map is built from
 * it, and PointFor searches it to name the point behind a hit.
 */
#include "target/data_break_points.h"

#include <algorithm>

#include "mcs51/hex_text.h"
#include "target/hex_address_text.h"

namespace {

// Indexed by DataSpace, so the order must follow that enum.
constexpr char kSpaceLetters[] = {'X', 'I', 'D', 'C'};

bool HasByteAddresses(DataSpace space) {
  return space == DataSpace::kInternal || space == DataSpace::kDirect;
}

std::optional<DataSpace> SpaceOfLetter(char letter) {
  // Clearing bit 20h folds lower case onto upper: 'x' (78h) becomes 'X' (58h).
  for (unsigned i = 0; i < sizeof kSpaceLetters; ++i)
    if ((letter & ~0x20) == kSpaceLetters[i]) return static_cast<DataSpace>(i);
  return std::nullopt;
}

}  // namespace

std::string DataBreakPoint::Text() const {
  const std::string number = HasByteAddresses(space) ? mcs51::HexByteText(static_cast<std::uint8_t>(address))
                                                     : mcs51::HexWordText(address);
  return std::string(1, kSpaceLetters[static_cast<unsigned>(space)]) + ":" + number;
}

std::optional<DataBreakPoint> DataBreakPoint::Parse(std::string_view text, DataAccessKind kind) {
  // The shortest text is a letter, the colon and one digit.
  if (text.size() < 3 || text[1] != ':') return std::nullopt;
  const auto space = SpaceOfLetter(text[0]);
  const auto address = ParseHexAddress(text.substr(2));
  if (!space || !address || (HasByteAddresses(*space) && *address > 0xFF)) return std::nullopt;
  return DataBreakPoint{*space, *address, kind};
}

Location Location::Of(DataSpace space, std::uint16_t address) {
  switch (space) {
    case DataSpace::kExternal: return {Memory::kExternal, address};
    case DataSpace::kCode: return {Memory::kCode, address};
    case DataSpace::kInternal: return {Memory::kRam, address};
    case DataSpace::kDirect: break;
  }
  // D:30 is RAM byte 30h, the same as I:30, while D:90 is an SFR and I:90 is RAM.
  return {address < 0x80 ? Memory::kRam : Memory::kSfr, address};
}

void DataBreakPoints::Add(const DataBreakPoint& point) {
  if (std::find(points_.begin(), points_.end(), point) != points_.end()) return;
  points_.push_back(point);
  if (watched_.empty()) watched_.resize(2 * kBytes / 64);
  const Location where = Location::Of(point.space, point.address);
  // A write to I:30 gives bit 20200h + 30h = 20230h, which is bit 48 of word 2056.
  const std::size_t bit = Bit({where, point.kind});
  watched_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  memories_ |= MemoryBit(where.memory);
}

// The map is made again: another point (D:30 beside I:30) may watch the
// same byte.
bool DataBreakPoints::Remove(const DataBreakPoint& point) {
  const auto at = std::find(points_.begin(), points_.end(), point);
  if (at == points_.end()) return false;
  // The survivors are copied out first, because the reset below empties the list; adding them
  // again keeps their order.
  std::vector<DataBreakPoint> rest(points_.begin(), at);
  rest.insert(rest.end(), at + 1, points_.end());
  *this = {};
  for (const DataBreakPoint& kept : rest) Add(kept);
  return true;
}

const DataBreakPoint& DataBreakPoints::PointFor(const DataAccess& access) const {
  for (const DataBreakPoint& point : points_)
    if (point.kind == access.kind && Location::Of(point.space, point.address) == access.where) return point;
  return points_.front();
}

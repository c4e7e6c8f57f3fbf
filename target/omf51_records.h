#pragma once
// The records of an OMF-51 object file. Each is a type byte, a length (16
// bits, low byte first) that counts the bytes after it, those bytes, of
// which the last is a checksum that makes the sum of all the record's bytes
// zero modulo 256. A module runs from its header record to its end record;
// an absolute object file (what the locator writes) holds one module.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace omf51 {

inline constexpr std::uint8_t kModuleHeader = 0x02;
inline constexpr std::uint8_t kModuleEnd = 0x04;
inline constexpr std::uint8_t kContent = 0x06;
inline constexpr std::uint8_t kFixup = 0x08;
inline constexpr std::uint8_t kScopeDefinition = 0x10;
inline constexpr std::uint8_t kDebugItems = 0x12;
// The same items as kDebugItems, as Keil's tools write them.
inline constexpr std::uint8_t kExtendedDebugItems = 0x22;
// Keil's record of the tool and its invocation, which its objects begin with.
inline constexpr std::uint8_t kTranslatorNote = 0x70;

struct Record {
  std::uint8_t type = 0;
  std::size_t offset = 0;              // of the type byte in the file
  std::vector<std::uint8_t> contents;  // without the checksum
};

// Where the file went wrong and how.
struct Damage {
  std::size_t offset = 0;
  std::string reason;
};

struct Records {
  std::vector<Record> records;  // empty when damaged
  std::optional<Damage> damage;
};

// The records up to and including the module end record; bytes after it are
// not looked at. Damaged: a record whose length reaches past the end of the
// file or is zero (no room for the checksum), a bad checksum, a file that
// does not begin with a module (Keil's notes may come first) or ends before
// its module end record.
Records SplitRecords(std::span<const std::uint8_t> bytes);

// Whether the file begins as an OMF-51 object: a module header record, or
// one of Keil's notes whose length and checksum hold. Text begins otherwise.
bool BeginsAsObject(std::span<const std::uint8_t> bytes);

}  // namespace omf51

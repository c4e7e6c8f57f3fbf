/*
 * Walks the records of an object in order and turns them into events for a ModuleBuilder, which
 * does the nesting. TakeRecord gives each record a fresh cursor, and the Take methods read the
 * fields in their stored order, handing a result on only while the cursor is Ok. A failed cursor
 * ends the walk, but the builder is still finished, so the modules read up to there are returned.
 */
#include "core/keil/object_debug_reader.h"

#include <string>

#include "core/keil/module_builder.h"
#include "core/keil/object_type_records.h"
#include "core/keil/record_bytes.h"

namespace keil {

namespace {

constexpr std::uint8_t kSourceName = 0x24;

// The order sets the codes compared with a scope record's first byte: kBeginModule is 0,
// kEndProcedure 5.
enum : std::uint8_t { kBeginModule, kBeginBlock, kBeginProcedure, kEndModule, kEndBlock, kEndProcedure };
// TakeItems needs kLineItems to stay last, as it takes kinds up to kSegmentItems for symbols.
enum : std::uint8_t { kLocalItems, kPublicItems, kSegmentItems, kLineItems };

Space SpaceOf(std::uint8_t info) {
  switch (info & 0x07) {
    case 0: return Space::kCode;
    case 1: return Space::kXdata;
    case 2: return Space::kData;
    case 3: return Space::kIdata;
    case 4: return Space::kBit;
    default: return Space::kNumber;
  }
}

// A bit address as the byte that holds the bit and its number.
void PlaceBit(Symbol& symbol) {
  // Bit address 0x0B becomes byte 0x21, bit 3; 0x92 becomes byte 0x90, bit 2. Below 0x80 eight
  // bits share each byte from 0x20 on; above, the byte's address is the bit address with its low
  // three bits cleared.
  const std::uint16_t bitAddress = symbol.address & 0xFF;
  symbol.bit = static_cast<std::uint8_t>(bitAddress & 7);
  symbol.address = bitAddress < 0x80 ? static_cast<std::uint16_t>(0x20 + bitAddress / 8)
                                     : static_cast<std::uint16_t>(bitAddress & 0xF8);
}

class ObjectReader {
 public:
  std::vector<Module> Take(const std::vector<omf51::Record>& records) {
    for (const omf51::Record& record : records)
      if (!TakeRecord(record)) break;
    return modules_.Finish();
  }

 private:
  bool TakeRecord(const omf51::Record& record) {
    RecordBytes bytes(record.contents);
    if (record.type == omf51::kScopeDefinition) TakeScope(bytes);
    else if (record.type == omf51::kDebugItems || record.type == omf51::kExtendedDebugItems) TakeItems(bytes);
    else if (record.type == kSourceName) TakeSourceName(bytes);
    else if (record.type == kTypeDefinition) modules_.AddTypes(ReadTypeDescriptors(record.contents));
    // Type records are read through a cursor of their own, so a descriptor cut short there does
    // not end the walk.
    return bytes.Ok();
  }

  void TakeScope(RecordBytes& bytes) {
    const std::uint8_t type = bytes.Byte();
    std::string name = bytes.Name();
    if (!bytes.Ok()) return;
    switch (type) {
      case kBeginModule: modules_.BeginModule(std::move(name)); break;
      case kEndModule: modules_.EndModule(); break;
      case kBeginBlock:
      case kBeginProcedure: modules_.BeginScope(type == kBeginProcedure, std::move(name)); break;
      case kEndBlock:
      case kEndProcedure: modules_.EndScope(); break;
      default: break;
    }
  }

  void TakeItems(RecordBytes& bytes) {
    const std::uint8_t kind = bytes.Byte();
    // Items read before a damaged one are already with the builder and stay. An unknown kind
    // leaves the rest of the record unread without failing it.
    while (bytes.Ok() && !bytes.AtEnd()) {
      if (kind == kLineItems) TakeLineItem(bytes);
      else if (kind <= kSegmentItems) TakeSymbolItem(bytes, kind);
      else return;
    }
  }

  void TakeLineItem(RecordBytes& bytes) {
    bytes.Skip(1);  // segment id: 0 in an absolute object
    const std::uint16_t address = bytes.Word();
    const std::uint16_t line = bytes.Word();
    if (bytes.Ok()) modules_.AddLine(LineRecord{address, line});
  }

  void TakeSymbolItem(RecordBytes& bytes, std::uint8_t kind) {
    bytes.Skip(1);  // segment id
    const std::uint8_t info = bytes.Byte();
    Symbol symbol;
    symbol.space = SpaceOf(info);
    symbol.address = bytes.Word();
    symbol.type = bytes.TypeIndex();
    symbol.name = bytes.Name();
    symbol.kind = kind == kSegmentItems ? SymbolKind::kSegment
                  : kind == kPublicItems ? SymbolKind::kPublic
                                         : SymbolKind::kLocal;
    // After a short read the fields are zeros; the check below then drops the symbol.
    if (symbol.space == Space::kBit) PlaceBit(symbol);
    if (bytes.Ok()) modules_.AddSymbol(std::move(symbol));
  }

  void TakeSourceName(RecordBytes& bytes) {
    bytes.Skip(3);
    std::string name = bytes.Name();
    if (bytes.Ok()) modules_.SetSourceFile(std::move(name));
  }

  ModuleBuilder modules_;
};

}  // namespace

std::vector<Module> ReadObjectModules(const std::vector<omf51::Record>& records) {
  return ObjectReader().Take(records);
}

}  // namespace keil

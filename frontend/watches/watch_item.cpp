#include "frontend/watches/watch_item.h"

#include "frontend/shared_by_windows/desktop_type_ids.h"

namespace frontend {

TWatchItem::TWatchItem(std::string name, std::uint8_t count, std::uint16_t format)
    : Name(std::move(name)), Count(count), Format(format) {
  if (Name.size() > ui::kMaxStringLength) Name.resize(ui::kMaxStringLength);
}

TWatchItem::TWatchItem(ui::TInStream& in)
    : Name(in.ReadString()), Count(in.ReadByte()), Format(in.ReadWord()) {}

std::uint16_t TWatchItem::StreamTypeId() const { return kWatchItemTypeId; }

void TWatchItem::Write(ui::TOutStream& out) const {
  out.WriteString(Name);
  out.WriteByte(Count);
  out.WriteWord(Format);
}

}  // namespace frontend

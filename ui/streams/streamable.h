#pragma once
// The base of every object that can be put on a stream. A streamable type
// has a type number registered with a TStreamRegistry, a Write that stores
// its fields, and a loading constructor T(TInStream&) that reads them back in
// the same order.
#include <cstdint>

namespace ui {

class TOutStream;

class TStreamable {
 public:
  virtual ~TStreamable() = default;

  // The registered type number written before the object's fields; never 0,
  // which stands for "no object".
  virtual std::uint16_t StreamTypeId() const = 0;
  virtual void Write(TOutStream& out) const = 0;
};

}  // namespace ui

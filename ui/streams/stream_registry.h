#pragma once
// The types a stream can construct, by type number. The application registers
// the framework's types and its own before it reads or writes a desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "ui/streams/streamable.h"

namespace ui {

class TInStream;

class TStreamRegistry {
 public:
  // Builds an object from the fields that follow its type number.
  using Factory = std::function<std::unique_ptr<TStreamable>(TInStream&)>;

  // False (and nothing registered) for number 0 or a number already taken.
  bool Register(std::uint16_t typeId, Factory factory);

  // Registers T under typeId through its loading constructor T(TInStream&).
  template <class T>
  bool Register(std::uint16_t typeId) {
    return Register(typeId, [](TInStream& in) -> std::unique_ptr<TStreamable> {
      return std::make_unique<T>(in);
    });
  }

  bool IsRegistered(std::uint16_t typeId) const { return factories_.contains(typeId); }
  // nullptr when typeId is not registered.
  const Factory* Find(std::uint16_t typeId) const;

 private:
  std::unordered_map<std::uint16_t, Factory> factories_;
};

}  // namespace ui

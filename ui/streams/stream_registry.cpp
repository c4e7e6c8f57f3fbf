/*
 * Maps type numbers to the factories that build their objects.
 */
#include "ui/streams/stream_registry.h"

namespace ui {

bool TStreamRegistry::Register(std::uint16_t typeId, Factory factory) {
  if (typeId == 0 || !factory) return false;
  // An existing entry is left as it is, and second is then false.
  return factories_.try_emplace(typeId, std::move(factory)).second;
}

const TStreamRegistry::Factory* TStreamRegistry::Find(std::uint16_t typeId) const {
  const auto found = factories_.find(typeId);
  // The pointer stays valid when more types are registered.
  return found == factories_.end() ? nullptr : &found->second;
}

}  // namespace ui

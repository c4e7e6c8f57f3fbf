#pragma once
// The type descriptors of one of Keil's type records (program_symbols.h
// lists their layout). A descriptor of an unknown kind, or one cut short,
// ends the record: the descriptors before it stay, the indices from it on
// stand for no known type.
#include <cstdint>
#include <vector>

#include "core/keil/program_symbols.h"

namespace keil {

inline constexpr std::uint8_t kTypeDefinition = 0x20;

std::vector<TypeDescriptor> ReadTypeDescriptors(const std::vector<std::uint8_t>& contents);

}  // namespace keil

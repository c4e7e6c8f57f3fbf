#pragma once
// A set of 16-bit code addresses as a 64 K-bit map: membership is one load,
// a shift and a test, cheap enough for an engine to ask after every
// instruction, and the whole set is 8 KB.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class AddressSet {
 public:
  AddressSet() = default;
  AddressSet(std::initializer_list<std::uint16_t> addresses) {
    for (const std::uint16_t address : addresses) Add(address);
  }

  void Add(std::uint16_t address) { words_[address >> kWordShift] |= Bit(address); }
  bool Contains(std::uint16_t address) const {
    return (words_[address >> kWordShift] & Bit(address)) != 0;
  }
  std::size_t Count() const {
    std::size_t count = 0;
    for (const std::uint64_t word : words_) count += static_cast<std::size_t>(std::popcount(word));
    return count;
  }
  bool Empty() const { return Count() == 0; }
  // The members in ascending order.
  std::vector<std::uint16_t> Addresses() const {
    std::vector<std::uint16_t> addresses;
    for (std::size_t word = 0; word < kWords; ++word)
      for (std::uint64_t rest = words_[word]; rest != 0; rest &= rest - 1)
        addresses.push_back(static_cast<std::uint16_t>(word << kWordShift | static_cast<std::size_t>(std::countr_zero(rest))));
    return addresses;
  }
  AddressSet& operator|=(const AddressSet& other) {
    for (std::size_t word = 0; word < kWords; ++word) words_[word] |= other.words_[word];
    return *this;
  }

 private:
  static constexpr unsigned kWordShift = 6;
  static constexpr std::size_t kWords = 0x10000 >> kWordShift;
  static std::uint64_t Bit(std::uint16_t address) { return std::uint64_t{1} << (address & 63); }

  std::array<std::uint64_t, kWords> words_{};
};

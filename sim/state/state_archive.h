#pragma once
// The simulator's state as bytes: StateWriter appends each field it is
// shown, StateReader takes them back in the same order. Integers go
// little-endian at their own width, containers as a 32-bit count and their
// elements, an optional as a flag and its value, and a class that lists
// its fields (VisitState) as those fields.
// A reader that runs out of bytes, or meets a count larger than what is
// left, stops reading and says so (Failed), leaving the rest untouched.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "target/call_frame.h"
#include "target/peripheral_settings.h"

namespace sim {

template <class T>
concept StateScalar = std::is_integral_v<T> || std::is_enum_v<T>;

template <class T>
concept StateVisitable = requires(T& value, int& visit) { value.VisitState(visit); };

class StateWriter {
 public:
  template <StateScalar T>
  void operator()(const T& value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  template <class T, std::size_t N>
  void operator()(const std::array<T, N>& values) {
    for (const T& value : values) (*this)(value);
  }
  template <class T>
  void operator()(const std::vector<T>& values) {
    WriteElements(values);
  }
  template <class T>
  void operator()(const std::deque<T>& values) {
    WriteElements(values);
  }
  template <class T>
  void operator()(const std::optional<T>& value) {
    (*this)(value.has_value());
    if (value) (*this)(*value);
  }
  template <class T>
    requires StateVisitable<T>
  void operator()(T& value) {
    value.VisitState(*this);
  }
  void operator()(const PinLevelChange& change);
  void operator()(const PeripheralSettings& settings);
  void operator()(const CallFrame& frame);
  void Bytes(std::span<const std::uint8_t> block) { bytes.insert(bytes.end(), block.begin(), block.end()); }

  std::vector<std::uint8_t> bytes;

 private:
  template <class Container>
  void WriteElements(const Container& values) {
    (*this)(static_cast<std::uint32_t>(values.size()));
    for (const auto& value : values) (*this)(value);
  }
};

class StateReader {
 public:
  explicit StateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <StateScalar T>
  void operator()(T& value) {
    if (!Have(sizeof(T))) return;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{bytes_[next_++]} << (8 * i);
    if constexpr (std::is_same_v<T, bool>)
      value = bits != 0;
    else
      value = static_cast<T>(bits);
  }
  template <class T, std::size_t N>
  void operator()(std::array<T, N>& values) {
    for (T& value : values) (*this)(value);
  }
  template <class T>
  void operator()(std::vector<T>& values) {
    ReadElements(values);
  }
  template <class T>
  void operator()(std::deque<T>& values) {
    ReadElements(values);
  }
  template <class T>
  void operator()(std::optional<T>& value) {
    bool present = false;
    (*this)(present);
    if (!present) {
      value.reset();
      return;
    }
    (*this)(value.emplace());
  }
  template <class T>
    requires StateVisitable<T>
  void operator()(T& value) {
    value.VisitState(*this);
  }
  void operator()(PinLevelChange& change);
  void operator()(PeripheralSettings& settings);
  void operator()(CallFrame& frame);
  void Bytes(std::span<std::uint8_t> block);

  bool Failed() const { return failed_; }
  bool AtEnd() const { return next_ == bytes_.size(); }

 private:
  bool Have(std::size_t count) {
    if (failed_ || bytes_.size() - next_ < count) failed_ = true;
    return !failed_;
  }
  template <class Container>
  void ReadElements(Container& values) {
    std::uint32_t count = 0;
    (*this)(count);
    if (!Have(count)) return;  // every element takes a byte at least
    values.clear();
    for (std::uint32_t i = 0; i < count && !failed_; ++i) (*this)(values.emplace_back());
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace sim

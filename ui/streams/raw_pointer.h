#pragma once
// The plain pointer behind a raw or owning pointer, so that stream helpers
// take a group's children however the group keeps them.
#include <memory>

namespace ui::detail {

template <class T>
T* RawPointer(T* pointer) {
  return pointer;
}

template <class T, class D>
T* RawPointer(const std::unique_ptr<T, D>& pointer) {
  return pointer.get();
}

}  // namespace ui::detail

// The text buffers of a label job. They allocate through the foundation's allocators, so that
// running out of memory ends the process with the family's fatal message, as every other
// allocation of the shipping family does.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/base/memory.h"

namespace labelengine {

template <typename T>
struct FatalAllocator {
  using value_type = T;
  FatalAllocator() = default;
  template <typename U>
  FatalAllocator(const FatalAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(foundation::mem_alloc_zeroed(count, sizeof(T))); }
  void deallocate(T* block, size_t) { foundation::mem_free(block); }
  template <typename U>
  bool operator==(const FatalAllocator<U>&) const {
    return true;
  }
};

using LabelText = std::basic_string<char, std::char_traits<char>, FatalAllocator<char>>;

}  // namespace labelengine

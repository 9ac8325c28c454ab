// Heap allocation of the kit's C-level code, through one overridable table.
//
// The list, text and URL functions hand back heap texts that the caller frees with kit_free, and
// report exhaustion as -370 or a null pointer. Their allocations go through kit_memory() so that a
// test can make the n-th allocation fail (KitMemoryOverride restores the table) and check that
// nothing leaks and nothing half-built is left behind.
#pragma once

#include <cstddef>
#include <memory>

namespace paykit {

struct KitMemory {
  void* (*malloc)(std::size_t size);
  void* (*realloc)(void* block, std::size_t size);
  void (*free)(void* block);
};

// The live table; starts with the C library's functions.
KitMemory& kit_memory();

inline void* kit_malloc(std::size_t size) { return kit_memory().malloc(size); }
inline void* kit_realloc(void* block, std::size_t size) { return kit_memory().realloc(block, size); }
inline void kit_free(void* block) { kit_memory().free(block); }

// A newly allocated copy of a text, or null when memory runs out (or the text is null).
char* kit_strdup(const char* text);

class KitMemoryOverride {
 public:
  KitMemoryOverride() : saved_(kit_memory()) {}
  ~KitMemoryOverride() { kit_memory() = saved_; }
  KitMemoryOverride(const KitMemoryOverride&) = delete;
  KitMemoryOverride& operator=(const KitMemoryOverride&) = delete;

 private:
  KitMemory saved_;
};

struct KitFree {
  void operator()(void* block) const { kit_free(block); }
};

// Owner of a heap text returned by the C-level functions.
using KitText = std::unique_ptr<char, KitFree>;

}  // namespace paykit

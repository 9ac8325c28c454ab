// Wiping secrets and comparing them without leaking where they differ.
#pragma once

#include <cstddef>

namespace paykit {

// Overwrites a buffer with zeros in a way the compiler may not drop.
void secure_wipe(void* buffer, std::size_t length);

// 1 when the two buffers are equal. The time taken depends only on the length.
int constant_time_equal(const void* a, const void* b, std::size_t length);

// 1 when the two texts are equal (nulls equal only each other). The time taken depends only on
// the texts' lengths, never on where they first differ.
int constant_time_text_equal(const char* a, const char* b);

}  // namespace paykit

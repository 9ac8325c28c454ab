// Error texts into callers' buffers. Callers pass 256 bytes (some 512) for texts that can grow
// longer, so an unsized copy writes at most kErrorTextMax characters and a NUL.
#pragma once

#include <cstddef>

namespace adminlib {

inline constexpr std::size_t kErrorTextMax = 255;

// At most size - 1 characters and a NUL; the bytes written, NUL included (0 when size is 0).
std::size_t copy_error_text(char* buffer, std::size_t size, const char* text);

}  // namespace adminlib

// The announcement texts that the servers leave in named mappings "KESMOOR_ANNOUNCE<n>" of 2049
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravenpo {

inline constexpr size_t kAnnouncementSize = 2049;

// Copies at most 2048 characters of announcement n and a NUL into buffer (kAnnouncementSize
// bytes); an empty text when there is none or the mapping cannot be had.
void read_announcement(int32_t n, char* buffer);

}  // namespace dravenpo

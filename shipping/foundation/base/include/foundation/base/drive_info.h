// Drives and attributes the way the family's programs ask about them: free bytes of a drive, the
// current drive, the read-only attribute, and upper-casing one letter. Drive letters map to their
// roots as in native_path.h. Results are 0 or the system's error number (win_errors.h).
#pragma once

#include <cstdint>

namespace foundation {

inline constexpr uint32_t kAttributeNormal = 0;
inline constexpr uint32_t kAttributeReadOnly = 0x01;

// Bytes free to this user on the drive (0: the current drive). 64-bit: drives hold more than
// 4 GB.
[[nodiscard]] uint32_t fio_free_bytes(char drive, uint64_t* bytes);
// The drive whose root holds the current directory ('C' when none does).
[[nodiscard]] uint32_t fio_get_current_drive(char* drive);
// Makes the drive's root the current directory.
[[nodiscard]] uint32_t fio_set_current_drive(char drive);
// 0 (normal) makes the file writable by its owner; read-only takes every write permission away.
// Other attribute bits have no meaning here and are ignored.
[[nodiscard]] uint32_t fio_set_attributes(const char* name, uint32_t attributes);

// The letter a to z in upper case; other characters unchanged.
char txt_upper_char(char c);

}  // namespace foundation

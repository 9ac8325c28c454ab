// Windows-style share modes between open files, kept as open-file-description locks on marker
// bytes far beyond any real end of file: each handle marks the access it holds and the access it
// denies, and an open that conflicts with another handle's marks is refused.
#pragma once

namespace foundation {

enum ShareFlags : int { kShareNone = 0, kShareRead = 1, kShareWrite = 2, kShareAll = 3 };

// Checks the handle's wanted access and sharing against the other handles of the file and marks
// them; false with errno EBUSY on a conflict.
[[nodiscard]] bool share_acquire(int fd, bool read, bool write, int share);

}  // namespace foundation

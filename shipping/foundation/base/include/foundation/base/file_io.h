// The thin file layer of the shipping family: file handles with 1 for success and 0 for failure
// (never an error code; errno tells the detail), a process-wide share mode for later opens, and
// helpers for text files that may end with a Ctrl-Z mark.
//
// File names are Windows-style (native_path.h). Handles belong to the caller, who closes them
// with fio_close.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

inline constexpr char kEofMark = 26;  // Ctrl-Z

// 0: later opens let others read only; 1: write only; other values: nothing. Sharing is
// checked between all handles of this layer, in every process; a refused open fails with EBUSY.
void fio_set_share_mode(int value);
// Later opens share reading and writing again.
void fio_share_all();

// Opens an existing file: mode 0 for reading, 1 for writing, 2 for both (others ask for no access).
[[nodiscard]] int fio_open(const char* name, int mode, int* handle);
// Creates the file, or empties an existing one, for reading and writing.
[[nodiscard]] int fio_create(const char* name, int* handle);
[[nodiscard]] int fio_open_or_create(const char* name, int* handle);
int fio_close(int handle);
[[nodiscard]] int fio_flush(int handle);
// End of file at the current position.
[[nodiscard]] int fio_set_end(int handle);

[[nodiscard]] int fio_read(int handle, void* buffer, size_t count, size_t* done);
[[nodiscard]] int fio_write(int handle, const void* buffer, size_t count, size_t* done);
// method 0 from the start, 2 from the end, any other from the current position.
[[nodiscard]] int fio_seek(int handle, int64_t distance, int method, int64_t* position);
// Seeks to the end (the pointer stays there) and gives the size.
[[nodiscard]] int fio_size(int handle, int64_t* size);
[[nodiscard]] int fio_rewind(int handle);
[[nodiscard]] int fio_tell(int handle, int64_t* position);
// Moves the pointer to offset and ends the file there.
[[nodiscard]] int fio_truncate(int handle, int64_t offset);

// Reads one line into buffer, which holds size + 1 bytes. A line ends at CR LF, CR or LF (the
// pointer moves past it), at a Ctrl-Z, or at the end of the file. 0 at the end of the file and
// for a line longer than size.
int fio_read_line(int handle, char* buffer, size_t size);
// Appends text, overwriting a Ctrl-Z at the end; 1 when all of it was written.
[[nodiscard]] int fio_append_text(const char* name, const char* text);
// Removes the length bytes that end at offset end, moving the rest of the file down through the
// work buffer. A non-zero skip gives 1 at once without change.
[[nodiscard]] int fio_remove_bytes(int skip, int handle, void* work, size_t work_size, int64_t end, int64_t length);
// Removes a last byte that is Ctrl-Z; 1 when one was removed.
[[nodiscard]] int fio_strip_eof_mark(const char* name);
// Appends Ctrl-Z unless the file is empty or already ends with one; 1 when one was written.
[[nodiscard]] int fio_add_eof_mark(const char* name);

// Asks the system for n file handles; always 1.
int sys_set_handle_count(int n);

}  // namespace foundation

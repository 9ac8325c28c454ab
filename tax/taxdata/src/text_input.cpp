// Buffered reading of text files through the OS call table.
#include "taxdata/text_input.h"

#include <cerrno>
#include <cstring>

#include "platform/os.h"

namespace taxdata {

TextInput::~TextInput() { close(); }

bool TextInput::open(const char* path) {
  // Closing first keeps a reused object from losing track of the descriptor it still holds. The
  // resets below then drop the bytes, the end mark and the error of the previous file.
  close();
  fd_ = platform::os().open(path, O_RDONLY | O_CLOEXEC, 0);
  pos_ = len_ = 0;
  eof_ = false;
  error_ = 0;
  return fd_ >= 0;
}

bool TextInput::close() {
  if (fd_ < 0) return true;
  const int rc = platform::os().close(fd_);
  // Cleared even when the close failed, so that a later close() or the destructor does not close
  // the same number twice.
  fd_ = -1;
  return rc == 0;
}

// Called when the buffer is used up. End of file and errors stick until the next open(): pos_ and
// len_ stay equal, so later calls come back here and fail without reading.
bool TextInput::fill() {
  if (fd_ < 0 || eof_ || error_) return false;
  for (;;) {
    const ssize_t got = platform::os().read(fd_, buffer_, sizeof buffer_);
    if (got > 0) {
      pos_ = 0;
      len_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
}

int TextInput::get() {
  if (pos_ == len_ && !fill()) return -1;
  // Going through unsigned char keeps byte 0xFF at 255, apart from the -1 that means no more
  // input.
  return static_cast<unsigned char>(buffer_[pos_++]);
}

int TextInput::peek() {
  if (pos_ == len_ && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

// Fills the field with one line, cut at its first CR or LF and padded with blanks. With n = 5,
// "ab\r\n" gives "ab" and three blanks. An empty line still returns n; 0 means that no input was
// left, and the field is then untouched.
std::size_t TextInput::read_line(char* field, std::size_t n) {
  piece_.resize(n + 1);
  std::size_t count = 0;
  while (count < n + 1) {
    const int c = get();
    if (c < 0) break;
    piece_[count++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (count == 0) return 0;
  // A full-width line ended by CR LF: its LF belongs to it, not to an empty line after it.
  if (count == n + 1 && piece_[n] == '\r' && peek() == '\n') get();

  const char* begin = piece_.data();
  const void* cr = std::memchr(begin, '\r', count);
  const void* lf = std::memchr(begin, '\n', count);
  std::size_t end = count;
  if (cr)
    end = static_cast<const char*>(cr) - begin;
  else if (lf)
    end = static_cast<const char*>(lf) - begin;
  if (end > n) end = n;
  std::memcpy(field, begin, end);
  std::memset(field + end, ' ', n - end);
  return n;
}

std::size_t TextInput::read_text(char* out, std::size_t n) {
  std::size_t count = 0;
  while (count < n) {
    int c = get();
    if (c < 0) break;
    // CR LF counts as one character of the n, while a CR without an LF after it is stored as it
    // is.
    if (c == '\r' && peek() == '\n') c = get();
    out[count++] = static_cast<char>(c);
  }
  return count;
}

std::size_t taxioseq_read_line(char* field, std::size_t n, TextInput& stream) { return stream.read_line(field, n); }

std::size_t netioseq_read_line(char* field, std::size_t n, TextInput& stream) { return stream.read_line(field, n); }

}  // namespace taxdata

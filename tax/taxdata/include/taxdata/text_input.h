// A text file opened for reading, with the two ways the layers read it: by line into a fixed-width
// field, and by count with carriage return and line feed taken as one line feed.
#pragma once

#include <cstddef>
#include <vector>

namespace taxdata {

class TextInput {
 public:
  TextInput() = default;
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // False with errno set when the file cannot be opened.
  [[nodiscard]] bool open(const char* path);
  // False with errno set when the close failed; the file is closed in either case.
  bool close();
  bool is_open() const { return fd_ >= 0; }

  // One line of at most n characters: cut at the first carriage return, else at the first line
  // feed, padded with blanks, n characters copied to field. Gives n, or 0 at the end of the file or
  // on a read error. A longer line comes in pieces of n + 1 characters, the last of each dropped.
  std::size_t read_line(char* field, std::size_t n);

  // Up to n bytes with each carriage return and line feed read as a line feed; the count read.
  std::size_t read_text(char* out, std::size_t n);

  bool at_end() const { return eof_; }
  bool failed() const { return error_ != 0; }
  int error_number() const { return error_; }

 private:
  int get();
  int peek();
  [[nodiscard]] bool fill();

  int fd_ = -1;
  char buffer_[4096];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  int error_ = 0;
  std::vector<char> piece_;
};

// The line reader under the names the two sides use.
std::size_t taxioseq_read_line(char* field, std::size_t n, TextInput& stream);
std::size_t netioseq_read_line(char* field, std::size_t n, TextInput& stream);

}  // namespace taxdata

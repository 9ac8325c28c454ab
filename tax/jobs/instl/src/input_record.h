// Reading fields of a fixed-width input record by column, as the record layouts number them.
#pragma once

#include <cstring>
#include <string_view>

namespace qltinstl {

class InputRecord {
 public:
  explicit InputRecord(std::string_view line) : line_(line) {}

  const char* at(std::size_t column) const { return line_.data() + column; }
  char column(std::size_t column) const { return line_[column]; }
  std::string_view field(std::size_t column, std::size_t width) const { return line_.substr(column, width); }
  bool is(std::size_t column, char c) const { return line_[column] == c; }

  // Copies width characters from column into a record field.
  template <std::size_t N>
  void copy(char (&out)[N], std::size_t column) const {
    std::memcpy(out, at(column), N);
  }

 private:
  std::string_view line_;
};

}  // namespace qltinstl

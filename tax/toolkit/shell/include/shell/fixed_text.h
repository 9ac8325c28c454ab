// Text fields of a fixed width, as the program's records hold them: a shorter value is padded with
// blanks on the right, a longer one is cut, and a field never assigned holds NUL characters (which
// sort below a blank). Comparisons are exact, by character code, over the whole width.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace shell {

template <std::size_t N>
class FixedText {
 public:
  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: assigned like the record's fields

  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void assign(std::string_view text) {
    const std::size_t n = text.size() < N ? text.size() : N;
    if (n > 0) std::memcpy(chars_.data(), text.data(), n);
    std::memset(chars_.data() + n, ' ', N - n);
  }

  std::string_view view() const { return {chars_.data(), N}; }
  std::string str() const { return std::string(view()); }
  const char* data() const { return chars_.data(); }
  char* data() { return chars_.data(); }
  static constexpr std::size_t size() { return N; }

  // Character-code order over the whole width.
  int compare(const FixedText& other) const { return std::memcmp(chars_.data(), other.chars_.data(), N); }
  bool operator==(const FixedText& other) const { return compare(other) == 0; }
  bool operator<(const FixedText& other) const { return compare(other) < 0; }
  // True when the field sorts after N blanks (a field of NULs or blanks does not).
  bool after_blanks() const { return compare(FixedText(std::string_view())) > 0; }

 private:
  std::array<char, N> chars_{};
};

// The text without leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);

}  // namespace shell

// Fixed-width fields, trimming, abbreviation and character checks.
#include "foundation/base/text_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace foundation {
namespace {

// Shapes, compares and checks C strings for fixed-width fields, mostly by editing the caller's
// buffer in place. Functions that write to a width of n characters also write a terminator, so
// their buffers need n + 1 bytes. White space has three meanings here: the six characters of this
// test, space and tab in the blank test, and the space alone in txt_remove_blanks, so the trimming
// and removing functions are not interchangeable.
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool is_lower_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// One pass of the abbreviation: deletes characters of a class from the end towards the start
// until the text is n characters long.
template <typename Class>
void delete_from_end(char* text, size_t* length, size_t n, Class in_class) {
  // Going backwards, a removal shifts only characters that were already looked at, so i still
  // points at the right place afterwards.
  for (size_t i = *length; i > 0 && *length > n; --i) {
    if (!in_class(text[i - 1])) continue;
    std::memmove(text + i - 1, text + i, *length - i + 1);
    --*length;
  }
}

}  // namespace

char* str_copy_max(char* target, const char* source, size_t n) {
  size_t i = 0;
  for (; i < n && source[i] != '\0'; ++i) target[i] = source[i];
  target[i] = '\0';
  return target;
}

char* txt_pad_right(char* out, const char* text, size_t n, char fill) {
  size_t length = strnlen(text, n);
  std::memmove(out, text, length);
  std::memset(out + length, fill, n - length);
  out[n] = '\0';
  return out;
}

char* txt_pad_left(char* out, const char* text, size_t n, char fill) {
  size_t length = strnlen(text, n);
  // The text moves before the fill is written, so out and text may be the same buffer: "42" in
  // width 5 with '0' first moves to the end, then gets three zeros in front, giving "00042".
  std::memmove(out + (n - length), text, length);
  std::memset(out, fill, n - length);
  out[n] = '\0';
  return out;
}

char* txt_center(char* out, char* text, size_t n) {
  txt_trim_left(txt_trim_right(text));
  size_t length = std::strlen(text);
  // A text that is too wide comes back itself, already trimmed, and out is left unwritten, so
  // callers must use the returned pointer.
  if (length > n) return text;
  int before = static_cast<int>((n - length) / 2);
  // Rounding up here puts an odd space after the text: "abc" in width 8 gets 2 before and 3 after.
  int after = static_cast<int>((n - length + 1) / 2);
  std::snprintf(out, n + 1, "%*s%s%*s", before, "", text, after, "");
  return out;
}

char* txt_abbreviate(char* text, size_t n) {
  size_t length = std::strlen(text);
  if (length < n) {
    std::memset(text + length, ' ', n - length);
    text[n] = '\0';
    return text;
  }
  // Each pass stops as soon as the text fits, so the least telling characters go first. "Main
  // Street" at 8 loses e, e and i and ends as "Man Strt"; at 5 it also loses the a, the space and
  // the last t, giving "MnStr". What is still too long is cut below.
  delete_from_end(text, &length, n, is_lower_vowel);
  delete_from_end(text, &length, n, is_white);
  delete_from_end(text, &length, n, is_lower);
  text[n] = '\0';
  return text;
}

int txt_is_blank_char(char c) { return c == ' ' || c == '\t' ? 1 : 0; }

char* txt_trim_blanks(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && txt_is_blank_char(text[length - 1])) --length;
  text[length] = '\0';
  return text;
}

char* txt_trim_right(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && is_white(text[length - 1])) --length;
  text[length] = '\0';
  return text;
}

char* txt_trim_left(char* text) {
  size_t skip = 0;
  while (text[skip] != '\0' && is_white(text[skip])) ++skip;
  std::memmove(text, text + skip, std::strlen(text + skip) + 1);
  return text;
}

char* txt_remove_white(char* text) {
  char* to = text;
  for (const char* from = text; *from != '\0'; ++from)
    if (!is_white(*from)) *to++ = *from;
  *to = '\0';
  return text;
}

char* txt_remove_blanks(char* text) {
  char* to = text;
  for (const char* from = text; *from != '\0'; ++from)
    if (*from != ' ') *to++ = *from;
  *to = '\0';
  return text;
}

char* txt_upper(char* text) {
  for (char* p = text; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return text;
}

int txt_compare_nocase(const char* a, const char* b) {
  auto lower = [](char c) -> int {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
  };
  for (;; ++a, ++b) {
    int difference = lower(*a) - lower(*b);
    // The terminator test comes after the comparison, so a shorter text differs at its end and
    // neither pointer runs past it.
    if (difference != 0 || *a == '\0') return difference;
  }
}

int txt_same_alnum(const char* a, const char* b) {
  auto skip = [](const char* p) {
    while (*p != '\0' && !std::isalnum(static_cast<unsigned char>(*p))) ++p;
    return p;
  };
  for (;;) {
    a = skip(a);
    b = skip(b);
    // Once either text has run out of letters and digits, they match only if both have, so "P.O.
    // Box 12" equals "po box12" but not "po box 123".
    if (*a == '\0' || *b == '\0') return *a == *b ? 1 : 0;
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return 0;
    ++a;
    ++b;
  }
}

int txt_compare_n_nocase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
    if (x == '\0') break;
  }
  return 0;
}

int txt_replace_all(const char* find, const char* replacement, char* text, size_t size) {
  size_t find_length = std::strlen(find);
  size_t replacement_length = std::strlen(replacement);
  if (find_length == 0) return 0;
  int count = 0;
  size_t length = std::strlen(text);
  for (char* at = std::strstr(text, find); at != nullptr; at = std::strstr(at, find)) {
    size_t new_length = length - find_length + replacement_length;
    // size counts the whole buffer with its terminator. The first replacement that would not fit
    // ends the work, and those already made stay and are counted.
    if (new_length + 1 > size) break;
    std::memmove(at + replacement_length, at + find_length, length - static_cast<size_t>(at - text) - find_length + 1);
    std::memcpy(at, replacement, replacement_length);
    length = new_length;
    // Searching goes on behind the inserted text, so replacing "a" with "aa" ends instead of
    // finding its own output.
    at += replacement_length;
    ++count;
  }
  return count;
}

int txt_is_digits(const char* text) {
  for (; *text != '\0'; ++text)
    if (!std::isdigit(static_cast<unsigned char>(*text))) return 0;
  return 1;
}

// Only the characters are checked, not their order, so "1-2.3" and an empty text both give 1.
int txt_is_number(const char* text) {
  for (; *text != '\0'; ++text)
    if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '-' && *text != '.') return 0;
  return 1;
}

int txt_is_digits_n(const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(bytes[i]))) return 0;
  return 1;
}

int32_t txt_to_long(const char* text) {
  while (is_white(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // The limit is one above INT32_MAX so that a negative text can reach INT32_MIN. Capping at each
  // digit keeps the 64-bit value from overflowing however long the text is: "-9999999999" gives
  // -2147483648 and "9999999999" gives 2147483647.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min(value * 10 + (*text - '0'), kLimit);
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

}  // namespace foundation

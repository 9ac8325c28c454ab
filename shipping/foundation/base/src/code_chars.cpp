// Digits from the file-name-safe character set.
#include "foundation/base/code_chars.h"

namespace foundation {
namespace {

constexpr char kCodeChars[kCodeCharCount + 1] = "!#$%'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_`{}~";
constexpr int kNoChar = 255;

}  // namespace

int txt_code_char(int position, int n) {
  if (n < 2 || n > kCodeCharCount || position < 0 || position >= n) return kNoChar;
  return static_cast<unsigned char>(kCodeChars[position]);
}

int txt_code_index(char c, int n) {
  if (n < 2) return -1;
  for (int i = 0; i < n && i < kCodeCharCount; ++i)
    if (kCodeChars[i] == c) return i;
  return -1;
}

}  // namespace foundation

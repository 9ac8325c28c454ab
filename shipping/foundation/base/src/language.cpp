// Language choice and the library's message texts.
#include "foundation/base/language.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace foundation {
namespace {

constexpr int kFirstForeign = 1000;

struct Message {
  int number;
  const char* text;
};

constexpr Message kMessages[] = {
    {1, "Press any key"},
    {2001, "Beliebige Taste druecken"},
    {3001, "Empuje cualquiera tecla"},
};

constexpr const char* kMissing = "*";

constexpr const char* kLanguageWords[] = {"ENG", "FRA", "DEU", "ESP", "ITA"};

const char* lookup(int key) {
  for (const Message& m : kMessages)
    if (m.number == key) return m.text;
  return kMissing;
}

}  // namespace

const char* lang_name() {
  const char* word = std::getenv("KESMOOR_LANG");
  return word != nullptr ? word : "ENG";
}

int lang_select() {
  const char* word = lang_name();
  for (int i = 0; i < static_cast<int>(std::size(kLanguageWords)); ++i)
    if (strcasecmp(word, kLanguageWords[i]) == 0) return i;
  return 0;
}

size_t msg_text(int n, const char** text) {
  *text = lookup(n + kFirstForeign * lang_select());
  return std::strlen(*text);
}

size_t msg_length(int n) {
  if (n >= kFirstForeign) return 0;
  const char* text;
  return msg_text(n, &text);
}

int msg_get(int n, size_t size, char* buffer) {
  const char* text = kMissing;
  int result = 0;
  if (n < kFirstForeign) {
    msg_text(n, &text);
    result = 1;
  }
  if (buffer == nullptr || size == 0) return result;
  size_t length = std::strlen(text);
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return result;
}

int msg_lengths(const int* numbers, size_t* lengths) {
  int result = 1;
  for (size_t i = 0; numbers[i] != 0; ++i) {
    if (numbers[i] >= kFirstForeign) result = 0;
    lengths[i] = msg_length(numbers[i]);
  }
  return result;
}

int msg_get_list(const int* numbers, const size_t* sizes, char* const* buffers) {
  int result = 1;
  for (size_t i = 0; numbers[i] != 0; ++i)
    if (msg_get(numbers[i], sizes[i], buffers[i]) == 0) result = 0;
  return result;
}

}  // namespace foundation

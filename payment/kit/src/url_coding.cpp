// URL coding of texts and lists.
#include "kit/url_coding.h"

#include <cstring>

#include "kit/kit_memory.h"
#include "kit/lib_log.h"

namespace paykit {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kUrlBufferStep = 2560;

bool copied_as_is(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_blank(const char* part, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char c = part[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Decodes one part of a URL-encoded text into a heap text.
char* decoded_copy(const char* begin, std::size_t length) {
  char* raw = static_cast<char*>(kit_malloc(length + 1));
  if (raw == nullptr) return nullptr;
  std::memcpy(raw, begin, length);
  raw[length] = '\0';
  char* decoded = static_cast<char*>(kit_malloc(length + 1));
  if (decoded != nullptr) url_decode(raw, decoded, static_cast<int>(length + 1));
  kit_free(raw);
  return decoded;
}

// Reads one "name=value" part into the list; false only when memory ran out.
bool read_part(NvList* list, const char* part, std::size_t length) {
  const void* equals = std::memchr(part, '=', length);
  const std::size_t name_length =
      equals == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(equals) - part);
  KitText name(decoded_copy(part, name_length));
  if (!name) return false;
  KitText value;
  if (equals != nullptr) {
    value.reset(decoded_copy(part + name_length + 1, length - name_length - 1));
    if (!value) return false;
  }
  lib_log_item(2, "<< %s: [[%s]]\n", name.get(), value.get());
  if (name.get()[0] == '\0') {
    lib_log("!!!Blank name in url-encoded pair!!!\n");
    return true;
  }
  return nv_list_add(list, name.get(), value ? value.get() : "") != NV_E_NO_MEMORY;
}

// Appends the encoding of text at the end of a buffer known to be large enough.
std::size_t append_encoded(char* buffer, std::size_t used, std::size_t capacity, const char* text) {
  const int written = url_encode(text, buffer + used, static_cast<int>(capacity - used));
  return used + (written > 0 ? static_cast<std::size_t>(written) - 1 : 0);
}

}  // namespace

int url_encode(const char* text, char* output, int capacity) {
  if (text == nullptr || output == nullptr || text == output || capacity <= 0) return 0;
  const int room = capacity - 1;
  int written = 0;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at != 0; ++at) {
    const unsigned char c = *at;
    if (copied_as_is(c) || c == ' ') {
      if (written + 1 > room) break;
      output[written++] = c == ' ' ? '+' : static_cast<char>(c);
    } else {
      if (written + 3 > room) break;
      const unsigned char code = c == 0x08 ? 0 : c;
      output[written++] = '%';
      output[written++] = kHexDigits[code >> 4];
      output[written++] = kHexDigits[code & 0x0f];
    }
  }
  output[written] = '\0';
  return written + 1;
}

int url_decode(const char* text, char* output, int capacity) {
  if (text == nullptr || output == nullptr || text == output || capacity <= 0) return 0;
  const int room = capacity - 1;
  int written = 0;
  const char* at = text;
  while (*at != '\0' && written < room) {
    if (*at == '+') {
      output[written++] = ' ';
      ++at;
    } else if (*at != '%') {
      output[written++] = *at++;
    } else if (at[1] == '%') {
      output[written++] = '%';
      at += 2;
    } else if (at[1] == '\0') {
      output[written++] = '%';
      break;
    } else if (hex_value(at[1]) >= 0 && hex_value(at[2]) >= 0) {
      const int value = hex_value(at[1]) * 16 + hex_value(at[2]);
      output[written++] = static_cast<char>(value == 0 ? 0x08 : value);
      at += 3;
    } else {
      // Malformed escape: the "%" and up to two characters after it are copied undecoded.
      output[written++] = *at++;
      for (int i = 0; i < 2 && *at != '\0' && written < room; ++i) output[written++] = *at++;
    }
  }
  output[written] = '\0';
  return written + 1;
}

char* nv_list_to_urlencoded(const NvList* list) {
  std::size_t capacity = kUrlBufferStep;
  char* buffer = static_cast<char*>(kit_malloc(capacity));
  if (buffer == nullptr) return nullptr;
  buffer[0] = '\0';
  std::size_t used = 0;
  for (std::int32_t i = 0; i < nv_list_count(list); ++i) {
    const NvPair* pair = nv_list_item(list, i);
    lib_log_item(2, ">> %s: [[%s]]\n", pair->name, pair->value);
    if (pair->name[0] == '\0') {
      lib_log("!!!Blank name!!!\n");
      continue;
    }
    const std::size_t need = 3 * (std::strlen(pair->name) + std::strlen(pair->value)) + used + 3;
    if (need > capacity) {
      const std::size_t grown = capacity + need + kUrlBufferStep;
      char* moved = static_cast<char*>(kit_realloc(buffer, grown));
      if (moved == nullptr) {
        kit_free(buffer);
        return nullptr;
      }
      buffer = moved;
      capacity = grown;
    }
    if (used > 0) buffer[used++] = '&';
    used = append_encoded(buffer, used, capacity, pair->name);
    buffer[used++] = '=';
    buffer[used] = '\0';
    used = append_encoded(buffer, used, capacity, pair->value);
  }
  return buffer;
}

NvList* nv_list_from_urlencoded(const char* text) {
  if (text == nullptr) return nullptr;
  NvListPtr list(nv_list_new());
  if (!list) return nullptr;
  const char* part = text;
  for (;;) {
    const char* end = std::strchr(part, '&');
    const std::size_t length = end == nullptr ? std::strlen(part) : static_cast<std::size_t>(end - part);
    if (!is_blank(part, length) && !read_part(list.get(), part, length)) return nullptr;
    if (end == nullptr) break;
    part = end + 1;
  }
  return list.release();
}

}  // namespace paykit

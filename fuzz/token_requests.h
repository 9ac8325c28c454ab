// Requests of a shipping server's clients read from fuzz input, for the targets that hand them to
// a server's dispatcher without a socket. A request is a row of the server's dispatch table (one
// byte, taken modulo the table's size), the object's id (16 bits, little-endian; the row's own
// object stands in its place unless the row serves any) and text, then items of a 16-bit id and a
// text up to an item of id 0. Texts end at a NUL byte or with the input. The request's list holds
// the verb (without text) and the object first, then the items, as a client sends them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/ipc/token_stubs.h"

namespace fuzz {

class TokenRequests {
 public:
  TokenRequests(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  // Whether another request begins here.
  bool more() const { return left() >= 3; }

  // The next request: its row out of rows; then fill() makes its list anew, the verb and object
  // given (any_object: the row serves every object, which the input then names) and the items.
  size_t start(size_t rows) { return *at_++ % rows; }
  void fill(TokenList* request, int16_t verb, int16_t object, bool any_object) {
    const int16_t named = static_cast<int16_t>(take16());
    foundation::tok_start_add(request);
    foundation::tok_add(request, verb);
    add(request, any_object ? named : object, take_text());
    while (left() >= 2) {
      const int16_t id = static_cast<int16_t>(take16());
      if (id == 0) return;
      add(request, id, take_text());
    }
  }

 private:
  static constexpr int16_t kLastOrdinaryId = 32000;

  static void add(TokenList* request, int16_t id, const std::string& text) {
    if (id > kLastOrdinaryId)
      foundation::tok_add_string_ex(request, id, text.c_str());
    else
      foundation::tok_add_string(request, id, text.c_str());
  }

  size_t left() const { return static_cast<size_t>(end_ - at_); }
  uint16_t take16() {
    const uint16_t value = static_cast<uint16_t>(at_[0] | at_[1] << 8);
    at_ += 2;
    return value;
  }
  std::string take_text() {
    if (left() == 0) return {};
    const auto* stop = static_cast<const uint8_t*>(std::memchr(at_, 0, left()));
    std::string text(reinterpret_cast<const char*>(at_), stop != nullptr ? stop - at_ : end_ - at_);
    at_ = stop != nullptr ? stop + 1 : end_;
    return text;
  }

  const uint8_t* at_;
  const uint8_t* end_;
};

// Walks a reply's items as a client's token library does: every text is there to be read.
inline bool reply_walks(TokenList* reply) {
  const char* text = nullptr;
  for (uint32_t n = 0; foundation::tok_get_string(reply, 0, n, &text) != 0; ++n) {
    if (text == nullptr || n > 1000000) return false;
    (void)std::strlen(text);
  }
  return true;
}

}  // namespace fuzz

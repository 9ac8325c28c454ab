// A token list for a test (through the token library's stubs) and its items in order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ipc/token_stubs.h"

using TokenItems = std::vector<std::pair<int16_t, std::string>>;

// Owns one token list from construction to destruction. Copying is deleted because two owners
// would dispose of the same list twice.
class TestTokens {
 public:
  TestTokens() : list_(foundation::tok_init_instance()) {}
  ~TestTokens() { foundation::tok_dispose_instance(list_); }
  TestTokens(const TestTokens&) = delete;
  TestTokens& operator=(const TestTokens&) = delete;
  operator TokenList*() const { return list_; }

  // Returns the object itself so that calls can be chained.
  TestTokens& add(int16_t id, const char* text) {
    foundation::tok_add_string(list_, id, text);
    return *this;
  }
  TokenItems items() const {
    TokenItems out;
    const char* text = nullptr;
    // Walks by position until an id of 0 comes back, copying each text into its own string.
    for (uint32_t n = 0;; ++n) {
      int16_t id = foundation::tok_get_string(list_, 0, n, &text);
      if (id == 0) return out;
      out.emplace_back(id, text);
    }
  }

 private:
  TokenList* list_;
};

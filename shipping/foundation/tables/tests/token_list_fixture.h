// A token list for tests, made and released through the library the code under test uses, with
// short readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ipc/token_stubs.h"

class TestList {
 public:
  TestList() : list_(foundation::tok_init_instance()) {}
  ~TestList() {
    if (list_ != nullptr) foundation::tok_dispose_instance(list_);
  }
  TestList(const TestList&) = delete;
  TestList& operator=(const TestList&) = delete;

  TokenList* get() const { return list_; }
  operator TokenList*() const { return list_; }  // NOLINT: stands where a list is passed

  TestList& add(int16_t id, const char* text) {
    foundation::tok_add_string(list_, id, text);
    return *this;
  }
  TestList& add(int16_t id, int32_t number) {
    foundation::tok_add_long(list_, id, 0, number);
    return *this;
  }
  std::string text(int16_t id, uint32_t occurrence = 0) const {
    const char* text = "";
    return foundation::tok_get_string(list_, id, occurrence, &text) != 0 ? std::string(text) : std::string();
  }
  // Every occurrence of id as text.
  std::vector<std::string> texts(int16_t id) const {
    std::vector<std::string> all;
    const char* text = "";
    for (uint32_t i = 0; foundation::tok_get_string(list_, id, i, &text) != 0; ++i) all.emplace_back(text);
    return all;
  }
  bool has(int16_t id) const { return foundation::tok_get(list_, id, 0) != 0; }
  // "id=text" for every item in order.
  std::string items() const {
    std::string all;
    const char* text = "";
    for (uint32_t i = 0;; ++i) {
      int16_t id = foundation::tok_get_string(list_, 0, i, &text);
      if (id == 0) break;
      all += std::to_string(id) + "=" + text + ";";
    }
    return all;
  }

 private:
  TokenList* list_;
};

// Resources held in memory for tests, with writes that can be made to fail.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "foundation/tables/resource_access.h"

// Stands in for a resource file: contents live in a map by id, and tests can fill it, make writes
// fail and count the writes that succeeded.
class MemoryResources : public foundation::ResourceAccess {
 public:
  bool exists(int16_t id) override { return resources_.count(id) != 0; }
  // Returns a copy, so later writes don't change it. An absent id gives nullopt, while a resource
  // of length 0 gives an empty vector.
  std::optional<std::vector<uint8_t>> read(int16_t id) override {
    auto it = resources_.find(id);
    if (it == resources_.end()) return std::nullopt;
    return it->second;
  }
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    // A failed write changes neither the contents nor the count.
    if (fail_writes) return false;
    resources_[id].assign(bytes.begin(), bytes.end());
    ++writes;
    return true;
  }
  // fail_writes has no effect on removal; removing an absent id returns false.
  bool remove(int16_t id) override { return resources_.erase(id) != 0; }
  bool is_huge(int16_t id) override { return huge_.count(id) != 0; }

  // Both put() forms set up data past fail_writes and the write count.
  void put(int16_t id, const std::string& bytes) { resources_[id].assign(bytes.begin(), bytes.end()); }
  void put(int16_t id, const std::vector<uint8_t>& bytes) { resources_[id] = bytes; }
  void mark_huge(int16_t id) { huge_.insert(id); }
  const std::map<int16_t, std::vector<uint8_t>>& all() const { return resources_; }

  bool fail_writes = false;
  int writes = 0;

 private:
  std::map<int16_t, std::vector<uint8_t>> resources_;
  std::set<int16_t> huge_;
};

// Little-endian bytes for building resources.
class Bytes {
 public:
  Bytes& u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // Keeps the low 16 bits, low byte first: 140 becomes 8C 00.
  Bytes& i16(int32_t v) {
    u8(static_cast<uint8_t>(v)), u8(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& i32(int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // text in a field of width bytes, NUL-filled.
  Bytes& text(const char* text, size_t width) {
    size_t n = std::strlen(text);
    // Text of width bytes or more is cut and gets no closing NUL.
    for (size_t i = 0; i < width; ++i) u8(i < n ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
  }
  Bytes& zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  Bytes& append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& get() const { return bytes_; }
  operator const std::vector<uint8_t>&() const { return bytes_; }  // NOLINT

 private:
  std::vector<uint8_t> bytes_;
};

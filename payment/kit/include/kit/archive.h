// The class library's archive format, for stored message blocks and merchants.
//
// Integers are 2 or 4 bytes little-endian, as their type. A string is its length and its bytes, the length as one
// byte below 0xFF; else 0xFF and two bytes below 0xFFFE; else 0xFF, 0xFFFF and four bytes. When
// loading, the prefix 0xFF 0xFFFE marks a string of UTF-16 units (its length follows in the same
// forms), and four bytes of 0xFFFFFFFF are followed by an eight-byte length. Failures raise
// ArchiveException with the class library's cause numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace paykit {

class ArchiveException {
 public:
  enum Cause { kNone = 0, kGeneric = 1, kReadOnly = 2, kEndOfFile = 3, kWriteOnly = 4, kBadIndex = 5, kBadClass = 6, kBadSchema = 7 };
  explicit ArchiveException(Cause cause) : cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};

class CArchive {
 public:
  enum Mode { kStore, kLoad };

  // Storing appends to *bytes; loading reads *bytes from the start.
  CArchive(std::string* bytes, Mode mode) : bytes_(bytes), mode_(mode) {}

  bool IsStoring() const { return mode_ == kStore; }
  bool IsLoading() const { return mode_ == kLoad; }
  std::size_t position() const { return position_; }

  CArchive& operator<<(std::int16_t value);
  CArchive& operator<<(std::int32_t value);
  CArchive& operator<<(std::string_view text);
  CArchive& operator>>(std::int16_t& value);
  CArchive& operator>>(std::int32_t& value);
  CArchive& operator>>(std::string& text);

 private:
  void Put(const void* data, std::size_t length);
  void Take(void* data, std::size_t length);
  std::uint64_t TakeLength(bool* wide);

  std::string* bytes_;
  Mode mode_;
  std::size_t position_ = 0;
};

}  // namespace paykit

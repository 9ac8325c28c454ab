// The fuzz input: one byte of access flags, a little-endian u32 length of the data file, the data
// file's bytes, then the index file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzInput {
  uint8_t access;
  const uint8_t* data_file;
  size_t data_size;
  const uint8_t* index_file;
  size_t index_size;
};

inline bool split_fuzz_input(const uint8_t* bytes, size_t size, FuzzInput* in) {
  if (size < 5) return false;
  uint32_t data_size = bytes[1] | bytes[2] << 8 | bytes[3] << 16 | static_cast<uint32_t>(bytes[4]) << 24;
  if (data_size > size - 5) return false;
  *in = FuzzInput{bytes[0], bytes + 5, data_size, bytes + 5 + data_size, size - 5 - data_size};
  return true;
}

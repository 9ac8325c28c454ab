// Moves fields between a caller's record and the engine's blocks in either direction, so that
// each record's field list is written once for the way in and the way back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text_copy.h"

namespace taxengine {

enum class Direction { in, out };

class Transfer {
 public:
  explicit Transfer(Direction direction) : in_(direction == Direction::in) {}

  bool in() const { return in_; }

  // Text with the bounded copy over n characters.
  void text(char* block, char* record, std::size_t n) const {
    if (in_)
      bounded_copy(block, record, n);
    else
      bounded_copy(record, block, n);
  }
  template <std::size_t N>
  void text(char (&block)[N], char (&record)[N]) const {
    text(block, record, N);
  }
  // Characters, flags and numbers as they are (the blocks are packed: no typed references).
  void bytes(void* block, void* record, std::size_t n) const {
    if (in_)
      std::memcpy(block, record, n);
    else
      std::memcpy(record, block, n);
  }
  void yes_no(uint8_t& block, char& record) const {
    if (in_)
      block = from_yes_no(record);
    else
      record = to_yes_no(block);
  }

 private:
  bool in_;
};

}  // namespace taxengine

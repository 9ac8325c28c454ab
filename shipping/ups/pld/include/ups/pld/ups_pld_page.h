// The PLD book and page of a close-out file: numbered after a BAND under a mutex of their own, and
// kept in the file's tag record beside the pickup record numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/tm/tm_file.h"

namespace ups {

inline constexpr int16_t kPldTagField = 10;     // PldTagInfo
inline constexpr int16_t kPickupTagField = 1;   // four 15-character pickup record numbers
inline constexpr size_t kPickupNumberWidth = 15;

#pragma pack(push, 1)
struct PldTagInfo {
  int32_t sequence;  // the shipper's PLD page counter at the close-out
  int32_t book;      // the PLD book number of the current book
  int16_t page;      // 0 to 99
  uint8_t spare[2];
};
#pragma pack(pop)
static_assert(sizeof(PldTagInfo) == 12);

// The PLD information of an open close-out file; false when it has none.
[[nodiscard]] bool pld_read_tag_info(TransactionFile& file, PldTagInfo& info);

// After a BAND of a PLD shipper: the shipper's control record moves to the next page (the page
// counter rises; page 99 is followed by page 0 of the other book) and the close-out file named
// close_out (as the BAND answered it) keeps sequence, book and page. 0; 2 when the file cannot be
// opened or holds a PLD field of another size; 127 when the numbering mutex is not had within
// 45000 ms; 50 when nothing could be stored.
[[nodiscard]] int16_t ups_next_pld_page(size_t shipper_index, const char* close_out);

}  // namespace ups

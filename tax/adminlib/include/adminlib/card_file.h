// The card files of the job parameter cards: reading a card's first line and writing a card.
//
// A card is written into a temporary file beside the card file and renamed over it, so that a
// failed write leaves the old card whole. A card file that exists but may not be written is
// refused before anything is written, as it would be where the cards were first kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace adminlib {

// Where one family's cards lie and where their file failures are recorded.
struct CardSide {
  taxdata::IoErrorRecord& (*record)();
  const char* source;                 // the source name of the file failures
  std::uint32_t write_failed_detail;  // kind 5, "Writing": the tax cards 14, the zip cards 9
  taxdata::DirectoryBuilder directory;
};

// The tax cards in QLTIN, the zip cards in ZIPIN.
const CardSide& tax_card_side();
const CardSide& zip_card_side();

enum class CardRead { read, empty, failed };

// The first line of the card file, cut at a carriage return or line feed and padded with blanks
// to length characters into card. An open failure records kind 1, "Opening", the path, code 0; a
// read error kind 1, "Reading", the errno; a failed close kind 1, "Closing", the errno. An empty
// file is recorded by the caller.
CardRead read_card(const CardSide& side, const char* file_name, char* card, std::size_t length);

enum class CardWrite {
  replace,         // the card is the file
  keep_tail,       // the card replaces the file's first card-length bytes, the rest is kept
  refuse_delete,   // as replace; a card that may not be written fails as a refused deletion
};

// Writes bytes as the whole card file (or its head, see CardWrite). Failures: a card file that
// may not be written kind 1, "Opening", the path, code 0 (refuse_delete: kind 5, "Deleting
// records in ", the file's name, code 12); the temporary file not opened kind 1, "Opening", the
// path, code 0; a failed write or rename kind 5, "Writing", the side's detail; a failed close
// kind 1, "Closing", the errno.
bool write_card(const CardSide& side, const char* file_name, std::string_view bytes, CardWrite how);

}  // namespace adminlib

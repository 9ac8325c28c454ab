// The state lists of the job parameter cards: the check of a user's list against the tax state
// table, the complement of a list within the table and the normalization of a 124-character list
// field. The tax and the zip cards both check against the tax state table ("taxstapd" of QLTIN),
// which is loaded on first use and loaded again after a failed load.
//
// Every record goes to the tax record with the source "toolkit".
#pragma once

#include <cstddef>
#include <cstdint>

#include "taxdata/io_error.h"

namespace adminlib {

inline constexpr int kCardStateEntries = 62;
inline constexpr std::size_t kCardStateField = 2 * kCardStateEntries;  // 124 characters

// Which complement: the tax cards take every valid row, the zip cards leave out rows 52 and 53,
// which the zip jobs always exclude.
enum class StateScope { tax, zip };
// How a complement writes its entries: the rows' abbreviations or their two-digit numbers.
enum class StateForm { abbreviation, number };

// True when list holds at least 2 x count characters (a NUL ends it early), minimum <= count <=
// maximum, and every one of the first count entries is two digits or a table row's abbreviation.
// Records only a failed table load (kind 1, "Opening", "taxstapd", code 10).
bool toolkit_check_states(std::int32_t count, std::int32_t maximum, std::int32_t minimum, const char* list,
                          std::size_t list_size);

// Writes into out (124 characters, blanked by the caller), in table order, every valid row (an
// abbreviation that is not blank, a name that does not begin with "RESERVED") that the list does
// not name; the list ends at its first blank or NUL entry or after 62 entries. Abbreviation form
// compares an entry of two digits with the row's number and any other entry with the row's
// abbreviation; number form takes only entries of two digits (any other records kind 5, code 4,
// with a NUL put at out[0]). A complement of more than 62 rows is refused (kind 5, code 3).
bool toolkit_complement_states(const char* list, char* out, std::int32_t& count, StateForm form, StateScope scope);

// The 124 characters of buffer in place: numbers turned into abbreviations and the list checked
// (a failure records kind 5, the operation, code 12, the card's name, and leaves 124 blanks);
// when flag equals keep the entries come back in their order, otherwise their complement in
// abbreviations. count receives the number of entries left in the buffer. No entries: the
// buffer is left as it is.
bool toolkit_normalize_states(char* buffer, char flag, char keep, std::int32_t& count, taxdata::IoOp operation,
                              const char* card_name, StateScope scope);

// Forgets the loaded table (tests that change taxstapd).
void toolkit_forget_states();

}  // namespace adminlib

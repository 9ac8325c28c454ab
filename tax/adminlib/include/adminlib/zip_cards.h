// The zip jobs' parameter cards in ZIPIN: parmz010 (the zip master load), parmz040 (its update),
// parmz050 (the zip code report) and parmz055 (the zip range report).
//
// Each gives true when the card was written or read and valid; otherwise the reason is in the
// zip record (source "ziptools"), or for a state list in the tax record (source "toolkit"). The
// state buffers follow the tax cards' rules (adminlib/tax_cards.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace adminlib {

enum class ZipMasterCard { load, update };  // parmz010, parmz040

bool set_zip_master_card(ZipMasterCard card, std::int32_t state_count, char* states, std::size_t states_size,
                         char flag);
bool get_zip_master_card(ZipMasterCard card, std::int32_t* state_count, char* states, std::size_t states_size,
                         char* flag);

// parmz050: sort order "A" or "Z" (a blank is refused: the report cannot run without one) and
// the part-of-city switch blank or "N". A state count of 0 selects all states and blanks the
// caller's 124 characters.
bool set_zip_code_report_card(std::int32_t state_count, char* states, std::size_t states_size, char sort,
                              char part_city, char flag);
bool get_zip_code_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* sort,
                              char* part_city, char* flag);

// parmz055.
bool set_zip_range_report_card(std::int32_t state_count, char* states, std::size_t states_size, char flag);
bool get_zip_range_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag);

// Forgets the zip state table that the master cards' GETs load once (tests that change zipstapd).
void zip_cards_forget_states();

}  // namespace adminlib

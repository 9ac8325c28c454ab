// The engine's searches: by ZIP, by city and ZIP, by city (ranges of consecutive ZIPs of one
// county), the other states where a ZIP is valid, and the Canadian postal-code and province
// searches. Each stops at 300 matches. The two callers differ a little in what they want back
// (the control block of ZIP020, the query result of ZIPQUERY); the style says which.
#pragma once

#include <vector>

#include "zip/engine/qltzip.h"
#include "zip/io/state_table.h"

namespace zipengine {

inline constexpr std::size_t kMaxMatches = ZIP_MAX_ENTRIES;

// One match with every field either caller shows; blank where the search leaves a field.
struct Match {
  char state_code[2];  // two-digit state number
  char zip[5];
  char range_end[5];
  char geo[2];
  char plus4_low[4];
  char plus4_high[4];
  char city[26];
  char county_code[3];
  char county_name[26];
  char city_limits;
  char multi_county;
  char part_of_city;
  char part_zip[5];
  char part_geo[2];
  bool other_state;  // the ZIP is valid in this state, not in the one asked for (code 30)
  bool canadian;
  bool ranged;       // stands for consecutive ZIPs of a city search
};

Match blank_match();

enum class Style {
  block,  // ZIP020: ZIP+4 only in ZIP lookups, ranges keep the last flag, Canada as the request named it
  query,  // ZIPQUERY: every field, ranges lose their per-ZIP fields, Canada by province name
};

// A request after validation: the state as given (upper-cased), its number and numeric text, the
// ZIP, the add-on and the city.
struct SearchRequest {
  char state_field[2];
  int state_number;
  char state_text[2];
  char zip[5];
  char zip_ext[4];
  char city[26];
};

enum class SearchKind { by_zip, by_city_zip, by_city, province_by_name, postal_city, postal, other_states };

struct SearchResult {
  int code = ZIP_RC_OK;
  SearchKind kind = SearchKind::by_zip;
  std::vector<Match> matches;
  bool read_failed = false;  // a read of the zip master failed: no matches, code 2
};

// The state number of a request's state field (two digits or an alpha code of the table), or -1
// when it is not a present state from 1 to 99.
int zip_find_state(const zipio::ZipStateTable& states, const char (&state)[2]);

bool is_canada(const char (&state_field)[2]);

// Runs the search the request calls for (the ZIP or the city must be given).
SearchResult zip_search(const zipio::ZipStateTable& states, const SearchRequest& request, Style style);

// The county names of the US matches from the county file; "County Unknown" for a county it does
// not hold, blank when its read fails.
void zip_fill_county_names(std::vector<Match>& matches);

}  // namespace zipengine

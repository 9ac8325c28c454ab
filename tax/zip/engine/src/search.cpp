// Which search a request calls for, and the state it names.
#include "search.h"

#include "search_steps.h"
#include "text_field.h"
#include "zip/io/field.h"

namespace zipengine {

Match blank_match() {
  Match m;
  std::memset(&m, ' ', sizeof m);
  // The fill with spaces also covers the bool members, where a space is no valid value, so they
  // must be set before anyone reads them.
  m.other_state = m.canadian = m.ranged = false;
  return m;
}

// Two digits are taken as the number, so "07" gives 7; other text is looked up among the alpha
// codes of the present states.
int zip_find_state(const zipio::ZipStateTable& states, const char (&state)[2]) {
  int number = -1;
  if (zipio::is_numeric(state)) {
    number = (state[0] - '0') * 10 + (state[1] - '0');
  } else {
    for (int i = 1; i < zipio::kStateEntries && number < 0; ++i)
      if (states[i].present && same(states[i].alpha_code, state)) number = i;
  }
  // The range is tested before the table is indexed, because number may still be -1. "00" is
  // refused here too.
  if (number < 1 || number >= zipio::kStateEntries || !states[number].present) return -1;
  return number;
}

bool is_canada(const char (&state_field)[2]) {
  return std::memcmp(state_field, "CN", 2) == 0 || std::memcmp(state_field, "52", 2) == 0;
}

SearchResult zip_search(const zipio::ZipStateTable& states, const SearchRequest& request, Style style) {
  SearchResult out;
  out.matches.reserve(kMaxMatches);
  const bool zip_given = !unset(request.zip);
  const bool city_given = !unset(request.city);
  if (is_canada(request.state_field)) {
    if (zip_given && city_given) {
      out.kind = SearchKind::postal_city;
      zip_search_postal_city(request, style, out);
    } else if (city_given) {
      out.kind = SearchKind::province_by_name;
      zip_search_province_by_name(request, style, out);
    } else {
      out.kind = SearchKind::postal;
      zip_search_postal(request, style, out);
    }
    return out;
  }
  // False when no ZIP is given. A ZIP not valid for the state still leads to the city search if
  // there is a city, and to the other states if there is none. state_number indexes the table, so
  // it must have been validated for non-Canadian requests.
  const bool valid = zip_given && zipio::zip_valid_for_state(states[request.state_number], request.zip);
  if (zip_given && city_given && valid) {
    out.kind = SearchKind::by_city_zip;
    zip_search_by_city_zip(request, style, out);
  } else if (city_given) {
    out.kind = SearchKind::by_city;
    zip_search_by_city(request, style, out);
  } else if (valid) {
    out.kind = SearchKind::by_zip;
    zip_search_by_zip(request, out);
  } else {
    out.kind = SearchKind::other_states;
    zip_other_states(states, request, out);
  }
  // Records read before the failure may already be in the list; they are dropped so that a partial
  // answer is not taken for a complete one.
  if (out.read_failed) {
    out.matches.clear();
    out.code = ZIP_RC_NO_ZIP_MASTER;
  }
  return out;
}

}  // namespace zipengine

// ZIPQUERY's types and its query.
#include "zip_query.h"

#include <cstdio>

#include "result_text.h"
#include "search.h"
#include "zip020.h"

namespace zipengine {
namespace {

// Answers a query record by running zip_search in its query style and writing the matches straight
// into the caller's result. zip_query picks by type whether the engine is opened and closed around
// the query or used as it stands. run_query validates, searches, filters by county and writes the
// entries, and it writes the head last, because the filter can change both count and code.
void put_number(char* out, std::size_t width, int value) {
  char text[16];
  // Right-aligned and blank-padded: 1 in the six-character count gives five blanks and "1". The
  // buffer holds 15 characters and the NUL, so width must not pass 15.
  std::snprintf(text, sizeof text, "%*d", static_cast<int>(width), value);
  std::memcpy(out, text, width);
}

void write_head(ZipQueryResult& out, int count, int code) {
  put_number(out.count, sizeof out.count, count);
  put_number(out.return_code, sizeof out.return_code, code);
  put_last_error(out.message);
}

// Only the first byte is set, so the list reads as an empty C string and the bytes after it keep
// their old content.
void no_entries(ZipQueryResult& out) { reinterpret_cast<char*>(out.entries)[0] = '\0'; }

void write_entry(const Match& m, const zipio::ZipStateTable& states, ZipQueryEntry& q) {
  std::memset(&q, ' ', sizeof q);
  if (m.canadian)
    put(q.state, "CN");
  else
    put_alpha_code(q.state, states, m.state_code);
  // A match in another state carries the state code alone; the rest stays blank from the memset.
  if (m.other_state) return;
  copy(q.zip, m.zip);
  copy(q.range_end, m.range_end);
  copy(q.geo, m.geo);
  copy(q.city, m.city);
  copy(q.county_code, m.county_code);
  copy(q.county_name, m.county_name);
  q.multi_county = m.multi_county;
  q.part_of_city = m.part_of_city;
  copy(q.plus4_low, m.plus4_low);
  copy(q.plus4_high, m.plus4_high);
  if (m.ranged) return;  // one ZIP's city limits and part of city do not stand for the range
  q.city_limits = city_limits_code(m.city_limits);
  copy(q.part_zip, m.part_zip);
  copy(q.part_geo, m.part_geo);
}

bool fills_county_names(SearchKind kind) {
  return kind == SearchKind::by_zip || kind == SearchKind::by_city_zip || kind == SearchKind::by_city;
}

// The matches of the county named; all of them when none lies in it. A single one kept is exact.
void keep_county(SearchResult& result, const char (&county_name)[26]) {
  std::vector<Match> kept;
  for (const Match& m : result.matches)
    if (same(m.county_name, county_name)) kept.push_back(m);
  if (kept.empty()) return;
  result.matches.swap(kept);
  // With several kept, the search's own code stands. MANHATTAN gives two matches and code 42;
  // keeping KINGS leaves only ZIP 10004, and the code becomes 0.
  if (result.matches.size() == 1) result.code = ZIP_RC_OK;
}

// The query on the open engine. The return code, or 1 when the request fails validation.
std::uint8_t run_query(Engine& e, ZipQueryRequest& request, ZipQueryResult& out) {
  // Done in place, so the caller sees its own record upper-cased.
  upper_case(reinterpret_cast<char*>(&request), sizeof request);
  if (!e.zip_open) {
    write_head(out, 0, ZIP_RC_NO_ZIP_MASTER);
    no_entries(out);
    return ZIP_RC_NO_ZIP_MASTER;
  }
  const int state = zip_find_state(e.states, request.state);
  const bool canada = state == 52;
  // For Canada the ZIP field does not count as given; only the postal code or the city does.
  const bool nothing = canada ? unset(request.postal_code) && unset(request.city)
                              : unset(request.zip) && unset(request.city);
  if (state < 0 || nothing) {
    // The caller gets 1 for both failures; the code in the head tells them apart.
    write_head(out, 0, state < 0 ? ZIP_RC_BAD_STATE : ZIP_RC_NOTHING_GIVEN);
    no_entries(out);
    return 1;
  }

  SearchRequest search;
  copy(search.state_field, request.state);
  search.state_number = state;
  put_two_digits(search.state_text, state);
  copy(search.zip, request.zip);
  blank(search.zip_ext);
  copy(search.city, request.city);
  if (is_canada(request.state)) {
    // The postal code is split over two fields: K1A0B1 becomes zip K1A0B and extension 1.
    std::memcpy(search.zip, request.postal_code, 5);
    search.zip_ext[0] = request.postal_code[5];
  }

  SearchResult result = zip_search(e.states, search, Style::query);
  if (e.county_open && fills_county_names(result.kind)) zip_fill_county_names(result.matches);
  // Taken before the filter, which may shrink the list; the blanking below needs the old length.
  // Entries past it are not touched.
  const std::size_t found = result.matches.size();
  if (!unset(request.county_name)) keep_county(result, request.county_name);
  for (std::size_t i = 0; i < result.matches.size(); ++i) write_entry(result.matches[i], e.states, out.entries[i]);
  // The places of the matches the county filter left out are blank.
  for (std::size_t i = result.matches.size(); i < found; ++i) std::memset(&out.entries[i], ' ', sizeof out.entries[i]);
  if (result.matches.empty()) no_entries(out);
  write_head(out, static_cast<int>(result.matches.size()), result.code);
  return static_cast<std::uint8_t>(result.code);
}

}  // namespace

std::uint8_t zip_query(Engine& e, ZipQueryRequest& request, std::int32_t type, ZipQueryResult& out) {
  switch (type) {
    case 0: return run_query(e, request, out);
    case 2: zip_close_files(e); return 0;
    case 1:
    case 3: {
      const int code = zip_open_engine(e, type == 3);
      if (code != ZIP_RC_OK) {
        // Count and return code in the result keep their old content here; the code goes back only
        // as the return value.
        put_last_error(out.message);
        no_entries(out);
        zip_close_files(e);  // the zip master stays open when only the county file failed
        return static_cast<std::uint8_t>(code);
      }
      const std::uint8_t result = run_query(e, request, out);
      zip_close_files(e);
      return result;
    }
    default:
      put_last_error(out.message);
      return 1;
  }
}

}  // namespace zipengine

// ZIP020's function codes on the engine's block.
#include "zip020.h"

#include <cstdio>

#include "text_field.h"
#include "zipio/zipiodb.h"
#include "zipio/zipioseq.h"

namespace zipengine {
namespace {

// Runs the control block's function codes. An open fills the engine's tables and sets one flag for
// each file it gets open; lookup and close go by those flags, so a lookup before any open reads
// nothing. A lookup turns the request into a SearchRequest, hands it to zip_search and writes each
// match to the entry of the same index.
bool fills_county_names(SearchKind kind) {
  return kind == SearchKind::by_zip || kind == SearchKind::by_city_zip || kind == SearchKind::by_city;
}

int lookup(Engine& e, Zip020Block& b) {
  // Blanked before any check, so a refused lookup leaves no entries of the one before it.
  std::memset(b.entries, ' ', sizeof b.entries);
  if (!e.zip_open) return ZIP_RC_NO_ZIP_MASTER;
  const int state = zip_find_state(e.states, b.request.state);
  if (state < 0) return ZIP_RC_BAD_STATE;
  if (unset(b.request.zip) && unset(b.request.city)) return ZIP_RC_NOTHING_GIVEN;

  SearchRequest request;
  copy(request.state_field, b.request.state);
  request.state_number = state;
  put_two_digits(request.state_text, state);
  copy(request.zip, b.request.zip);
  copy(request.zip_ext, b.request.zip_ext);
  copy(request.city, b.request.city);

  const int held = zipio::zipiodb_hold_zip();
  SearchResult result = zip_search(e.states, request, Style::block);
  zipio::zipiodb_release_zip(held);
  // Without the county file the names stay as the search left them, blank in the entry, and the
  // lookup still succeeds.
  if (e.county_open && fills_county_names(result.kind)) zip_fill_county_names(result.matches);
  for (std::size_t i = 0; i < result.matches.size(); ++i) zip_block_entry(result.matches[i], b.entries[i]);
  return result.code;
}

}  // namespace

int zip_open_engine(Engine& e, bool with_county) {
  // Without this a second open would load onto the lists of the first.
  zip_close_files(e);
  if (!zipio::zipioseq_load_states(e.states) || !zipio::zipioseq_load_ranges(e.states)) return ZIP_RC_NO_TABLES;
  if (!zipio::zipioseq_load_exceptions(e.states)) return ZIP_RC_NO_EXCEPTIONS;
  if (!zipio::zipiodb_open_zip('r')) return ZIP_RC_NO_ZIP_MASTER;
  e.zip_open = true;
  if (!with_county) return ZIP_RC_OK;
  // On failure zip_open stays true, so lookups still work; a caller that wants nothing open must
  // call zip_close_files.
  if (!zipio::zipiodb_open_county('r')) return ZIP_RC_NO_COUNTY_FILE;
  e.county_open = true;
  return ZIP_RC_OK;
}

void zip_close_files(Engine& e) {
  if (e.county_open) zipio::zipiodb_close_county();
  e.county_open = false;
  if (e.zip_open) zipio::zipiodb_close_zip();
  e.zip_open = false;
  zipio::zipioseq_free_ranges(e.states);
  zipio::zipioseq_free_exceptions(e.states);
}

int zip_run_block(Engine& e, Zip020Block& b) {
  b.return_code = ZIP_RC_OK;
  // Runs for every function code, so an open or a close changes the request too.
  upper_case(reinterpret_cast<char*>(&b.request), sizeof b.request);
  switch (b.function_code) {
    case ZIP_FC_LOOKUP: b.return_code = lookup(e, b); break;
    case ZIP_FC_OPEN: b.return_code = zip_open_engine(e, false); break;
    case ZIP_FC_CLOSE: zip_close_files(e); break;
    case ZIP_FC_OPEN_WITH_COUNTY: b.return_code = zip_open_engine(e, true); break;
    default: b.return_code = ZIP_RC_BAD_FUNCTION; break;
  }
  return b.return_code;
}

void zip_block_entry(const Match& m, Zip020Entry& entry) {
  std::memset(&entry, ' ', sizeof entry);
  copy(entry.state_code, m.state_code);
  if (m.other_state) {
    // A blank here would read as the end of the entries.
    entry.zip[0] = '\0';  // the state alone, ended as a C string
    return;
  }
  copy(entry.zip, m.zip);
  copy(entry.range_end, m.range_end);
  copy(entry.geo, m.geo);
  copy(entry.plus4_low, m.plus4_low);
  copy(entry.plus4_high, m.plus4_high);
  copy(entry.city, m.city);
  copy(entry.county_code, m.county_code);
  copy(entry.county_name, m.county_name);
  entry.city_limits = m.city_limits;
}

}  // namespace zipengine

// The US searches along the zip master's keys: one positioned read, then next reads while the
// records match, never past 300 matches.
#include "search_steps.h"
#include "text_field.h"
#include "zip/io/field.h"
#include "zip/io/zipiodb.h"

namespace zipengine {
namespace {

using zipio::ZipMasterRec;
using zipio::ZipRead;

// Reads the zip master along a key from a template: the first read positions, the others follow.
class MasterWalk {
 public:
  // Copies the template and reads nothing yet; the first read() uses it as the key.
  MasterWalk(const ZipMasterRec& from, int key) : record_(from), key_(key) {}

  // True with the next record; false at the end or when a read failed (failed() tells).
  bool read() {
    bool end = false;
    // The record read replaces the template in record_, and later reads go on from there.
    const bool got = zipio::zipiodb_read_zip(record_, key_, started_ ? ZipRead::next : ZipRead::start, end);
    started_ = true;
    // No record and no end means the read failed. The flag lets finished() tell this from a normal
    // end after the loop.
    if (!got && !end) failed_ = true;
    return got;
  }
  // Refers to the walk's own buffer, so the contents change with the next read(); copy what must
  // outlast it.
  const ZipMasterRec& record() const { return record_; }
  bool failed() const { return failed_; }

 private:
  ZipMasterRec record_;
  int key_;
  bool started_ = false;
  bool failed_ = false;
};

// Fields not asked for stay blank. The template only sets where the walk starts, so each search
// must compare the records itself to know where its group ends.
ZipMasterRec search_template(const SearchRequest& request, bool with_zip, bool with_city) {
  ZipMasterRec r;
  std::memset(&r, ' ', sizeof r);
  copy(r.state_code, request.state_text);
  if (with_zip) copy(r.zip, request.zip);
  if (with_city) copy(r.city, request.city);
  return r;
}

Match from_record(const ZipMasterRec& r, bool with_plus4) {
  Match m = blank_match();
  copy(m.state_code, r.state_code);
  copy(m.zip, r.zip);
  copy(m.geo, r.geo);
  if (with_plus4) {
    copy(m.plus4_low, r.plus4_low);
    copy(m.plus4_high, r.plus4_high);
  }
  copy(m.city, r.city);
  copy(m.county_code, r.county_code);
  m.city_limits = r.city_limits;
  m.multi_county = r.multi_county;
  m.part_of_city = r.part_of_city;
  copy(m.part_zip, r.part_zip);
  copy(m.part_geo, r.part_geo);
  return m;
}

// Tested before each read, so a full list ends the loop without reading further.
bool room(const SearchResult& out) { return out.matches.size() < kMaxMatches; }

// The ZIP's value, or -1 when it is not all digits.
long zip_number(const char (&zip)[5]) {
  // The number serves to find consecutive ZIPs: "02134" becomes 2134, and the next ZIP is one
  // more.
  if (!zipio::is_numeric(zip)) return -1;
  long n = 0;
  for (char c : zip) n = n * 10 + (c - '0');
  return n;
}

// Ends a walk: false when its read failed (recorded in the result).
bool finished(const MasterWalk& walk, SearchResult& out) {
  if (!walk.failed()) return true;
  out.read_failed = true;
  return false;
}

}  // namespace

bool zip_search_by_zip(const SearchRequest& request, SearchResult& out) {
  MasterWalk walk(search_template(request, true, false), zipio::kZipKey);
  bool found = false;
  while (room(out) && walk.read()) {
    const ZipMasterRec& r = walk.record();
    if (!same(r.state_code, request.state_text) || !same(r.zip, request.zip)) break;
    out.matches.push_back(from_record(r, true));
    // The first record sets OK; a second one for the same ZIP turns the code into several cities.
    out.code = found ? ZIP_RC_SEVERAL_CITIES : ZIP_RC_OK;
    found = true;
  }
  if (!finished(walk, out)) return false;
  if (!found) out.code = ZIP_RC_ZIP_NOT_FOUND;
  return found;
}

// Folds consecutive ZIPs of one county into a range. Records 10001, 10001, 10002, 10004 of one
// county give two matches: 10001 with range_end 10002, and 10004 alone.
bool zip_search_by_city(const SearchRequest& request, Style style, SearchResult& out) {
  MasterWalk walk(search_template(request, false, true), zipio::kCityKey);
  long prev = -1;
  bool found = false;
  while (room(out) && walk.read()) {
    const ZipMasterRec& r = walk.record();
    if (!same(r.state_code, request.state_text) || !same(r.city, request.city)) break;
    const long cur = zip_number(r.zip);
    // A range grows only from the last match, and only within its county. A ZIP that is not all
    // digits has the value -1 and always gets a match of its own.
    if (found && cur >= 0 && prev >= 0 && same(r.county_code, out.matches.back().county_code)) {
      if (cur == prev) continue;  // another geo of the same ZIP
      if (cur == prev + 1) {
        Match& range = out.matches.back();
        copy(range.range_end, r.zip);
        // The geo belonged to the first ZIP and does not describe the range, whereas the
        // city-limits flag is taken from the latest record.
        blank(range.geo);
        range.city_limits = r.city_limits;
        range.ranged = true;
        // Moves the end of the range on, so that the next ZIP is compared with 10002 and not with
        // 10001.
        prev = cur;
        continue;
      }
    }
    out.matches.push_back(from_record(r, style == Style::query));
    prev = cur;
    out.code = out.matches.size() > 1 ? ZIP_RC_SEVERAL_ZIPS : ZIP_RC_OK;
    found = true;
  }
  if (!finished(walk, out)) return false;
  // A ZIP in the request means it did not help to get here, so the code says that the city was
  // used or that neither was found.
  if (!unset(request.zip))
    out.code = found ? ZIP_RC_USED_CITY : ZIP_RC_NEITHER_FOUND;
  else if (!found)
    out.code = ZIP_RC_CITY_NOT_FOUND;
  // Comes last because in query style several matches outrank the code for having used the city.
  if (style == Style::query && out.matches.size() > 1) out.code = ZIP_RC_SEVERAL_ZIPS;
  return found;
}

// Tries city and ZIP together, then the ZIP alone, then the city alone, and stops at the first
// that finds something.
void zip_search_by_city_zip(const SearchRequest& request, Style style, SearchResult& out) {
  MasterWalk walk(search_template(request, true, true), zipio::kCityKey);
  bool found = false;
  while (room(out) && walk.read()) {
    const ZipMasterRec& r = walk.record();
    if (!same(r.state_code, request.state_text) || !same(r.city, request.city) || !same(r.zip, request.zip)) break;
    out.matches.push_back(from_record(r, style == Style::query));
    out.code = found ? ZIP_RC_SEVERAL_COUNTIES : ZIP_RC_OK;
    found = true;
  }
  // A failed read must not start a fallback, as its result could hide the failure.
  if (!finished(walk, out) || found) return;
  if (zip_search_by_zip(request, out)) {
    out.code = ZIP_RC_USED_ZIP;
    return;
  }
  // zip_search_by_zip() returns false for nothing found and for a failed read alike, so the flag
  // is checked before going on. The city search sets the final code itself.
  if (!out.read_failed) zip_search_by_city(request, style, out);
}

// Works from the state table alone, without reading the zip master. Each match holds only the
// state number and the flag; its ZIP and city stay blank.
void zip_other_states(const zipio::ZipStateTable& states, const SearchRequest& request, SearchResult& out) {
  for (int state = 1; state < zipio::kStateEntries; ++state) {
    if (!zipio::zip_valid_for_state(states[state], request.zip)) continue;
    Match m = blank_match();
    put_two_digits(m.state_code, state);
    m.other_state = true;
    out.matches.push_back(m);
  }
  out.code = out.matches.empty() ? ZIP_RC_ZIP_NOT_FOUND : ZIP_RC_OTHER_STATES;
}

}  // namespace zipengine

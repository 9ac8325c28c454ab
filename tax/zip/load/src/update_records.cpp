// Update records turned into zip master records.
#include "update_records.h"

#include <cstring>

#include "zip/io/field.h"

namespace postload {
namespace {

// Both arrays share one N, so fields of different lengths don't compile; no terminator is copied
// or expected.
template <std::size_t N>
void copy(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

// All or nothing: a field that fails is_numeric is replaced whole by the fill. N bytes are read
// from the fill, so the literal must have at least as many characters as the field.
template <std::size_t N>
void numeric_or(char (&to)[N], const char (&from)[N], const char* otherwise) {
  std::memcpy(to, zipio::is_numeric(from) ? from : otherwise, N);
}

}  // namespace

zipio::ZipLoadLine load_line_of(const zipio::ZipUpdateRec& u) {
  zipio::ZipLoadLine line;
  // Blanks whatever the assignments below leave out. The ZIP+4 and part-of-city numbers go over as
  // they stand here, while changed_master fills non-numeric ones with zeros.
  std::memset(&line, ' ', sizeof line);
  line.transaction = u.transaction;
  copy(line.state_code, u.state_code);
  copy(line.zip, u.zip);
  copy(line.geo, u.geo);
  copy(line.plus4_low, u.plus4_low);
  copy(line.plus4_high, u.plus4_high);
  copy(line.city, u.city);
  copy(line.county_code, u.county_code);
  line.multi_county = u.multi_county;
  line.part_of_city = u.part_of_city;
  copy(line.part_zip, u.part_zip);
  copy(line.part_geo, u.part_geo);
  line.city_limits = u.city_limits;
  return line;
}

zipio::ZipMasterRec changed_master(const zipio::ZipMasterRec& master, const zipio::ZipUpdateRec& u) {
  // Starting from the old record keeps the bytes that no line below overwrites.
  zipio::ZipMasterRec r = master;
  copy(r.state_code, u.state_code);
  copy(r.zip, u.zip);
  copy(r.geo, u.geo);
  numeric_or(r.plus4_low, u.plus4_low, "0000");
  numeric_or(r.plus4_high, u.plus4_high, "0000");
  copy(r.city, u.city);
  copy(r.county_code, u.county_code);
  r.multi_county = u.multi_county;
  r.part_of_city = u.part_of_city;
  numeric_or(r.part_zip, u.part_zip, "00000");
  numeric_or(r.part_geo, u.part_geo, "00");
  r.city_limits = u.city_limits;
  return r;
}

zipio::ZipMasterRec master_key_of(const zipio::ZipUpdateRec& u) {
  zipio::ZipMasterRec r;
  std::memset(&r, ' ', sizeof r);
  copy(r.state_code, u.state_code);
  copy(r.zip, u.zip);
  copy(r.geo, u.geo);
  return r;
}

}  // namespace postload

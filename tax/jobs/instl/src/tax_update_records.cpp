// Checks, totals, listing lines and changes of the taxupdt records.
#include "tax_update_records.h"

#include <cctype>
#include <cstring>

#include "century.h"
#include "jobs/frame/job_text.h"
#include "taxdata/field.h"

namespace qltinstl {
namespace {

// Columns of an update record.
namespace col {
constexpr std::size_t code = 0;
constexpr std::size_t state = 1;
constexpr std::size_t type = 3;
constexpr std::size_t zip = 4;
constexpr std::size_t county_key = 8;  // a county record's code, once moved
constexpr std::size_t geo = 9;
constexpr std::size_t first_ext = 11;
constexpr std::size_t last_ext = 15;
constexpr std::size_t date = 19;
constexpr std::size_t sales = 25;
constexpr std::size_t use = 30;
constexpr std::size_t special = 35;
constexpr std::size_t county = 40;
constexpr std::size_t county_transit = 41;
constexpr std::size_t local_transit = 42;
constexpr std::size_t indicator_43 = 43;
constexpr std::size_t indicator_44 = 44;
constexpr std::size_t name = 45;
constexpr std::size_t admin = 71;
constexpr std::size_t tax_code = 72;  // state records: the maximum rate, then the state tax code
constexpr std::size_t state_tax_code = 77;
constexpr std::size_t exception = 78;
constexpr std::size_t unused = 79;
constexpr std::size_t extensions = 80;
constexpr std::size_t tail = 110;
}  // namespace col

bool digits(std::string_view r, std::size_t column, std::size_t width) {
  return taxdata::field_is_numeric(r.data() + column, width);
}
bool blank(std::string_view r, std::size_t column, std::size_t width) {
  return taxdata::field_is_blank(r.data() + column, width);
}
bool is(std::string_view r, std::size_t column, std::string_view text) { return r.substr(column, text.size()) == text; }
bool one_of(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

const UpdateState* find_state(const UpdateStates& states, std::string_view number) {
  for (const UpdateState& s : states)
    if (s.number == number) return &s;
  return nullptr;
}

// YYMMDD with the check's century: a month of 1 to 12 and a day within it.
bool real_date(std::string_view r) {
  char full[8];
  if (!digits(r, col::date, 6) || !date_with_century(CenturyRule::update_check, r.data() + col::date, full)) return false;
  const int year = taxdata::field_to_int(full, 4);
  const int month = taxdata::field_to_int(full + 4, 2);
  const int day = taxdata::field_to_int(full + 6, 2);
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  return !(month == 2 && day == 29 && year % 4 != 0);
}

void move_county_code(std::string& r, const char* left_behind) {
  r.replace(col::county_key, 3, r, col::county, 3);
  r.replace(col::county, 3, left_behind);
}

void check_rates(std::string_view r, UpdateFlags& f) {
  if (!digits(r, col::sales, 5)) f.set(f_sales);
  if (!digits(r, col::use, 5)) f.set(f_use);
  if (!digits(r, col::special, 5)) f.set(f_special);
}

struct HashField {
  std::size_t column;
  std::size_t width;
  UpdateField flag;
  char level;  // the record type it is summed for, or 0 for every record
};

constexpr HashField kHashFields[] = {
    {col::state, 2, f_state, 0},         {col::type, 1, f_type, 0},
    {col::zip, 5, f_zip, '3'},           {col::geo, 2, f_geo, '3'},
    {col::first_ext, 4, f_first_ext, '3'}, {col::last_ext, 4, f_last_ext, '3'},
    {col::date, 6, f_date, 0},           {col::sales, 5, f_sales, 0},
    {col::use, 5, f_use, 0},             {col::special, 5, f_special, 0},
    {col::tax_code, 5, f_max_rate, '1'}, {col::county, 3, f_county, 0},
    {col::indicator_43, 1, f_column_43, 0}, {col::admin, 1, f_admin, 0},
};
static_assert(std::size(kHashFields) == 14);

long modulus(std::size_t width) {
  long m = 1;
  for (std::size_t i = 0; i < width; ++i) m *= 10;
  return m;
}

// Listing columns of the fields, as the marker line underlines them.
struct ListingColumn {
  std::size_t column;
  std::size_t width;
};
constexpr ListingColumn kListingColumns[kUpdateFields] = {
    {0, 2},   {4, 1},   {8, 5},   {13, 2},  {18, 4}, {24, 4}, {29, 10}, {43, 5}, {51, 5},  {59, 5},
    {67, 5},  {77, 3},  {82, 1},  {86, 1},  {91, 1}, {93, 1}, {95, 20}, {116, 6}, {123, 1}, {126, 1},
};

void place(std::string& line, std::size_t column, std::string_view text) { line.replace(column, text.size(), text); }

// The fields a change moves in: effective date and rates; a code "C" keeps the old ones as prior.
template <typename Record>
void change_rates(std::string_view record, Record& r) {
  if (record[col::code] == 'C') r.previous = r.current;
  date_with_century(CenturyRule::update_write, record.data() + col::date, r.current.effective_date);
  taxdata::field_read_rate(record.data() + col::sales, 5, r.current.sales_rate);
  taxdata::field_read_rate(record.data() + col::use, 5, r.current.use_rate);
  taxdata::field_read_rate(record.data() + col::special, 5, r.current.secondary_rate);
}

template <typename Record>
void change_codes(std::string_view record, Record& r) {
  std::memcpy(r.tax_code, record.data() + col::tax_code, 6);
  std::memset(r.tax_code + 6, ' ', 4);
  r.exception_code = record[col::exception];
  const char* ext = record.data() + col::extensions;
  std::memcpy(r.spd_date, ext, 8);
  std::memcpy(r.spd_rate_before, ext + 8, 6);
  std::memcpy(r.spd_rate_from, ext + 14, 6);
  r.extension_d = ext[20];
  std::memcpy(r.extension_e, ext + 21, 8);
  r.extension_f = ext[29];
}

bool rate_change(std::string_view record) { return record[col::code] == 'R' || record[col::code] == 'C'; }

}  // namespace

Verdict check_transaction(std::string& r, const UpdateStates& states, UpdateFlags& f) {
  const UpdateState* state = find_state(states, std::string_view(r).substr(col::state, 2));
  if (state == nullptr) f.set(f_state);
  else if (state->excluded) return Verdict::dropped;
  const char type = r[col::type];
  const bool deleting = r[col::code] == 'D';
  if (type < '1' || type > '3') f.set(f_type);
  if (type == '1' || type == '2') {
    if (!is(r, col::zip, "00000")) f.set(f_zip);
    if (!is(r, col::geo, "00")) f.set(f_geo);
    if (!is(r, col::first_ext, "0000")) f.set(f_first_ext);
    if (!is(r, col::last_ext, "0000")) f.set(f_last_ext);
    if (type == '1' ? !one_of(r[col::indicator_44], "01") : r[col::indicator_44] != ' ') f.set(f_column_44);
  } else if (type == '3') {
    if (!digits(r, col::zip, 5)) f.set(f_zip);
    if (!digits(r, col::geo, 2)) f.set(f_geo);
    if (!digits(r, col::first_ext, 4)) f.set(f_first_ext);
    if (!digits(r, col::last_ext, 4)) f.set(f_last_ext);
    if (!deleting) {
      const bool geo_zero = is(r, col::geo, "00");
      if (r[col::indicator_44] == ' ') {
        if (!geo_zero) f.set(f_geo).set(f_duplicate);
      } else {
        if (r[col::indicator_44] != 'D') f.set(f_column_44).set(f_duplicate);
        if (r.compare(col::geo, 2, "74") > 0) f.set(f_geo).set(f_duplicate);
      }
    }
  }
  if (!deleting && !real_date(r)) f.set(f_date);
  check_rates(r, f);
  switch (type) {
    case '1':
      if (r[col::county] != '0' || !one_of(r[col::county_transit], "012 ") || !one_of(r[col::local_transit], "012 "))
        f.set(f_county);
      if (!one_of(r[col::indicator_43], "01")) f.set(f_column_43);
      if (!one_of(r[col::admin], " 12345AB")) f.set(f_admin);
      if (!digits(r, col::tax_code, 5)) f.set(f_max_rate);
      if (!std::isspace(static_cast<unsigned char>(r[col::state_tax_code]))) r[col::state_tax_code] = ' ';
      break;
    case '2':
      if (!digits(r, col::county, 3)) f.set(f_county);
      move_county_code(r, "   ");
      if (!one_of(r[col::admin], " 0123469")) f.set(f_admin);
      break;
    case '3':
      if (!digits(r, col::county, 3)) f.set(f_county);
      if (r[col::indicator_43] == '1' ? is(r, col::county, "000") : r[col::indicator_43] != ' ') f.set(f_column_43);
      if (!one_of(r[col::admin], " 012346789")) f.set(f_admin);
      break;
  }
  if (r[col::exception] != ' ' && !std::isalnum(static_cast<unsigned char>(r[col::exception]))) f.set(f_exception);
  if (!one_of(r[col::code], "ADRC")) f.set(f_transaction);
  return f.any() ? Verdict::refused : Verdict::good;
}

UpdateFlags check_administration(std::string& r, const UpdateStates& states) {
  UpdateFlags f;
  if (find_state(states, std::string_view(r).substr(col::state, 2)) == nullptr) f.set(f_state);
  const char type = r[col::type];
  if (type == '1' || type == '2') {
    if (!is(r, col::zip, "00000")) f.set(f_zip);
    if (!is(r, col::geo, "00")) f.set(f_geo);
  } else if (type == '3') {
    if (!digits(r, col::zip, 5)) f.set(f_zip);
    if (!digits(r, col::geo, 2) || r.compare(col::geo, 2, "74") > 0) f.set(f_geo);
  } else {
    f.set(f_type);
  }
  if (!is(r, col::first_ext, "0000")) f.set(f_first_ext);
  if (!is(r, col::last_ext, "0000")) f.set(f_last_ext);
  if (!real_date(r)) f.set(f_date);
  if (!is(r, col::sales, "00000")) f.set(f_sales);
  if (!is(r, col::use, "00000")) f.set(f_use);
  if (!is(r, col::special, "00000")) f.set(f_special);
  switch (type) {
    case '1':
      if (!is(r, col::county, "000")) f.set(f_county);
      if (r[col::indicator_43] != '0') f.set(f_column_43);
      if (r[col::indicator_44] != '0') f.set(f_column_44);
      if (!one_of(r[col::admin], " 12345A")) f.set(f_admin);
      if (!is(r, col::tax_code, "99999")) f.set(f_max_rate);
      if (r[col::state_tax_code] != ' ') f.set(f_tax_code);
      break;
    case '2':
      if (!digits(r, col::county, 3)) f.set(f_county);
      move_county_code(r, "000");
      if (!one_of(r[col::admin], " 0123469A")) f.set(f_admin);
      break;
    case '3':
      if (!is(r, col::county, "000")) f.set(f_county);
      if (!one_of(r[col::admin], " 012346789A")) f.set(f_admin);
      break;
  }
  if (type == '2' || type == '3') {
    if (r[col::indicator_43] != ' ') f.set(f_column_43);
    if (r[col::indicator_44] != ' ') f.set(f_column_44);
    if (!blank(r, col::tax_code, 6)) f.set(f_tax_code);
  }
  if (r[col::exception] != ' ') f.set(f_exception);
  // Columns without a place in the listing: the record is shown refused by its code.
  if (r[col::unused] != ' ' || !blank(r, col::tail, kTaxUpdateWidth - col::tail)) f.set(f_transaction);
  return f;
}

void UpdateHash::add(std::string_view record) {
  for (std::size_t i = 0; i < std::size(kHashFields); ++i) {
    const HashField& h = kHashFields[i];
    if (h.level != 0 && record[col::type] != h.level) continue;
    const int value = taxdata::field_to_int(record.data() + h.column, h.width);
    if (value < 0) continue;
    totals_[i] = (totals_[i] + value) % modulus(h.width);
  }
}

UpdateFlags UpdateHash::compare(std::string& record) const {
  UpdateFlags flags;
  for (std::size_t i = 0; i < std::size(kHashFields); ++i) {
    const HashField& h = kHashFields[i];
    const std::string total = jobframe::format("%0*ld", static_cast<int>(h.width), totals_[i]);
    if (record.compare(h.column, h.width, total) != 0) flags.set(h.flag);
    record.replace(h.column, h.width, total);
  }
  record[col::code] = '#';
  return flags;
}

std::string update_record_line(std::string_view r, bool hash_line) {
  std::string line(128, ' ');
  const char type = r[col::type];
  place(line, 0, r.substr(col::state, 2));
  place(line, 4, r.substr(col::type, 1));
  place(line, 8, r.substr(col::zip, 5));
  place(line, 13, r.substr(col::geo, 2));
  if (type == '3' || hash_line) {
    place(line, 18, r.substr(col::first_ext, 4));
    place(line, 24, r.substr(col::last_ext, 4));
  }
  if (r[col::code] != 'T') {
    char full[8];
    const bool dated = !hash_line && date_with_century(CenturyRule::update_listing, r.data() + col::date, full) &&
                       !blank(r, col::date, 6);
    const std::string century = dated ? std::string(full, 2) : "  ";
    const std::string_view d = r.substr(col::date, 6);
    place(line, 29, jobframe::format("%2.2s%2.2s/%2.2s/%2.2s", century.c_str(), std::string(d.substr(0, 2)).c_str(),
                                     std::string(d.substr(2, 2)).c_str(), std::string(d.substr(4, 2)).c_str()));
  }
  place(line, 42, ".");
  place(line, 43, r.substr(col::sales, 5));
  place(line, 50, ".");
  place(line, 51, r.substr(col::use, 5));
  place(line, 58, ".");
  place(line, 59, r.substr(col::special, 5));
  if (type == '1' || hash_line) {
    place(line, 66, ".");
    place(line, 67, r.substr(col::tax_code, 5));
    place(line, 86, r.substr(col::indicator_44, 1));
  }
  if (type != '2') place(line, 77, r.substr(col::county, 3));
  place(line, 82, r.substr(col::indicator_43, 1));
  place(line, 91, r.substr(col::indicator_44, 1));
  place(line, 93, r.substr(col::admin, 1));
  place(line, 95, r.substr(col::name, 20));
  if (type != '1' && !hash_line) place(line, 116, r.substr(col::tax_code, 6));
  place(line, 123, r.substr(col::exception, 1));
  place(line, 126, r.substr(col::code, 1));
  return line;
}

std::string update_marker_line(const UpdateFlags& flags) {
  std::string line(128, ' ');
  for (int f = 0; f < kUpdateFields; ++f)
    if (flags.test(static_cast<std::size_t>(f)))
      line.replace(kListingColumns[f].column, kListingColumns[f].width, kListingColumns[f].width, '*');
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string newmast_of_update(std::string_view r) {
  std::string n(200, ' ');
  n.replace(1, 2, r.substr(col::state, 2));
  n[3] = r[col::type];
  n.replace(4, 7, r.substr(col::zip, 7));
  n.replace(11, 26, r.substr(col::name, 26));
  n.replace(41, 6, r.substr(col::date, 6));
  n.replace(47, 15, r.substr(col::sales, 15));
  n.replace(62, 6, "780101");
  n.replace(68, 15, "000000000000000");
  n[92] = r[col::admin];
  switch (r[col::type]) {
    case '1':
      n[37] = r[col::indicator_43];
      n[38] = r[col::indicator_44];
      n[39] = r[col::county_transit];
      n[40] = r[col::local_transit];
      n.replace(83, 5, r.substr(col::tax_code, 5));
      n[88] = r[col::state_tax_code];
      break;
    case '3':
      n.replace(37, 3, r.substr(col::county, 3));
      n[40] = r[col::indicator_44];
      n[83] = r[col::indicator_43];
      n.replace(84, 4, r.substr(col::first_ext, 4));
      n.replace(88, 4, r.substr(col::last_ext, 4));
      [[fallthrough]];
    default:
      n.replace(93, 6, r.substr(col::tax_code, 6));
      n[99] = r[col::exception];
      n.replace(100, 30, r.substr(col::extensions, 30));
      break;
  }
  return n;
}

void change_master(std::string_view record, taxdata::TSTaxMst& r) {
  r.state_option = record[col::admin];
  if (!rate_change(record)) return;
  change_rates(record, r);
  std::memcpy(r.state_name, record.data() + col::name, 26);
  r.county_indicator = record[col::indicator_43] == '1' ? 1 : 0;
  r.local_indicator = record[col::indicator_44] == '1' ? 1 : 0;
  r.sec_county_ok = record[col::county_transit];
  r.sec_local_ok = record[col::local_transit];
  taxdata::field_read_rate(record.data() + col::tax_code, 5, r.max_rate);
  r.state_tax_code = record[col::state_tax_code];
}

void change_master(std::string_view record, taxdata::TCTaxMst& r) {
  r.county_option = record[col::admin];
  if (!rate_change(record)) return;
  change_rates(record, r);
  std::memcpy(r.county_name, record.data() + col::name, 26);
  change_codes(record, r);
}

void change_master(std::string_view record, taxdata::TLTaxMst& r) {
  r.local_option = record[col::admin];
  if (!rate_change(record)) return;
  change_rates(record, r);
  std::memcpy(r.city_name, record.data() + col::name, 26);
  std::memcpy(r.county_code, record.data() + col::county, 3);
  r.duplicate_city = record[col::indicator_44] == 'D' ? 1 : 0;
  r.local_indicator = record[col::indicator_43] == '1' ? 1 : 0;
  std::memcpy(r.first_zip_ext, record.data() + col::first_ext, 4);
  std::memcpy(r.last_zip_ext, record.data() + col::last_ext, 4);
  change_codes(record, r);
}

}  // namespace qltinstl

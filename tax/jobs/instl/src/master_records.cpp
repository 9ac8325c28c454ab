// newmast records to tax master records, and their files.
#include "master_records.h"

#include <cstring>

#include "century.h"
#include "input_record.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/key_descriptions.h"

namespace qltinstl {
namespace {

using taxdata::IoOp;

// Columns of a newmast record.
namespace newmast {
// Cuts a fixed-width line into a state, county or local tax master record and adds it to the file
// of that level. The record type column picks the builder; each builder checks dates and rates
// before it copies the plain text fields. A refused line sets the last error and gives no record,
// so nothing is written for it. MasterFiles holds the three files and pairs each record with its
// file through the variant's index. Column numbers count from zero.
constexpr std::size_t state_code = 1;
constexpr std::size_t record_type = 3;
constexpr std::size_t zip_code = 4;
constexpr std::size_t county_code = 8;
constexpr std::size_t geo_code = 9;
constexpr std::size_t name = 11;
// From here on the same columns can mean different things by record type: 37 is an indicator in a
// state record but starts the county code in a local one. Read such a column only in the builder
// of its own type.
constexpr std::size_t county_indicator = 37;   // state record
constexpr std::size_t local_indicator = 38;    // state record
constexpr std::size_t county_transit = 39;
constexpr std::size_t local_transit = 40;
constexpr std::size_t local_county_code = 37;  // local record
constexpr std::size_t duplicate_city = 40;     // local record
constexpr std::size_t effective_date = 41;
// Three rates of five characters stand at 47, 52 and 57 and end just before the prior date at 62.
// The prior rates follow the same pattern from 68 and end at 82.
constexpr std::size_t rates = 47;              // sales, use, special
constexpr std::size_t prior_effective_date = 62;
constexpr std::size_t prior_rates = 68;
constexpr std::size_t max_rate = 83;           // state record
constexpr std::size_t state_tax_code = 88;
constexpr std::size_t local_flag = 83;         // local record
constexpr std::size_t first_zip_ext = 84;
constexpr std::size_t last_zip_ext = 88;
constexpr std::size_t administration_code = 92;
constexpr std::size_t tax_code = 93;
constexpr std::size_t exception_code = 99;
constexpr std::size_t extensions = 100;
}  // namespace newmast

void refuse(std::uint32_t kind, std::uint32_t detail, int line) {
  taxdata::taxio_set_error(kind, IoOp::writing, line, "taxmast", kMasterFileName, detail);
}

// A rate of five digits, or five blanks for none.
bool read_rate(const InputRecord& in, std::size_t column, float& out) {
  // Zero is set first so that a blank field means a rate of zero and not bad data.
  out = 0.0f;
  if (taxdata::field_is_blank(in.at(column), 5)) return true;
  return taxdata::field_read_rate(in.at(column), 5, out);
}

// A group whose date is six digits.
bool read_group(const InputRecord& in, std::size_t date, std::size_t rates, taxdata::RateGroup& g) {
  // The result needs no check, because read_groups has already made sure of six digits. A date of
  // 000000 becomes 00000000, and 990000 becomes 19990000.
  date_with_century(CenturyRule::master_load, in.at(date), g.effective_date);
  if (!read_rate(in, rates, g.sales_rate) || !read_rate(in, rates + 5, g.use_rate) ||
      !read_rate(in, rates + 10, g.secondary_rate)) {
    refuse(taxdata::io_kind::data, taxdata::data_detail::invalid_data, __LINE__);
    return false;
  }
  return true;
}

// Both groups: the dates first, so that a bad date is reported as one whatever the rates hold.
template <typename Record>
bool read_groups(const InputRecord& in, Record& r) {
  using namespace newmast;
  // Blank dates are refused here, although date_with_century would accept them.
  if (!taxdata::field_is_numeric(in.at(effective_date), 6) || !taxdata::field_is_numeric(in.at(prior_effective_date), 6)) {
    refuse(taxdata::io_kind::data, taxdata::data_detail::invalid_date, __LINE__);
    return false;
  }
  // The prior group is read only when the current one was good, so the error recorded is that of
  // the first bad group.
  return read_group(in, effective_date, rates, r.current) && read_group(in, prior_effective_date, prior_rates, r.previous);
}

// The tax code's six characters and four blanks, the exception code and the extension fields,
// which county and local records share.
template <typename Record>
void fill_codes(const InputRecord& in, Record& r) {
  using namespace newmast;
  std::memcpy(r.tax_code, in.at(tax_code), 6);
  std::memset(r.tax_code + 6, ' ', 4);
  r.exception_code = in.column(exception_code);
  // copy takes as many characters as the target array holds, so these offsets must agree with the
  // array sizes of the record. The last field, at offset 29, is column 129 of the line.
  in.copy(r.spd_date, extensions);
  in.copy(r.spd_rate_before, extensions + 8);
  in.copy(r.spd_rate_from, extensions + 14);
  r.extension_d = in.column(extensions + 20);
  in.copy(r.extension_e, extensions + 21);
  r.extension_f = in.column(extensions + 29);
  std::memset(r.blanks, ' ', sizeof r.blanks);
}

std::optional<MasterRecord> state_record(const InputRecord& in) {
  using namespace newmast;
  taxdata::TSTaxMst r{};
  if (!read_groups(in, r)) return std::nullopt;
  // The maximum rate exists only in state records and follows the rule of the other rates: blank
  // is zero, anything else must be readable.
  if (!read_rate(in, max_rate, r.max_rate)) {
    refuse(taxdata::io_kind::data, taxdata::data_detail::invalid_data, __LINE__);
    return std::nullopt;
  }
  in.copy(r.state_code, state_code);
  in.copy(r.state_name, name);
  // Just '1' sets these two flags and any other character clears them, while the transit columns
  // below are kept as characters.
  r.county_indicator = in.is(county_indicator, '1') ? 1 : 0;
  r.local_indicator = in.is(local_indicator, '1') ? 1 : 0;
  r.sec_county_ok = in.column(county_transit);
  r.sec_local_ok = in.column(local_transit);
  r.state_tax_code = in.column(state_tax_code);
  r.state_option = in.column(administration_code);
  std::memset(r.blanks, ' ', sizeof r.blanks);
  return r;
}

std::optional<MasterRecord> county_record(const InputRecord& in) {
  using namespace newmast;
  taxdata::TCTaxMst r{};
  if (!read_groups(in, r)) return std::nullopt;
  in.copy(r.state_code, state_code);
  in.copy(r.county_code, county_code);
  in.copy(r.county_name, name);
  r.county_option = in.column(administration_code);
  fill_codes(in, r);
  return r;
}

std::optional<MasterRecord> local_record(const InputRecord& in) {
  using namespace newmast;
  taxdata::TLTaxMst r{};
  if (!read_groups(in, r)) return std::nullopt;
  in.copy(r.state_code, state_code);
  in.copy(r.zip_code, zip_code);
  in.copy(r.geo_code, geo_code);
  in.copy(r.city_name, name);
  // A local record takes its county code from column 37, not from column 8 as a county record
  // does.
  in.copy(r.county_code, local_county_code);
  r.duplicate_city = in.is(duplicate_city, 'D') ? 1 : 0;
  r.local_indicator = in.is(local_flag, '1') ? 1 : 0;
  in.copy(r.first_zip_ext, first_zip_ext);
  in.copy(r.last_zip_ext, last_zip_ext);
  r.local_option = in.column(administration_code);
  fill_codes(in, r);
  return r;
}

// The directory is left out in all three setups, so they take the default of RecordFileSetup.
constexpr RecordFileSetup kStateFile{taxdata::Structure::TSTaxMst, "taxstpf", sizeof(taxdata::TSTaxMst), 10,
                                    taxdata::keys::taxstpf};
constexpr RecordFileSetup kCountyFile{taxdata::Structure::TCTaxMst, "taxcnpf", sizeof(taxdata::TCTaxMst), 10,
                                     taxdata::keys::taxcnpf};
constexpr RecordFileSetup kLocalFile{taxdata::Structure::TLTaxMst, "taxlopf", sizeof(taxdata::TLTaxMst), 20,
                                    taxdata::keys::taxlopf};

}  // namespace

// InputRecord does not check columns against the length, so the caller must pass a line of the
// full newmast width.
std::optional<MasterRecord> build_master_record(std::string_view line) {
  const InputRecord in(line);
  switch (in.column(newmast::record_type)) {
    case '1': return state_record(in);
    case '2': return county_record(in);
    case '3': return local_record(in);
    default:
      refuse(taxdata::io_kind::layer, taxdata::layer_detail::invalid_record_type, __LINE__);
      return std::nullopt;
  }
}

MasterFiles::MasterFiles() : state_(kStateFile), county_(kCountyFile), local_(kLocalFile) {}

// Creation stops at the first failure, and the files created before it remain.
bool MasterFiles::create() { return state_.create() && county_.create() && local_.create(); }

bool MasterFiles::open_for_update() {
  // Files opened before a failure stay open until close or the destructor closes them.
  return state_.open_for_update() && county_.open_for_update() && local_.open_for_update();
}

bool MasterFiles::close() {
  bool ok = state_.close();
  // The call stands before "&& ok" so that this file is closed even when the one before it failed.
  ok = county_.close() && ok;
  return local_.close() && ok;
}

JobRecordFile& MasterFiles::level(char type) {
  switch (type) {
    case '1': return state_;
    case '2': return county_;
    // Unlike build_master_record, this refuses no type.
    default: return local_;
  }
}

AddOutcome MasterFiles::write(std::string_view newmast_line) {
  const std::optional<MasterRecord> record = build_master_record(newmast_line);
  if (!record) return AddOutcome::failed;
  // The order must match the alternatives of MasterRecord: a type '2' line gives index 1, which is
  // the county file.
  JobRecordFile* const files[] = {&state_, &county_, &local_};
  // The error name is passed so that a failed add is reported under the same name as a refused
  // line.
  return std::visit([&](const auto& r) { return files[record->index()]->add(&r, kMasterFileName); }, *record);
}

}  // namespace qltinstl

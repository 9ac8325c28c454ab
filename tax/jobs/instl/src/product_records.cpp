// prodseq records to product taxability records.
#include "product_records.h"

#include "century.h"
#include "input_record.h"
#include "taxdata/field.h"
#include "taxdata/key_descriptions.h"

namespace qltinstl {
namespace {

// Builds a state, county or local product record from one fixed-width line. fill_common converts
// the fields that the levels share, and each case then adds its own. A line is refused only when
// the year of one of its two dates is not digits; the result is then empty, and the code here
// records no error for it.
float rate_at(const InputRecord& in, std::size_t column) {
  float rate = 0.0f;
  taxdata::field_read_rate(in.at(column), 5, rate);
  return rate;
}

double amount_at(const InputRecord& in, std::size_t column, std::size_t width) {
  // The field counts hundredths: 0012345 gives 123.45.
  return taxdata::field_to_int(in.at(column), width) / 100.0;
}

// The fields the three levels share, from the current rate to the description.
template <typename Record>
bool fill_common(const InputRecord& in, Record& r) {
  using namespace prodseq;
  // The dates come first because they alone can refuse the line; a blank date passes and stays
  // blank.
  if (!date_with_century(CenturyRule::product_load, in.at(effective_date), r.effective_date) ||
      !date_with_century(CenturyRule::product_load, in.at(max_effective_date), r.max_effective_date))
    return false;
  in.copy(r.product_code, product_code);
  in.copy(r.state_code, state_code);
  r.current_rate = rate_at(in, current_rate);
  r.prior_rate = rate_at(in, prior_rate);
  // Current and prior values alternate from here. The widths 7, 7, 9 and 9 put the amounts at
  // offsets 0, 7, 14 and 23, and the four rates of five characters follow from 32 to 51.
  r.max_tax = amount_at(in, amounts, 7);
  r.prior_max_tax = amount_at(in, amounts + 7, 7);
  r.max_taxable = amount_at(in, amounts + 14, 9);
  r.prior_max_taxable = amount_at(in, amounts + 23, 9);
  r.max_rate_1 = rate_at(in, amounts + 32);
  r.prior_max_rate_1 = rate_at(in, amounts + 37);
  r.max_rate_2 = rate_at(in, amounts + 42);
  r.prior_max_rate_2 = rate_at(in, amounts + 47);
  in.copy(r.max_tax_code, max_tax_code);
  in.copy(r.prior_max_tax_code, prior_max_tax_code);
  in.copy(r.description, description);
  return true;
}

// The county and local records' twelfth description character marks use tax.
template <typename Record>
void mark_use_tax(Record& r, char taxability) {
  r.description[11] = taxability == 'U' ? 'U' : ' ';
}

}  // namespace

// The setups stand in the order state, county, local, so an index into the table depends on that
// order.
const RecordFileSetup kProductFiles[3] = {
    {taxdata::Structure::ProdStPF, "prdstpf", sizeof(taxdata::ProdStPF), 10, taxdata::keys::prdstpf},
    {taxdata::Structure::ProdCnPF, "prdcnpf", sizeof(taxdata::ProdCnPF), 10, taxdata::keys::prdcnpf},
    {taxdata::Structure::ProdLoPF, "prdlopf", sizeof(taxdata::ProdLoPF), 20, taxdata::keys::prdlopf},
};

std::optional<ProductRecord> build_product_record(std::string_view line) {
  using namespace prodseq;
  // Columns are read without a length check, so the line must reach the last column that its
  // record type uses.
  const InputRecord in(line);
  switch (in.column(record_type)) {
    case '1': {
      taxdata::ProdStPF r{};
      if (!fill_common(in, r)) return std::nullopt;
      // Just 'Y' sets a flag; a blank or any other character clears it.
      r.max_record = in.is(max_record_flag, 'Y') ? 1 : 0;
      r.city_records = in.is(city_records_flag, 'Y') ? 1 : 0;
      r.county_records = in.is(county_records_flag, 'Y') ? 1 : 0;
      r.state_taxability = in.column(state_taxability);
      r.city_taxability = in.column(city_taxability);
      r.county_taxability = in.column(county_taxability);
      r.special_taxability = in.column(special_taxability);
      return r;
    }
    case '2': {
      taxdata::ProdCnPF r{};
      if (!fill_common(in, r)) return std::nullopt;
      in.copy(r.county_code, location);
      // This must come after fill_common, which copies the description over the marked character.
      // The mark comes from the county taxability here and from the city taxability in a local
      // record.
      mark_use_tax(r, in.column(county_taxability));
      return r;
    }
    // Any type other than '1' and '2' is taken as a local record, whereas build_master_record
    // refuses unknown types.
    default: {
      taxdata::ProdLoPF r{};
      if (!fill_common(in, r)) return std::nullopt;
      in.copy(r.location, location);
      mark_use_tax(r, in.column(city_taxability));
      return r;
    }
  }
}

}  // namespace qltinstl

// The offsets of the records the load jobs write, as the files hold them: a layout that moved
// would give files the engine and the reports misread.
#include <cstddef>

#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"
#include "taxdata/prod_up.h"
#include "taxdata/tax_tran.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace {

using namespace taxdata;

// The checks run while compiling, so a moved field stops the build. The sizes are needed beside
// the offsets: they catch a field added or widened at the end, and they count the padding, such as
// the last byte of the state record after special_taxability at 110.
static_assert(sizeof(ProdStPF) == 112 && sizeof(ProdCnPF) == 112 && sizeof(ProdLoPF) == 120);
// 188 and 204 are not multiples of eight, so a member that needs eight-byte alignment would
// lengthen these records. Amounts of type double cannot simply be added here as in the product
// records.
static_assert(sizeof(TSTaxMst) == 188 && sizeof(TCTaxMst) == 184 && sizeof(TLTaxMst) == 204);
// Odd sizes hold only while every member is aligned to one byte; a number of two bytes or more
// would bring padding. 101 is also kProdupdtWidth, the length of a produpdt line.
static_assert(sizeof(ProdUp) == 101 && sizeof(TaxTran) == 181);

// The rates are four bytes apart and the amounts eight, with the amounts starting at 24, a
// multiple of eight, so no hidden padding falls between them. The two maximum codes take two bytes
// each, 80 and 82, and the next field starts only at 88. From 104 on, the seven flags follow one
// byte after another.
static_assert(offsetof(ProdStPF, current_rate) == 8 && offsetof(ProdStPF, prior_rate) == 12 &&
              offsetof(ProdStPF, effective_date) == 16 && offsetof(ProdStPF, max_tax) == 24 &&
              offsetof(ProdStPF, prior_max_tax) == 32 && offsetof(ProdStPF, max_taxable) == 40 &&
              offsetof(ProdStPF, prior_max_taxable) == 48 && offsetof(ProdStPF, max_rate_1) == 56 &&
              offsetof(ProdStPF, prior_max_rate_1) == 60 && offsetof(ProdStPF, max_rate_2) == 64 &&
              offsetof(ProdStPF, prior_max_rate_2) == 68 && offsetof(ProdStPF, max_effective_date) == 72 &&
              offsetof(ProdStPF, max_tax_code) == 80 && offsetof(ProdStPF, prior_max_tax_code) == 82 &&
              offsetof(ProdStPF, description) == 88 && offsetof(ProdStPF, max_record) == 104 &&
              offsetof(ProdStPF, city_records) == 105 && offsetof(ProdStPF, county_records) == 106 &&
              offsetof(ProdStPF, state_taxability) == 107 && offsetof(ProdStPF, city_taxability) == 108 &&
              offsetof(ProdStPF, county_taxability) == 109 && offsetof(ProdStPF, special_taxability) == 110);

// The county code starts at 7, and every field from current_rate to description lies eight bytes
// later than in the state record: current_rate 8 becomes 16, description 88 becomes 96. A shift by
// eight keeps the amounts aligned. The flags do not exist here, so the record is still 112 bytes
// long.
static_assert(offsetof(ProdCnPF, county_code) == 7 && offsetof(ProdCnPF, current_rate) == 16 &&
              offsetof(ProdCnPF, prior_rate) == 20 && offsetof(ProdCnPF, effective_date) == 24 &&
              offsetof(ProdCnPF, max_tax) == 32 && offsetof(ProdCnPF, prior_max_tax) == 40 &&
              offsetof(ProdCnPF, max_taxable) == 48 && offsetof(ProdCnPF, prior_max_taxable) == 56 &&
              offsetof(ProdCnPF, max_rate_1) == 64 && offsetof(ProdCnPF, prior_max_rate_1) == 68 &&
              offsetof(ProdCnPF, max_rate_2) == 72 && offsetof(ProdCnPF, prior_max_rate_2) == 76 &&
              offsetof(ProdCnPF, max_effective_date) == 80 && offsetof(ProdCnPF, max_tax_code) == 88 &&
              offsetof(ProdCnPF, prior_max_tax_code) == 90 && offsetof(ProdCnPF, description) == 96);

// Sixteen bytes later than in the state record, from current_rate at 24 to description at 104, to
// make room for the longer location. The three layouts share field names but not offsets, so bytes
// of one type must not be read as another.
static_assert(offsetof(ProdLoPF, location) == 7 && offsetof(ProdLoPF, current_rate) == 24 &&
              offsetof(ProdLoPF, prior_rate) == 28 && offsetof(ProdLoPF, effective_date) == 32 &&
              offsetof(ProdLoPF, max_tax) == 40 && offsetof(ProdLoPF, prior_max_tax) == 48 &&
              offsetof(ProdLoPF, max_taxable) == 56 && offsetof(ProdLoPF, prior_max_taxable) == 64 &&
              offsetof(ProdLoPF, max_rate_1) == 72 && offsetof(ProdLoPF, prior_max_rate_1) == 76 &&
              offsetof(ProdLoPF, max_rate_2) == 80 && offsetof(ProdLoPF, prior_max_rate_2) == 84 &&
              offsetof(ProdLoPF, max_effective_date) == 88 && offsetof(ProdLoPF, max_tax_code) == 96 &&
              offsetof(ProdLoPF, prior_max_tax_code) == 98 && offsetof(ProdLoPF, description) == 104);

// The current and previous groups take twenty bytes each, 32 to 51 and 52 to 71. The blanks run
// from 78 to 184, and the gap covers the last three bytes up to the size of 188.
static_assert(offsetof(TSTaxMst, state_name) == 2 && offsetof(TSTaxMst, county_indicator) == 28 &&
              offsetof(TSTaxMst, local_indicator) == 29 && offsetof(TSTaxMst, sec_county_ok) == 30 &&
              offsetof(TSTaxMst, sec_local_ok) == 31 && offsetof(TSTaxMst, current) == 32 &&
              offsetof(TSTaxMst, previous) == 52 && offsetof(TSTaxMst, max_rate) == 72 &&
              offsetof(TSTaxMst, state_tax_code) == 76 && offsetof(TSTaxMst, state_option) == 77 &&
              offsetof(TSTaxMst, blanks) == 78 && offsetof(TSTaxMst, gap) == 185);

// The current and previous groups stand at 32 and 52 as in the state master, but what follows
// differs: 72 is the county option here and the maximum rate there. The blanks from 114 fill the
// record to 184.
static_assert(offsetof(TCTaxMst, county_code) == 2 && offsetof(TCTaxMst, county_name) == 5 &&
              offsetof(TCTaxMst, current) == 32 && offsetof(TCTaxMst, previous) == 52 &&
              offsetof(TCTaxMst, county_option) == 72 && offsetof(TCTaxMst, tax_code) == 73 &&
              offsetof(TCTaxMst, exception_code) == 83 && offsetof(TCTaxMst, spd_date) == 84 &&
              offsetof(TCTaxMst, spd_rate_before) == 92 && offsetof(TCTaxMst, spd_rate_from) == 98 &&
              offsetof(TCTaxMst, extension_d) == 104 && offsetof(TCTaxMst, extension_e) == 105 &&
              offsetof(TCTaxMst, extension_f) == 113 && offsetof(TCTaxMst, blanks) == 114);

// Both rate groups start eight bytes later than in the other two masters, at 40 and 60. From
// local_option on, the fields repeat the county's tail seventeen bytes later: tax_code 73 becomes
// 90, spd_date 84 becomes 101, blanks 114 becomes 131. Three bytes from gap_end complete the 204.
static_assert(offsetof(TLTaxMst, zip_code) == 2 && offsetof(TLTaxMst, geo_code) == 7 &&
              offsetof(TLTaxMst, city_name) == 9 && offsetof(TLTaxMst, county_code) == 35 &&
              offsetof(TLTaxMst, duplicate_city) == 38 && offsetof(TLTaxMst, current) == 40 &&
              offsetof(TLTaxMst, previous) == 60 && offsetof(TLTaxMst, local_indicator) == 80 &&
              offsetof(TLTaxMst, first_zip_ext) == 81 && offsetof(TLTaxMst, last_zip_ext) == 85 &&
              offsetof(TLTaxMst, local_option) == 89 && offsetof(TLTaxMst, tax_code) == 90 &&
              offsetof(TLTaxMst, exception_code) == 100 && offsetof(TLTaxMst, spd_date) == 101 &&
              offsetof(TLTaxMst, spd_rate_before) == 109 && offsetof(TLTaxMst, spd_rate_from) == 115 &&
              offsetof(TLTaxMst, extension_d) == 121 && offsetof(TLTaxMst, extension_e) == 122 &&
              offsetof(TLTaxMst, extension_f) == 130 && offsetof(TLTaxMst, blanks) == 131 &&
              offsetof(TLTaxMst, gap_end) == 201);

// These offsets equal the columns in namespace produpdt, so the same line can be read through
// either. A column that changes must change in both places. The tail starts at 87, the count of
// used columns.
static_assert(offsetof(ProdUp, product_code) == 1 && offsetof(ProdUp, state_code) == 6 &&
              offsetof(ProdUp, record_type) == 8 && offsetof(ProdUp, location_key) == 9 &&
              offsetof(ProdUp, rate) == 23 && offsetof(ProdUp, effective_date) == 28 &&
              offsetof(ProdUp, max_tax) == 34 && offsetof(ProdUp, max_taxable) == 41 &&
              offsetof(ProdUp, max_rate_1) == 50 && offsetof(ProdUp, max_rate_2) == 55 &&
              offsetof(ProdUp, max_effective_date) == 60 && offsetof(ProdUp, max_tax_code) == 66 &&
              offsetof(ProdUp, description) == 68 && offsetof(ProdUp, flags) == 80 &&
              offsetof(ProdUp, buffer_tail) == 87);

// A text record without padding, so the distance between two offsets is the width of the field:
// six for the effective date at 19, five for each rate at 25, 30 and 35. The blank part from 110
// fills the record to 181.
static_assert(offsetof(TaxTran, state_code) == 1 && offsetof(TaxTran, record_type) == 3 &&
              offsetof(TaxTran, zip_code) == 4 && offsetof(TaxTran, geo_code) == 9 &&
              offsetof(TaxTran, first_zip_ext) == 11 && offsetof(TaxTran, last_zip_ext) == 15 &&
              offsetof(TaxTran, effective_date) == 19 && offsetof(TaxTran, sales_rate) == 25 &&
              offsetof(TaxTran, use_rate) == 30 && offsetof(TaxTran, special_rate) == 35 &&
              offsetof(TaxTran, county_code) == 40 && offsetof(TaxTran, indicator_1) == 43 &&
              offsetof(TaxTran, indicator_2) == 44 && offsetof(TaxTran, name) == 45 &&
              offsetof(TaxTran, administration_code) == 71 && offsetof(TaxTran, tax_code) == 72 &&
              offsetof(TaxTran, exception_code) == 78 && offsetof(TaxTran, extensions) == 80 &&
              offsetof(TaxTran, blank) == 110);

}  // namespace

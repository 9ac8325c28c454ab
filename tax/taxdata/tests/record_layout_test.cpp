// The record layouts are file formats: every field at its fixed offset.
#include <gtest/gtest.h>

#include <cstddef>

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"
#include "taxdata/prod_up.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/state_row.h"
#include "taxdata/stnexus.h"
#include "taxdata/tax_tran.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace taxdata {
namespace {

// Fixes the byte offsets of the record structures at compile time, so that moving, resizing or
// inserting a field stops the build instead of misreading existing files. The assertions cover
// selected fields, and a change between two of them shows up as a shift in the later one. One
// run-time test follows for StateRowRecord, whose content is produced by a conversion and so
// cannot be checked by offsets alone.
static_assert(offsetof(RateGroup, sales_rate) == 8 && offsetof(RateGroup, secondary_rate) == 16);

static_assert(offsetof(TSTaxMst, county_indicator) == 28 && offsetof(TSTaxMst, sec_local_ok) == 31);
// The two rate groups take 20 bytes each: 32 + 20 = 52 and 52 + 20 = 72, where max_rate starts.
static_assert(offsetof(TSTaxMst, current) == 32 && offsetof(TSTaxMst, previous) == 52);
static_assert(offsetof(TSTaxMst, max_rate) == 72 && offsetof(TSTaxMst, state_tax_code) == 76);
static_assert(offsetof(TSTaxMst, state_option) == 77 && offsetof(TSTaxMst, gap) == 185);

// The county code fills bytes 2 to 4, directly before the name at 5.
static_assert(offsetof(TCTaxMst, county_code) == 2 && offsetof(TCTaxMst, county_name) == 5);
static_assert(offsetof(TCTaxMst, current) == 32 && offsetof(TCTaxMst, previous) == 52);
// From county_option on, this layout recurs in TLTaxMst 17 bytes later: 72 becomes 89, 84 becomes
// 101 and 114 becomes 131. A change to one tail has to be weighed against the other.
static_assert(offsetof(TCTaxMst, county_option) == 72 && offsetof(TCTaxMst, tax_code) == 73);
static_assert(offsetof(TCTaxMst, exception_code) == 83 && offsetof(TCTaxMst, spd_date) == 84);
static_assert(offsetof(TCTaxMst, spd_rate_before) == 92 && offsetof(TCTaxMst, spd_rate_from) == 98);
static_assert(offsetof(TCTaxMst, extension_d) == 104 && offsetof(TCTaxMst, extension_e) == 105);
static_assert(offsetof(TCTaxMst, extension_f) == 113 && offsetof(TCTaxMst, blanks) == 114);

static_assert(offsetof(TLTaxMst, zip_code) == 2 && offsetof(TLTaxMst, geo_code) == 7);
// The city name takes 26 bytes, 9 + 26 = 35, and the county code three, 35 + 3 = 38. The rates
// start at 40, a multiple of four.
static_assert(offsetof(TLTaxMst, city_name) == 9 && offsetof(TLTaxMst, county_code) == 35);
static_assert(offsetof(TLTaxMst, duplicate_city) == 38 && offsetof(TLTaxMst, current) == 40);
static_assert(offsetof(TLTaxMst, previous) == 60 && offsetof(TLTaxMst, local_indicator) == 80);
// Each zip extension has four bytes: 81 + 4 = 85 and 85 + 4 = 89, where local_option begins.
static_assert(offsetof(TLTaxMst, first_zip_ext) == 81 && offsetof(TLTaxMst, last_zip_ext) == 85);
static_assert(offsetof(TLTaxMst, local_option) == 89 && offsetof(TLTaxMst, tax_code) == 90);
static_assert(offsetof(TLTaxMst, exception_code) == 100 && offsetof(TLTaxMst, spd_date) == 101);
static_assert(offsetof(TLTaxMst, spd_rate_from) == 115 && offsetof(TLTaxMst, extension_d) == 121);
static_assert(offsetof(TLTaxMst, extension_e) == 122 && offsetof(TLTaxMst, extension_f) == 130);
static_assert(offsetof(TLTaxMst, blanks) == 131 && offsetof(TLTaxMst, gap_end) == 201);

// The fields from current_rate to description form a block that the county and location records
// repeat at a higher start.
static_assert(offsetof(ProdStPF, current_rate) == 8 && offsetof(ProdStPF, effective_date) == 16);
static_assert(offsetof(ProdStPF, max_tax) == 24 && offsetof(ProdStPF, prior_max_taxable) == 48);
static_assert(offsetof(ProdStPF, max_rate_1) == 56 && offsetof(ProdStPF, prior_max_rate_2) == 68);
static_assert(offsetof(ProdStPF, max_effective_date) == 72 && offsetof(ProdStPF, max_tax_code) == 80);
static_assert(offsetof(ProdStPF, prior_max_tax_code) == 82 && offsetof(ProdStPF, description) == 88);
static_assert(offsetof(ProdStPF, max_record) == 104 && offsetof(ProdStPF, special_taxability) == 110);

// The block sits 8 bytes later than in ProdStPF, to make room for the county code: current_rate
// moves from 8 to 16 and description from 88 to 96.
static_assert(offsetof(ProdCnPF, county_code) == 7 && offsetof(ProdCnPF, current_rate) == 16);
static_assert(offsetof(ProdCnPF, effective_date) == 24 && offsetof(ProdCnPF, max_tax) == 32);
static_assert(offsetof(ProdCnPF, max_rate_1) == 64 && offsetof(ProdCnPF, max_effective_date) == 80);
static_assert(offsetof(ProdCnPF, max_tax_code) == 88 && offsetof(ProdCnPF, description) == 96);

// Here the shift against ProdStPF is 16 bytes, as the location key is longer: current_rate is at
// 24 and description at 104.
static_assert(offsetof(ProdLoPF, location) == 7 && offsetof(ProdLoPF, current_rate) == 24);
static_assert(offsetof(ProdLoPF, effective_date) == 32 && offsetof(ProdLoPF, max_tax) == 40);
static_assert(offsetof(ProdLoPF, max_rate_1) == 72 && offsetof(ProdLoPF, max_effective_date) == 88);
static_assert(offsetof(ProdLoPF, max_tax_code) == 96 && offsetof(ProdLoPF, description) == 104);

static_assert(offsetof(ProdUp, product_code) == 1 && offsetof(ProdUp, location_key) == 9);
static_assert(offsetof(ProdUp, flags) == 80 && offsetof(ProdUp, buffer_tail) == 87);
static_assert(offsetof(TaxTran, state_code) == 1 && offsetof(TaxTran, zip_code) == 4);
static_assert(offsetof(TaxTran, county_code) == 40 && offsetof(TaxTran, name) == 45);
static_assert(offsetof(TaxTran, administration_code) == 71 && offsetof(TaxTran, extensions) == 80);

static_assert(offsetof(merchant_profile, company_id) == 1 && offsetof(merchant_profile, business_location) == 23);
// The location ends where the cost center starts, 23 + 13 = 36, and the division follows at 36 +
// 10 = 46.
static_assert(offsetof(merchant_profile, cost_center) == 36 && offsetof(merchant_profile, division) == 46);
static_assert(offsetof(merchant_profile, city) == 73 && offsetof(merchant_profile, county_name) == 102);
static_assert(offsetof(merchant_profile, tax_all_states) == 147 && offsetof(merchant_profile, audit_file_name) == 149);
// The three address groups are 66 bytes each: 169, 235, 301, and 301 + 66 = 367 for
// use_error_file. Growing AddressGroup would move everything behind them.
static_assert(offsetof(merchant_profile, ship_from) == 169 && offsetof(merchant_profile, order_origin) == 235);
static_assert(offsetof(merchant_profile, order_acceptance) == 301 && offsetof(merchant_profile, use_error_file) == 367);
static_assert(offsetof(merchant_profile, text_1) == 370 && offsetof(merchant_profile, flags) == 520);
static_assert(offsetof(AddressGroup, city) == 9 && offsetof(AddressGroup, county_code) == 35);

static_assert(offsetof(stnexus, state) == 20 && offsetof(stnexus, nexus_type) == 35);
static_assert(offsetof(loclnexus, level) == 22 && offsetof(loclnexus, business_location) == 49);
// Each product code field takes 25 bytes: 33 + 25 = 58 and 58 + 25 = 83.
static_assert(offsetof(prodconv_data, first_code) == 33 && offsetof(prodconv_data, last_code) == 58);
static_assert(offsetof(prodconv_data, tax_product_code) == 83);

// The name takes 26 bytes, from 6 up to the present flag at 32.
static_assert(offsetof(StateRowRecord, alpha_code) == 4 && offsetof(StateRowRecord, name) == 6);
static_assert(offsetof(StateRowRecord, present) == 32 && offsetof(StateRowRecord, max_rate) == 36);
static_assert(offsetof(StateRowRecord, dest_rule) == 88 && offsetof(StateRowRecord, local_point_rule) == 104);
static_assert(offsetof(StateRowRecord, prizp_flag) == 108 && offsetof(StateRowRecord, rental_letter) == 111);
// The list slots are four bytes apart, so they cannot be real pointers in a 64-bit build, where
// eight bytes each would shift the layout.
static_assert(offsetof(StateRowRecord, zip_ranges) == 112 && offsetof(StateRowRecord, zip_exceptions) == 116);

TEST(StateRowRecord, CarriesTheRowWithEmptyPointerSlots) {
  StateRow row;
  row.state_number = 5;
  std::memcpy(row.alpha_code, "CA", 2);
  row.present = 1;
  row.max_rate = 0.0825f;
  row.local_point_rule = 17;
  row.rental_letter = 'R';
  // Both lists are filled on purpose: with empty ones, zero slots would not prove that the
  // conversion leaves the row's lists out.
  row.zip_ranges.push_back({{'9', '0', '0', '0', '0'}, {'9', '6', '1', '9', '9'}});
  row.zip_exceptions.push_back({{'9', '6', '1', '6', '2'}});

  const StateRowRecord r = to_record(row);
  unsigned char bytes[sizeof r];
  // Copying to a byte array lets the test look at file positions independently of the field names.
  std::memcpy(bytes, &r, sizeof r);
  // The low byte of the state number comes first, so this expects a little-endian machine; the
  // same holds for the 17 at byte 104.
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(std::memcmp(bytes + 4, "CA", 2), 0);
  EXPECT_EQ(bytes[32], 1);
  EXPECT_EQ(bytes[104], 17);
  EXPECT_EQ(bytes[111], 'R');
  // Bytes 112 to 123 are three slots of four bytes, and all must be zero so that no memory address
  // reaches the record.
  for (int i = 112; i < 124; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

}  // namespace
}  // namespace taxdata

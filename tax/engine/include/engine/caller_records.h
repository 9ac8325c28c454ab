/* The records that the engine's exports take from their callers and fill in return.
 *
 * Three sets: the general records (QLTTAXGEN, TAXGENALIGNED, QLTTAXEXEMPT), the jurisdiction
 * records (QLTTAXJUR and arguments 2 to 11 of QLTTAXGEN) and the short records of QLTTAXCALC,
 * QLTTAXSIMPL and QLTTAXMIN. Text fields are space-padded; a field ended early by a NUL reaches the
 * engine NUL-filled after the NUL. Fields marked Y/N take 'N' or '0' for no, anything else for
 * yes, and come back as 'Y' or 'N'. Levels follow the orders of parameter_block.h.
 *
 * Usable from C and C++. */
#ifndef QLTTAX_CALLER_RECORDS_H
#define QLTTAX_CALLER_RECORDS_H

#include "engine/parameter_block.h"

#pragma pack(push, 1)

/* ---- The general record set ---- */

/* Parameter block bytes 0 to 136 (prefix_code to sec_city_name), then the two point letters in
 * the other order. */
typedef struct LineHeaderRec {
  /* The prefix makes this record start at block byte 0. The short address records leave it out and
     start at the state code, which is block byte 3. */
  char prefix_code[3];
  char state_code[2];
  char zip_code[5]; /* carries the function code */
  char geo_code[2];
  char zip_ext[4];
  /* The secondary ZIP group sits directly after the primary one, ahead of the county and city
     names, so the primary address is not one contiguous run. */
  char sec_zip_code[5];
  char sec_geo_code[2];
  char sec_zip_ext[4];
  char county_code[3];
  char county_name[26];
  char city_name[26];
  char sec_county_code[3];
  char sec_county_name[26];
  char sec_city_name[26];
  /* Offset 137 holds local_point and 138 line_marker. Because the block has them the other way
     round, a copy must stop after 137 bytes and move these two letters one at a time. */
  char local_point;
  char line_marker;
} LineHeaderRec;

typedef struct AmountsRec {
  double gross_amount;
  double tax_amount;
  /* The two arrays of eight are indexed differently: this one in exempt order, basis_amount in
     level order. The same index can therefore mean two different levels. */
  double exempt_amount[8]; /* exempt order */
  double contract_amount;
  double installation_amount;
  double freight_amount;
  double discount_amount;
  double basis_amount[8]; /* level order */
} AmountsRec;

/* Mixes text, binary numbers and flag bytes. Filling the whole record with spaces is not a neutral
   start, since a space is the nonzero value 32 in the flag bytes. */
typedef struct ProductRec {
  char calc_type;
  uint8_t credit_flag;
  /* Two filler bytes place item_count at offset 4, a multiple of its size, even though the record
     is packed. */
  char unused[2];
  int32_t item_count;
  char volume[15];
  char volume_exp[3];
  char unit_of_measure[15];
  char product_code[25];
  char rounding_flag;
  char product_option;
  /* The text before it adds up to 68 bytes, so the float lands on a multiple of 4 without filler. */
  float basis_percent;
  /* Parameter block bytes 296 to 326, one to one. */
  char item_mode;
  char line_code_1;
  char line_code_2;
  char prodconv_flag;
  char prodconv_done;
  /* From item_mode on, a block offset is the record offset plus 224: these letters are at 77 here
     and at 301 in the block. The run ends at 102 here, which is 326 there. */
  char level_type[8];
  uint8_t no_tax_all;
  uint8_t level_not_taxed[8];
  uint8_t exempt_all;
  uint8_t level_exempt[8];
} ProductRec;

/* Each pair takes 16 bytes, so eight fill 128. The entries are in tax order, not in the level
   order used by level_type in ProductRec. */
typedef struct OverrideRec {
  QltOverridePair pair[8]; /* tax order */
} OverrideRec;

/* Groups invoice, customer and company fields that lie apart in the parameter block. The short
   customer records hold a selection of them in another order, so offsets cannot be carried over
   from one to the other. */
typedef struct CustomerRec {
  char invoice_date[8];
  char invoice_code_1;
  char invoice_code_2;
  char customer_id[20];
  char customer_name[20];
  char user_field_1[20];
  char user_field_2[20];
  char afe_number[26];
  char invoice_number[20];
  /* The one binary number in this record. The text before it adds up to 136 bytes, which keeps it
     on a multiple of 4. */
  int32_t invoice_line;
  char part_number[20];
  char fiscal_date[8];
  char delivery_date[8];
  char invoice_code_3;
  /* Four codes of 2 characters take 177 to 184 and four certificates of 25 take 185 to 284. Both
     arrays run federal, state, county, city, so one index serves both. */
  char reason_code[4][2];
  char exempt_cert[4][25];
  char ship_from_state[2];
  char company_id[20];
  char division[20];
  char misc_text[50];
  char business_location[13];
  char cost_center[10];
  char currency_1[3];
  char currency_2[3];
  char currency_factor[15];
  char customer_options[5];
  /* A blank counts as yes under the Y/N rule, so a record filled with spaces requests auditing
     until 'N' or '0' is stored here. */
  char audit_flag; /* Y/N */
  char open_option;
} CustomerRec;

/* Has twelve level codes, while the tax and rate records have eight levels. A loop bound taken
   from one of those arrays would leave the last four codes untouched. */
typedef struct CodesRec {
  int32_t return_code;
  int32_t level_code[12];
} CodesRec;

/* The eight level taxes in tax order; on the way back total receives their sum. */
typedef struct TaxesRec {
  double level_tax[8];
  double total;
} TaxesRec;

/* Rates are 4-byte floats where the taxes are 8-byte doubles: total is at offset 32 here and at 64
   in TaxesRec. Compare a rate with a float tolerance, since 0.1f is not equal to 0.1. */
typedef struct RatesRec {
  float level_rate[8];
  float total;
} RatesRec;

/* Plain text of 10 + 11 = 21 characters, with no binary fields, so a fill with spaces gives a
   valid blank record. */
typedef struct OptionsRec {
  char job_number[10];
  char line_flags[11];
} OptionsRec;

/* ---- The jurisdiction record set: five AddressGroup records, then these ---- */

typedef struct JurControlRec {
  /* Two single letters come first, which puts the invoice number at offset 2. The record totals 1
     + 1 + 20 + 9 = 31 bytes. */
  char delivery_code;
  char use_code;
  char invoice_number[20]; /* the parameter block's */
  char juris_codes[9];
} JurControlRec;

/* Orders the address as state, city, ZIP, geo and extension, with the city ahead of the ZIP.
   LineHeaderRec puts the ZIP group before the names, so the fields have to be copied one by one. */
typedef struct LocalPointRec {
  char local_point;
  char tax_state[2];
  char tax_city[26];
  char tax_zip[5];
  char tax_geo[2];
  char tax_zip_ext[4];
} LocalPointRec;

/* Starts at the state, with no federal letter, and places two other letters between the city and
   the secondary state. An index into level_type therefore does not fit here: level_type[1] is the
   state, but the letter at offset 1 is the county's. */
typedef struct TypeLettersRec {
  char state_type;
  char county_type;
  char city_type;
  char fourth_type;
  char extra_type;
  char sec_state_type;
  char sec_county_type;
  char sec_city_type;
} TypeLettersRec;

/* Names the secondary city before its ZIP and ends with the county code; it has no county name.
   The widths 26 + 5 + 2 + 4 + 3 give 40 bytes, the same size as LocalPointRec but with different
   offsets. */
typedef struct SecondaryRec {
  char sec_city[26];
  char sec_zip[5];
  char sec_geo[2];
  char sec_zip_ext[4];
  char sec_county[3];
} SecondaryRec;

typedef struct JurCodesRec {
  /* One overall code comes first, then one for each of the five points, starting at offset 4. */
  int32_t juris_rc;
  int32_t point_rc[5]; /* QLT_POINT_... order */
} JurCodesRec;

/* ---- The short record sets ---- */

typedef struct CalcAddressRec {
  /* Matches LineHeaderRec without its first field and its last letter: 139 - 3 - 1 = 135 bytes. A
     field at offset n here is at n + 3 there, for example sec_city_name at 108 and 111. */
  char state_code[2];
  char zip_code[5]; /* carries the function code */
  char geo_code[2];
  char zip_ext[4];
  char sec_zip_code[5];
  char sec_geo_code[2];
  char sec_zip_ext[4];
  char county_code[3];
  char county_name[26];
  char city_name[26];
  char sec_county_code[3];
  char sec_county_name[26];
  char sec_city_name[26];
  char local_point;
} CalcAddressRec;

/* Drops the ZIP extension and the whole secondary address. County code, county name and city name
   form one run of 55 bytes from offset 9, which corresponds to the run at block byte 27. */
typedef struct SimplAddressRec {
  char state_code[2];
  char zip_code[5];
  char geo_code[2];
  char county_code[3];
  char county_name[26];
  char city_name[26];
  char local_point;
} SimplAddressRec;

/* Goes without the county name as well, so the city follows the county code at offset 12. In the
   block 26 bytes lie between those two fields, so here they need separate copies. */
typedef struct MinAddressRec {
  char state_code[2];
  char zip_code[5];
  char geo_code[2];
  char county_code[3];
  char city_name[26];
} MinAddressRec;

/* One state exemption stands in place of the eight exempt amounts of AmountsRec. That moves
   freight_amount from offset 96 to 24. */
typedef struct ShortAmountsRec {
  double gross_amount;
  double tax_amount;
  double state_exempt_amount;
  double freight_amount;
} ShortAmountsRec;

/* The two level arrays use different orders. Index 4 is the secondary state in level_type but the
   secondary county in level_not_taxed, because tax order goes from the city straight to the
   secondary county. */
typedef struct CalcProductRec {
  char calc_type;
  uint8_t credit_flag;
  char unused[2];
  int32_t item_count;
  char product_code[5];
  char level_type[5];         /* level order: federal to secondary state */
  uint8_t no_tax_all;
  uint8_t level_not_taxed[6]; /* tax order: federal to secondary city */
  uint8_t exempt_all;
  /* Covers four levels where ProductRec has eight, so a loop over this array must stop at the
     city. */
  uint8_t level_exempt[4];    /* level order: federal to city */
} CalcProductRec;

/* Shares its first 13 bytes with CalcProductRec. After the product code it has a single letter for
   the state and no exempt flags, so line-wide exemption cannot be requested through this record. */
typedef struct SimplProductRec {
  char calc_type;
  uint8_t credit_flag;
  char unused[2];
  int32_t item_count;
  char product_code[5];
  char state_type;
  uint8_t no_tax_all;
} SimplProductRec;

/* Has neither a calculation type nor a credit flag, so the caller cannot choose them. The date and
   audit flag, held in a customer record by the other sets, are here at offsets 10 and 18. */
typedef struct MinProductRec {
  int32_t item_count;
  char product_code[5];
  char state_type;
  char invoice_date[8];
  char audit_flag; /* Y/N */
} MinProductRec;

/* The first six pairs of OverrideRec: federal, state, county, city, secondary county and city. */
typedef struct CalcOverrideRec {
  /* Six pairs of 16 bytes make 96. Since they are the leading pairs of OverrideRec, the same index
     means the same level in both records. */
  QltOverridePair pair[6];
} CalcOverrideRec;

/* Shortens several fields: 10 of 20 invoice number characters, 6 of 20 for the division and 15 of
   50 for the text. A longer value does not fit and has to be cut before it is stored, as nothing
   marks the end of a full field. */
typedef struct CalcCustomerRec {
  char customer_id[20];
  char invoice_number[10]; /* the first 10 characters of the block's */
  /* Follows the invoice number here, at offset 30, whereas CustomerRec begins with the date. */
  char invoice_date[8];
  char state_reason_code[2];
  char state_exempt_cert[25];
  char ship_from_state[2];
  char division[6];   /* the first 6 characters */
  char misc_text[15]; /* the first 15 characters */
  char business_location[13];
  char audit_flag; /* Y/N */
  char open_option;
} CalcCustomerRec;

/* CalcCustomerRec without open_option. */
typedef struct SimplCustomerRec {
  /* The first 102 bytes are laid out exactly as in CalcCustomerRec, so offsets up to and including
     audit_flag at 101 hold for both. Inserting a field in one of them ends that match. */
  char customer_id[20];
  char invoice_number[10];
  char invoice_date[8];
  char state_reason_code[2];
  char state_exempt_cert[25];
  char ship_from_state[2];
  char division[6];
  char misc_text[15];
  char business_location[13];
  char audit_flag; /* Y/N */
} SimplCustomerRec;

/* return_code and the level codes of federal, state, county, city and secondary state. */
typedef struct ShortCodesRec {
  int32_t return_code;
  /* Entry 4 belongs to the secondary state. In the short taxes record, entry 4 belongs to the
     secondary county, so codes and taxes can share an index only up to the city. */
  int32_t level_code[5];
} ShortCodesRec;

/* The first six level taxes in tax order; on the way back total receives their sum. */
typedef struct ShortTaxesRec {
  /* Leaves out the last two entries of TaxesRec, which moves total from offset 64 to 48. A caller
     cannot pass one record in place of the other. */
  double level_tax[6];
  double total;
} ShortTaxesRec;

/* Six floats and a total take 28 bytes, half the size of ShortTaxesRec, which has the same number
   of entries. */
typedef struct ShortRatesRec {
  float level_rate[6];
  float total;
} ShortRatesRec;

#pragma pack(pop)

/* Callers compile these layouts into their own programs, so a changed size or offset would make
   both sides read different bytes. The checks turn such a change into a build error. */
QLT_STATIC_ASSERT(sizeof(LineHeaderRec) == 139, "LineHeaderRec");
QLT_STATIC_ASSERT(offsetof(LineHeaderRec, sec_city_name) == 111, "LineHeaderRec.sec_city_name");
QLT_STATIC_ASSERT(offsetof(LineHeaderRec, local_point) == 137, "LineHeaderRec.local_point");
QLT_STATIC_ASSERT(offsetof(LineHeaderRec, line_marker) == 138, "LineHeaderRec.line_marker");

QLT_STATIC_ASSERT(sizeof(AmountsRec) == 176, "AmountsRec");
QLT_STATIC_ASSERT(offsetof(AmountsRec, discount_amount) == 104, "AmountsRec.discount_amount");
QLT_STATIC_ASSERT(offsetof(AmountsRec, basis_amount) == 112, "AmountsRec.basis_amount");

QLT_STATIC_ASSERT(sizeof(ProductRec) == 103, "ProductRec");
QLT_STATIC_ASSERT(offsetof(ProductRec, item_count) == 4, "ProductRec.item_count");
QLT_STATIC_ASSERT(offsetof(ProductRec, volume) == 8, "ProductRec.volume");
QLT_STATIC_ASSERT(offsetof(ProductRec, volume_exp) == 23, "ProductRec.volume_exp");
QLT_STATIC_ASSERT(offsetof(ProductRec, unit_of_measure) == 26, "ProductRec.unit_of_measure");
QLT_STATIC_ASSERT(offsetof(ProductRec, product_code) == 41, "ProductRec.product_code");
QLT_STATIC_ASSERT(offsetof(ProductRec, rounding_flag) == 66, "ProductRec.rounding_flag");
QLT_STATIC_ASSERT(offsetof(ProductRec, product_option) == 67, "ProductRec.product_option");
QLT_STATIC_ASSERT(offsetof(ProductRec, basis_percent) == 68, "ProductRec.basis_percent");
/* Fixes the start of the run that mirrors block bytes 296 to 326. If a field before it grows, the
   constant distance of 224 between the two no longer holds. */
QLT_STATIC_ASSERT(offsetof(ProductRec, item_mode) == 72, "ProductRec.item_mode");

QLT_STATIC_ASSERT(sizeof(OverrideRec) == 128, "OverrideRec");

QLT_STATIC_ASSERT(sizeof(CustomerRec) == 428, "CustomerRec");
QLT_STATIC_ASSERT(offsetof(CustomerRec, invoice_code_1) == 8, "CustomerRec.invoice_code_1");
QLT_STATIC_ASSERT(offsetof(CustomerRec, invoice_code_2) == 9, "CustomerRec.invoice_code_2");
QLT_STATIC_ASSERT(offsetof(CustomerRec, customer_id) == 10, "CustomerRec.customer_id");
QLT_STATIC_ASSERT(offsetof(CustomerRec, customer_name) == 30, "CustomerRec.customer_name");
QLT_STATIC_ASSERT(offsetof(CustomerRec, user_field_1) == 50, "CustomerRec.user_field_1");
QLT_STATIC_ASSERT(offsetof(CustomerRec, user_field_2) == 70, "CustomerRec.user_field_2");
QLT_STATIC_ASSERT(offsetof(CustomerRec, afe_number) == 90, "CustomerRec.afe_number");
QLT_STATIC_ASSERT(offsetof(CustomerRec, invoice_number) == 116, "CustomerRec.invoice_number");
/* Together with part_number at 140 this confirms a 4-byte invoice line between two text fields. */
QLT_STATIC_ASSERT(offsetof(CustomerRec, invoice_line) == 136, "CustomerRec.invoice_line");
QLT_STATIC_ASSERT(offsetof(CustomerRec, part_number) == 140, "CustomerRec.part_number");
QLT_STATIC_ASSERT(offsetof(CustomerRec, fiscal_date) == 160, "CustomerRec.fiscal_date");
QLT_STATIC_ASSERT(offsetof(CustomerRec, delivery_date) == 168, "CustomerRec.delivery_date");
QLT_STATIC_ASSERT(offsetof(CustomerRec, invoice_code_3) == 176, "CustomerRec.invoice_code_3");
QLT_STATIC_ASSERT(offsetof(CustomerRec, reason_code) == 177, "CustomerRec.reason_code");
QLT_STATIC_ASSERT(offsetof(CustomerRec, exempt_cert) == 185, "CustomerRec.exempt_cert");
QLT_STATIC_ASSERT(offsetof(CustomerRec, ship_from_state) == 285, "CustomerRec.ship_from_state");
QLT_STATIC_ASSERT(offsetof(CustomerRec, company_id) == 287, "CustomerRec.company_id");
QLT_STATIC_ASSERT(offsetof(CustomerRec, division) == 307, "CustomerRec.division");
QLT_STATIC_ASSERT(offsetof(CustomerRec, misc_text) == 327, "CustomerRec.misc_text");
QLT_STATIC_ASSERT(offsetof(CustomerRec, business_location) == 377, "CustomerRec.business_location");
QLT_STATIC_ASSERT(offsetof(CustomerRec, cost_center) == 390, "CustomerRec.cost_center");
QLT_STATIC_ASSERT(offsetof(CustomerRec, currency_1) == 400, "CustomerRec.currency_1");
QLT_STATIC_ASSERT(offsetof(CustomerRec, currency_2) == 403, "CustomerRec.currency_2");
QLT_STATIC_ASSERT(offsetof(CustomerRec, currency_factor) == 406, "CustomerRec.currency_factor");
QLT_STATIC_ASSERT(offsetof(CustomerRec, customer_options) == 421, "CustomerRec.customer_options");
QLT_STATIC_ASSERT(offsetof(CustomerRec, audit_flag) == 426, "CustomerRec.audit_flag");
QLT_STATIC_ASSERT(offsetof(CustomerRec, open_option) == 427, "CustomerRec.open_option");

QLT_STATIC_ASSERT(sizeof(CodesRec) == 52, "CodesRec");
QLT_STATIC_ASSERT(sizeof(TaxesRec) == 72, "TaxesRec");
QLT_STATIC_ASSERT(sizeof(RatesRec) == 36, "RatesRec");
QLT_STATIC_ASSERT(sizeof(OptionsRec) == 21, "OptionsRec");
QLT_STATIC_ASSERT(offsetof(OptionsRec, line_flags) == 10, "OptionsRec.line_flags");

/* The general records' remaining fields. */
QLT_STATIC_ASSERT(offsetof(LineHeaderRec, zip_code) == 5, "LineHeaderRec.zip_code");
QLT_STATIC_ASSERT(offsetof(LineHeaderRec, county_code) == 27, "LineHeaderRec.county_code");
QLT_STATIC_ASSERT(offsetof(AmountsRec, exempt_amount) == 16, "AmountsRec.exempt_amount");
QLT_STATIC_ASSERT(offsetof(AmountsRec, contract_amount) == 80, "AmountsRec.contract_amount");
QLT_STATIC_ASSERT(offsetof(AmountsRec, freight_amount) == 96, "AmountsRec.freight_amount");
QLT_STATIC_ASSERT(offsetof(ProductRec, level_type) == 77, "ProductRec.level_type");
QLT_STATIC_ASSERT(offsetof(ProductRec, no_tax_all) == 85, "ProductRec.no_tax_all");
QLT_STATIC_ASSERT(offsetof(ProductRec, exempt_all) == 94, "ProductRec.exempt_all");
/* The last eight flags start at 95 and end at 102, which accounts for the full size of 103. */
QLT_STATIC_ASSERT(offsetof(ProductRec, level_exempt) == 95, "ProductRec.level_exempt");
QLT_STATIC_ASSERT(offsetof(CodesRec, level_code) == 4, "CodesRec.level_code");
QLT_STATIC_ASSERT(offsetof(TaxesRec, total) == 64, "TaxesRec.total");
QLT_STATIC_ASSERT(offsetof(RatesRec, total) == 32, "RatesRec.total");

QLT_STATIC_ASSERT(sizeof(JurControlRec) == 31, "JurControlRec");
QLT_STATIC_ASSERT(offsetof(JurControlRec, invoice_number) == 2, "JurControlRec.invoice_number");
QLT_STATIC_ASSERT(offsetof(JurControlRec, juris_codes) == 22, "JurControlRec.juris_codes");
QLT_STATIC_ASSERT(sizeof(LocalPointRec) == 40, "LocalPointRec");
QLT_STATIC_ASSERT(offsetof(LocalPointRec, tax_state) == 1, "LocalPointRec.tax_state");
QLT_STATIC_ASSERT(offsetof(LocalPointRec, tax_city) == 3, "LocalPointRec.tax_city");
QLT_STATIC_ASSERT(offsetof(LocalPointRec, tax_zip) == 29, "LocalPointRec.tax_zip");
QLT_STATIC_ASSERT(offsetof(LocalPointRec, tax_geo) == 34, "LocalPointRec.tax_geo");
QLT_STATIC_ASSERT(offsetof(LocalPointRec, tax_zip_ext) == 36, "LocalPointRec.tax_zip_ext");
QLT_STATIC_ASSERT(sizeof(TypeLettersRec) == 8, "TypeLettersRec");
QLT_STATIC_ASSERT(sizeof(SecondaryRec) == 40, "SecondaryRec");
QLT_STATIC_ASSERT(offsetof(SecondaryRec, sec_zip) == 26, "SecondaryRec.sec_zip");
QLT_STATIC_ASSERT(offsetof(SecondaryRec, sec_geo) == 31, "SecondaryRec.sec_geo");
QLT_STATIC_ASSERT(offsetof(SecondaryRec, sec_zip_ext) == 33, "SecondaryRec.sec_zip_ext");
QLT_STATIC_ASSERT(offsetof(SecondaryRec, sec_county) == 37, "SecondaryRec.sec_county");
QLT_STATIC_ASSERT(sizeof(JurCodesRec) == 24, "JurCodesRec");

/* ---- Jurisdiction record offsets ---- */
QLT_STATIC_ASSERT(offsetof(JurControlRec, use_code) == 1, "JurControlRec.use_code");
/* These letters share one type, so swapping two of them would leave the size at 8. Only an offset
   check for each letter catches a change of order. */
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, county_type) == 1, "TypeLettersRec.county_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, city_type) == 2, "TypeLettersRec.city_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, fourth_type) == 3, "TypeLettersRec.fourth_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, extra_type) == 4, "TypeLettersRec.extra_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, sec_state_type) == 5, "TypeLettersRec.sec_state_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, sec_county_type) == 6, "TypeLettersRec.sec_county_type");
QLT_STATIC_ASSERT(offsetof(TypeLettersRec, sec_city_type) == 7, "TypeLettersRec.sec_city_type");
QLT_STATIC_ASSERT(offsetof(JurCodesRec, point_rc) == 4, "JurCodesRec.point_rc");
/* ---- end of jurisdiction record offsets ---- */

QLT_STATIC_ASSERT(sizeof(CalcAddressRec) == 135, "CalcAddressRec");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, zip_code) == 2, "CalcAddressRec.zip_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, geo_code) == 7, "CalcAddressRec.geo_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, zip_ext) == 9, "CalcAddressRec.zip_ext");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_zip_code) == 13, "CalcAddressRec.sec_zip_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_geo_code) == 18, "CalcAddressRec.sec_geo_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_zip_ext) == 20, "CalcAddressRec.sec_zip_ext");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, county_code) == 24, "CalcAddressRec.county_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, county_name) == 27, "CalcAddressRec.county_name");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, city_name) == 53, "CalcAddressRec.city_name");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_county_code) == 79, "CalcAddressRec.sec_county_code");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_county_name) == 82, "CalcAddressRec.sec_county_name");
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, sec_city_name) == 108, "CalcAddressRec.sec_city_name");
/* Offset 134 plus one byte gives the record size of 135, so this is the last field. */
QLT_STATIC_ASSERT(offsetof(CalcAddressRec, local_point) == 134, "CalcAddressRec.local_point");

QLT_STATIC_ASSERT(sizeof(SimplAddressRec) == 65, "SimplAddressRec");
QLT_STATIC_ASSERT(offsetof(SimplAddressRec, county_code) == 9, "SimplAddressRec.county_code");
QLT_STATIC_ASSERT(offsetof(SimplAddressRec, county_name) == 12, "SimplAddressRec.county_name");
QLT_STATIC_ASSERT(offsetof(SimplAddressRec, city_name) == 38, "SimplAddressRec.city_name");
QLT_STATIC_ASSERT(offsetof(SimplAddressRec, local_point) == 64, "SimplAddressRec.local_point");

QLT_STATIC_ASSERT(sizeof(MinAddressRec) == 38, "MinAddressRec");
QLT_STATIC_ASSERT(offsetof(MinAddressRec, county_code) == 9, "MinAddressRec.county_code");
QLT_STATIC_ASSERT(offsetof(MinAddressRec, city_name) == 12, "MinAddressRec.city_name");

QLT_STATIC_ASSERT(sizeof(ShortAmountsRec) == 32, "ShortAmountsRec");

QLT_STATIC_ASSERT(sizeof(CalcProductRec) == 30, "CalcProductRec");
QLT_STATIC_ASSERT(offsetof(CalcProductRec, item_count) == 4, "CalcProductRec.item_count");
QLT_STATIC_ASSERT(offsetof(CalcProductRec, product_code) == 8, "CalcProductRec.product_code");
QLT_STATIC_ASSERT(offsetof(CalcProductRec, level_type) == 13, "CalcProductRec.level_type");
QLT_STATIC_ASSERT(offsetof(CalcProductRec, no_tax_all) == 18, "CalcProductRec.no_tax_all");
/* Six flags between 19 and 24 separate exempt_all from no_tax_all at 18; four more after it
   complete the 30 bytes. */
QLT_STATIC_ASSERT(offsetof(CalcProductRec, exempt_all) == 25, "CalcProductRec.exempt_all");

QLT_STATIC_ASSERT(sizeof(SimplProductRec) == 15, "SimplProductRec");
QLT_STATIC_ASSERT(offsetof(SimplProductRec, state_type) == 13, "SimplProductRec.state_type");
QLT_STATIC_ASSERT(offsetof(SimplProductRec, no_tax_all) == 14, "SimplProductRec.no_tax_all");

QLT_STATIC_ASSERT(sizeof(MinProductRec) == 19, "MinProductRec");
QLT_STATIC_ASSERT(offsetof(MinProductRec, product_code) == 4, "MinProductRec.product_code");
QLT_STATIC_ASSERT(offsetof(MinProductRec, state_type) == 9, "MinProductRec.state_type");
QLT_STATIC_ASSERT(offsetof(MinProductRec, invoice_date) == 10, "MinProductRec.invoice_date");
QLT_STATIC_ASSERT(offsetof(MinProductRec, audit_flag) == 18, "MinProductRec.audit_flag");

QLT_STATIC_ASSERT(sizeof(CalcOverrideRec) == 96, "CalcOverrideRec");

QLT_STATIC_ASSERT(sizeof(CalcCustomerRec) == 103, "CalcCustomerRec");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, invoice_number) == 20, "CalcCustomerRec.invoice_number");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, invoice_date) == 30, "CalcCustomerRec.invoice_date");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, state_reason_code) == 38, "CalcCustomerRec.state_reason_code");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, state_exempt_cert) == 40, "CalcCustomerRec.state_exempt_cert");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, ship_from_state) == 65, "CalcCustomerRec.ship_from_state");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, division) == 67, "CalcCustomerRec.division");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, misc_text) == 73, "CalcCustomerRec.misc_text");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, business_location) == 88, "CalcCustomerRec.business_location");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, audit_flag) == 101, "CalcCustomerRec.audit_flag");
QLT_STATIC_ASSERT(offsetof(CalcCustomerRec, open_option) == 102, "CalcCustomerRec.open_option");
/* One byte less than CalcCustomerRec, which accounts for the absent open_option. */
QLT_STATIC_ASSERT(sizeof(SimplCustomerRec) == 102, "SimplCustomerRec");

QLT_STATIC_ASSERT(sizeof(ShortCodesRec) == 24, "ShortCodesRec");
QLT_STATIC_ASSERT(sizeof(ShortTaxesRec) == 56, "ShortTaxesRec");
QLT_STATIC_ASSERT(sizeof(ShortRatesRec) == 28, "ShortRatesRec");

#endif

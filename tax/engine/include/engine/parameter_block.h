/* The engine's parameter block (Tax010Parm) and jurisdiction block (JurisBlock), with the mode
 * values, the level orders of the block's arrays and the return codes.
 *
 * Both blocks cross the library boundary byte for byte: text fields are fixed-width and
 * space-padded, not terminated; "binary" fields hold 0 or 1; integers, doubles and floats are
 * little-endian. The eight levels appear in three different orders in the block's arrays; index
 * an array only with the constants of its own order below.
 *
 * Usable from C and C++. */
#ifndef QLTTAX_PARAMETER_BLOCK_H
#define QLTTAX_PARAMETER_BLOCK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* Both spellings take the condition and a text, so the one list of checks at the end of the header
   compiles as C and as C++. The conditions use only sizeof and offsetof, which are compile-time
   constants, so the checks cost nothing at run time. */
#define QLT_STATIC_ASSERT(cond, what) static_assert(cond, what)
#else
#define QLT_STATIC_ASSERT(cond, what) _Static_assert(cond, what)
#endif

/* Modes of a calculation request (passed as a 32-bit value). */
#define QLT_MODE_JURISDICTION 0x31 /* '1' jurisdiction only */
/* The values are character codes carried in an integer: tax mode is 0x32, which is 50, so passing
   the plain number 2 does not select it. */
#define QLT_MODE_TAX 0x32          /* '2' tax */
#define QLT_MODE_BOTH 0x33         /* '3' jurisdiction and tax */
#define QLT_MODE_BLANK 0x20        /* ' ' taken as '2' */

/* Level order: level_type, level_exempt, level_code, basis_amount. */
enum {
  /* The first four positions mean the same level in all three orders, so an index from the wrong
     order goes unnoticed until a secondary or district level is involved. Position 4 shows the
     difference: secondary state here, district in exempt order, secondary county in tax order. */
  QLT_LEVEL_FEDERAL = 0,
  QLT_LEVEL_STATE = 1,
  QLT_LEVEL_COUNTY = 2,
  QLT_LEVEL_CITY = 3,
  QLT_LEVEL_SEC_STATE = 4,
  QLT_LEVEL_SEC_COUNTY = 5,
  QLT_LEVEL_SEC_CITY = 6,
  QLT_LEVEL_DISTRICT = 7
};

/* Exempt order: exempt_amount. */
enum {
  /* District comes before the secondary levels here, which moves each of them one place up from
     level order: secondary state is 5 instead of 4, secondary city 7 instead of 6. */
  QLT_EXEMPT_FEDERAL = 0,
  QLT_EXEMPT_STATE = 1,
  QLT_EXEMPT_COUNTY = 2,
  QLT_EXEMPT_CITY = 3,
  QLT_EXEMPT_DISTRICT = 4,
  QLT_EXEMPT_SEC_STATE = 5,
  QLT_EXEMPT_SEC_COUNTY = 6,
  QLT_EXEMPT_SEC_CITY = 7
};

/* Tax order: the override pairs, level_not_taxed, level_tax, level_rate. */
enum {
  /* Secondary state follows the secondary county and city in this order, while district keeps the
     index 7 it has in level order. That index is valid for the eight-element arrays but lies past
     the end of override_pair, which has seven elements. */
  QLT_TAX_FEDERAL = 0,
  QLT_TAX_STATE = 1,
  QLT_TAX_COUNTY = 2,
  QLT_TAX_CITY = 3,
  QLT_TAX_SEC_COUNTY = 4,
  QLT_TAX_SEC_CITY = 5,
  QLT_TAX_SEC_STATE = 6,
  QLT_TAX_DISTRICT = 7
};

/* The exemption reason codes and certificates: federal, state, county, city. */
enum { QLT_CERT_FEDERAL = 0, QLT_CERT_STATE = 1, QLT_CERT_COUNTY = 2, QLT_CERT_CITY = 3 };

/* Points of the jurisdiction block's point_rc array. */
enum {
  /* This is not the order in which JurisBlock stores its address groups. The first four run
     backwards: ship_from is the first group but its code is point_rc[3], and order_origin is the
     fourth group but its code is point_rc[0]. Only the fifth group has the same position in both. */
  QLT_POINT_ORDER_ORIGIN = 0,
  QLT_POINT_ORDER_ACCEPT = 1,
  QLT_POINT_SHIP_TO = 2,
  QLT_POINT_SHIP_FROM = 3,
  QLT_POINT_FIFTH = 4
};

/* Return codes left in return_code. */
enum {
  QLT_RC_DONE = 0,
  QLT_RC_ZIP_NOT_DIGITS = 1,
  QLT_RC_BAD_STATE = 3,
  QLT_RC_NO_GROSS = 4,
  QLT_RC_NO_TAX = 5,
  QLT_RC_ZIP_OUTSIDE_STATE = 6,
  QLT_RC_TAX_MASTER = 8,
  QLT_RC_BAD_MODE = 9,
  QLT_RC_NOT_OPEN = 10,
  QLT_RC_BAD_CALC_TYPE = 11,
  QLT_RC_PRODUCT_FILES = 12,
  QLT_RC_NO_RATE = 14,
  QLT_RC_NEGATIVE = 17,
  QLT_RC_DATE_REPLACED = 18,
  QLT_RC_MILITARY = 19,
  QLT_RC_STATE_TABLE = 21,
  QLT_RC_AUDIT_WRITE = 25,
  QLT_RC_ERROR_FILE = 29,
  QLT_RC_JUR_ERROR_FILE = 31,
  QLT_RC_TAXABILITY = 39,
  QLT_RC_NO_OVERRIDE = 42,
  QLT_RC_BELOW_EXEMPT = 43,
  QLT_RC_TOO_LARGE = 44,
  QLT_RC_PRODCONV_NOT_OPEN = 70,
  QLT_RC_PRODCONV_NOT_FOUND = 71,
  QLT_RC_PRODCONV_CLOSE = 72,
  QLT_RC_MERCHANT = 82,
  QLT_RC_NO_NEXUS = 83,
  QLT_RC_STATE_NEXUS_READ = 84,
  QLT_RC_LOCAL_NEXUS_READ = 85,
  QLT_RC_NO_COMPANY = 86,
  QLT_RC_NEXUS_OPEN = 91,
  QLT_RC_NEXUS_CLOSE = 92,
  QLT_RC_NO_STATE_NEXUS = 93,
  QLT_RC_BAD_POINT = 95,
  /* The request could not be carried out at all (out of memory or an internal failure). */
  QLT_RC_INTERNAL = 99
};

/* Jurisdiction return codes left in juris_rc. */
enum {
  /* These numbers form a separate set from the QLT_RC_ codes and overlap them, so a value means
     nothing without the field it came from: 1 is a bad delivery code here but a ZIP that is not
     digits in return_code. */
  QLT_JURIS_DONE = 0,
  QLT_JURIS_BAD_DELIVERY = 1, /* delivery_code not 'D' or 'O' */
  QLT_JURIS_BAD_USE = 2,      /* use_code not 'R', 'S' or blank */
  QLT_JURIS_BAD_MODE = 9,
  /* The same number in return_code is QLT_RC_INTERNAL; the bad point code of that set is 95. */
  QLT_JURIS_BAD_POINT = 99    /* a point's address failed its check (point_rc tells which) */
};

#pragma pack(push, 1)

/* One override: amount and percentage; 4 unused bytes follow every pair but the last. */
typedef struct QltOverridePair {
  double amount;
  float percent;
  /* Packing removes the compiler's own padding, so these bytes must be declared. They make the
     pair 8 + 4 + 4 = 16 bytes; without them the pairs would lie 12 bytes apart and each one after
     the first would be read from the wrong place. */
  char unused[4];
} QltOverridePair;

/* With packing set to 1 the compiler accepts the block at any address and inserts no gaps, so
   every gap is a declared field. The gaps put each double on a multiple of 8 and each integer and
   float on a multiple of 4, counted from the start of the block. Adding, widening or reordering a
   field moves everything after it and breaks callers built against the old layout. */
typedef struct Tax010Parm {
  char prefix_code[3];
  char state_code[2];
  /* The field has room for exactly five characters. Copying "OPEN " as a C string would also write
     its NUL, which lands in the first byte of geo_code. */
  char zip_code[5]; /* carries the function code "OPEN ", "OPENN" or "CLOSE" */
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
  char line_marker;
  char local_point;
  /* The number in the name is the byte offset: local_point ends at 139, and five bytes bring
     gross_amount to 144, a multiple of 8. */
  char unused_139[5];
  double gross_amount;
  double tax_amount;
  double exempt_amount[8]; /* exempt order */
  double contract_amount;
  double installation_amount;
  double freight_amount;
  double discount_amount;
  char calc_type;
  /* The uint8_t fields hold the numbers 0 and 1, unlike the char flags around them; the character
     '0' stored here would be 48. */
  uint8_t credit_flag;
  /* Fills offsets 258 and 259 so that item_count starts at 260, a multiple of 4. */
  char unused_258[2];
  int32_t item_count;
  char product_code[25];
  char rounding_flag;
  char product_option;
  char unused_291;
  float basis_percent;
  char item_mode;
  char line_code_1;
  char line_code_2;
  char prodconv_flag;
  char prodconv_done;
  char level_type[8]; /* level order */
  uint8_t no_tax_all;
  /* Same length as level_exempt but a different order: secondary state is element 6 here and
     element 4 there, so one index cannot serve both arrays. */
  uint8_t level_not_taxed[8]; /* tax order */
  uint8_t exempt_all;
  uint8_t level_exempt[8]; /* level order */
  /* One byte that brings the override pairs from 327 to 328, a multiple of 8. */
  char unused_327;
  /* Seven pairs of 16 bytes run from 328 to 440. A loop over the tax order must stop before
     QLT_TAX_DISTRICT and take the district values from the two fields that follow. */
  QltOverridePair override_pair[7]; /* tax order, federal to secondary state */
  /* The district override is kept as two separate fields because it has no trailing unused bytes:
     440 + 8 + 4 = 452, where invoice_date begins. A full pair here would push the date to 456. */
  double district_override_amount;
  float district_override_percent;
  char invoice_date[8];
  char invoice_code_1;
  char invoice_code_2;
  char customer_id[20];
  char customer_name[20];
  char afe_number[26];
  char invoice_number[20];
  int32_t invoice_line;
  char part_number[20];
  char fiscal_date[8];
  char delivery_date[8];
  char invoice_code_3;
  /* Index this and exempt_cert with the QLT_CERT_ constants. The entries are 2 and 25 characters
     wide with no NUL between them, so reading one as a C string runs into the next. */
  char reason_code[4][2];  /* federal, state, county, city */
  char exempt_cert[4][25]; /* federal, state, county, city */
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
  uint8_t audit_flag;
  char open_option;
  int32_t return_code;
  /* The level constants cover elements 0 to 7; elements 8 to 11 belong to no level, so a loop over
     the levels must not run to the length of this array. */
  int32_t level_code[12]; /* level order, then four codes of the computation */
  /* Twelve codes end at 844 + 48 = 892; four bytes more put level_tax at 896, a multiple of 8. */
  char unused_892[4];
  double level_tax[8]; /* tax order */
  float level_rate[8]; /* tax order */
  /* Setting a level's basis beside its tax and rate needs two indexes: for the secondary state,
     basis_amount[4] goes with level_tax[6] and level_rate[6]. */
  double basis_amount[8]; /* level order */
  char job_number[10];
  char line_flags[11];
  char volume[15];
  char volume_exp[3];
  char unit_of_measure[15];
  char user_field_1[20];
  char user_field_2[20];
  /* Rounds the size up from 1150 to 1152, a multiple of 8, so in an array of blocks the doubles of
     every element are aligned if those of the first are. */
  char unused_1150[2];
} Tax010Parm;

/* Holds characters only, so its odd size of 45 bytes causes no alignment trouble inside the group.
   The jurisdiction exports take the same type as a record of its own, so a change here alters
   their interface as well as JurisBlock. */
typedef struct AddressGroup {
  char addr_prefix[3];
  char state[2];
  char county[3];
  char city[26];
  char zip[5];
  char geo[2];
  char zip_ext[4];
} AddressGroup;

/* Five groups of 45 bytes fill offsets 0 to 224, and single characters and text follow up to 323.
   The integers then start at 324, a multiple of 4, without any filler, so a text field that
   changes width would misalign them as well as move them. */
typedef struct JurisBlock {
  AddressGroup ship_from;
  AddressGroup ship_to;
  AddressGroup order_accept;
  AddressGroup order_origin;
  AddressGroup fifth_group;
  char delivery_code;
  char use_code;
  char juris_codes[9];
  char local_point;
  char tax_state[2];
  char tax_city[26];
  char tax_zip[5];
  char tax_geo[2];
  char tax_zip_ext[4];
  char state_type;
  char county_type;
  char city_type;
  char fourth_type;
  char sec_city[26];
  char sec_zip[5];
  char sec_geo[2];
  char sec_zip_ext[4];
  char sec_county[3];
  char extra_type;
  char sec_state_type;
  char sec_county_type;
  char sec_city_type;
  int32_t juris_rc;
  /* Find a group's code through the QLT_POINT_ constants, not through the group's position in this
     block, since the two orders differ. */
  int32_t point_rc[5]; /* QLT_POINT_... order */
  char tail[8];        /* set to spaces at the start of every request */
} JurisBlock;

#pragma pack(pop)

QLT_STATIC_ASSERT(sizeof(QltOverridePair) == 16, "override pair");
/* The total size alone would miss two fields swapped or one widened at the expense of another, so
   the offsets are checked one by one as well. A failure stops the build before a block with the
   wrong layout can be exchanged with a caller. */
QLT_STATIC_ASSERT(sizeof(Tax010Parm) == 1152, "Tax010Parm");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, state_code) == 3, "state_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, zip_code) == 5, "zip_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, geo_code) == 10, "geo_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, zip_ext) == 12, "zip_ext");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_zip_code) == 16, "sec_zip_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_geo_code) == 21, "sec_geo_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_zip_ext) == 23, "sec_zip_ext");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, county_code) == 27, "county_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, county_name) == 30, "county_name");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, city_name) == 56, "city_name");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_county_code) == 82, "sec_county_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_county_name) == 85, "sec_county_name");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, sec_city_name) == 111, "sec_city_name");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, line_marker) == 137, "line_marker");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, local_point) == 138, "local_point");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, gross_amount) == 144, "gross_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, tax_amount) == 152, "tax_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, exempt_amount) == 160, "exempt_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, contract_amount) == 224, "contract_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, installation_amount) == 232, "installation_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, freight_amount) == 240, "freight_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, discount_amount) == 248, "discount_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, calc_type) == 256, "calc_type");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, credit_flag) == 257, "credit_flag");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, item_count) == 260, "item_count");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, product_code) == 264, "product_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, rounding_flag) == 289, "rounding_flag");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, product_option) == 290, "product_option");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, basis_percent) == 292, "basis_percent");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, item_mode) == 296, "item_mode");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, line_code_1) == 297, "line_code_1");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, line_code_2) == 298, "line_code_2");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, prodconv_flag) == 299, "prodconv_flag");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, prodconv_done) == 300, "prodconv_done");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_type) == 301, "level_type");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, no_tax_all) == 309, "no_tax_all");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_not_taxed) == 310, "level_not_taxed");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, exempt_all) == 318, "exempt_all");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_exempt) == 319, "level_exempt");
/* Together with the pair size of 16 this fixes every pair: pair i starts at 328 + 16 * i, so the
   secondary state pair, index 6, starts at 424. */
QLT_STATIC_ASSERT(offsetof(Tax010Parm, override_pair) == 328, "override");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, district_override_amount) == 440, "district override");
/* Also fixes the district percentage, which has no check of its own: it is the only field between
   the amount, which ends at 448, and this offset. */
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_date) == 452, "invoice_date");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_code_1) == 460, "invoice_code_1");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_code_2) == 461, "invoice_code_2");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, customer_id) == 462, "customer_id");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, customer_name) == 482, "customer_name");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, afe_number) == 502, "afe_number");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_number) == 528, "invoice_number");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_line) == 548, "invoice_line");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, part_number) == 552, "part_number");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, fiscal_date) == 572, "fiscal_date");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, delivery_date) == 580, "delivery_date");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, invoice_code_3) == 588, "invoice_code_3");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, reason_code) == 589, "reason_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, exempt_cert) == 597, "exempt_cert");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, ship_from_state) == 697, "ship_from_state");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, company_id) == 699, "company_id");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, division) == 719, "division");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, misc_text) == 739, "misc_text");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, business_location) == 789, "business_location");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, cost_center) == 802, "cost_center");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, currency_1) == 812, "currency_1");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, currency_2) == 815, "currency_2");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, currency_factor) == 818, "currency_factor");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, customer_options) == 833, "customer_options");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, audit_flag) == 838, "audit_flag");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, open_option) == 839, "open_option");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, return_code) == 840, "return_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_code) == 844, "level_code");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_tax) == 896, "level_tax");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, level_rate) == 960, "level_rate");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, basis_amount) == 992, "basis_amount");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, job_number) == 1056, "job_number");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, line_flags) == 1066, "line_flags");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, volume) == 1077, "volume");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, volume_exp) == 1092, "volume_exp");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, unit_of_measure) == 1095, "unit_of_measure");
QLT_STATIC_ASSERT(offsetof(Tax010Parm, user_field_1) == 1110, "user_field_1");
/* The last field checked: it ends at 1150, and the two unused bytes after it complete the size of
   1152. */
QLT_STATIC_ASSERT(offsetof(Tax010Parm, user_field_2) == 1130, "user_field_2");

QLT_STATIC_ASSERT(sizeof(AddressGroup) == 45, "AddressGroup");
QLT_STATIC_ASSERT(offsetof(AddressGroup, state) == 3, "state");
QLT_STATIC_ASSERT(offsetof(AddressGroup, county) == 5, "county");
QLT_STATIC_ASSERT(offsetof(AddressGroup, city) == 8, "city");
QLT_STATIC_ASSERT(offsetof(AddressGroup, zip) == 34, "zip");
QLT_STATIC_ASSERT(offsetof(AddressGroup, geo) == 39, "geo");
QLT_STATIC_ASSERT(offsetof(AddressGroup, zip_ext) == 41, "zip_ext");

QLT_STATIC_ASSERT(sizeof(JurisBlock) == 356, "JurisBlock");
QLT_STATIC_ASSERT(offsetof(JurisBlock, ship_to) == 45, "ship_to");
QLT_STATIC_ASSERT(offsetof(JurisBlock, order_accept) == 90, "order_accept");
QLT_STATIC_ASSERT(offsetof(JurisBlock, order_origin) == 135, "order_origin");
QLT_STATIC_ASSERT(offsetof(JurisBlock, fifth_group) == 180, "fifth_group");
QLT_STATIC_ASSERT(offsetof(JurisBlock, delivery_code) == 225, "delivery_code");
QLT_STATIC_ASSERT(offsetof(JurisBlock, use_code) == 226, "use_code");
QLT_STATIC_ASSERT(offsetof(JurisBlock, juris_codes) == 227, "juris_codes");
QLT_STATIC_ASSERT(offsetof(JurisBlock, local_point) == 236, "local_point");
QLT_STATIC_ASSERT(offsetof(JurisBlock, tax_state) == 237, "tax_state");
QLT_STATIC_ASSERT(offsetof(JurisBlock, tax_city) == 239, "tax_city");
QLT_STATIC_ASSERT(offsetof(JurisBlock, tax_zip) == 265, "tax_zip");
QLT_STATIC_ASSERT(offsetof(JurisBlock, tax_geo) == 270, "tax_geo");
QLT_STATIC_ASSERT(offsetof(JurisBlock, tax_zip_ext) == 272, "tax_zip_ext");
QLT_STATIC_ASSERT(offsetof(JurisBlock, state_type) == 276, "state_type");
/* With state_type at 276, this leaves one byte each for county_type and city_type, at 277 and 278. */
QLT_STATIC_ASSERT(offsetof(JurisBlock, fourth_type) == 279, "fourth_type");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_city) == 280, "sec_city");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_zip) == 306, "sec_zip");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_geo) == 311, "sec_geo");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_zip_ext) == 313, "sec_zip_ext");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_county) == 317, "sec_county");
QLT_STATIC_ASSERT(offsetof(JurisBlock, extra_type) == 320, "extra_type");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_state_type) == 321, "sec_state_type");
QLT_STATIC_ASSERT(offsetof(JurisBlock, sec_city_type) == 323, "sec_city_type");
QLT_STATIC_ASSERT(offsetof(JurisBlock, juris_rc) == 324, "juris_rc");
QLT_STATIC_ASSERT(offsetof(JurisBlock, point_rc) == 328, "point_rc");
/* These eight bytes end the block at 356, and they are the ones QLTTAXCMN overwrites with spaces
   in the caller's own block. */
QLT_STATIC_ASSERT(offsetof(JurisBlock, tail) == 348, "tail");

#endif

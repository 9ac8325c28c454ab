/* The audit record (TaxAuditRec): one line of the audit file per calculated line, read by offset
 * by the audit reports.
 *
 * 1367 characters of text and a line feed (written as CR LF, 1369 bytes on disk). Amounts are
 * hundredths in 13 characters with leading zeros ("-000000001234" for -12.34), rates units of
 * 0.00001 in 5 ("08250" for 0.0825), numbers with leading zeros in their width. The per-level
 * groups follow the level order federal, state, county, city, secondary state, secondary county,
 * secondary city, district; the exempt amounts follow the exempt order of the parameter block.
 *
 * Usable from C and C++. */
#ifndef QLTTAX_AUDIT_RECORD_H
#define QLTTAX_AUDIT_RECORD_H

#include <stddef.h>

#include "engine/parameter_block.h"

#pragma pack(push, 1)

/* Prefix, state, county and city of one point of the sale. */
typedef struct TaxAuditPoint {
  /* The widths add up to 3 + 2 + 3 + 26 = 34 bytes. TaxAuditRec embeds five of these points in a
     row, so widening a field here moves the later points and everything after them. */
  char prefix[3];
  char state[2];
  char county_code[3];
  char city_name[26];
} TaxAuditPoint;

/* Every member is a char or an array of chars, without a terminating NUL. Code that reads a field
   must use its declared width, because string functions would run on into the next field. A new
   field has to come out of a blank area or it shifts the offsets asserted below. */
typedef struct TaxAuditRec {
  char company_id[20];
  char division[20];
  char invoice_number[20];
  char invoice_line[5];
  char invoice_date[8];
  char juris_prefix[3];
  char state_number[2];
  char county_code[3];
  char zip_code[5];
  char geo_code[2];
  char zip_extension[4];
  char city_name[26];
  char county_name[26];
  char calc_type;
  char credit_flag; /* 'C' for a credit */
  /* 125.50 is written as "0000000012550". Thirteen characters hold up to 99,999,999,999.99; a
     minus sign takes one of them, which leaves -9,999,999,999.99 as the lowest amount. */
  char gross_amount[13];
  char freight_amount[13];
  char tax_type[8];
  /* Entry i starts at 180 + 13 * i. The county is level 2, so its tax begins at offset 206. The
     eight entries take 104 bytes and end where tax_rate begins, at 284. */
  char tax_amount[8][13];
  /* Five digits in units of 0.00001 reach at most 0.99999. A rate of 0.0625 reads "06250", and the
     county's entry starts at 284 + 2 * 5 = 294. */
  char tax_rate[8][5];
  /* The index here is not a level index, so one loop counter must not be used for this array and
     the tax amounts unless it is mapped between the two orders. */
  char exempt_amount[8][13]; /* exempt order */
  char taxable_amount[8][13];
  char basis_percent[6];
  /* Two characters leave room for codes up to 99 with a leading zero, while the caller records
     hold their codes as 32-bit integers. */
  char return_code[2];
  char level_code[8][2];
  char extra_code_1[2];
  char extra_code_2[2];
  char rule_digits[4];
  char reason_code[4][2];         /* federal, state, county, city */
  /* Four certificates of 25 characters fill 572 to 671; the county's, at index 2, starts at 622.
     The secondary levels and the district have no entry. */
  char certificate_number[4][25]; /* federal, state, county, city */
  char tax_product_code[9];
  char user_product_code[25];
  char convert_flag;
  char converted_flag;
  /* The number in the name of a blank field is its offset in the record. This one covers 708 to
     713, up to state_ad_code at 714. */
  char blank_708[6];
  /* City comes before county in these one-letter codes, and again in the secondary pair at 718 and
     719. The jurisdiction codes and the ex codes that follow put county first, so the groups
     cannot be copied by a shared index. */
  char state_ad_code;
  char city_ad_code;
  char county_ad_code;
  char blank_717;
  char sec_city_ad_code;
  char sec_county_ad_code;
  char county_juris_code[10];
  char city_juris_code[10];
  char blank_740[10];
  char sec_county_juris_code[10];
  char sec_city_juris_code[10];
  char county_ex_code;
  char city_ex_code;
  char blank_772;
  char sec_county_ex_code;
  char sec_city_ex_code;
  /* The secondary place is laid out as city name, ZIP, geo, extension, county name and county
     code, filling 775 to 840. The primary place near the start of the record uses another order. */
  char sec_city_name[26];
  char sec_zip_code[5];
  char sec_geo_code[2];
  char sec_zip_extension[4];
  char sec_county_name[26];
  char sec_county_code[3];
  char sc_code_1[4]; /* federal, state, county, city */
  char sc_code_2[4];
  char job_number[10];
  char blank_859;
  char processing_date[8];
  char fiscal_date[8];
  char delivery_date[8];
  char customer_number[20];
  char customer_name[20];
  char business_location[13];
  char cost_center[10];
  char afe_number[26];
  /* The count, volume, exponent and unit take 7 + 3 + 15 + 15 = 40 characters, from 973 up to the
     rounding flag at 1013. */
  char number_of_items[7];
  char volume[15];
  char volume_exponent[3];
  char measure_unit[15];
  char rounding_flag;
  char line_flag_1;
  char line_flag_2;
  char state_marker;
  char use_code;
  char line_flag_3;
  char state_rule_code;
  char point_letter;
  char local_point;
  char currency_1[3];
  char currency_2[3];
  char currency_factor[15];
  char contract_amount[13];
  char installation_amount[13];
  char discount_amount[13];
  char part_number[20];
  char misc_text[50];
  /* Five points of 34 characters run from 1152 to 1321; ship_to, for instance, starts at 1152 + 34
     = 1186. */
  TaxAuditPoint ship_from;
  TaxAuditPoint ship_to;
  TaxAuditPoint order_accept;
  TaxAuditPoint order_origin;
  TaxAuditPoint fifth_point;
  char user_field_1[20];
  char user_field_2[20];
  char delivery_code;
  char line_flag_4;
  char line_flag_5;
  char juris_return_code[2];
  /* Holds the line feed alone. The carriage return exists only on disk, so a program that steps
     through the file by sizeof(TaxAuditRec) drifts by one byte per line: the record takes 1368
     bytes in memory and 1369 in the file. */
  char line_feed;
} TaxAuditRec;

#pragma pack(pop)

/* These checks stop the build when a width or the packing changes. That matters because the
   reports find fields by offset and would otherwise read neighbouring text without an error. */
QLT_STATIC_ASSERT(sizeof(TaxAuditPoint) == 34, "TaxAuditPoint");
QLT_STATIC_ASSERT(sizeof(TaxAuditRec) == 1368, "TaxAuditRec");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, invoice_line) == 60, "invoice_line");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, state_number) == 76, "state_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, city_name) == 92, "city_name");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, calc_type) == 144, "calc_type");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, gross_amount) == 146, "gross_amount");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, tax_type) == 172, "tax_type");
/* The checks on the start of each array also confirm the size of the array before it: 172 + 8 =
   180 here, then 180 + 104 = 284 and 284 + 40 = 324. */
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, tax_amount) == 180, "tax_amount");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, tax_rate) == 284, "tax_rate");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, exempt_amount) == 324, "exempt_amount");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, taxable_amount) == 428, "taxable_amount");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, basis_percent) == 532, "basis_percent");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, return_code) == 538, "return_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, level_code) == 540, "level_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, rule_digits) == 560, "rule_digits");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, reason_code) == 564, "reason_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, certificate_number) == 572, "certificate_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, tax_product_code) == 672, "tax_product_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, user_product_code) == 681, "user_product_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, convert_flag) == 706, "convert_flag");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, state_ad_code) == 714, "state_ad_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_city_ad_code) == 718, "sec_city_ad_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, county_juris_code) == 720, "county_juris_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_county_juris_code) == 750, "sec_county_juris_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, county_ex_code) == 770, "county_ex_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_county_ex_code) == 773, "sec_county_ex_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_city_name) == 775, "sec_city_name");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_zip_code) == 801, "sec_zip_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_county_name) == 812, "sec_county_name");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sec_county_code) == 838, "sec_county_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, sc_code_1) == 841, "sc_code_1");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, job_number) == 849, "job_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, processing_date) == 860, "processing_date");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, customer_number) == 884, "customer_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, business_location) == 924, "business_location");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, afe_number) == 947, "afe_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, number_of_items) == 973, "number_of_items");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, rounding_flag) == 1013, "rounding_flag");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, state_marker) == 1016, "state_marker");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, state_rule_code) == 1019, "state_rule_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, local_point) == 1021, "local_point");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, currency_factor) == 1028, "currency_factor");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, contract_amount) == 1043, "contract_amount");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, part_number) == 1082, "part_number");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, misc_text) == 1102, "misc_text");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, ship_from) == 1152, "ship_from");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, ship_to) == 1186, "ship_to");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, order_accept) == 1220, "order_accept");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, order_origin) == 1254, "order_origin");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, fifth_point) == 1288, "fifth_point");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, user_field_1) == 1322, "user_field_1");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, delivery_code) == 1362, "delivery_code");
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, juris_return_code) == 1365, "juris_return_code");
/* Offset 1367 plus this one byte gives the size of 1368, so nothing may follow the line feed. */
QLT_STATIC_ASSERT(offsetof(TaxAuditRec, line_feed) == 1367, "line_feed");

#endif

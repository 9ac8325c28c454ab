// The records of the zip files: the zip master ("zipindx"), the county file ("cntyind"), the
// update records of "zipupdt" and of the temporary file "ziptind", and the load line of "zipseq".
// Every field is fixed-width text, blank-padded, without a terminator.
#pragma once

#include "recfile/isam.h"

namespace zipio {

struct ZipMasterRec {
  char state_code[2];  // two-digit state number
  char zip[5];
  char geo[2];
  char plus4_low[4];   // "0000" when the input had none
  char plus4_high[4];
  char city[26];
  char county_code[3];
  char multi_county;   // 'M' when the ZIP lies in more than one county
  char part_of_city;   // 'P' or blank
  char part_zip[5];    // "00000" when the input had none
  char part_geo[2];    // "00" when the input had none
  char city_limits;    // blank, '*' (outside city limits) or 'P'
  char extra;          // column 59 of the load line, read by no job
};
static_assert(sizeof(ZipMasterRec) == 57);

struct CountyRec {
  char state_code[2];
  char county_code[3];
  char county_name[26];
  char filler;
};
static_assert(sizeof(CountyRec) == 32);

struct ZipUpdateRec {
  char transaction;  // A add, C change, D delete, H hash totals, T range continuation
  char state_code[2];
  char zip[5];
  char geo[2];
  char plus4_low[4];
  char plus4_high[4];
  char city[26];
  char county_code[3];
  char multi_county;
  char part_of_city;
  char part_zip[5];
  char part_geo[2];
  char city_limits;
  char filler[23];
};
static_assert(sizeof(ZipUpdateRec) == 80);

struct ZipLoadLine {
  char transaction;  // not used by the load
  char state_code[2];
  char zip[5];
  char geo[2];
  char plus4_low[4];
  char plus4_high[4];
  char unused[2];
  char city[26];
  char county_code[3];
  char multi_county;
  char part_of_city;
  char part_zip[5];
  char part_geo[2];
  char city_limits;
  char extra;
  char tail[2];  // not read
};
static_assert(sizeof(ZipLoadLine) == 62);

// The line of "cntyseq" as the county load keeps it.
struct CountyLine {
  char state_code[2];
  char county_code[3];
  char county_name[26];
  char rest;
};
static_assert(sizeof(CountyLine) == 32);

// Key descriptions as the files are created. zipindx: key 0 state, ZIP, geo; key 1 state, city,
// ZIP, geo. cntyind: state, county code. ziptind: state, ZIP, geo of the update record.
namespace keys {
extern const recfile::KeyDescEntry zipindx[];
extern const recfile::KeyDescEntry cntyind[];
extern const recfile::KeyDescEntry ziptind[];
}  // namespace keys

inline constexpr int kZipKey = 0;
inline constexpr int kCityKey = 1;

}  // namespace zipio

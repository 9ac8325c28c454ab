// The century that the jobs put in front of a six-character YYMMDD input date. Each writer has its
// own rule, and all of them stand in one table so that they can be told apart.
#pragma once

namespace qltinstl {

enum class CenturyRule {
  product_load,    // TAX006 prodseq dates: "20" for years up to 51, else "19"
  product_change,  // TAX007 changes: "20" for years up to 50, else "19"
  master_load,     // TAX021 newmast dates: "19" from 51; below, "00" for month and day "0000", else "20"
  update_check,    // TAX020 date check: "20" for years below 50, else "19"
  update_write,    // TAX020 replaces and changes: "20" for years up to 51, else "19"
  update_listing,  // TAX020 record lines: "00" for month "00", else "20" for years up to 51, else "19"
};

// Writes the eight characters CCYYMMDD of a YYMMDD date; a blank date gives eight blanks. False,
// with nothing written, when the two year digits are not digits.
bool date_with_century(CenturyRule rule, const char* yymmdd, char* out);

}  // namespace qltinstl

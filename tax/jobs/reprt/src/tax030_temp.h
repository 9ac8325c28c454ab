// tmpdb030, the work file of the audit summary report: one Tax030TempRec per selected audit line
// (two when its transit tax belongs to other names), in QLTTEMP, keyed by division, state,
// group 1, group 2 and invoice number with equal keys kept in the order added.
#pragma once

#include <cstddef>
#include <vector>

#include "tax030_card.h"
#include "tax030_lists.h"
#include "temp_record_file.h"

namespace qltreprt {

struct Tax030TempRec {
  char company_id[20];
  char business_location[13];
  char division[20];
  char state[2];
  char group1[20];  // county name, or business location for "L" and "B", blank for "C"
  char group2[20];  // city name, or customer id for "C" and "B", blank for "L"
  char invoice_number[10];
  char unused_105[7];
  double exempt;
  double taxable;
  double state_tax;
  double county_tax;
  double city_tax;
  double transit_tax;
  char invoice_date[8];  // MMDDCCYY
  char exemption_indicator;
  char mark;             // "*" when the exempt amount is above 0
  char customer_id[20];
  char tax_type;
  char return_code[2];
  char reason_code[2];
  char certificate[25];
  char misc_text[50];
  char jurisdiction_flag;
  char product_code[5];
  char unused_276[4];
};
static_assert(sizeof(Tax030TempRec) == 280);
static_assert(offsetof(Tax030TempRec, exempt) == 112 && offsetof(Tax030TempRec, invoice_date) == 160 &&
              offsetof(Tax030TempRec, customer_id) == 170 && offsetof(Tax030TempRec, product_code) == 271);

// The six amounts of a record, in the order of its columns.
inline constexpr int kTax030Amounts = 6;

class Tax030TempFile : public TempRecordFile {
 public:
  Tax030TempFile();
};

// Reads taxaudit and adds every selected line to the created file; false with the error in the
// last-error record and message (the text for the box) set.
bool build_tax030_temp(const Tax030Card& card, const std::vector<CodeName>& states, Tax030TempFile& file,
                       std::string& message);

}  // namespace qltreprt

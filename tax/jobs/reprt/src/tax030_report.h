// The listing of the audit summary report: the parameter page, the control-break report over
// tmpdb030 in key order (detail or invoice lines, group, state and division totals) and the
// summary by state kept in summary.030 and copied in at the end.
#pragma once

#include <string>
#include <vector>

#include "jobs/frame/listing.h"
#include "tax030_card.h"
#include "tax030_lists.h"
#include "tax030_temp.h"

namespace qltreprt {

struct Tax030Inputs {
  const Tax030Card& card;
  const std::vector<CodeName>& states;
  const std::vector<CodeName>& divisions;
  const std::vector<CodeName>& reasons;
  std::string run_date;  // MM/DD/CCYY
  std::string run_time;
};

// Writes the whole listing; false with message set to the text for the box.
bool write_tax030_listing(const Tax030Inputs& inputs, Tax030TempFile& temp, jobframe::Listing& listing,
                          std::string& message);

// Deletes summary.030 (a missing file is no failure).
bool remove_tax030_summary();

}  // namespace qltreprt

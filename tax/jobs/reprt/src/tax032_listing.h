// The listing of the audit detail query: five header lines and a blank line a page, and a block
// of labelled lines per audit record with a line for each of its taxing levels.
#pragma once

#include <string>

#include "audit_fields.h"
#include "jobs/frame/listing.h"
#include "tax032_card.h"
#include "taxdata/state_row.h"

namespace qltreprt {

class Tax032Listing {
 public:
  // selected: the states chosen by the card (ignored with every state).
  Tax032Listing(jobframe::Listing& listing, const Tax032Card& card, const taxdata::StateTable& states,
                const bool (&selected)[taxdata::kStateRows], std::string run_date);

  void first_page() { new_page(); }
  void record(const TaxAuditRec& a);

 private:
  void new_page();
  void line(const std::string& text, bool level_line = false);
  std::string header_lines() const;
  std::string state_name(const char (&number)[2]) const;
  std::string state_code(const char (&code)[2]) const;
  void level_lines(const TaxAuditRec& a);

  jobframe::Listing& listing_;
  const Tax032Card& card_;
  const taxdata::StateTable& states_;
  const bool (&selected_)[taxdata::kStateRows];
  std::string run_date_;
  int page_ = 0;
  int count_ = 0;
};

}  // namespace qltreprt

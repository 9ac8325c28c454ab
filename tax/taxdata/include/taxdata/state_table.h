// Loading the state table and the customer-type table from the sequential files of QLTIN.
//
// Every failure is left in the side's last I/O error record with the file's full name; a failing
// load leaves the rows loaded so far in place.
#pragma once

#include "taxdata/state_row.h"

namespace taxdata {

// Clears row 0, then loads taxstapd, taxfrtpd, taxprizp, taxbyitm, taxrntpd, taxvalzp, taxexczp
// and taxjurpd in this order, stopping at the first failure. Other fields of rows 1..99 keep
// their values.
[[nodiscard]] bool taxioseq_load_state_table(StateTable& table);

// taxstapd alone: number, alpha code, name and present of the rows it names.
[[nodiscard]] bool taxioseq_load_states(StateTable& table);
// taxjurpd alone: the five rule codes of the rows it names.
[[nodiscard]] bool taxioseq_load_taxjurpd(StateTable& table);

// Releases the ZIP range and exception lists of every row.
void taxioseq_free_state_table(StateTable& table);

[[nodiscard]] bool taxioseq_load_taxcuspd(CustomerTypeTable& table);

// The nexus side's copy: number, alpha code, name and present from taxstapd.
[[nodiscard]] bool netioseq_load_states(StateTable& table);

}  // namespace taxdata

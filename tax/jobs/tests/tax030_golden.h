// The page header, column headers and amount columns of a TAX030 listing, written out from the
// report's formats for the golden listings.
#pragma once

#include <string>

#include "job_test_env.h"

namespace jobtests {

// The page header as its format lays it out: the form feed (a blank on page 1), the job and its
// release at column 1, the title centred, the page number ending at column 131.
inline std::string header030(int page, const std::string& kind, const std::string& dates = "All Dates") {
  Line first(132);
  first.at(0, page == 1 ? " " : "\f").at(1, "TAX030 R3.1-9805-1").at(42, "S A L E S   A N D   U S E   T A X   R E P O R T")
      .at(124, "Page " + std::string(page < 10 ? "  " : " ") + std::to_string(page));
  Line run(132);
  run.at((132 - kind.size()) / 2, kind).at(0, "Run 03/05/2024 at 07:08:09");
  Line date(132);
  date.at((132 - dates.size()) / 2, dates);
  return first.str() + "\n" + run.str() + "\n\n" + date.str() + "\n\n";
}

inline const std::string kDetailHeads =
    "C_U_S_T_O_M_E_R ___I_N_V_O_I_C_E___      ------ G R O S S ------       --------------- T A X E S ---------------     T O T A L    CC\n"
    "Name or Number  Number      mmddyyyy        EXEMPT       TAXABLE       STATE      COUNTY        CITY     TRANSIT     T A X E S  TYPE\n\n";

inline const std::string kSummaryHeads =
    "S U M M A R Y   B Y   S T A T E\n\n"
    "                                                                             --------------------- T A X E S ----------------------\n"
    "STATE                  GROSS        CREDIT        EXEMPT       TAXABLE       STATE      COUNTY        CITY     TRANSIT        TOTAL\n\n";

// The amounts of a detail or total line at their columns, as printed texts.
inline Line amounts(Line line, const std::string& exempt, const std::string& taxable, const std::string& state,
             const std::string& county, const std::string& city, const std::string& transit, const std::string& total) {
  return line.at(38, exempt).at(52, taxable).at(66, state).at(78, county).at(90, city).at(102, transit).at(114, total);
}

}  // namespace jobtests

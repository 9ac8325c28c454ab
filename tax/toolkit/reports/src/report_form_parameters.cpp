/*
 * Converts the detail report's parameters between separate fields, three card images and the
 * single record the library stores. For storing, BuildDetailCards fills the cards and
 * JoinDetailRecord merges them; for reading, SplitDetailRecord restores the cards and
 * TakeDetailCards the fields. Both directions rely on the same positions and widths, so a change
 * to one must be made in the other.
 */
#include "reports/report_form_parameters.h"

namespace reports {
namespace {

// Positions from 0 of the fields in RptCard1.
constexpr size_t kFromAt = 7, kToAt = 15, kDateTypeAt = 23, kDivisionAt = 24, kTaxesAt = 32, kAllMarkAt = 37,
                 kStatesAt = 40, kFlagAt = 164;
// The part of each text that travels in the library's record.
constexpr size_t kHead = 7;
// Positions 7 to 36 of card 1: 7 + 30 = 37, where the all-states mark begins.
constexpr size_t kCard1First = 30;  // dates to consumer use code
// 3 for the mark, 124 for the states and 1 for the flag, positions 37 to 164.
constexpr size_t kCard1Last = 128;  // all-states mark, states, flag
// Three IDs of 20 characters and the reason flag.
constexpr size_t kCard2Part = 61;
// 13 for the location, 25 for the user product code and 5 for the product code.
constexpr size_t kCard3Part = 43;

// Overwrites in place, so the length and all later positions stay as they are, provided that the
// value fits before the end of the text.
void Put(std::string& text, size_t at, std::string_view value) { text.replace(at, value.size(), value); }

}  // namespace

ReportParameters::ReportParameters() {
  RptFromDate = "";
  RptToDate = "";
  RptStateCodes = "";
  RptCompanyID = "";
  RptCustomerID = "";
  RptInvoiceID = "";
  RptLocationID = "";
  RptUserProdCode = "";
  RptProdCode = "";
  RptCard1 = "";
  RptCard2 = "";
  RptCard3 = "";
  RptAllStatesMark = "";
}

void ReportParameters::BuildDetailCards() {
  // Starting from blanks leaves the unused positions 25 to 31 blank.
  std::string one(kCard1Length, ' ');
  Put(one, 0, "TAX0321");
  Put(one, kFromAt, RptFromDate.view());
  Put(one, kToAt, RptToDate.view());
  one[kDateTypeAt] = RptDateType;
  one[kDivisionAt] = RptDivSummary;
  const char taxes[] = {RptTaxSales, RptTaxUse, RptTaxRental, RptTaxService, RptTaxConsumerUse};
  Put(one, kTaxesAt, std::string_view(taxes, sizeof taxes));
  Put(one, kAllMarkAt, RptAllStatesMark.view());
  Put(one, kStatesAt, RptStateCodes.view());
  one[kFlagAt] = RptInclExcl;
  RptCard1 = one;
  // Simple joining works because each field comes at its full width: company at 7, customer at 27,
  // invoice at 47, reason at 67, just where TakeDetailCards looks.
  RptCard2 = "TAX0322" + RptCompanyID.str() + RptCustomerID.str() + RptInvoiceID.str() + RptReasonFlag;
  RptCard3 = "TAX0323" + RptLocationID.str() + RptUserProdCode.str() + RptProdCode.str();
}

void ReportParameters::TakeDetailCards() {
  const std::string_view one = RptCard1.view(), two = RptCard2.view(), three = RptCard3.view();
  RptFromDate = one.substr(kFromAt, 8);
  RptToDate = one.substr(kToAt, 8);
  RptDateType = one[kDateTypeAt];
  RptDivSummary = one[kDivisionAt];
  RptTaxSales = one[kTaxesAt];
  RptTaxUse = one[kTaxesAt + 1];
  RptTaxRental = one[kTaxesAt + 2];
  RptTaxService = one[kTaxesAt + 3];
  RptTaxConsumerUse = one[kTaxesAt + 4];
  RptAllStatesMark = one.substr(kAllMarkAt, 3);
  // Room for 62 codes of two characters.
  RptStateCodes = one.substr(kStatesAt, 124);
  RptInclExcl = one[kFlagAt];
  RptCompanyID = two.substr(7, 20);
  RptCustomerID = two.substr(27, 20);
  RptInvoiceID = two.substr(47, 20);
  RptReasonFlag = two[67];
  RptLocationID = three.substr(7, 13);
  RptUserProdCode = three.substr(20, 25);
  RptProdCode = three.substr(45, 5);
}

// Tells whether a field that narrows the detail query is filled. Dates, taxes and states do not
// count.
bool ReportParameters::AnyDetailQuery() const {
  for (std::string_view text :
       {RptCompanyID.view(), RptLocationID.view(), RptInvoiceID.view(), RptCustomerID.view(), RptProdCode.view(),
        RptUserProdCode.view()}) {
    if (!shell::trim_blanks(text).empty()) return true;
  }
  return RptReasonFlag != ' ';
}

// Drops the 7-character head of each card and writes one head of 6 instead: 6 + 30 + 61 + 43 + 128
// = 268 characters. Card 1 is divided, its second part coming after cards 2 and 3.
std::string JoinDetailRecord(const ReportParameters& parameters) {
  std::string record = "TAX032";
  record += parameters.RptCard1.view().substr(kHead, kCard1First);
  record += parameters.RptCard2.view().substr(kHead, kCard2Part);
  record += parameters.RptCard3.view().substr(kHead, kCard3Part);
  record += parameters.RptCard1.view().substr(kHead + kCard1First, kCard1Last);
  return record;
}

// Reverses JoinDetailRecord. A record of another length is refused before any parameter is
// touched.
bool SplitDetailRecord(std::string_view record, ReportParameters& parameters) {
  if (record.size() != kDetailRecordLength) return false;
  size_t at = 6;
  // Each call moves on through the record, so the calls must stay in the record's order. That is
  // why card 1 is put together last.
  const auto take = [&](size_t width) {
    const std::string_view part = record.substr(at, width);
    at += width;
    return std::string(part);
  };
  const std::string first = take(kCard1First);
  parameters.RptCard2 = "TAX0322" + take(kCard2Part);
  parameters.RptCard3 = "TAX0323" + take(kCard3Part);
  parameters.RptCard1 = "TAX0321" + first + take(kCard1Last);
  return true;
}

// Counts up to the first blank pair: CANYTX followed by blanks gives 3, but codes after a gap are
// not counted. A single character left at the end is ignored.
int32_t CountCardStates(std::string_view codes) {
  int32_t count = 0;
  for (size_t at = 0; at + 2 <= codes.size() && codes.substr(at, 2) != "  "; at += 2) ++count;
  return count;
}

}  // namespace reports

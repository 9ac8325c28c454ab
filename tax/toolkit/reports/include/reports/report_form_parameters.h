// The report form's parameter values: one set for every report kind, each kind using the fields
// it needs, and the detail audit card's three texts with the one 268-character record the
// toolkit library keeps in parm032.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/fixed_text.h"

namespace reports {

inline constexpr size_t kCard1Length = 166;
inline constexpr size_t kCard2Length = 68;
inline constexpr size_t kCard3Length = 51;
inline constexpr size_t kDetailRecordLength = 268;
inline constexpr int kCardStates = 62;

struct ReportParameters {
  shell::FixedText<8> RptFromDate;
  shell::FixedText<8> RptToDate;
  char RptDateType = ' ';
  char RptSpare = ' ';
  char RptDivSummary = ' ';
  char RptDetailLevel = ' ';
  char RptRoundAmounts = ' ';
  char RptCompressedPrint = ' ';
  char RptSummaryType = ' ';
  char RptTaxSales = ' ';
  char RptTaxUse = ' ';
  char RptTaxRental = ' ';
  char RptTaxConsumerUse = ' ';
  char RptTaxService = ' ';
  shell::FixedText<124> RptStateCodes;
  int32_t RptStateCount = 0;
  char RptInclExcl = ' ';
  shell::FixedText<20> RptCompanyID;
  shell::FixedText<20> RptCustomerID;
  shell::FixedText<20> RptInvoiceID;
  char RptReasonFlag = ' ';
  shell::FixedText<13> RptLocationID;
  shell::FixedText<25> RptUserProdCode;
  shell::FixedText<5> RptProdCode;
  shell::FixedText<kCard1Length> RptCard1;
  shell::FixedText<kCard2Length> RptCard2;
  shell::FixedText<kCard3Length> RptCard3;
  shell::FixedText<3> RptAllStatesMark;

  // Every text blank, every code a blank, no states.
  ReportParameters();

  // The three texts from the fields, each with its "TAX032n" head.
  void BuildDetailCards();
  // The fields the texts hold (dates, codes, company, the detail query, states mark, states, flag).
  void TakeDetailCards();
  // Whether any detail query value is given (company, location, invoice, customer, product codes,
  // reason flag).
  bool AnyDetailQuery() const;
};

// The library's record from the three texts: "TAX032", RptCard1 8-37, RptCard2 8-68, RptCard3
// 8-50, RptCard1 38-165 (positions from 1).
std::string JoinDetailRecord(const ReportParameters& parameters);
// The three texts from such a record, each given its head; false for a record of another length.
bool SplitDetailRecord(std::string_view record, ReportParameters& parameters);

// The codes of a detail card's state text: from the first, two at a time, until a blank pair.
int32_t CountCardStates(std::string_view codes);

}  // namespace reports

// Checking the audit report's parameters and writing its card.
#include <cmath>
#include <cstdlib>

#include "reports/report_form.h"

namespace reports {
namespace {

// Handed to RuntimeError when the card service gives no result at all; a card that was tried and
// not written takes the other path, with the service's own I/O text.
constexpr int kErrFileNotFound = 53;

// A box's text as a number: an empty or non-numeric text counts 0.
double Value(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Pairs an option button with the letter its choice puts on the card. WriteReportParms searches
// such a table from the top and takes the first chosen button.
struct Code {
  const char* control;
  char code;
};

// The blank code for all dates equals what the search gives when no button is chosen, so the card
// cannot tell the two apart.
constexpr Code kDateTypes[] = {{"obtnInvoiceDate", 'I'}, {"obtnTransDate", 'T'},        {"obtnTransWithDate", 'O'},
                               {"obtnFiscAndTransDate", 'P'}, {"obtnFiscalDate", 'F'}, {"obtnAllDates", ' '}};
constexpr Code kDetailLevels[] = {
    {"obtnDetail", 'D'}, {"obtnExtraDetail", 'E'}, {"obtnInvoiceSummary", 'I'}, {"obtnCitySummary", 'C'}};
constexpr Code kSummaryTypes[] = {{"obtnCustLoc", 'B'}, {"obtnLocation", 'L'}, {"obtnCustomer", 'C'}, {"obtnNone", ' '}};

}  // namespace

// Stores the message and moves the focus but shows nothing; the caller that gets the failure shows
// it. The result is kFailure in all cases, which lets a status method refuse in one return, while
// the boolean checks drop it with a comma and return false. A null focus leaves Focus as it was.
shell::Status ReportForm::Refuse(const std::string& text, const char* focus) {
  shell().ErrorMessage = text;
  if (focus != nullptr) Focus = focus;
  return shell::kFailure;
}

// Tests year, month and day in that order and stops at the first fault, so one message is stored
// per call. Empty boxes count 0, which the month and day tests refuse.
bool ReportForm::CheckDate(bool from) {
  const char* which = from ? "from" : "to";
  const std::string year_box = from ? "tbxFromYear" : "tbxToYear";
  const std::string month_box = from ? "tbxFromMonth" : "tbxToMonth";
  const std::string day_box = from ? "tbxFromDay" : "tbxToDay";
  const std::string& year = controls_[year_box].caption;
  const double month = Value(controls_[month_box].caption), day = Value(controls_[day_box].caption);
  const std::string day_message = std::string("Invalid day for month in ") + which + " date.";
  if (year.size() < 4) return Refuse(std::string("Invalid year in ") + which + " date.", year_box.c_str()), false;
  if (month <= 0 || month > 12) return Refuse(std::string("Invalid month in ") + which + " date.", month_box.c_str()), false;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && (day < 1 || day > 30))
    return Refuse(day_message, month_box.c_str()), false;
  if ((month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12) &&
      (day < 1 || day > 31)) {
    return Refuse(day_message, day_box.c_str()), false;
  }
  if (month == 2) {
    // Every year divisible by 4 is a leap year.
    const bool leap = std::llround(Value(year)) % 4 == 0;
    if (day < 1 || day > (leap ? 29 : 28)) return Refuse(day_message, day_box.c_str()), false;
  }
  return true;
}

// Joins the boxes into one number per date, so 2023, 12 and 31 become 20231231, which is below
// 20240101. This ordering needs two digits in the month and day boxes. With all dates chosen both
// sides are empty, count 0 and pass.
bool ReportForm::CompareDates() {
  const bool all = Chosen("obtnAllDates");
  const auto joined = [&](const char* year, const char* month, const char* day) {
    return all ? std::string() : controls_[year].caption + controls_[month].caption + controls_[day].caption;
  };
  if (Value(joined("tbxToYear", "tbxToMonth", "tbxToDay")) < Value(joined("tbxFromYear", "tbxFromMonth", "tbxFromDay"))) {
    Refuse("From date can not be greater than to date.", "tbxFromYear");
    return false;
  }
  return true;
}

shell::Status ReportForm::Saved() {
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  controls_.Enable({"btnRun", "mnuFileOptRun"}, true);
  shell().RecordChanged = false;
  return shell::kSuccess;
}

// Checks the dates before touching Parameters, so a refused date leaves them as they were; the
// refusal for missing states comes after dates and states have been stored. On failure
// RecordChanged and the buttons keep their state, because only Saved changes them.
shell::Status ReportForm::WriteReportParms() {
  shell().MessageStyle = shell::kStyleInformation;
  // A report kind without audit parameters has nothing to write and counts as saved at once.
  if (!AuditReport()) return Saved();
  const bool detail = kind() == kDetailAuditReport;
  const bool all_dates = Chosen("obtnAllDates");
  if (!all_dates) {
    // The detail report compares the two dates before checking them singly and the other kind
    // afterwards, so input with both faults gives a different message for each.
    if (detail && !CompareDates()) return shell::kFailure;
    if (!CheckDate(true) || !CheckDate(false)) return shell::kFailure;
  }
  if (!detail && !CompareDates()) return shell::kFailure;

  ReportParameters& p = Parameters;
  const auto text = [&](const char* box) { return all_dates ? std::string() : controls_[box].caption; };
  p.RptFromDate = text("tbxFromYear") + text("tbxFromMonth") + text("tbxFromDay");
  p.RptToDate = text("tbxToYear") + text("tbxToMonth") + text("tbxToDay");
  p.RptStateCodes = "";
  p.RptStateCount = 0;
  const std::vector<shell::StateEntry>& selected = states_.SelectedStates;
  // The list holds one blank entry when no state is chosen, so its size alone proves nothing; the
  // first entry's code must also sort above two blanks.
  if (!selected.empty() && selected[0].NumCode.view() > "  ") {
    std::string codes;
    for (const shell::StateEntry& entry : selected) codes += entry.AlphaCode.view();
    p.RptStateCodes = codes;
    p.RptStateCount = std::min<int32_t>(static_cast<int32_t>(selected.size()), kCardStates);
  }
  // No box is at fault here, so the focus stays where it is.
  if (p.RptStateCount == 0 && Chosen(job_kit::kSelectStates)) return Refuse("No states selected.", nullptr);
  if (!Checked("chkIncludeCompanyID")) p.RptCompanyID = "";

  const auto code = [&](const auto& codes) {
    for (const Code& entry : codes)
      if (Chosen(entry.control)) return entry.code;
    return ' ';
  };
  const auto flag = [&](const char* box, char letter) { return Checked(box) ? letter : ' '; };
  p.RptDateType = code(kDateTypes);
  p.RptTaxSales = flag("chkSalesUseTax", 'S');
  p.RptTaxUse = flag("chkUseTax", 'U');
  p.RptTaxRental = flag("chkRentalTax", 'R');
  p.RptTaxConsumerUse = flag("chkConUse", 'C');
  p.RptTaxService = flag("chkService", 'V');
  p.RptDivSummary = flag("chkDivSummary", 'Y');

  // Three outcomes: empty when the card call could not be made, false when the write failed, true
  // when the card was written.
  std::optional<bool> written;
  if (detail) {
    p.RptInclExcl = Chosen(job_kit::kIncludeStates) ? 'I' : 'E';
    // With all states chosen but no detail query, neither branch runs and the mark keeps its
    // earlier value.
    if (!Chosen(job_kit::kAllStates)) {
      p.RptAllStatesMark = "";
    } else if (p.AnyDetailQuery()) {
      p.RptAllStatesMark = "ALL";
    }
    p.BuildDetailCards();
    std::string record = JoinDetailRecord(p);
    written = services_.cards.SetDetailCard(record);
    // The record is split back into the parameters only after a successful write; a failed or
    // impossible call leaves them as they were built.
    if (written.value_or(false)) SplitDetailRecord(record, p);
  } else {
    p.RptDetailLevel = code(kDetailLevels);
    p.RptSummaryType = code(kSummaryTypes);
    p.RptCompressedPrint = flag("chkCompPrint", 'Y');
    p.RptRoundAmounts = flag("chkRound", 'Y');
    p.RptInclExcl = InclExclFlag;
    written = services_.cards.SetAuditCard(p);
  }
  // Must come before the next test, which reads the optional's value.
  if (!written) return RuntimeError(kErrFileNotFound, services_.cards.why());
  if (!*written) {
    shell().ErrorMessage = services_.cards.LastIoError();
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  return Saved();
}

}  // namespace reports

// Reading the stored parameters into the report form, and the form's two default settings.
#include "reports/report_form.h"
#include "shell/env_variable.h"
#include "shell/runtime_error.h"
#include "shell/text_file.h"

namespace reports {
namespace {

constexpr int kErrFileNotFound = 53;

struct Code {
  char code;
  const char* option;
};

// A blank code means all dates and is handled before the lookup; any other code not listed here
// shows as obtnFiscAndTransDate.
constexpr Code kDateTypes[] = {{'I', "obtnInvoiceDate"}, {'T', "obtnTransDate"}, {'F', "obtnFiscalDate"},
                               {'O', "obtnTransWithDate"}};
// Codes not listed show as obtnCitySummary.
constexpr Code kDetailLevels[] = {{'D', "obtnDetail"}, {'E', "obtnExtraDetail"}, {'I', "obtnInvoiceSummary"}};
// Codes not listed show as obtnNone.
constexpr Code kSummaryTypes[] = {{'B', "obtnCustLoc"}, {'L', "obtnLocation"}, {'C', "obtnCustomer"}};

// The option of a stored code, or the fallback for any other code.
template <size_t N>
const char* OptionOf(const Code (&codes)[N], char code, const char* fallback) {
  for (const Code& entry : codes)
    if (entry.code == code) return entry.option;
  return fallback;
}

}  // namespace

// Leaves the message in the shell without showing it and returns kFailure, so a caller can return
// the result directly.
shell::Status ReportForm::RuntimeError(int number, const std::string& more) {
  shell().ErrorMessage = "ERROR: " + std::to_string(number) + " " + shell::RuntimeErrorDescription(number);
  if (number == kErrFileNotFound) shell().ErrorMessage += std::string(shell::kCrLf) + "Probably missing toolkit.dll";
  if (!more.empty()) shell().ErrorMessage += shell::kCrLf + more;
  shell().MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

// Ends in one of three ways: success with the stored values shown, kParametersDefaulted when the
// card is missing or unreadable and the form can go on with defaults, or kFailure when the
// directory setting or the library function is not available.
shell::Status ReportForm::ReadReportParms() {
  Parameters = ReportParameters();
  std::string directory;
  if (shell::GetEnvVariable(shell(), "qlttax", "QLTIN", directory, "QLTTAX.INI") != shell::kSuccess) {
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  shell().MessageStyle = shell::kStyleInformation;
  InitReportParms();
  // Save is enabled first, so that the early returns with defaults leave the user able to create
  // the card. The successful path disables it again at the end.
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);

  if (AuditReport()) {
    const std::string card = shell::JoinPath(directory, kind() == kDetailAuditReport ? "parm032" : "parm030");
    // Checked before the library is called, so a first use without a card gives an information
    // message instead of a read error.
    if (!shell::PathExists(card)) {
      shell().ErrorMessage = card + " does not exist." + shell::kCrLf +
                             "It will be created when you save the current settings.";
      return kParametersDefaulted;
    }
    std::optional<bool> read;
    if (kind() == kDetailAuditReport) {
      std::string record(kDetailRecordLength, ' ');
      read = services_.cards.GetDetailCard(record);
      // Both a function that could not be bound and a failed read skip the unpacking; the two are
      // told apart below.
      if (read.value_or(false)) {
        SplitDetailRecord(record, Parameters);
        // The detail query travels with the card: a save that follows writes it back unchanged.
        Parameters.TakeDetailCards();
        const bool all = Parameters.RptAllStatesMark.view() == "ALL";
        // With the ALL mark the codes on the card are not counted, and ShowStoredValues then
        // restores no selection.
        Parameters.RptStateCount = all ? 0 : CountCardStates(Parameters.RptStateCodes.view());
      }
    } else {
      read = services_.cards.GetAuditCard(Parameters);
    }
    if (!read) return RuntimeError(kErrFileNotFound, services_.cards.why());
    if (!*read) {
      // A failed read may have filled some of the fields, so everything is reset before the
      // defaults are applied.
      Parameters = ReportParameters();
      InitReportParms();
      shell().MessageStyle = shell::kStyleCritical;
      shell().ErrorMessage = "Unable to read " + card + shell::kCrLf +
                             "It will be recreated when you save the current settings.";
      return kParametersDefaulted;
    }
    ShowStoredValues();
  }
  controls_.Enable({"btnRun", "mnuFileOptRun"}, true);
  // The form now shows just what is stored, so there is nothing to save and the report can run.
  controls_.Enable({"mnuFileOptSave", "btnSave"}, false);
  return shell::kSuccess;
}

// Copies Parameters to the controls. During a load most handlers stay silent, so what they would
// do, such as opening the date boxes or enabling btnShowCompID, is done here directly.
void ReportForm::ShowStoredValues() {
  const ReportParameters& p = Parameters;
  const bool audit = kind() == kTransactionAuditReport;
  if (p.RptDateType == ' ') {
    ChooseOption("obtnAllDates");
    EnableDateRange(false);
  } else {
    // The option first: chosen outside a load it empties the boxes.
    ChooseOption(OptionOf(kDateTypes, p.RptDateType, "obtnFiscAndTransDate"));
    const std::string_view from = p.RptFromDate.view(), to = p.RptToDate.view();
    // Dates are stored as year, month, day: 20240131 gives 2024, 01 and 31.
    SetText("tbxFromYear", std::string(from.substr(0, 4)));
    SetText("tbxFromMonth", std::string(from.substr(4, 2)));
    SetText("tbxFromDay", std::string(from.substr(6, 2)));
    SetText("tbxToYear", std::string(to.substr(0, 4)));
    SetText("tbxToMonth", std::string(to.substr(4, 2)));
    SetText("tbxToDay", std::string(to.substr(6, 2)));
    controls_.Enable({"tbxFromYear", "tbxFromMonth", "tbxFromDay", "tbxToYear", "tbxToMonth", "tbxToDay"}, true);
  }
  // Detail level, summary type, compressed print and rounding are shown for the transaction audit
  // alone, as the detail card does not hold them.
  if (audit) ChooseOption(OptionOf(kDetailLevels, p.RptDetailLevel, "obtnCitySummary"));
  SetCheck("chkSalesUseTax", p.RptTaxSales == 'S');
  SetCheck("chkUseTax", p.RptTaxUse == 'U');
  SetCheck("chkRentalTax", p.RptTaxRental == 'R');
  SetCheck("chkConUse", p.RptTaxConsumerUse == 'C');
  SetCheck("chkService", p.RptTaxService == 'V');
  if (audit) ChooseOption(OptionOf(kSummaryTypes, p.RptSummaryType, "obtnNone"));
  SetCheck("chkDivSummary", p.RptDivSummary == 'Y');
  if (audit) {
    SetCheck("chkCompPrint", p.RptCompressedPrint == 'Y');
    SetCheck("chkRound", p.RptRoundAmounts == 'Y');
  }
  ChooseOption(p.RptInclExcl == 'I' ? job_kit::kIncludeStates : job_kit::kExcludeStates);
  if (p.RptStateCount > 0) {
    states_.ConvertCardStates(p.RptStateCodes.view(), p.RptStateCount);
    states_.EnableStateLists(2, true);
    states_.RedrawSelected(0);
    // During a load this only sets the option. Outside one, ChooseSelectedStates would run and
    // empty the list just restored.
    ChooseOption(job_kit::kSelectStates);
  }
  const bool company = !shell::trim_blanks(p.RptCompanyID.view()).empty();
  SetCheck("chkIncludeCompanyID", company);
  controls_["btnShowCompID"].enabled = company;
}

// Puts the controls at their defaults and blanks cards 2 and 3, but leaves the single codes in
// Parameters to InitReportParms.
void ReportForm::SetDefaultParms() {
  ChooseOption("obtnAllDates");
  EnableDateRange(false);
  // Include goes before All states, since Exclude keeps All states disabled and Include enables it
  // again.
  ChooseOption(job_kit::kIncludeStates);
  ChooseOption(job_kit::kAllStates);
  states_.EnableStateLists(2, false);
  states_.ShowAvailableStates();
  states_.ClearSelectedStates();
  ChooseOption("obtnCustLoc");
  ChooseOption("obtnDetail");
  for (const char* box : {"chkSalesUseTax", "chkUseTax", "chkConUse", "chkRentalTax", "chkDivSummary", "chkCompPrint",
                          "chkRound", "chkIncludeCompanyID", "chkService"}) {
    SetCheck(box, false);
  }
  Parameters.RptCard2 = "";
  Parameters.RptCard3 = "";
}

// Sets codes and controls together so that they agree: blank goes with obtnAllDates, D with
// obtnDetail and B with obtnCustLoc. The stored dates, company ID and state codes are not touched,
// so a caller that wants them blank resets Parameters first. Controls already at their defaults
// run no handlers.
void ReportForm::InitReportParms() {
  ReportParameters& p = Parameters;
  p.RptDateType = ' ';
  p.RptDetailLevel = 'D';
  p.RptTaxSales = p.RptTaxConsumerUse = p.RptTaxUse = p.RptTaxRental = p.RptTaxService = ' ';
  p.RptDivSummary = p.RptCompressedPrint = ' ';
  p.RptInclExcl = 'I';
  p.RptSummaryType = 'B';
  ChooseOption("obtnAllDates");
  EnableDateRange(false);
  ChooseOption("obtnDetail");
  ChooseOption(job_kit::kAllStates);
  ChooseOption("obtnCustLoc");
  for (const char* box :
       {"chkSalesUseTax", "chkConUse", "chkUseTax", "chkRentalTax", "chkDivSummary", "chkCompPrint", "chkRound", "chkService"}) {
    SetCheck(box, false);
  }
}

}  // namespace reports

// The report form's load: its look for each report kind and screen, the input files the code
// reports need, the state lists' bars, and the stored parameters read into the controls.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

// Checks what the form looks like and holds right after loading, before any user action. A test
// first puts files into the scratch input directory and a card into cards_, then calls Open and
// reads the controls, LoadStatus, state_ and the boxes in owner_. The card file on disk only has
// to exist, because its contents come from the store in memory. state_ and owner_ last through a
// whole test, so loops that open several forms reset what they compare.
class ReportFormLoadTest : public ReportFormTest {};

// The look expected of one kind. A flag can stand for several controls: save_shown covers both
// buttons and both menu entries, summary_frames two frames and print_options two check boxes.
// lblWhatsGoinOn is expected exactly where audit_frame is false.
struct KindCase {
  int16_t kind;
  const char* caption;
  int16_t help;
  bool audit_frame, next_button, summary_frames, print_options, save_shown;
};

TEST_F(ReportFormLoadTest, EachKindHasItsCaptionFramesAndButtons) {
  // With both input files and both cards in place, each kind below can load with kSuccess, so the
  // table compares looks alone.
  WriteFile(In("taxjurcd"), "x\n");
  WriteFile(In("taxsrcpd"), "x\n");
  TouchCard("parm030");
  TouchCard("parm032");
  cards_.audit = AuditCard(' ', "", "", "");
  cards_.detail = DetailRecord("20040101", "20040131", 'T', "", "");
  // Only 126 shows the Next button, and it hides the summary frames. The code reports 114 and 112
  // have no audit frame and nothing to save. 150 has a general caption and help 0 but otherwise
  // the look of 111.
  const KindCase cases[] = {
      {111, "Transaction Audit Report", 27, true, false, true, true, true},
      {126, "Detail Audit Report", 0, true, true, false, false, true},
      {114, "Jurisdiction Code Report", 17, false, false, true, true, false},
      {112, "Reason Code Report", 18, false, false, true, true, false},
      {150, "Toolkit Reports", 0, true, false, true, true, true},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ReportForm& form = Open(c.kind);
    const shell::FormControls& controls = form.controls();
    EXPECT_EQ(controls.Find("frmReports")->caption, c.caption);
    EXPECT_EQ(form.HelpContext, c.help);
    EXPECT_EQ(controls.visible("fraTaxAudit"), c.audit_frame);
    EXPECT_EQ(controls.visible("btnNext"), c.next_button);
    EXPECT_EQ(controls.visible("fraSummaryType"), c.summary_frames);
    EXPECT_EQ(controls.visible("fraDetail"), c.summary_frames);
    EXPECT_EQ(controls.enabled("chkCompPrint"), c.print_options);
    EXPECT_EQ(controls.enabled("chkRound"), c.print_options);
    EXPECT_EQ(controls.visible("btnSave"), c.save_shown);
    EXPECT_EQ(controls.visible("btnReSet"), c.save_shown);
    EXPECT_EQ(controls.visible("mnuFileOptSave"), c.save_shown);
    EXPECT_EQ(controls.visible("mnuFileOptReset"), c.save_shown);
    EXPECT_EQ(controls.visible("lblWhatsGoinOn"), !c.audit_frame);
    EXPECT_EQ(form.LoadStatus, shell::kSuccess);
    EXPECT_FALSE(state_.RecordChanged);
    EXPECT_FALSE(state_.LoadingControls);
    // A freshly loaded form has no listing to print and no change to save.
    EXPECT_FALSE(controls.enabled("cmdPrint"));
    EXPECT_FALSE(controls.enabled("mnuPrint"));
    EXPECT_FALSE(controls.enabled("btnSave"));
  }
}

TEST_F(ReportFormLoadTest, CodeReportsCloseTheToolbarsGapsAndShowTheirTitle) {
  WriteFile(In("taxjurcd"), "x\n");
  ReportForm& form = Open(kJurisdictionCodeReport);
  // With Save and Reset hidden, the three buttons left stand 1100 apart: 100, 1200, 2300.
  EXPECT_EQ(form.controls().Find("btnRun")->left, 100);
  EXPECT_EQ(form.controls().Find("cmdPrint")->left, 1200);
  EXPECT_EQ(form.controls().Find("btnHelp")->left, 2300);
  EXPECT_EQ(form.controls().Find("lblWhatsGoinOn")->caption, "Jurisdiction Code Report");
  EXPECT_FALSE(form.controls().enabled("btnSave"));
  EXPECT_FALSE(form.controls().enabled("btnReSet"));
}

TEST_F(ReportFormLoadTest, CodeReportsNeedTheirInputFile) {
  struct Case {
    int16_t kind;
    const char* file;
  };
  for (const Case c : {Case{kJurisdictionCodeReport, "taxjurcd"}, Case{kReasonCodeReport, "taxsrcpd"}}) {
    SCOPED_TRACE(c.file);
    // Both files go each round, so the other report's file can't satisfy the load. The result is
    // ignored, as a file may already be gone.
    std::remove(In("taxjurcd").c_str());
    std::remove(In("taxsrcpd").c_str());
    // A marker that shows whether the load wrote a message. It is set again before the second
    // Open, since the failed load has replaced it.
    state_.ErrorMessage = "untouched";
    EXPECT_EQ(Open(c.kind).LoadStatus, shell::kNotFoundOrEmpty);
    EXPECT_EQ(state_.ErrorMessage, std::string("Unable to open required input file:\r\n") + In(c.file));
    EXPECT_FALSE(state_.RecordChanged);
    // The failing path has to clear this flag too, not just a completed load.
    EXPECT_FALSE(state_.LoadingControls);

    WriteFile(In(c.file), "x\n");
    state_.ErrorMessage = "untouched";
    EXPECT_EQ(Open(c.kind).LoadStatus, shell::kSuccess);
    EXPECT_EQ(state_.ErrorMessage, "untouched");
  }
}

TEST_F(ReportFormLoadTest, CodeReportWithoutItsDirectoryKeepsTheSettingsMessage) {
  // With the directory setting empty there is no path to look in, so the message names the setting
  // and not the input file. The status is the same as for a missing file.
  WriteConfiguration({{"QLTIN", ""}});
  EXPECT_EQ(Open(kReasonCodeReport).LoadStatus, shell::kNotFoundOrEmpty);
  EXPECT_NE(state_.ErrorMessage.find("QLTIN"), std::string::npos) << state_.ErrorMessage;
}

TEST_F(ReportFormLoadTest, AuditReportWithoutItsStateFileFails) {
  // The state file is needed even though no card exists here: its absence fails the load, where a
  // missing card would merely give the defaults.
  std::remove(In("taxstapd").c_str());
  EXPECT_EQ(Open(kTransactionAuditReport).LoadStatus, shell::kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage, "State code file " + In("taxstapd") + " not found.");
  EXPECT_FALSE(state_.LoadingControls);
}

TEST_F(ReportFormLoadTest, TheLargerScreenCentresAndMovesTheFrames) {
  // The left edge of a frame on the design screen and on the larger one. The right-hand frames
  // move by half, 4950 to 7425, except fraSummaryType, which moves by a tenth to 5445, as does
  // fraSelectStates from 120 to 132.
  struct Frame {
    const char* name;
    int design, large;
  };
  const Frame frames[] = {{"fraDateType", 4950, 7425},  {"fraDateRange", 4950, 7425},   {"fraDetail", 4950, 7425},
                          {"fraTaxType", 4950, 7425},   {"fraMisc", 4950, 7425},        {"fraSelectStates", 120, 132},
                          {"fraSummaryType", 4950, 5445}};
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large);
    // The flag decides the layout, not the size passed to Load: both rounds pass 15360 by 11520,
    // yet the first keeps the design positions.
    state_.Display1024x768 = large;
    state_.CurrentScreen = kTransactionAuditReport;
    // Built by hand because Open loads at the smaller screen size.
    form_ = std::make_unique<ReportForm>(host_, ReportFormServices{cards_, &printer_}, &owner_);
    form_->Load(15360, 11520);
    if (large) {
      EXPECT_EQ(form_->Placement.width, 12749);
      EXPECT_EQ(form_->Placement.height, 8640);
      // Integer division: 15360 - 12749 = 2611, so the left edge is 1305. The form is centred
      // sideways only; its top stays at 0.
      EXPECT_EQ(form_->Placement.left, (15360 - 12749) / 2);
    } else {
      EXPECT_EQ(form_->Placement.width, 15360);
      EXPECT_EQ(form_->Placement.height, 11520);
      EXPECT_EQ(form_->Placement.left, 0);
    }
    EXPECT_EQ(form_->Placement.top, 0);
    for (const Frame& frame : frames)
      EXPECT_EQ(form_->controls().Find(frame.name)->left, large ? frame.large : frame.design) << frame.name;
  }
}

TEST_F(ReportFormLoadTest, TheAvailableBarsFollowTheStateTable) {
  // The maximum is the last index less 11: 41 states end at index 40 and give 29, and 12 states
  // end at 11 and give 0. When the last index is below 11, as with 5 or 11 states, the maximum is
  // 11.
  struct Case {
    int states, maximum;
  };
  // Upper bounds below 11, of 11 and of 40.
  for (const Case c : {Case{5, 11}, Case{11, 11}, Case{12, 0}, Case{41, 29}}) {
    SCOPED_TRACE(c.states);
    WriteManyStates(c.states);
    ReportForm& form = Open(kTransactionAuditReport);
    EXPECT_EQ(form.states().vscrlSelectStates.maximum, c.maximum);
    EXPECT_EQ(form.states().vscrlSelectStates.large_change, 11);
    // The sideways bar doesn't depend on the number of states.
    EXPECT_EQ(form.states().hscrlSelectStates.maximum, 12);
    EXPECT_EQ(form.states().hscrlSelectStates.large_change, 12);
    EXPECT_EQ(form.states().rows(), 12);
  }
}

TEST_F(ReportFormLoadTest, AMissingOrUnreadableCardGivesTheDefaults) {
  // card_file says whether parm030 exists on disk and refused whether the store turns the read
  // down. Together they separate a card that is absent, style 64, from one that can't be read,
  // style 16.
  struct Case {
    const char* name;
    bool card_file, refused;
    int16_t style;
    std::string message;
  };
  const std::string path = In("parm030");
  const Case cases[] = {
      {"missing", false, false, 64,
       path + " does not exist.\r\nIt will be created when you save the current settings."},
      {"unreadable", true, true, 16,
       "Unable to read " + path + "\r\nIt will be recreated when you save the current settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each round without the file, so the first case finds none and the second has just the
    // one TouchCard makes.
    std::remove(path.c_str());
    if (c.card_file) TouchCard("parm030");
    cards_.refuse = c.refused;
    ReportForm& form = Open(kTransactionAuditReport);
    EXPECT_EQ(form.LoadStatus, kParametersDefaulted);
    EXPECT_EQ(state_.ErrorMessage, c.message);
    EXPECT_EQ(state_.MessageStyle, c.style);
    EXPECT_TRUE(Set("obtnAllDates"));
    EXPECT_TRUE(Set("obtnDetail"));
    EXPECT_TRUE(Set("obtnCustLoc"));
    EXPECT_TRUE(Set("obtnAllStates"));
    EXPECT_FALSE(Enabled("tbxFromMonth"));
    // Save is open although RecordChanged is false, so the defaults can be written at once and the
    // card created. After reading a stored card it stays closed.
    EXPECT_TRUE(Enabled("btnSave"));
    EXPECT_FALSE(state_.RecordChanged);
  }
}

TEST_F(ReportFormLoadTest, AnUnboundLibraryFailsTheLoad) {
  // The card file must exist here, so that the failure comes from the library and not from a
  // missing card. An unbound library ends in kFailure, not in defaults.
  TouchCard("parm030");
  cards_.unbound = true;
  EXPECT_EQ(Open(kTransactionAuditReport).LoadStatus, shell::kFailure);
  // rfind with position 0 tests for a prefix; the rest of the line is left open.
  EXPECT_EQ(state_.ErrorMessage.rfind("ERROR: 53 ", 0), 0u) << state_.ErrorMessage;
  EXPECT_NE(state_.ErrorMessage.find("\r\nProbably missing toolkit.dll"), std::string::npos);
  EXPECT_EQ(state_.MessageStyle, 16);
}

TEST_F(ReportFormLoadTest, AStoredAuditCardIsShownAsStored) {
  TouchCard("parm030");
  ReportParameters card = AuditCard('I', "20040315", "20041231", "AEAB");
  card.RptDetailLevel = 'E';
  card.RptSummaryType = 'L';
  card.RptTaxSales = 'S';
  card.RptTaxRental = 'R';
  card.RptTaxService = 'V';
  card.RptCompressedPrint = 'Y';
  card.RptCompanyID = "ACME";
  cards_.audit = card;
  ReportForm& form = Open(kTransactionAuditReport);
  ASSERT_EQ(form.LoadStatus, shell::kSuccess);
  // 20040315 is split into the boxes as month 03, day 15 and year 2004.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"03", "15", "2004", "12", "31", "2004"}));
  EXPECT_TRUE(Enabled("tbxToDay"));
  EXPECT_TRUE(Set("obtnInvoiceDate"));
  EXPECT_TRUE(Set("obtnExtraDetail"));
  EXPECT_TRUE(Set("obtnLocation"));
  for (const char* box : {"chkSalesUseTax", "chkRentalTax", "chkService", "chkCompPrint", "chkIncludeCompanyID"})
    EXPECT_TRUE(Set(box)) << box;
  for (const char* box : {"chkUseTax", "chkConUse", "chkRound", "chkDivSummary"}) EXPECT_FALSE(Set(box)) << box;
  EXPECT_TRUE(Enabled("btnShowCompID"));
  EXPECT_TRUE(Set("obtnSelectStates"));
  EXPECT_TRUE(Set("obtnIncludeStates"));
  EXPECT_EQ(SelectedCodes(), (std::vector<std::string>{"AB", "AE"}));
  EXPECT_EQ(form.states().IncludedStateCount, 2);
  EXPECT_TRUE(Enabled("tbxDSelectedStates"));
  EXPECT_TRUE(Enabled("btnRun"));
  EXPECT_TRUE(Enabled("mnuFileOptRun"));
  EXPECT_FALSE(Enabled("btnSave"));
  EXPECT_FALSE(state_.RecordChanged);
  EXPECT_TRUE(owner_.boxes().empty());
}

// The read cases: which option and states a stored card gives.
TEST_F(ReportFormLoadTest, StoredCodesChooseTheirOptions) {
  // audit is used by kind 111 and detail by kind 126; the other one stays empty. An empty states
  // list also means that obtnSelectStates must be off.
  struct Case {
    const char* name;
    int16_t kind;
    ReportParameters audit;
    std::string detail;
    const char* date_option;
    std::vector<std::string> boxes;
    std::vector<std::string> states;
  };
  const std::vector<std::string> empty(6, "");
  // A blank date type leaves the boxes empty although dates are stored, and the unlisted P falls
  // to obtnFiscAndTransDate. ALL outweighs the codes behind it. In AAAB  AC the blank pair ends
  // the list, so AC is never selected.
  const Case cases[] = {
      {"all dates hides stored dates", 111, AuditCard(' ', "20040101", "20040131", ""), "", "obtnAllDates", empty, {}},
      {"an unknown type is fiscal and transaction", 111, AuditCard('P', "20040101", "20040131", ""), "",
       "obtnFiscAndTransDate", {"01", "01", "2004", "01", "31", "2004"}, {}},
      {"the ALL mark selects no states", 126, {}, DetailRecord("20040101", "20040131", 'T', "ALL", "AAABAC"),
       "obtnTransDate", {"01", "01", "2004", "01", "31", "2004"}, {}},
      {"a blank pair ends the states", 126, {}, DetailRecord("20040101", "20040131", 'F', "", "AAAB  AC"),
       "obtnFiscalDate", {"01", "01", "2004", "01", "31", "2004"}, {"AA", "AB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchCard("parm030");
    TouchCard("parm032");
    cards_.audit = c.audit;
    cards_.detail = c.detail;
    ReportForm& form = Open(c.kind);
    ASSERT_EQ(form.LoadStatus, shell::kSuccess);
    EXPECT_TRUE(Set(c.date_option));
    EXPECT_EQ(BoxTexts(), c.boxes);
    // Empty boxes are expected exactly where all dates is chosen, and there they must be disabled
    // as well.
    EXPECT_EQ(Enabled("tbxFromMonth"), !c.boxes[0].empty());
    EXPECT_EQ(SelectedCodes(), c.states);
    EXPECT_EQ(Set("obtnSelectStates"), !c.states.empty());
  }
}

TEST_F(ReportFormLoadTest, ADetailCardShowsItsPartsAndKeepsItsQuery) {
  TouchCard("parm032");
  std::string record = DetailRecord("20040101", "20040131", 'I', "", "ACAA", 'E');
  // Each replacement is as long as what it replaces, so the fields behind it keep their offsets:
  // tax codes at 31, company at 36, query at 76.
  record.replace(31, 5, "S  VC");
  record[23] = 'Y';
  record.replace(36, 4, "ACME");
  record.replace(76, 6, "INV001");
  cards_.detail = record;
  ReportForm& form = Open(kDetailAuditReport);
  ASSERT_EQ(form.LoadStatus, shell::kSuccess);
  for (const char* box : {"chkSalesUseTax", "chkService", "chkConUse", "chkDivSummary", "chkIncludeCompanyID"})
    EXPECT_TRUE(Set(box)) << box;
  EXPECT_TRUE(Set("obtnExcludeStates"));
  EXPECT_EQ(SelectedCodes(), (std::vector<std::string>{"AA", "AC"}));
  std::string company;
  form.GetCompanyID(company);
  // The company comes back padded with blanks to its 20 characters, not trimmed.
  EXPECT_EQ(company, "ACME                ");
  std::string second, third;
  form.GetRptParms(second, third);
  // Card name 7, company 20, a blank field of 20, the query padded to 20 and one blank: 68
  // characters in all.
  EXPECT_EQ(second, "TAX0322" + std::string("ACME") + std::string(16, ' ') + std::string(20, ' ') + "INV001" +
                        std::string(14, ' ') + " ");
  EXPECT_EQ(third.substr(0, 7), "TAX0323");
  EXPECT_EQ(third.size(), kCard3Length);
}

TEST_F(ReportFormLoadTest, AStoredConflictIsShownWithoutAMessage) {
  TouchCard("parm030");
  ReportParameters card = AuditCard(' ', "", "", "");
  // City Summary with a customer summary is a pair that clicking would correct with a box. The
  // load shows it as stored, so opening a form does not alter its card.
  card.RptDetailLevel = 'C';
  card.RptSummaryType = 'C';
  cards_.audit = card;
  Open(kTransactionAuditReport);
  EXPECT_TRUE(Set("obtnCitySummary"));
  EXPECT_TRUE(Set("obtnCustomer"));
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(ReportFormLoadTest, AnUnknownCardStateStopsTheConversionWithItsMessage) {
  TouchCard("parm030");
  // AB converts, ZZ is not in the state table and ends the conversion, and so AA is never reached
  // although it is a known state.
  cards_.audit = AuditCard('T', "20040101", "20040131", "ABZZAA");
  ReportForm& form = Open(kTransactionAuditReport);
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Unable to convert state code.");
  EXPECT_EQ(owner_.boxes()[0].caption, "Reports");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  // The states converted before it stay.
  EXPECT_EQ(SelectedCodes(), (std::vector<std::string>{"AB"}));
  EXPECT_EQ(form.states().IncludedStateCount, 1);
}

TEST_F(ReportFormLoadTest, NumericCardCodesAreLookedUpByNumber) {
  TouchCard("parm030");
  // Numbers and letters may be mixed in one card: 05 is AE and 02 is AB, and the list comes out
  // sorted as AB, AC, AE.
  cards_.audit = AuditCard('T', "20040101", "20040131", "05AC02");
  Open(kTransactionAuditReport);
  EXPECT_EQ(SelectedCodes(), (std::vector<std::string>{"AB", "AC", "AE"}));
}

}  // namespace
}  // namespace reports::testing

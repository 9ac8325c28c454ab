// The report form's parameter record: the public procedures of its dialogs, the cards a save
// writes, the detail audit card's three texts and the library's record, and printing a listing.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

// Works the report form through its controls and public procedures, then judges a save by the card
// left in cards_ and the flags left in state_. Expected cards are compared by character position
// and width, because blanks in them count as much as codes do.
class ReportFormParametersTest : public ReportFormTest {
 protected:
  // Puts both cards in place whichever kind is asked for, so a test can open one kind after
  // another. The audit card is built from blanks, and the detail record holds January 2004, date
  // type T and no states mark. Open comes last so that the form starts with these cards stored.
  ReportForm& OpenKind(int16_t kind) {
    TouchCard("parm030");
    TouchCard("parm032");
    cards_.audit = AuditCard(' ', "", "", "");
    cards_.detail = DetailRecord("20040101", "20040131", 'T', "", "");
    return Open(kind);
  }
};

// One form takes the three values in turn, so a shorter value must replace the whole of the longer
// one before it. ACME gains sixteen blanks. The long name is cut after its twentieth character,
// the blank that follows LONGER. The empty value must leave twenty blanks, with nothing of the
// previous company.
TEST_F(ReportFormParametersTest, TheCompanyIdIsKeptInTwentyCharacters) {
  struct Case {
    const char* given;
    const char* kept;
  };
  const Case cases[] = {
      {"ACME", "ACME                "},
      {"A COMPANY ID LONGER THAN TWENTY", "A COMPANY ID LONGER "},
      {"", "                    "},
  };
  ReportForm& form = OpenKind(kTransactionAuditReport);
  for (const Case& c : cases) {
    EXPECT_EQ(form.SetCompanyID(c.given), 0);
    std::string company;
    EXPECT_EQ(form.GetCompanyID(company), 0);
    EXPECT_EQ(company, c.kept);
  }
}

// A query passed to SetReptParm exists only in the form until WriteReportParms succeeds, so
// printing and running are closed to the user and Save and Reset are opened.
TEST_F(ReportFormParametersTest, ADetailQueryMustBeSavedBeforeItRuns) {
  ReportForm& form = OpenKind(kDetailAuditReport);
  ASSERT_TRUE(Enabled("mnuFileOptRun"));
  // Values that equal the stored ones change the commands all the same.
  EXPECT_EQ(form.SetReptParm("", ' ', "", "", "", ""), 0);
  EXPECT_TRUE(state_.RecordChanged);
  for (const char* on : {"btnSave", "mnuFileOptSave", "btnReSet", "mnuFileOptReset"}) EXPECT_TRUE(Enabled(on)) << on;
  for (const char* off : {"cmdPrint", "mnuPrint", "mnuFileOptRun"}) EXPECT_FALSE(Enabled(off)) << off;

  // The arguments are invoice, reason flag, location, user product code, product code and
  // customer, as the two card texts below show. The product code has eight digits on purpose, to
  // see it cut to five.
  form.SetReptParm("INV-1", 'P', "HQ", "USER CODE", "00100012", "CUSTOMER");
  form.Click("obtnAllStates");
  form.Click("obtnIncludeStates");
  form.Click("obtnFiscalDate");
  form.Change("tbxFromMonth", "01");
  form.Change("tbxFromDay", "01");
  form.Change("tbxFromYear", "2004");
  form.Change("tbxToMonth", "02");
  form.Change("tbxToDay", "01");
  form.Change("tbxToYear", "2004");
  ASSERT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
  std::string second, third;
  form.GetRptParms(second, third);
  // After the seven characters of the card's mark come the company in 20, the customer in 20, the
  // invoice in 20 and the reason flag. No company was given, so its field is blank; CUSTOMER takes
  // 12 blanks to fill its field and INV-1 takes 15.
  EXPECT_EQ(second, "TAX0322" + std::string(20, ' ') + "CUSTOMER" + std::string(12, ' ') + "INV-1" +
                        std::string(15, ' ') + "P");
  // The location fills 13 characters and the user product code 25. Of 00100012 the first five
  // digits remain, followed by one blank.
  EXPECT_EQ(third, "TAX0323HQ" + std::string(11, ' ') + "USER CODE" + std::string(16, ' ') + "00100 ");
}

// The record the library keeps, by the positions of its fields.
TEST_F(ReportFormParametersTest, TheDetailCardsJoinIntoTheLibrarysRecord) {
  ReportParameters p;
  p.RptFromDate = "20040101";
  p.RptToDate = "20040229";
  p.RptDateType = 'P';
  p.RptDivSummary = 'Y';
  p.RptTaxSales = 'S';
  p.RptTaxUse = 'U';
  p.RptTaxRental = 'R';
  p.RptTaxService = 'V';
  p.RptTaxConsumerUse = 'C';
  p.RptCompanyID = "ACME";
  p.RptCustomerID = "CUST";
  p.RptInvoiceID = "INV";
  p.RptReasonFlag = 'P';
  p.RptLocationID = "HQ";
  p.RptUserProdCode = "USER";
  p.RptProdCode = "00100";
  p.RptAllStatesMark = "ALL";
  p.RptStateCodes = "NYCA";
  p.RptInclExcl = 'E';
  // The cards are built from the fields, so each field has to be filled before this call.
  p.BuildDetailCards();
  EXPECT_EQ(p.RptCard1.view().substr(0, 40), "TAX03212004010120040229PY       SURVCALL");
  EXPECT_EQ(p.RptCard1.view().substr(40, 4), "NYCA");
  // The state codes start at 40 and have room for 62 codes of two letters, 124 characters, which
  // puts the include or exclude flag at 164.
  EXPECT_EQ(p.RptCard1.view()[164], 'E');
  EXPECT_EQ(p.RptCard1.view()[165], ' ');
  const std::string record = JoinDetailRecord(p);
  ASSERT_EQ(record.size(), kDetailRecordLength);
  struct Field {
    size_t at;
    const char* text;
  };
  // The record drops the card number after TAX032, so the from date moves from 7 to 6 and the
  // fields after it on the first card move too. The states mark goes behind the product code, at
  // 140; the codes follow at 143, and 143 plus 124 gives 267 for the flag. A blank at the end of
  // an expected text checks the padding after the value.
  const Field fields[] = {{0, "TAX032"}, {6, "20040101"}, {14, "20040229"}, {22, "P"},    {23, "Y"},
                          {24, "       "}, {31, "SURVC"}, {36, "ACME "},    {56, "CUST "}, {76, "INV "},
                          {96, "P"},      {97, "HQ "},    {110, "USER "},   {135, "00100"}, {140, "ALL"},
                          {143, "NYCA  "}, {267, "E"}};
  for (const Field& f : fields) EXPECT_EQ(record.substr(f.at, std::strlen(f.text)), f.text) << f.at;

  ReportParameters back;
  ASSERT_TRUE(SplitDetailRecord(record, back));
  EXPECT_EQ(back.RptCard1.view(), p.RptCard1.view());
  EXPECT_EQ(back.RptCard2.view(), p.RptCard2.view());
  EXPECT_EQ(back.RptCard3.view(), p.RptCard3.view());
  // A record that has lost its first character must be refused, not split with its fields shifted
  // by one.
  EXPECT_FALSE(SplitDetailRecord(record.substr(1), back));
}

// Sets the controls as a user would, saves, and reads the codes from the stored audit card.
// Controls left alone must write a blank, which is why the untouched ones are compared as well.
TEST_F(ReportFormParametersTest, TheAuditCardTakesTheControlsCodes) {
  ReportForm& form = OpenKind(kTransactionAuditReport);
  for (const char* click : {"obtnTransWithDate", "obtnCustomer", "obtnInvoiceSummary", "chkSalesUseTax", "chkConUse",
                            "chkService", "chkDivSummary", "chkRound", "chkIncludeCompanyID", "obtnSelectStates"}) {
    form.Click(click);
  }
  form.SetCompanyID("ACME");
  form.Change("tbxFromMonth", "01");
  form.Change("tbxFromDay", "02");
  form.Change("tbxFromYear", "2004");
  form.Change("tbxToMonth", "03");
  form.Change("tbxToDay", "04");
  form.Change("tbxToYear", "2004");
  // The states are clicked in the order 4, 2 to show that the card follows the table: AC, entry 2,
  // is written before AE, entry 4.
  form.states().ClickAvailable(4);
  form.states().ClickAvailable(2);
  form.states().AddStates();
  form.Click("obtnExcludeStates");
  ASSERT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
  const ReportParameters& card = *cards_.audit;
  const std::string flags = {card.RptCompressedPrint, card.RptDateType,    card.RptDivSummary, card.RptDetailLevel,
                             card.RptRoundAmounts,    card.RptSummaryType, card.RptTaxSales,   card.RptTaxUse,
                             card.RptTaxRental,       card.RptTaxService,  card.RptTaxConsumerUse, card.RptInclExcl};
  EXPECT_EQ(flags, " OYIYCS  VCE");
  EXPECT_EQ(card.RptFromDate.view(), "20040102");
  EXPECT_EQ(card.RptToDate.view(), "20040304");
  EXPECT_EQ(card.RptCompanyID.view(), "ACME                ");
  EXPECT_EQ(card.RptStateCount, 2);
  EXPECT_EQ(card.RptStateCodes.view().substr(0, 6), "ACAE  ");
  EXPECT_FALSE(state_.RecordChanged);
  EXPECT_FALSE(Enabled("btnSave"));
  EXPECT_TRUE(Enabled("btnRun"));
  EXPECT_TRUE(Enabled("mnuFileOptRun"));

  // Unticked, the company is not written.
  form.Click("chkIncludeCompanyID");
  ASSERT_EQ(form.WriteReportParms(), shell::kSuccess);
  EXPECT_EQ(cards_.audit->RptCompanyID.view(), std::string(20, ' '));
}

// Choosing selected states and adding none must stop the save before a card is written. The write
// count is taken after opening so that only the save is measured, and the change stays pending for
// another try.
TEST_F(ReportFormParametersTest, SelectedStatesWithoutAStateIsRefused) {
  for (const int16_t kind : {kTransactionAuditReport, kDetailAuditReport}) {
    SCOPED_TRACE(kind);
    ReportForm& form = OpenKind(kind);
    form.Click("obtnSelectStates");
    const int writes = cards_.writes;
    form.Focus = "btnSave";
    EXPECT_EQ(form.WriteReportParms(), shell::kFailure);
    EXPECT_EQ(state_.ErrorMessage, "No states selected.");
    EXPECT_EQ(form.Focus, "btnSave");
    EXPECT_EQ(cards_.writes, writes);
    EXPECT_TRUE(state_.RecordChanged);
  }
}

// The mark is three characters at 140 of the detail record. With all states and no query a save
// keeps what was stored, ALL or blanks. A query with all states writes ALL, and selected states
// blank it even when ALL was stored.
TEST_F(ReportFormParametersTest, TheAllStatesMarkFollowsTheQuery) {
  struct Case {
    const char* name;
    std::string stored_mark;
    bool all_states;
    bool query;
    const char* written;
  };
  const Case cases[] = {
      {"all states, no query keeps it", "ALL", true, false, "ALL"},
      {"all states, no query keeps blanks", "", true, false, "   "},
      {"all states with a query", "", true, true, "ALL"},
      {"selected states", "ALL", false, true, "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchCard("parm032");
    cards_.detail = DetailRecord("20040101", "20040131", 'T', c.stored_mark, "");
    ReportForm& form = Open(kDetailAuditReport);
    // A product code alone is enough to count as a query.
    if (c.query) form.SetReptParm("", ' ', "", "", "00100", "");
    if (!c.all_states) {
      form.Click("obtnSelectStates");
      form.states().ClickAvailable(0);
      form.states().AddStates();
    }
    ASSERT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
    EXPECT_EQ(cards_.detail->substr(140, 3), c.written);
  }
}

TEST_F(ReportFormParametersTest, CodeReportsSaveNothing) {
  WriteFile(In("taxjurcd"), "x\n");
  ReportForm& form = Open(kJurisdictionCodeReport);
  // Set by hand, because the point is that a save clears the change and opens Run even for a kind
  // that writes no card.
  state_.RecordChanged = true;
  EXPECT_EQ(form.WriteReportParms(), shell::kSuccess);
  EXPECT_FALSE(state_.RecordChanged);
  EXPECT_TRUE(Enabled("btnRun"));
  EXPECT_EQ(cards_.writes, 0);
}

TEST_F(ReportFormParametersTest, ARefusedCardGivesTheLibrarysText) {
  ReportForm& form = OpenKind(kTransactionAuditReport);
  form.Click("chkUseTax");
  // The refusal is set after the form is open, so it meets the save alone. The form must pass on
  // the library's text unchanged and keep Save enabled.
  cards_.refuse = true;
  EXPECT_EQ(form.WriteReportParms(), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage, cards_.io_error);
  EXPECT_EQ(state_.MessageStyle, 16);
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(Enabled("btnSave"));
}

// A form feed starts a page from the third line on; the first two start none.
TEST_F(ReportFormParametersTest, PrintingBreaksPagesAtFormFeeds) {
  struct Case {
    const char* name;
    std::string listing;
    std::vector<std::vector<std::string>> pages;
  };
  // The form feed itself is never printed. In the third case a and b stay on page one and the feed
  // before PAGE 2 opens the next; in the second, PAGE 1 continues the page that title began.
  const Case cases[] = {
      {"a form feed on the first line", "\fPAGE 1\nline\n", {{"PAGE 1", "line"}}},
      {"a form feed on the second line", "title\n\fPAGE 1\nline\n", {{"title", "PAGE 1", "line"}}},
      {"a form feed on the third line", "a\nb\n\fPAGE 2\nc\n", {{"a", "b"}, {"PAGE 2", "c"}}},
      {"two pages after the first", "\fPAGE 1\nx\n\fPAGE 2\ny\n\fPAGE 3\n", {{"PAGE 1", "x"}, {"PAGE 2", "y"}, {"PAGE 3"}}},
  };
  ReportForm& form = OpenKind(kTransactionAuditReport);
  const std::string path = dirs_["TOOLKITOUT"] + "/tax030.0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.listing);
    // A new printer for each listing, or the pages of the previous case would be counted again.
    printer_ = shell::testing::RecordingPrinter();
    ASSERT_EQ(form.PrintReportFile(path), shell::kSuccess) << state_.ErrorMessage;
    EXPECT_EQ(printer_.pages, c.pages);
    EXPECT_EQ(printer_.font, "Courier New");
    EXPECT_EQ(printer_.point_size, 7);
    EXPECT_EQ(printer_.orientation, shell::kPortrait);
    EXPECT_TRUE(printer_.ended);
  }
}

TEST_F(ReportFormParametersTest, PrintingAListingThatWasDeletedPrintsNothing) {
  ReportForm& form = OpenKind(kTransactionAuditReport);
  const std::string path = dirs_["TOOLKITOUT"] + "/tax030.0";
  EXPECT_EQ(form.PrintReportFile(path), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Report file " + path + " does not exist.");
  EXPECT_EQ(state_.MessageStyle, 16);
  // The file is looked for before the printer is started, so a missing listing leaves no empty
  // print job.
  EXPECT_FALSE(printer_.begun);
}

}  // namespace
}  // namespace reports::testing

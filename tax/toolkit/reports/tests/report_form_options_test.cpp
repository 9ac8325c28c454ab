// The report options: the conflicts between City Summary and the summary types, the company ID
// button, All States, and the commands every change switches.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

// Clicks options on a loaded transaction audit form and checks the other controls that each click
// moves, opens or closes. OpenAudit loads a card with a blank date type and no states, which
// leaves all dates, obtnCustLoc and obtnDetail chosen and RecordChanged false. The tests then send
// clicks through the form and read the result from the controls, state_ and the boxes in owner_.
class ReportFormOptionsTest : public ReportFormTest {
 protected:
  ReportForm& OpenAudit() {
    TouchCard("parm030");
    cards_.audit = AuditCard(' ', "", "", "");
    return Open(kTransactionAuditReport);
  }
};

// The last click wins and the other group gives way: a summary type turns City Summary into
// obtnInvoiceSummary, and City Summary turns the summary type into obtnNone.
TEST_F(ReportFormOptionsTest, CitySummaryAndSummaryTypesCorrectEachOther) {
  struct Case {
    const char* name;
    std::vector<const char*> clicks;
    const char* message;  // null: none
    const char* summary;
    const char* detail;
  };
  // The first case clicks obtnNone before City Summary so that only its last click conflicts,
  // since exactly one box is expected.
  const Case cases[] = {
      {"Customer while City Summary", {"obtnNone", "obtnCitySummary", "obtnCustomer"},
       "City summary can not be specified when a summary type is selected.", "obtnCustomer", "obtnInvoiceSummary"},
      {"City Summary while Location", {"obtnLocation", "obtnCitySummary"},
       "Summary types can not be specified when city summary is selected.", "obtnNone", "obtnCitySummary"},
      {"City Summary while None", {"obtnNone", "obtnCitySummary"}, nullptr, "obtnNone", "obtnCitySummary"},
      {"None", {"obtnNone"}, nullptr, "obtnNone", "obtnDetail"},
      {"Extra Detail", {"obtnExtraDetail"}, nullptr, "obtnCustLoc", "obtnExtraDetail"},
      {"Invoice Summary", {"obtnInvoiceSummary"}, nullptr, "obtnCustLoc", "obtnInvoiceSummary"},
      {"Detail", {"obtnExtraDetail", "obtnDetail"}, nullptr, "obtnCustLoc", "obtnDetail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportForm& form = OpenAudit();
    // owner_ collects boxes over all rounds, so just those added after this count belong to the
    // case.
    const size_t before = owner_.boxes().size();
    for (const char* click : c.clicks) form.Click(click);
    const std::vector<platform::RecordingWindow::Box> all = owner_.boxes();
    const std::vector<platform::RecordingWindow::Box> boxes(all.begin() + static_cast<long>(before), all.end());
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.message);
      EXPECT_EQ(boxes[0].caption, "Reports");
      EXPECT_EQ(boxes[0].style, 64u);
    }
    EXPECT_TRUE(Set(c.summary));
    EXPECT_TRUE(Set(c.detail));
    EXPECT_TRUE(state_.RecordChanged);
  }
}

TEST_F(ReportFormOptionsTest, AChangeSwitchesTheCommandsButLeavesTheRunButton) {
  for (const char* control : {"chkSalesUseTax", "chkUseTax", "chkRentalTax", "chkConUse", "chkService", "chkRound",
                              "chkCompPrint", "chkDivSummary", "chkIncludeCompanyID", "obtnNone", "obtnExtraDetail"}) {
    SCOPED_TRACE(control);
    // A new form for each control, so that each change starts from RecordChanged false.
    ReportForm& form = OpenAudit();
    ASSERT_TRUE(Enabled("btnRun"));
    ASSERT_FALSE(state_.RecordChanged);
    form.Click(control);
    EXPECT_TRUE(state_.RecordChanged);
    EXPECT_TRUE(Enabled("btnSave"));
    EXPECT_TRUE(Enabled("mnuFileOptSave"));
    EXPECT_TRUE(Enabled("btnReSet"));
    EXPECT_TRUE(Enabled("mnuFileOptReset"));
    EXPECT_FALSE(Enabled("cmdPrint"));
    EXPECT_FALSE(Enabled("mnuPrint"));
    // A change closes the Run menu entry but leaves the Run button open, so the two can't be
    // tested as one command.
    EXPECT_FALSE(Enabled("mnuFileOptRun"));
    EXPECT_TRUE(Enabled("btnRun"));
  }
}

TEST_F(ReportFormOptionsTest, IncludeCompanyIdOpensTheCompanyButton) {
  ReportForm& form = OpenAudit();
  EXPECT_FALSE(Enabled("btnShowCompID"));
  form.Click("chkIncludeCompanyID");
  EXPECT_TRUE(Enabled("btnShowCompID"));
  form.Click("chkIncludeCompanyID");
  EXPECT_FALSE(Enabled("btnShowCompID"));
}

TEST_F(ReportFormOptionsTest, AllStatesEmptiesTheSelectedListAndClosesExcludeAndAdd) {
  ReportForm& form = OpenAudit();
  form.Click("obtnSelectStates");
  EXPECT_TRUE(Enabled("tbxDSelectStates"));
  // One state is added and a second merely marked, so All States has to clear both the selected
  // list and a pending mark.
  form.states().ClickAvailable(0);
  form.states().AddStates();
  form.states().ClickAvailable(1);
  ASSERT_TRUE(Enabled("btnAddStates"));
  form.Click("obtnAllStates");
  EXPECT_EQ(SelectedCodes(), std::vector<std::string>{});
  EXPECT_EQ(form.states().IncludedStateCount, 0);
  EXPECT_FALSE(Enabled("obtnExcludeStates"));
  EXPECT_FALSE(Enabled("btnAddStates"));
  EXPECT_FALSE(Enabled("tbxDSelectStates"));
  EXPECT_FALSE(Enabled("vscrlSelectedStates"));
  // Checks the whole table, as a mark left behind would show again when Select States is next
  // chosen.
  for (const shell::StateEntry& entry : state_.StateTable) EXPECT_EQ(entry.Selected, 0);
}

TEST_F(ReportFormOptionsTest, TheDefaultsOutsideTheLoadRunTheHandlers) {
  ReportForm& form = OpenAudit();
  form.Click("obtnInvoiceDate");
  form.Click("chkService");
  // Cleared after the two clicks, so the flag found at the end was set by SetDefaultParms.
  // Defaults set during a load leave it false.
  state_.RecordChanged = false;
  form.SetDefaultParms();
  EXPECT_TRUE(Set("obtnAllDates"));
  EXPECT_FALSE(Set("chkService"));
  EXPECT_FALSE(Enabled("tbxFromMonth"));
  EXPECT_TRUE(state_.RecordChanged);
}

TEST_F(ReportFormOptionsTest, AnOptionAlreadyChosenChangesNothing) {
  ReportForm& form = OpenAudit();
  // Both options are already on after loading, so clicking them must not open Save or raise a
  // question on closing.
  form.Click("obtnCustLoc");
  form.Click("obtnAllDates");
  EXPECT_FALSE(state_.RecordChanged);
}

}  // namespace
}  // namespace reports::testing

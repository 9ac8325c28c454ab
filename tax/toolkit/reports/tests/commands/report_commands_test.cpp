// The report form's commands over the form itself: Reset and its question, the menu entries that
// run their buttons' handlers whatever the buttons' state, Next Screen and the company ID button
// with their dialogs handing values back to the form, and About, Exit and Help.
#include "reports/report_commands.h"

#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "report_commands_fixture.h"
#include "report_form_fixture.h"

namespace reports {
namespace {

// Drives a report form through ReportCommands by control name and checks what reaches the form,
// the card, the job and the message boxes. Commands() opens and activates a form of the given
// kind, wraps it in an adapter and builds the commands over both; form_, state_ and cards_ then
// show what a click did. Showing a dialog only raises a counter and, for the picker and the
// Parm032 dialog, hands the dialog to a hook that clicks in it as a user would. Answers to
// questions must be scripted before the click that asks them.
class ReportCommandsFormTest : public testing::ReportFormTest {
 protected:
  ReportCommandsFormTest() { testing::Nexbase() = {}; }
  // Replaces commands_ and adapter_ on each call, so the returned reference holds only until the
  // next one. A test that loops over kinds takes a new reference in each pass.
  ReportCommands& Commands(int16_t kind) {
    ReportForm& form = Open(kind);
    form.Activate();
    adapter_ = std::make_unique<ReportFormAdapter>(form);
    ReportDialogs dialogs;
    dialogs.show_company_picker = [this](CompanyPicker& picker) {
      // The hook is read when the dialog is shown, not when the commands are built. A test can
      // therefore set or change on_picker after Commands() has returned, and on_parm032 works the
      // same way.
      ++pickers_shown;
      if (on_picker) on_picker(picker);
    };
    dialogs.show_parm032 = [this](Parm032Dialog& dialog) {
      ++dialogs_shown;
      if (on_parm032) on_parm032(dialog);
    };
    dialogs.show_about = [this] { ++abouts; };
    commands_ = std::make_unique<ReportCommands>(
        state_, form, *adapter_, ReportRunnerServices{jobs_, [this] { return cards_.LastIoError(); }, clock_},
        &owner_, &junk_, dialogs, testing::FakeNexbase);
    return *commands_;
  }
  size_t Boxes() const { return owner_.boxes().size(); }

  masters::testing::FakeJobs jobs_;
  masters::testing::CountingClock clock_;
  // A second window beside owner_, so that a test can tell by address which of the two a job was
  // given.
  platform::RecordingWindow junk_;
  // Declared before commands_, which is built over it: members are destroyed in reverse order, so
  // the commands go first.
  std::unique_ptr<ReportFormAdapter> adapter_;
  std::unique_ptr<ReportCommands> commands_;
  // Left empty, the dialog is counted and closes with nothing clicked.
  std::function<void(CompanyPicker&)> on_picker;
  std::function<void(Parm032Dialog&)> on_parm032;
  int pickers_shown = 0;
  int dialogs_shown = 0;
  int abouts = 0;
};

// Runs once with RecordChanged false and once with it true, because a No must leave either value
// as it was, not merely leave it unset.
TEST_F(ReportCommandsFormTest, ResetAnsweredNoChangesNothing) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    ReportCommands& commands = Commands(kTransactionAuditReport);
    form_->Click("obtnLocation");
    state_.RecordChanged = changed;
    // The number of boxes before the click; the box list keeps growing over the passes, so the
    // tests compare with a mark instead of an absolute count.
    const size_t mark = Boxes();
    owner_.script_answers({platform::IDNO});
    commands.Click("btnReSet");
    ASSERT_EQ(Boxes(), mark + 1);
    const auto box = owner_.boxes().back();
    EXPECT_EQ(box.text,
              "This will set the Transaction Audit Report parameter to its default value.\r\nDo you want to continue ?");
    EXPECT_EQ(box.style, 36u);
    EXPECT_EQ(box.caption, "Reports");
    EXPECT_EQ(state_.MessageAnswer, platform::IDNO);
    EXPECT_EQ(state_.RecordChanged, changed);
    EXPECT_TRUE(Set("obtnLocation"));
  }
}

TEST_F(ReportCommandsFormTest, ResetAnsweredYesSetsTheDefaults) {
  struct Case {
    const char* what;
    int16_t kind;
    std::vector<const char*> clicks;  // before the reset
    // Clicking obtnNone and then obtnCitySummary leaves a combination that raises this message
    // while the defaults are being set; the other cases expect no message at all.
    std::vector<std::string> messages;  // shown while the defaults are set
  } cases[] = {
      {"city summary", kTransactionAuditReport, {"obtnNone", "obtnCitySummary"},
       {"City summary can not be specified when a summary type is selected."}},
      {"include company ID", kTransactionAuditReport, {"chkIncludeCompanyID"}, {}},
      {"service and the other tax types", kTransactionAuditReport, {"chkService", "chkSalesUseTax", "chkRound"}, {}},
      {"the detail audit report's", kDetailAuditReport, {"chkService", "chkIncludeCompanyID"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportCommands& commands = Commands(c.kind);
    for (const char* click : c.clicks) form_->Click(click);
    const size_t mark = Boxes();
    owner_.script_answers({platform::IDYES});
    commands.Click("mnuFileOptReset");
    const auto all = owner_.boxes();
    std::vector<std::string> shown;
    // The box at index mark is Reset's own question, so collecting starts one later. With 3 boxes
    // before the click and 5 after it, only index 4 is compared with the case's messages.
    for (size_t i = mark + 1; i < all.size(); ++i) shown.push_back(all[i].text);
    EXPECT_EQ(shown, c.messages);
    // The defaults count as an unsaved change: Save becomes available while Print and the Run menu
    // entry are off.
    EXPECT_TRUE(state_.RecordChanged);
    // These two options are checked for the transaction audit kind alone; the checks below hold
    // for both kinds in the table.
    if (c.kind == kTransactionAuditReport) {
      EXPECT_TRUE(Set("obtnCustLoc"));
      EXPECT_TRUE(Set("obtnDetail"));
    }
    EXPECT_TRUE(Set("obtnAllDates"));
    for (const char* box : {"chkIncludeCompanyID", "chkService", "chkSalesUseTax", "chkUseTax", "chkConUse",
                            "chkRentalTax", "chkDivSummary", "chkCompPrint", "chkRound"})
      EXPECT_FALSE(Set(box)) << box;
    EXPECT_FALSE(Enabled("btnShowCompID"));
    EXPECT_FALSE(Enabled("vscrlSelectStates"));
    EXPECT_TRUE(Enabled("btnSave"));
    EXPECT_TRUE(Enabled("mnuFileOptSave"));
    EXPECT_FALSE(Enabled("cmdPrint"));
    EXPECT_FALSE(Enabled("mnuPrint"));
    EXPECT_FALSE(Enabled("mnuFileOptRun"));
    EXPECT_TRUE(cards_.writes == 0) << "nothing is written by Reset";
  }
}

// After chkRound the Run menu entry is disabled while btnRun is still enabled, yet clicking the
// entry through the commands runs the job. The handler does not look at the state of the control
// that led to it.
TEST_F(ReportCommandsFormTest, TheMenuEntryRunsItsButtonsHandlerWhateverItsState) {
  ReportCommands& commands = Commands(kTransactionAuditReport);
  form_->Click("chkRound");
  EXPECT_FALSE(Enabled("mnuFileOptRun"));
  EXPECT_TRUE(Enabled("btnRun"));
  commands.Click("mnuFileOptRun");
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(jobs_.calls[0].job, "TAX030");
  EXPECT_EQ(jobs_.calls[0].window, &owner_);
  EXPECT_EQ(form_->ReportFileName, dirs_["TOOLKITOUT"] + "/tax030.0");
  EXPECT_TRUE(Enabled("cmdPrint"));
  EXPECT_EQ(cards_.writes, 1) << "the card is written before the run";
  commands.Click("btnRun");
  // The first run's listing still occupies tax030.0, so the second run gets the next number, 1.
  EXPECT_EQ(form_->ReportFileName, dirs_["TOOLKITOUT"] + "/tax030.1");
  owner_.script_answers({platform::IDYES});
  commands.Click("mnuPrint");
  EXPECT_TRUE(printer_.ended);
  ASSERT_FALSE(printer_.pages.empty());
  // The last line on the last page comes from the listing the fake job wrote, which shows that the
  // file's content reached the printer.
  EXPECT_EQ(printer_.pages.back().back(), "line");
}

// The job is given junk_ as its window, but the message that the listing was generated still goes
// to owner_.
TEST_F(ReportCommandsFormTest, TheCodeReportsRunIntoTheJunkBox) {
  WriteFile(dirs_["QLTIN"] + "/taxjurcd", "codes\n");
  WriteFile(dirs_["QLTIN"] + "/taxjurpd", "codes\n");
  ReportCommands& commands = Commands(kJurisdictionCodeReport);
  commands.Click("btnRun");
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(jobs_.calls[0].job, "TAX911");
  EXPECT_EQ(jobs_.calls[0].window, &junk_);
  EXPECT_EQ(owner_.boxes().back().text, "Report file tax911.0  has been generated and is located in " +
                                            dirs_["TOOLKITOUT"] + ".");
}

TEST_F(ReportCommandsFormTest, NextScreenShowsTheDialogWhoseOkReachesTheForm) {
  ReportCommands& commands = Commands(kDetailAuditReport);
  on_parm032 = [](Parm032Dialog& dialog) {
    // The dialog starts from the form's value, which is 20 blanks before anything has been chosen.
    EXPECT_EQ(dialog.InvoiceID.str(), testing::Padded("", 20));
    dialog.ClickOption("obtnInvoiceID");
    dialog.Type("tbxInvoiceID", "INV-77");
    dialog.btnOK_Click();
  };
  commands.Click("btnNext");
  EXPECT_EQ(dialogs_shown, 1);
  EXPECT_TRUE(state_.RecordChanged);
  // The form keeps the ID at its fixed width: the 6 characters of INV-77 followed by 14 blanks.
  EXPECT_EQ(form_->Parameters.RptInvoiceID.str(), testing::Padded("INV-77", 20));
  EXPECT_TRUE(Enabled("btnSave"));
  EXPECT_FALSE(Enabled("mnuFileOptRun"));
  // Saved, the card holds it; shown again, the dialog restores the kind it was given.
  commands.Click("btnSave");
  // Must hold before the next line dereferences the optional card.
  ASSERT_TRUE(cards_.detail.has_value());
  EXPECT_NE(cards_.detail->find("INV-77"), std::string::npos);
  EXPECT_FALSE(state_.RecordChanged);
  on_parm032 = [](Parm032Dialog& dialog) {
    EXPECT_TRUE(dialog.controls().set("obtnInvoiceID"));
    EXPECT_EQ(dialog.controls().Find("tbxInvoiceID")->caption, testing::Padded("INV-77", 20));
    dialog.btnCancel_Click();
  };
  commands.Click("btnNext");
  EXPECT_EQ(dialogs_shown, 2);
}

// The picker lists the profiles in the order given here, and Pick counts from zero, so Pick(1)
// chooses BETA. The company button has to be enabled by ticking chkIncludeCompanyID first.
TEST_F(ReportCommandsFormTest, TheCompanyButtonShowsThePickerWhoseAnswerReachesTheForm) {
  testing::Nexbase().profiles = {{'Y', "ACME", "HQ"}, {'Y', "BETA", "MAIN"}};
  ReportCommands& commands = Commands(kTransactionAuditReport);
  form_->Click("chkIncludeCompanyID");
  ASSERT_TRUE(Enabled("btnShowCompID"));
  on_picker = [](CompanyPicker& picker) {
    ASSERT_EQ(picker.cmbCompanyID().items.size(), 2u);
    picker.Pick(1);
    picker.btnOK_Click();
  };
  commands.Click("btnShowCompID");
  EXPECT_EQ(pickers_shown, 1);
  std::string company;
  form_->GetCompanyID(company);
  EXPECT_EQ(company, testing::Padded("BETA", 20));
  EXPECT_TRUE(Enabled("btnSave"));

  on_picker = [](CompanyPicker& picker) {
    EXPECT_EQ(picker.cmbCompanyID().text, testing::Padded("BETA", 20));
    picker.btnCancel_Click();
  };
  commands.Click("btnShowCompID");
  // Cancel takes back the inclusion, unticking the box and disabling the button, but not the ID
  // chosen before.
  EXPECT_FALSE(Set("chkIncludeCompanyID"));
  EXPECT_FALSE(Enabled("btnShowCompID"));
  form_->GetCompanyID(company);
  EXPECT_EQ(company, testing::Padded("BETA", 20)) << "Cancel leaves the ID itself";
}

// SuppressEvents stops the handlers themselves, before a dialog is shown or NEXBASE is opened.
TEST_F(ReportCommandsFormTest, TheCompanyButtonDoesNothingWhileTheFormIsFilled) {
  ReportCommands& commands = Commands(kTransactionAuditReport);
  state_.SuppressEvents = true;
  commands.Click("btnShowCompID");
  commands.Click("btnNext");
  EXPECT_EQ(pickers_shown, 0);
  EXPECT_EQ(dialogs_shown, 0);
  EXPECT_EQ(testing::Nexbase().opens, 0);
}

TEST_F(ReportCommandsFormTest, AboutExitAndHelp) {
  ReportCommands& commands = Commands(kTransactionAuditReport);
  commands.Click("mnuHelpOptAbout");
  EXPECT_EQ(abouts, 1);
  // Checked between the two clicks, so that the close request can only have come from Exit.
  EXPECT_FALSE(form_->close_requested());
  commands.Click("mnuFileOptExit");
  EXPECT_TRUE(form_->close_requested());
}

}  // namespace
}  // namespace reports

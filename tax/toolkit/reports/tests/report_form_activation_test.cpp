// The report form's first activation after a failed load, the closing question and the unload.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

class ReportFormActivationTest : public ReportFormTest {};

TEST_F(ReportFormActivationTest, TheFirstActivationReportsAFailedLoadOnce) {
  struct Case {
    const char* name;
    bool card, state_file;
    size_t boxes;
    bool closes;
  };
  const Case cases[] = {
      {"loaded", true, true, 0, false},
      {"card missing", false, true, 1, false},
      {"state file missing", true, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_.script_answers({});
    WriteManyStates(20);
    std::remove(In("parm030").c_str());
    if (c.card) TouchCard("parm030");
    if (!c.state_file) std::remove(In("taxstapd").c_str());
    cards_.audit = AuditCard('T', "20040101", "20040131", "");
    const size_t before = owner_.boxes().size();
    ReportForm& form = Open(kTransactionAuditReport);
    form.Activate();
    form.Activate();
    ASSERT_EQ(owner_.boxes().size() - before, c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(owner_.boxes().back().caption, "Reports");
      EXPECT_EQ(owner_.boxes().back().text, state_.ErrorMessage);
    }
    EXPECT_EQ(form.close_requested(), c.closes);
  }
}

TEST_F(ReportFormActivationTest, DefaultsAfterAMissingCardLeaveTheDateBoxesDisabled) {
  ReportForm& form = Open(kTransactionAuditReport);
  ASSERT_EQ(form.LoadStatus, kParametersDefaulted);
  form.Click("chkService");
  form.Activate();
  EXPECT_TRUE(Set("obtnAllDates"));
  EXPECT_FALSE(Set("chkService"));
  EXPECT_FALSE(Enabled("tbxFromYear"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(6, ""));
  EXPECT_FALSE(form.close_requested());
}

// The closing question and its three answers.
TEST_F(ReportFormActivationTest, ClosingWithChangesAsksToSave) {
  struct Case {
    const char* name;
    bool changed;
    std::vector<int> answers;
    bool refuse_save;
    bool closes;
    size_t boxes;
    int writes;
    bool still_changed;  // until the unload
  };
  const Case cases[] = {
      {"unchanged", false, {}, false, true, 0, 0, false},
      {"no", true, {platform::IDNO}, false, true, 1, 0, true},
      {"cancel", true, {platform::IDCANCEL}, false, false, 1, 0, true},
      {"yes", true, {platform::IDYES}, false, true, 1, 1, false},
      {"yes, the save fails", true, {platform::IDYES, platform::IDOK}, true, false, 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchCard("parm030");
    cards_ = FakeReportCards();
    cards_.audit = AuditCard(' ', "", "", "");
    ReportForm& form = Open(kTransactionAuditReport);
    if (c.changed) form.Click("chkUseTax");
    cards_.refuse = c.refuse_save;
    owner_.script_answers(c.answers);
    const size_t before = owner_.boxes().size();
    EXPECT_EQ(form.QueryUnload(), c.closes);
    const std::vector<platform::RecordingWindow::Box> boxes = owner_.boxes();
    ASSERT_EQ(boxes.size() - before, c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(boxes[before].text, "The current record has changed.\r\nSave changes before exiting application ?");
      EXPECT_EQ(boxes[before].style, 35u);
      EXPECT_EQ(boxes[before].caption, "Reports");
    }
    if (c.boxes > 1) {
      EXPECT_EQ(boxes[before + 1].text, cards_.io_error);
      EXPECT_EQ(boxes[before + 1].style, 16u);
    }
    EXPECT_EQ(cards_.writes, c.writes);
    EXPECT_EQ(state_.RecordChanged, c.still_changed);
    if (c.closes) {
      form.Unload();
      EXPECT_FALSE(state_.RecordChanged);
    }
  }
}

TEST_F(ReportFormActivationTest, CancelKeepsTheChangesAndALaterCloseAsksAgain) {
  ReportForm& form = Open(kTransactionAuditReport);
  form.Click("chkRound");
  owner_.script_answers({platform::IDCANCEL, platform::IDNO});
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_TRUE(Set("chkRound"));
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_EQ(owner_.boxes().size(), 2u);
}

TEST_F(ReportFormActivationTest, UnloadGivesTheMainWindowBackItsPictures) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed);
    if (failed) std::remove(In("taxstapd").c_str());
    ReportForm& form = Open(kTransactionAuditReport);
    const int before = host_.pictures_shown;
    form.Unload();
    EXPECT_EQ(host_.pictures_shown, before + 1);
    EXPECT_EQ(state_.CurrentScreen, shell::kModeMainWindow);
    EXPECT_TRUE(form.states().SelectedStates.empty());
  }
}

}  // namespace
}  // namespace reports::testing

// The date type options and the six date boxes: typing with its key filter, automatic advance
// and leading zeros, and the checks of a save.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

class ReportFormDatesTest : public ReportFormTest {
 protected:
  ReportForm& OpenWithDates(int16_t kind, const char* option = "obtnInvoiceDate") {
    TouchCard("parm030");
    TouchCard("parm032");
    cards_.audit = AuditCard(' ', "", "", "");
    cards_.detail = DetailRecord("20040101", "20040131", 'T', "", "");
    ReportForm& form = Open(kind);
    form.Click(option);
    return form;
  }
  void SetDates(const std::vector<std::string>& texts) {
    const char* boxes[] = {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"};
    for (size_t i = 0; i < 6; ++i) form_->Change(boxes[i], texts[i]);
  }
};

TEST_F(ReportFormDatesTest, TypingFillsTheBoxesAndMovesOn) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport);
  EXPECT_EQ(form.Focus, "tbxFromMonth");
  Type("03152004");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"03", "15", "2004", "", "", ""}));
  EXPECT_EQ(form.Focus, "tbxToMonth");
  Type("1231");
  Type("20041");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"03", "15", "2004", "12", "31", "2004"}));
  // The last box does not advance.
  EXPECT_EQ(form.Focus, "tbxToYear");
}

TEST_F(ReportFormDatesTest, OnlyDigitsAndBackspaceAreTaken) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport);
  Type("1-a");
  EXPECT_EQ(Text("tbxFromMonth"), "1");
  EXPECT_EQ(form.Beeps, 2);
  Type("\b");
  EXPECT_EQ(Text("tbxFromMonth"), "");
  for (const char* box : {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"})
    EXPECT_TRUE(form.KeyPress(box, '\b')) << box;
}

TEST_F(ReportFormDatesTest, LeavingAHalfFilledBoxAddsTheLeadingZero) {
  struct Case {
    const char* box;
    const char* typed;
    const char* left;
    const char* focus;
  };
  const Case cases[] = {
      {"tbxFromDay", "5", "05", "tbxFromYear"},
      {"tbxFromMonth", "7", "07", "tbxFromDay"},
      {"tbxToDay", "9", "09", "tbxToYear"},
      {"tbxFromYear", "99", "99", "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ReportForm& form = OpenWithDates(kTransactionAuditReport);
    form.Focus = c.box;
    Type(c.typed);
    form.Focus = "elsewhere";
    form.LostFocus(c.box);
    EXPECT_EQ(Text(c.box), c.left);
    EXPECT_EQ(form.Focus, c.focus);
  }
}

TEST_F(ReportFormDatesTest, ADateTypeEmptiesBothDates) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport);
  Type("03152004");
  form.Focus = "btnHelp";
  form.Click("obtnTransDate");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(6, ""));
  EXPECT_EQ(form.Focus, "tbxFromMonth");
  EXPECT_TRUE(Enabled("tbxToYear"));
  form.Click("obtnAllDates");
  EXPECT_FALSE(Enabled("tbxToYear"));
  EXPECT_FALSE(Enabled("tbxFromMonth"));
}

TEST_F(ReportFormDatesTest, TypingMarksTheRecordButLeavesTheRunMenu) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport);
  SetDates({"01", "01", "2004", "12", "31", "2004"});
  ASSERT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
  ASSERT_TRUE(Enabled("mnuFileOptRun"));
  ASSERT_FALSE(Enabled("btnSave"));
  form.Focus = "tbxToDay";
  Type("\b");
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(Enabled("btnSave"));
  EXPECT_FALSE(Enabled("cmdPrint"));
  EXPECT_TRUE(Enabled("mnuFileOptRun"));
  EXPECT_FALSE(Enabled("mnuFileOptSave"));
}

// The checks of a save, first date before the last, both kinds where they differ.
TEST_F(ReportFormDatesTest, SavingChecksTheDates) {
  struct Case {
    const char* name;
    int16_t kind;
    std::vector<std::string> dates;  // month, day, year of the first date, then of the last
    const char* message;             // null: saved
    const char* focus;
  };
  const int16_t audit = kTransactionAuditReport, detail = kDetailAuditReport;
  const Case cases[] = {
      {"month 13", audit, {"13", "01", "2004", "12", "31", "2004"}, "Invalid month in from date.", "tbxFromMonth"},
      {"to month 13", audit, {"01", "01", "2004", "13", "31", "2004"}, "Invalid month in to date.", "tbxToMonth"},
      {"31 April first", audit, {"04", "31", "2004", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromMonth"},
      {"31 June last", audit, {"01", "01", "2004", "06", "31", "2004"}, "Invalid day for month in to date.",
       "tbxToMonth"},
      {"32 May", audit, {"05", "32", "2004", "12", "31", "2004"}, "Invalid day for month in from date.", "tbxFromDay"},
      {"29 February 2004", audit, {"02", "29", "2004", "12", "31", "2004"}, nullptr, nullptr},
      {"29 February 1900", audit, {"02", "29", "1900", "12", "31", "2004"}, nullptr, nullptr},
      {"29 February 2003", audit, {"02", "29", "2003", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromDay"},
      {"29 February 2001", audit, {"02", "29", "2001", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromDay"},
      {"day 00 of February", audit, {"02", "00", "2004", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromDay"},
      {"day 00 of January", audit, {"01", "00", "2004", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromDay"},
      {"day 00 of September", audit, {"09", "00", "2004", "12", "31", "2004"}, "Invalid day for month in from date.",
       "tbxFromMonth"},
      {"a two-digit year", audit, {"01", "01", "99", "12", "31", "2004"}, "Invalid year in from date.", "tbxFromYear"},
      {"a short last year", audit, {"01", "01", "2004", "12", "31", "204"}, "Invalid year in to date.", "tbxToYear"},
      {"first after last", audit, {"12", "31", "2004", "01", "01", "2004"}, "From date can not be greater than to date.",
       "tbxFromYear"},
      {"audit: the boxes first", audit, {"13", "01", "2001", "01", "01", "2001"}, "Invalid month in from date.",
       "tbxFromMonth"},
      {"detail: the comparison first", detail, {"13", "01", "2001", "01", "01", "2001"},
       "From date can not be greater than to date.", "tbxFromYear"},
      {"detail: a good range", detail, {"01", "01", "2004", "01", "31", "2004"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportForm& form = OpenWithDates(c.kind);
    SetDates(c.dates);
    form.Focus = "btnSave";
    const int writes = cards_.writes;
    const shell::Status status = form.WriteReportParms();
    if (c.message == nullptr) {
      EXPECT_EQ(status, shell::kSuccess) << state_.ErrorMessage;
      EXPECT_EQ(cards_.writes, writes + 1);
      EXPECT_FALSE(state_.RecordChanged);
    } else {
      EXPECT_EQ(status, shell::kFailure);
      EXPECT_EQ(state_.ErrorMessage, c.message);
      EXPECT_EQ(state_.MessageStyle, 64);
      EXPECT_EQ(form.Focus, c.focus);
      EXPECT_EQ(cards_.writes, writes);
      EXPECT_TRUE(state_.RecordChanged);
    }
  }
}

TEST_F(ReportFormDatesTest, AYearOfLettersPassesTheYearCheck) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport);
  SetDates({"01", "01", "abcd", "12", "31", "2004"});
  EXPECT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
}

TEST_F(ReportFormDatesTest, AllDatesWritesBlankDatesWithoutLookingAtTheBoxes) {
  ReportForm& form = OpenWithDates(kTransactionAuditReport, "obtnAllDates");
  form.Click("chkUseTax");
  ASSERT_EQ(form.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(cards_.audit->RptFromDate.view(), "        ");
  EXPECT_EQ(cards_.audit->RptToDate.view(), "        ");
  EXPECT_EQ(cards_.audit->RptDateType, ' ');
}

}  // namespace
}  // namespace reports::testing

// The audit reports on the engine's own audit lines: QLTTAX.so computes a sale and a credit
// through QLTTAXCALC with audit on (on the tax master TAX021 loads), then taxjob runs QLTREPRT's TAX030 and TAX032 on taxaudit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "process_test_env.h"
#include "tax030_golden.h"

namespace jobtests {
namespace {

class AuditReportsProcess : public ProcessTest {
 protected:
  AuditReportsProcess() : ProcessTest("out") {}

  // The lines through the engine in a child process: the library keeps the directories it read
  // while it stays loaded.
  void calculate_in_child() {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      calculate({"SALE-1", false, true});
      calculate({"CREDIT-1", true, true});
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the engine did not compute both lines";
  }
};

TEST_F(AuditReportsProcess, TheReportsReadTheEnginesAuditLines) {
  // State 05 at 6.25 % from 1990, loaded by TAX021.
  put_state_master("State 05", "06250");
  ASSERT_EQ(taxjob("QLTINSTL TAX021"), 0) << read_file(work_dir() / "taxjob.err");
  calculate_in_child();
  put("parm030", Line(184).at(0, "TAX030").at(25, "D").at(177, "I").str() + "\n");
  ASSERT_EQ(taxjob("QLTREPRT TAX030"), 0) << read_file(work_dir() / "taxjob.err");
  const std::string b11(11, ' '), b13(13, ' ');
  const auto detail = [&](const char* invoice, const char* sign) {
    return amounts(Line(132).at(16, invoice).at(28, "01152024"), b13, std::string("      100.00") + sign,
                   std::string("      6.25") + sign, b11, b11, b11, std::string("        6.25") + sign)
        .at(128, "S").at(130, "86").str() + "\n";
  };
  const auto total = [&](const std::string& label) { return Line(132).at(0, label).str() + "\n\n"; };
  const auto summary = [&](const std::string& label) {
    return Line(132).at(0, label).at(16, "      100.00 ").at(30, "      100.00 ").str() + "\n";
  };
  // The credit's amounts are negative; the two lines sum to zero, which prints blank, and the
  // credit's taxable amount is the credit of the summary.
  const std::string want =
      header030(1, "Detail Report") +
      Line(128).at(0, "No Division Breaks").at(32, "Print Exact Amounts").at(64, "Blank lines around totals")
          .at(96, "All States").str() + "\n" + Line(32).at(0, "All Companies").str() + "\n\n" +
      Line(132).at(0, "States:").at(52, "No Divisions.").at(96, "No Reasons.").str() + "\n" +
      std::string(50, '-') + "  " + std::string(42, '-') + "  " + std::string(30, '-') + "\n" +
      Line(132).at(0, "05").at(3, "CALIFORNIA").str() + "\n" +
      header030(2, "Detail Report") + "STATE: " + Line(26).at(0, "CALIFORNIA").str() + "\n\n" + kDetailHeads +
      detail("CREDIT-1", "-") + detail("SALE-1", " ") + "\n" + total(" * LOCAL TOTAL:   Unknown") +
      total("** COUNTY TOTAL:  Unknown") + total("STATE TOTAL: CALIFORNIA") + header030(3, "Detail Report") +
      kSummaryHeads + summary("CALIFORNIA") +
      "-------------- ------------- ------------- ------------- ------------- ----------- ----------- ----------- ----------- ------------\n" +
      summary("Report Total");
  EXPECT_EQ(read_file(work_dir() / "tax030.out"), want);
  put("parm032", Line(268).at(0, "TAX032").at(267, "I").str() + "\n");
  ASSERT_EQ(taxjob("QLTREPRT TAX032"), 0) << read_file(work_dir() / "taxjob.err");
  const std::string tax032 = read_file(work_dir() / "tax032.out");
  const std::string st = "ST " + Line(23).at(0, "CALIFORNIA").str() + std::string(3 + 1 + 5 + 25 + 2 + 2 + 3 + 1 + 1 + 1 + 4, ' ') +
                         std::string(13, ' ') + " " + "     " + "       100.00";
  EXPECT_NE(tax032.find(st + "      " + "         6.25  00 S\n"), std::string::npos);
  EXPECT_NE(tax032.find(st + "-     " + "         6.25- 00 S\n"), std::string::npos);
  EXPECT_LT(tax032.find("LA INVOICE #/LIN/DT:  SALE-1 "), tax032.find("LA INVOICE #/LIN/DT:  CREDIT-1 "));
}

}  // namespace
}  // namespace jobtests

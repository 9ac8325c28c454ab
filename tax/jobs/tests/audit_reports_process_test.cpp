// The audit reports on the engine's own audit lines: QLTTAX.so computes a sale and a credit
// through QLTTAXCALC with audit on (on the tax master TAX021 loads), then taxjob runs QLTREPRT's TAX030 and TAX032 on taxaudit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "job_test_env.h"
#include "tax030_golden.h"
#include "platform/module.h"
#include "qlttax/qlttax.h"
#include "taxdata/testing/fixture_builder.h"

namespace jobtests {
namespace {

std::string bin_dir() {
  const char* bin = std::getenv("BIN_DIR");
  return bin != nullptr ? bin : ".";
}

template <std::size_t N>
void put_text(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::strlen(text) < N ? std::strlen(text) : N);
}

class AuditReportsProcess : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    write_ini("QLTAUDIT=" + (root_ / "out").string() + "\n");
    std::string none(100, 'N');
    put("taxstapd", "05CACALIFORNIA\n");
    put("taxcuspd", "05ABCDEF\n");
    put("taxfrtpd", none + "\n");
    put("taxprizp", none + "\n");
    put("taxbyitm", none + "\n");
    put("taxrntpd", std::string(100, ' ') + "\n");
    put("taxvalzp", "059000096199\n");
    put("taxexczp", "");
    put("taxjurpd", "050102030405\n");
    ASSERT_TRUE(taxdata::testing::TaxFixture().write(out_dir().string()));
  }

  // The lines through the engine in a child process: the library keeps the directories it read
  // while it stays loaded.
  void calculate_in_child() {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      calculate("SALE-1", false);
      calculate("CREDIT-1", true);
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the engine did not compute both lines";
  }

  // One line of 100.00 through QLTTAXCALC with audit on; credit sets the line's credit byte.
  void calculate(const char* invoice, bool credit) {
    platform::Module engine;
    ASSERT_TRUE(engine.load(bin_dir() + "/QLTTAX.so")) << platform::module_error();
    auto* open = engine.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
    auto* close = engine.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
    auto* calc = engine.function<decltype(QLTTAXCALC)>("QLTTAXCALC");
    ASSERT_TRUE(open && close && calc);
    ASSERT_EQ(open(), 1);
    alignas(8) CalcAddressRec address;
    std::memset(&address, ' ', sizeof address);
    put_text(address.state_code, "05");
    put_text(address.zip_code, "90001");
    alignas(8) ShortAmountsRec amounts = {};
    amounts.gross_amount = 100.0;
    alignas(8) CalcProductRec product;
    std::memset(&product, ' ', sizeof product);
    product.calc_type = 'G';
    product.credit_flag = credit ? 1 : 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    alignas(8) CalcCustomerRec customer;
    std::memset(&customer, ' ', sizeof customer);
    put_text(customer.invoice_date, "20240115");
    put_text(customer.invoice_number, invoice);
    customer.audit_flag = 'Y';
    alignas(8) ShortCodesRec codes = {};
    alignas(8) ShortTaxesRec taxes = {};
    alignas(8) ShortRatesRec rates = {};
    EXPECT_EQ(calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates), 1);
    EXPECT_EQ(close(), 1);
  }

  int taxjob(const std::string& arguments) {
    const std::string command = bin_dir() + "/taxjob " + arguments + " >taxjob.out 2>taxjob.err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(AuditReportsProcess, TheReportsReadTheEnginesAuditLines) {
  // State 05 at 6.25 % from 1990, loaded by TAX021.
  put("newmast", Line(200).at(1, "05").at(3, "1").at(11, "State 05").at(37, "0000").at(41, "900101").at(47, "06250")
                         .at(52, "00000").at(57, "00000").at(62, "780101").at(68, "000000000000000").at(83, "10000")
                         .str() + "\n");
  put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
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

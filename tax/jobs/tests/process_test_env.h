// The jobs and the engine as outside callers run them: taxjob as a process, QLTTAX.so loaded by
// name, both found in BIN_DIR. Besides the tax master the engine reads the sequential files of
// state 05 and empty product, conversion and nexus files, which every test here starts with.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "job_test_env.h"
#include "platform/module.h"
#include "engine/qlttax.h"
#include "taxdata/testing/fixture_builder.h"

namespace jobtests {

inline std::string bin_dir() {
  const char* bin = std::getenv("BIN_DIR");
  return bin != nullptr ? bin : ".";
}

template <std::size_t N>
void put_text(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::strlen(text) < N ? std::strlen(text) : N);
}

// One line of 100.00 in state 05, zip 90001, dated 2024-01-15.
struct SaleLine {
  const char* invoice;
  bool credit;  // the line's credit byte
  bool audit;   // the customer's audit flag
};

class ProcessTest : public JobTest {
 protected:
  // The engine's audit lines go to this directory below the test's root.
  explicit ProcessTest(std::string audit_directory) : audit_directory_(std::move(audit_directory)) {}

  void SetUp() override {
    JobTest::SetUp();
    write_ini("QLTAUDIT=" + (root_ / audit_directory_).string() + "\n");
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

  // newmast with one state record for state 05 from 1990 at sales_rate ("06250": 6.25 %), a
  // maximum rate of 10 % and no county or local records, and TAX021's card to load it.
  void put_state_master(const std::string& state_name, const std::string& sales_rate) {
    put("newmast", Line(200).at(1, "05").at(3, "1").at(11, state_name).at(37, "0000").at(41, "900101")
                           .at(47, sales_rate).at(52, "00000").at(57, "00000").at(62, "780101")
                           .at(68, "000000000000000").at(83, "10000").str() + "\n");
    put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
  }

  // Runs taxjob in the work directory; its exit status, standard output and standard error.
  int taxjob(const std::string& arguments) {
    const std::string command = bin_dir() + "/taxjob " + arguments + " >taxjob.out 2>taxjob.err";
    const int status = std::system(command.c_str());
    out_ = read_file(work_dir() / "taxjob.out");
    err_ = read_file(work_dir() / "taxjob.err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The line through QLTTAXCALC, between QLTTAXOPEN and QLTTAXCLOSE; its taxes and rates in
  // taxes_ and rates_.
  void calculate(const SaleLine& line) {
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
    product.credit_flag = line.credit ? 1 : 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    alignas(8) CalcCustomerRec customer;
    std::memset(&customer, ' ', sizeof customer);
    put_text(customer.invoice_date, "20240115");
    put_text(customer.invoice_number, line.invoice);
    customer.audit_flag = line.audit ? 'Y' : 'N';
    alignas(8) ShortCodesRec codes = {};
    taxes_ = {};
    rates_ = {};
    EXPECT_EQ(calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes_, &rates_), 1);
    EXPECT_EQ(close(), 1);
  }

  std::string out_;
  std::string err_;
  alignas(8) ShortTaxesRec taxes_ = {};
  alignas(8) ShortRatesRec rates_ = {};

 private:
  std::string audit_directory_;
};

}  // namespace jobtests

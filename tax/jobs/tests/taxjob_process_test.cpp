// taxjob as a real process: QLTINSTL loaded by name, a job's progress lines and boxes on standard
// error with their default answers, its result on standard output; then the engine, loaded the
// same way, computes a tax from the tax master file TAX021 loaded from newmast text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "job_test_env.h"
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

class TaxjobProcess : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    write_ini("QLTAUDIT=" + (root_ / "temp").string() + "\n");
    // What the engine reads besides the tax master: the sequential files of state 05, and empty
    // product, conversion and nexus files.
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

  // Runs taxjob in the work directory; its exit status, standard output and standard error.
  int taxjob(const std::string& arguments) {
    const std::string command = bin_dir() + "/taxjob " + arguments + " >taxjob.out 2>taxjob.err";
    const int status = std::system(command.c_str());
    out_ = read_file(work_dir() / "taxjob.out");
    err_ = read_file(work_dir() / "taxjob.err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string out_;
  std::string err_;
};

TEST_F(TaxjobProcess, Tax021LoadsNewmastAndTheEngineComputesFromIt) {
  // State 05 at 6.25 % from 1990, a maximum rate of 10 %, no county or local records.
  put("newmast", Line(200).at(1, "05").at(3, "1").at(11, "State 05").at(37, "0000").at(41, "900101").at(47, "06250")
                         .at(52, "00000").at(57, "00000").at(62, "780101").at(68, "000000000000000").at(83, "10000")
                         .str() + "\n");
  put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
  ASSERT_EQ(taxjob("QLTINSTL TAX021"), 0) << err_;
  EXPECT_EQ(out_, "TAX021: 1\n");
  EXPECT_EQ(err_,
            "07:08:09 TAX021 R3.1-9805-1 Tax Master File Load Started\n"
            "[ TAX021 - Tax File Installation Information] 07:08:09 TAX021 R3.1-9805-1 Completed Successfully\n"
            "\t\tTAX021 SEQ REC READ     1\n"
            "\t\tTAX021 SEQ REC EXCLUDED 0\n"
            "\t\tTAX021 INDX REC WRITTEN 1\n"
            "\t\tTAX021 INVALID KEYS     0\n"
            "  -> OK\n");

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
  product.credit_flag = 0;
  product.item_count = 1;
  product.no_tax_all = 0;
  std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
  product.exempt_all = 0;
  std::memset(product.level_exempt, 0, sizeof product.level_exempt);
  alignas(8) CalcCustomerRec customer;
  std::memset(&customer, ' ', sizeof customer);
  put_text(customer.invoice_date, "20240115");
  customer.audit_flag = 'N';
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};
  EXPECT_EQ(calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates), 1);
  EXPECT_DOUBLE_EQ(taxes.level_tax[QLT_TAX_STATE], 6.25);
  EXPECT_FLOAT_EQ(rates.level_rate[QLT_TAX_STATE], 0.0625f);
  EXPECT_EQ(close(), 1);
}

TEST_F(TaxjobProcess, Tax006BoxesAndResult) {
  put("parm006", Line(166).at(0, "TAX006").at(6, "ALL").str() + "\n");
  put("prodseq", Line(121).at(1, "00100").at(6, "05").at(8, "1").at(23, "0625006250").at(33, "240101")
                         .at(39, std::string(52, '0')).at(101, "GROCERIES").at(113, "NNNTTTT").str() + "\n" +
                     Line(121).at(1, "00200").at(6, "00").at(8, "1").str() + "\n");
  ASSERT_EQ(taxjob("QLTINSTL TAX006"), 0) << err_;
  EXPECT_EQ(out_, "TAX006: 1\n");
  EXPECT_EQ(err_,
            "07:08:09 TAX006 R3.1-9805-1  Product File Load Started\n"
            "[TAX006 - Product File Installation Information] TAX006 - Invalid State Code - \n"
            "         Product Code = /00200/ \n"
            "\tState Code   = /00/ \n"
            " \tRecord Type  = /1/\n"
            " \tLocation     = /              / \n"
            "  -> OK\n"
            "[TAX006 - Product File Installation Information] 07:08:09 TAX006 R3.1-9805-1 Completed Successfully\n"
            "\t\tPRODSEQ Records Read    = 2\n"
            "\t\tPRODSEQ Records Written = 1\n"
            "\t\tPRODSEQ Records Skipped = 0\n"
            "\t\tPRODSEQ Invalid Records = 1\n"
            "  -> OK\n");
}

// A job that stops gives 1; a library or export that is not there gives 2.
TEST_F(TaxjobProcess, ExitStatusFollowsTheResult) {
  EXPECT_EQ(taxjob("QLTINSTL TAX021"), 1);  // no card
  EXPECT_EQ(out_, "TAX021: 0\n");
  EXPECT_NE(err_.find(" TAX021 Fatal error: "), std::string::npos) << err_;
  EXPECT_EQ(taxjob("QLTINSTL TAX999"), 2);
  EXPECT_EQ(taxjob("NOSUCHLIB TAX021"), 2);
  EXPECT_EQ(taxjob("QLTINSTL"), 2);
}

// Each job library exports its entry points alone.
TEST(JobLibraries, ExportNothingButTheirEntryPoints) {
  const std::pair<const char*, std::set<std::string>> libraries[] = {
      {"QLTINSTL.so", {"TAX006", "TAX007", "TAX020", "TAX021", "TAX025", "INSTLVERSIONINFO"}},
      {"QLTREPRT.so", {"TAX008", "TAX022", "TAX030", "TAX032", "TAX911", "TAX931", "REPRTVERSIONINFO"}},
  };
  // Sanitizer builds add symbols of their own.
  const char* instrumentation[] = {"__odr_asan.", "__start___sancov", "__stop___sancov", "_ZTIF", "_ZTSF"};
  for (const auto& [library, entry_points] : libraries) {
    const std::string command = "nm -D --defined-only " + bin_dir() + "/" + library;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      char address[64], kind[8], name[256];
      if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3) names.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    for (const std::string& name : names) {
      bool added = false;
      for (const char* prefix : instrumentation) added = added || name.rfind(prefix, 0) == 0;
      EXPECT_TRUE(entry_points.count(name) == 1 || added) << library << " " << name;
    }
    for (const std::string& name : entry_points) EXPECT_EQ(names.count(name), 1u) << library << " " << name;
  }
}

TEST(JobLibraries, VersionTextsAreTheEngines) {
  platform::Module instl_library, reprt_library, engine;
  ASSERT_TRUE(instl_library.load(bin_dir() + "/QLTINSTL.so")) << platform::module_error();
  ASSERT_TRUE(reprt_library.load(bin_dir() + "/QLTREPRT.so")) << platform::module_error();
  ASSERT_TRUE(engine.load(bin_dir() + "/QLTTAX.so")) << platform::module_error();
  auto* tax = engine.function<std::int32_t(char*)>("TAXVERSIONINFO");
  ASSERT_NE(tax, nullptr);
  char theirs[450];
  std::memset(theirs, ' ', sizeof theirs);
  EXPECT_EQ(tax(theirs), 1);
  EXPECT_NE(std::strstr(theirs, "R3.1"), nullptr);
  for (auto* version : {instl_library.function<std::int32_t(char*)>("INSTLVERSIONINFO"),
                        reprt_library.function<std::int32_t(char*)>("REPRTVERSIONINFO")}) {
    ASSERT_NE(version, nullptr);
    char ours[450];
    std::memset(ours, ' ', sizeof ours);
    EXPECT_EQ(version(ours), 1);
    EXPECT_STREQ(ours, theirs);
    EXPECT_EQ(version(nullptr), 0);
  }
}

// The tax master loaded by TAX021, listed by TAX022 through taxjob: the listing in the current
// directory, the boxes on standard error.
TEST_F(TaxjobProcess, Tax022ListsTheLoadedMaster) {
  put("newmast", Line(200).at(1, "05").at(3, "1").at(11, "CALIFORNIA").at(37, "0000").at(41, "900101").at(47, "08250")
                         .at(52, "00000").at(57, "00000").at(62, "780101").at(68, "000000000000000").at(83, "10000")
                         .str() + "\n");
  put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
  ASSERT_EQ(taxjob("QLTINSTL TAX021"), 0) << err_;
  put("parm022", Line(134).at(0, "TAX022").str() + "\n");
  ASSERT_EQ(taxjob("QLTREPRT TAX022"), 0) << err_;
  EXPECT_EQ(out_, "TAX022: 1\n");
  EXPECT_EQ(err_,
            "07:08:09 TAX022 R3.1-9805-1 Tax File Report Started\n"
            "TAX022: PROCESSING STATE 05 at 07:08:09\n"
            "[TAX022 - Tax File Report Information] TAX022 R3.1-9805-1 - Tax Report Completed Successfully.\n"
            "See File TAX022.OUT for Full Report Information.\n"
            "  -> OK\n");
  EXPECT_NE(read_file(work_dir() / "tax022.out")
                .find(" 05 CALIFORNIA                   SALES   0.08250  USE   0.00000  SPEC   0.00000  MAX   0.10000 EFFECT DATE 01/01/1990\n"),
            std::string::npos);
}

}  // namespace
}  // namespace jobtests

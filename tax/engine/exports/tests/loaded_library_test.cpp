// QLTTAX.so as an outside caller sees it: loaded at run time and bound by name, nothing exported
// but its entry points; first as nobody has opened it yet, then over real tax data: QLTTAX.INI
// naming the directories, the sequential files of QLTIN and the record files of QLTOUT built by
// the fixture builder, and the error file the engine appends to.
//
// The library keeps its directories and its error-file switch for the life of the process, so
// the suite of the library nobody has opened comes first, and each suite sets its settings once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/module.h"
#include "qlttax/qlttax.h"
#include "taxdata/testing/fixture_builder.h"

namespace {

namespace fs = std::filesystem;
using taxdata::testing::TaxFixture;

std::string library_path() {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/QLTTAX.so";
}

// Settings of the test's own in empty directories: the engine finds no tax data.
class Library : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("qlttax-library-" + std::to_string(::getpid())));
    fs::create_directories(*root_ / "registry");
    fs::create_directories(*root_ / "pipes");
    ::setenv("WINDIR", root_->c_str(), 1);
    ::setenv("REGISTRY_DIR", (*root_ / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (*root_ / "pipes").c_str(), 1);
    ::setenv("BT_PROCDIR", root_->c_str(), 1);
    module_ = new platform::Module;
    EXPECT_TRUE(module_->load(library_path()));
  }
  static void TearDownTestSuite() {
    // The library stays loaded for the rest of the run, as in a caller's process: the tax data
    // layer's descriptors live as long as the library does.
    fs::remove_all(*root_);
    delete root_;
  }
  void SetUp() override { ASSERT_TRUE(module_->loaded()) << platform::module_error(); }

  template <typename Function>
  Function* bind(const char* name) {
    auto* function = module_->function<Function>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  static platform::Module* module_;
  static fs::path* root_;
};

platform::Module* Library::module_ = nullptr;
fs::path* Library::root_ = nullptr;

TEST_F(Library, ExportsNothingButItsEntryPoints) {
  std::string command = "nm -D --defined-only " + library_path();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char address[64], kind[8], name[256];
    if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3) names.insert(name);
  }
  ASSERT_EQ(pclose(pipe), 0);
  const std::set<std::string> entry_points = {
      "QLTTAXOPEN",     "QLTTAXCLOSE",          "QLTTAXCALC",     "QLTTAX_IO_ERR",
      "QLTTAX_IO_ERR_SIZED", "TAX010_IO_ERR",   "TAXVERSIONINFO", "TAXVERSIONINFO_SIZED",
      "PROCESS_TAX010_COMMON_DATA",
      "QLTTAXJUR",      "QLTTAXGEN",            "TAXGENALIGNED",
      "QLTTAXEXEMPT",   "QLTTAXSIMPL",          "QLTTAXMIN",      "QLTTAXCMN",
  };
  // Sanitizer builds add symbols of their own.
  const char* instrumentation[] = {"__odr_asan.", "__start___sancov", "__stop___sancov", "_ZTIF", "_ZTSF"};
  for (const std::string& name : names) {
    bool added = false;
    for (const char* prefix : instrumentation) added = added || name.rfind(prefix, 0) == 0;
    EXPECT_TRUE(entry_points.count(name) == 1 || added) << name;
  }
  for (const std::string& name : entry_points) EXPECT_EQ(names.count(name), 1u) << name;
}

TEST_F(Library, CloseBeforeOpenGivesZero) {
  auto* close = bind<uint8_t()>("QLTTAXCLOSE");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close(), 0);
}

TEST_F(Library, CalcBeforeOpenGivesCode10) {
  auto* calc = bind<decltype(QLTTAXCALC)>("QLTTAXCALC");
  ASSERT_NE(calc, nullptr);
  alignas(8) CalcAddressRec address;
  std::memset(&address, ' ', sizeof address);
  std::memcpy(address.state_code, "05", 2);
  std::memcpy(address.zip_code, "90001", 5);
  alignas(8) ShortCodesRec codes = {};
  EXPECT_EQ(calc(&address, nullptr, nullptr, nullptr, nullptr, &codes, nullptr, nullptr), 0);
  EXPECT_EQ(codes.return_code, QLT_RC_NOT_OPEN);
}

// Without tax data the open fails, and the engine stays closed for every caller.
TEST_F(Library, OpenWithoutTaxDataFails) {
  auto* open = bind<uint8_t()>("QLTTAXOPEN");
  auto* close = bind<uint8_t()>("QLTTAXCLOSE");
  auto* io_err = bind<char*(char*)>("QLTTAX_IO_ERR");
  ASSERT_TRUE(open && close && io_err);
  EXPECT_EQ(open(), 0);
  char text[256];
  EXPECT_EQ(io_err(text), text);
  EXPECT_LE(std::strlen(text), 255u);
  EXPECT_EQ(close(), 0);
}

TEST_F(Library, TextsIntoCallersBuffers) {
  auto* version = bind<int32_t(char*)>("TAXVERSIONINFO");
  auto* version_sized = bind<int32_t(char*, int32_t)>("TAXVERSIONINFO_SIZED");
  auto* io_err_sized = bind<char*(char*, int32_t)>("QLTTAX_IO_ERR_SIZED");
  auto* io_err_text = bind<const char*()>("TAX010_IO_ERR");
  ASSERT_TRUE(version && version_sized && io_err_sized && io_err_text);
  // The administration program's 450 bytes, blank-filled.
  char buffer[450];
  std::memset(buffer, ' ', sizeof buffer);
  EXPECT_EQ(version(buffer), 1);
  EXPECT_LT(std::strlen(buffer), sizeof buffer);
  char small[8];
  EXPECT_EQ(version_sized(small, sizeof small), 0);
  EXPECT_EQ(std::strlen(small), 7u);
  EXPECT_EQ(io_err_sized(small, sizeof small), small);
  EXPECT_LT(std::strlen(small), sizeof small);
  EXPECT_NE(io_err_text(), nullptr);
}


// ---- Over real tax data ----


void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One line of the one-line files: the flag of state k in column k.
std::string state_flags(char state_5) {
  std::string line(100, 'N');
  line[4] = state_5;
  return line + "\n";
}

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

struct CalcCall {
  alignas(8) CalcAddressRec address;
  alignas(8) ShortAmountsRec amounts = {};
  alignas(8) CalcProductRec product;
  alignas(8) CalcCustomerRec customer;
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};

  CalcCall() {
    std::memset(&address, ' ', sizeof address);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    put(address.state_code, "05");
    put(address.zip_code, "90001");
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    amounts.gross_amount = 100.0;
    customer.audit_flag = 'N';
  }
};

// The library keeps its directories for the life of the process, so the suite sets them once.
class EngineFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/qlttax-files-XXXXXX";
    root_ = new fs::path(mkdtemp(pattern));
    for (const char* d : {"registry", "pipes", "in", "out", "audit", "temp"}) fs::create_directories(*root_ / d);
    ::setenv("WINDIR", root_->c_str(), 1);
    ::setenv("REGISTRY_DIR", (*root_ / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (*root_ / "pipes").c_str(), 1);
    // The record files' process counter too: an earlier suite's may name a removed directory.
    ::setenv("BT_PROCDIR", root_->c_str(), 1);
    write_file(*root_ / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + (*root_ / "in").string() +
                                          "\nQLTOUT=" + (*root_ / "out").string() +
                                          "\nQLTAUDIT=" + (*root_ / "audit").string() +
                                          "\nQLTTEMP=" + (*root_ / "temp").string() + "\n");
    const fs::path in = *root_ / "in";
    write_file(in / "taxstapd", "05CACalifornia\n");
    write_file(in / "taxcuspd", "05ABCDEF\n");
    write_file(in / "taxfrtpd", state_flags('Y'));
    write_file(in / "taxprizp", state_flags('N'));
    write_file(in / "taxbyitm", state_flags('N'));
    write_file(in / "taxrntpd", state_flags(' '));
    write_file(in / "taxvalzp", "059000096199\n");
    write_file(in / "taxexczp", "");
    write_file(in / "taxjurpd", "050102030405\n");

    module_ = new platform::Module;
    EXPECT_TRUE(
        module_->load(std::string(std::getenv("BIN_DIR") != nullptr ? std::getenv("BIN_DIR") : ".") + "/QLTTAX.so"));
  }
  static void TearDownTestSuite() {
    // The library stays loaded for the rest of the run, as in a caller's process: the tax data
    // layer's descriptors live as long as the library does.
    fs::remove_all(*root_);
    delete root_;
  }

  void SetUp() override {
    ASSERT_TRUE(module_->loaded()) << platform::module_error();
    open_ = module_->function<uint8_t()>("QLTTAXOPEN");
    close_ = module_->function<uint8_t()>("QLTTAXCLOSE");
    calc_ = module_->function<decltype(QLTTAXCALC)>("QLTTAXCALC");
    io_err_ = module_->function<char*(char*)>("QLTTAX_IO_ERR");
    ASSERT_TRUE(open_ && close_ && calc_ && io_err_);
    auto master = taxdata::testing::state_master("05", "California");
    master.county_indicator = 0;
    master.local_indicator = 0;
    TaxFixture fixture;
    fixture.add(master);
    ASSERT_TRUE(fixture.write((*root_ / "out").string()));
    fs::remove(audit_dir() / "taxercpf");
  }
  void TearDown() override {
    // Leave the engine closed for the next test.
    while (close_() == 1) {
    }
  }

  uint8_t calc(CalcCall& c) {
    return calc_(&c.address, &c.amounts, &c.product, nullptr, &c.customer, &c.codes, &c.taxes, &c.rates);
  }
  std::string error_text() {
    char text[256];
    return io_err_(text);
  }
  static fs::path audit_dir() { return *root_ / "audit"; }

  uint8_t (*open_)() = nullptr;
  uint8_t (*close_)() = nullptr;
  decltype(QLTTAXCALC)* calc_ = nullptr;
  char* (*io_err_)(char*) = nullptr;

  static platform::Module* module_;
  static fs::path* root_;
};

platform::Module* EngineFiles::module_ = nullptr;
fs::path* EngineFiles::root_ = nullptr;

TEST_F(EngineFiles, OpenCalculateClose) {
  ASSERT_EQ(open_(), 1) << error_text();
  CalcCall line;
  EXPECT_EQ(calc(line), 1) << error_text();
  EXPECT_EQ(line.codes.return_code, QLT_RC_NO_COMPANY);
  EXPECT_EQ(close_(), 1) << error_text();
  EXPECT_EQ(close_(), 0);
}

// A state rate of 6.25 % on a gross of 100.00, with the line's audit record appended.
TEST_F(EngineFiles, StateTaxOfALineAndItsAuditRecord) {
  auto master = taxdata::testing::state_master("05", "California");
  master.county_indicator = 0;
  master.local_indicator = 0;
  master.current = taxdata::RateGroup{{'2', '0', '2', '3', '0', '1', '0', '1'}, 0.0625f, 0.0f, 0.0f};
  master.max_rate = 0.10f;
  TaxFixture fixture;
  fixture.add(master);
  ASSERT_TRUE(fixture.write((*root_ / "out").string()));
  const fs::path audit = audit_dir() / "taxaudit";
  const std::uintmax_t before = fs::exists(audit) ? fs::file_size(audit) : 0;

  ASSERT_EQ(open_(), 1) << error_text();
  CalcCall line;
  line.customer.audit_flag = 'Y';
  put(line.customer.invoice_date, "20240115");
  EXPECT_EQ(calc(line), 1) << error_text();
  EXPECT_EQ(line.codes.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(line.taxes.level_tax[QLT_TAX_STATE], 6.25);
  EXPECT_FLOAT_EQ(line.rates.level_rate[QLT_TAX_STATE], 0.0625f);
  EXPECT_DOUBLE_EQ(line.taxes.total, 6.25);
  EXPECT_EQ(close_(), 1);

  ASSERT_EQ(fs::file_size(audit), before + 1369);
  const std::string record = read_file(audit).substr(before);
  EXPECT_EQ(record.substr(146, 13), "0000000010000");
  EXPECT_EQ(record.substr(193, 13), "0000000000625");
  EXPECT_EQ(record.substr(289, 5), "06250");
  EXPECT_EQ(record.substr(441, 13), "0000000010000");
  EXPECT_EQ(record.substr(538, 2), "86");
  EXPECT_EQ(record.substr(1367), "\r\n");
}

TEST_F(EngineFiles, NegativeGrossGives17WithItsMessage) {
  ASSERT_EQ(open_(), 1) << error_text();
  CalcCall line;
  line.amounts.gross_amount = -0.01;
  EXPECT_EQ(calc(line), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_NEGATIVE);
  EXPECT_EQ(error_text(), "Gross Amount passed is less than zero. No further processing occurred.");
  EXPECT_FALSE(fs::exists(audit_dir() / "taxercpf"));
  EXPECT_EQ(close_(), 1);
}

TEST_F(EngineFiles, CalculationAfterTheLastCloseIsRecorded) {
  ASSERT_EQ(open_(), 1) << error_text();
  ASSERT_EQ(close_(), 1);
  CalcCall line;
  put(line.customer.invoice_number, "INV7");
  EXPECT_EQ(calc(line), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_NOT_OPEN);
  const std::string errors = read_file(audit_dir() / "taxercpf");
  ASSERT_EQ(errors.size(), 1225u);  // 1224 bytes, the line feed written as CR LF
  EXPECT_EQ(errors.substr(927, 2), "10");
  EXPECT_EQ(errors.substr(614, 4), "INV7");
  EXPECT_EQ(errors.substr(1222, 3), "2\r\n");
}

TEST_F(EngineFiles, TwoOpensAndOneCloseLeaveTheEngineWorking) {
  ASSERT_EQ(open_(), 1) << error_text();
  ASSERT_EQ(open_(), 1) << error_text();
  ASSERT_EQ(close_(), 1);
  CalcCall line;
  EXPECT_EQ(calc(line), 1) << error_text();
  EXPECT_EQ(line.codes.return_code, QLT_RC_NO_COMPANY);
  ASSERT_EQ(close_(), 1);
  CalcCall after;
  EXPECT_EQ(calc(after), 0);
  EXPECT_EQ(after.codes.return_code, QLT_RC_NOT_OPEN);
}

TEST_F(EngineFiles, MissingStateTableFailsTheOpen) {
  const fs::path state_file = *root_ / "in" / "taxstapd";
  const std::string saved = read_file(state_file);
  fs::remove(state_file);
  EXPECT_EQ(open_(), 0);
  EXPECT_NE(error_text().find("taxstapd"), std::string::npos) << error_text();
  write_file(state_file, saved);
  EXPECT_EQ(close_(), 0);
  ASSERT_EQ(open_(), 1) << error_text();
}

TEST_F(EngineFiles, LineOutsideItsStateIsRecorded) {
  ASSERT_EQ(open_(), 1) << error_text();
  CalcCall line;
  put(line.address.zip_code, "10001");
  EXPECT_EQ(calc(line), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_ZIP_OUTSIDE_STATE);
  const std::string errors = read_file(audit_dir() / "taxercpf");
  ASSERT_EQ(errors.size(), 1225u);
  EXPECT_EQ(errors.substr(5, 5), "10001");
  EXPECT_EQ(errors.substr(927, 2), "06");
  EXPECT_EQ(close_(), 1);
}

// A state tax master whose state number is not two digits fails the open with code 8.
TEST_F(EngineFiles, BadStateNumberFailsTheOpen) {
  TaxFixture fixture;
  fixture.add(taxdata::testing::state_master("05", "California")).add(taxdata::testing::state_master("1A", "?"));
  ASSERT_TRUE(fixture.write_tax_files((*root_ / "out").string()));
  CalcCall open;
  put(open.address.zip_code, "OPEN ");
  EXPECT_EQ(calc(open), 0);
  EXPECT_EQ(open.codes.return_code, QLT_RC_TAX_MASTER);
  EXPECT_NE(error_text().find("Invalid state code"), std::string::npos) << error_text();
  EXPECT_EQ(close_(), 0);
}

TEST_F(EngineFiles, ConcurrentCallersGetTheirOwnResults) {
  ASSERT_EQ(open_(), 1) << error_text();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([this, t, &wrong] {
      for (int i = 0; i < 100; ++i) {
        CalcCall line;
        const bool negative = (t + i) % 2 == 1;
        if (negative) line.amounts.gross_amount = -5.0;
        const uint8_t status = calc(line);
        if (status != (negative ? 0 : 1) || line.codes.return_code != (negative ? QLT_RC_NEGATIVE : QLT_RC_NO_COMPANY))
          ++wrong;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(close_(), 1);
}

}  // namespace

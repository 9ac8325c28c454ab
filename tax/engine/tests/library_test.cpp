// QLTTAX.so as an outside caller sees it: loaded at run time, bound by name, nothing exported
// but its entry points, and its answers before any tax data is in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/module.h"
#include "qlttax/qlttax.h"

namespace {

std::string library_path() {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/QLTTAX.so";
}

// Settings of the test's own in empty directories: the engine finds no tax data.
class Library : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                      ("qlttax-library-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*root_ / "registry");
    std::filesystem::create_directories(*root_ / "pipes");
    ::setenv("WINDIR", root_->c_str(), 1);
    ::setenv("REGISTRY_DIR", (*root_ / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (*root_ / "pipes").c_str(), 1);
    module_ = new platform::Module;
    module_->load(library_path());
  }
  static void TearDownTestSuite() {
    // The library stays loaded for the rest of the run, as in a caller's process: the tax data
    // layer's descriptors live as long as the library does.
    std::filesystem::remove_all(*root_);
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
  static std::filesystem::path* root_;
};

platform::Module* Library::module_ = nullptr;
std::filesystem::path* Library::root_ = nullptr;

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

}  // namespace

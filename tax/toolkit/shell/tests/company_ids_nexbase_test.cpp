// LoadCompanyIDs through NEXBASE.so, bound by name as the program binds it, over nexus databases
// written by the tax family's fixture builder.
//
// NEXBASE keeps the directories it read for as long as it is loaded, and it stays loaded, so every
// test of this suite shares one configuration made once for the process and only rewrites the
// files in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <type_traits>

#include "adminlib/nexbase.h"
#include "shell/company_ids.h"
#include "taxdata/testing/fixture_builder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::profile;
using taxdata::testing::TaxFixture;

// Binding by name gives an address without a type, so the compiler can't notice a signature that
// differs from the library's. These checks compare each member with the declared export and stop
// the build when one side changes alone.
static_assert(std::is_same_v<decltype(NexbaseCalls::NIOOPEN), decltype(&::NIOOPEN)>);
static_assert(std::is_same_v<decltype(NexbaseCalls::NIOCLOSE), decltype(&::NIOCLOSE)>);
static_assert(std::is_same_v<decltype(NexbaseCalls::NIORNEXMERCH), decltype(&::NIORNEXMERCH)>);
static_assert(std::is_same_v<decltype(NexbaseCalls::NEXBASE_IO_ERR), decltype(&::NEXBASE_IO_ERR)>);

// Truncates first, so a file written again by a later test keeps nothing of its old text.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class CompanyIdsNexbaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/shell-nexbase-XXXXXX";
    root_ = new fs::path(mkdtemp(pattern));
    for (const char* dir : {"windows", "registry", "pipes", "in", "out", "toolkit"}) fs::create_directories(*root_ / dir);
    // The environment and the INI file must be in place before the first test loads NEXBASE,
    // because the directories it reads then are kept for the whole process.
    setenv("WINDIR", (*root_ / "windows").c_str(), 1);
    setenv("REGISTRY_DIR", (*root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (*root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_->c_str(), 1);
    Write(*root_ / "windows/QLTTAX.INI", "[QLTTAX]\nQLTIN=" + Dir("in") + "\nQLTOUT=" + Dir("out") +
                                             "\n[TOOLKIT]\nTOOLKITOUT=" + Dir("toolkit") + "\n");
  }
  static void TearDownTestSuite() {
    // The overload with an error code doesn't throw, so a file that can't be removed won't fail
    // the suite at its end.
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
  }

  // Empties the two database directories before each test, so profiles written by one test can't
  // be listed in the next, and rewrites the input tables because one test deletes taxstapd.
  CompanyIdsNexbaseTest() {
    for (const char* dir : {"out", "toolkit"}) {
      for (const auto& file : fs::directory_iterator(*root_ / dir)) fs::remove(file.path());
    }
    // The tables NEXBASE loads when it opens the database.
    Write(*root_ / "in/taxstapd", "05CACalifornia\n06COColorado\n");
    Write(*root_ / "in/nexdesc", "00No nexus\n01Nexus in the state only\n");
    Write(*root_ / "in/txlocadm", "0405\n");
    Write(*root_ / "in/txnexadm", "05043OAKLAND\n");
    platform::set_desktop_window(&desktop_);
  }
  // The window is a member of the fixture and is about to go, so the global pointer to it is
  // cleared first.
  ~CompanyIdsNexbaseTest() override { platform::set_desktop_window(nullptr); }

  static std::string Dir(const char* name) { return (*root_ / name).string(); }

  // Held by pointer because the directory is made in SetUpTestSuite and given up in
  // TearDownTestSuite, and is shared by all tests between.
  static fs::path* root_;
  platform::RecordingWindow desktop_;
  ShellState state_;
  std::vector<std::string> ids_;
};
fs::path* CompanyIdsNexbaseTest::root_ = nullptr;

TEST_F(CompanyIdsNexbaseTest, ListsTheMasterProfilesOfTOOLKITOUT) {
  // The third argument of profile marks a master record. Of four profiles two are masters, so two
  // IDs come back, in ID order although ZEBRA CO was added first, and padded with blanks to 20
  // characters.
  TaxFixture fixture;
  fixture.add(profile("ZEBRA CO", "HQ", true))
      .add(profile("ACME", "WEST", false))
      .add(profile("ACME", "HQ", true))
      .add(profile("ZEBRA CO", "EAST", false));
  ASSERT_TRUE(fixture.write_nexus_files(Dir("toolkit")));
  ASSERT_EQ(LoadCompanyIDs(state_, ids_), kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(ids_, (std::vector<std::string>{"ACME                ", "ZEBRA CO            "}));
  EXPECT_TRUE(desktop_.boxes().empty());
}

TEST_F(CompanyIdsNexbaseTest, NoProfilesShowTheBox) {
  TaxFixture fixture;
  fixture.add(profile("ACME", "WEST", false));
  // The first pass has an empty database, the second one profile that isn't a master; both must
  // end the same way. Each pass installs its own window so that the count of boxes starts at zero.
  for (bool with_business_location : {false, true}) {
    TaxFixture none;
    ASSERT_TRUE((with_business_location ? fixture : none).write_nexus_files(Dir("toolkit")));
    platform::RecordingWindow desktop;
    platform::set_desktop_window(&desktop);
    ASSERT_EQ(LoadCompanyIDs(state_, ids_), kFailure);
    EXPECT_TRUE(ids_.empty());
    ASSERT_EQ(desktop.boxes().size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test of the prefix.
    EXPECT_EQ(desktop.boxes()[0].text.rfind("No company master records exist in the company profile file.", 0), 0u);
    EXPECT_EQ(state_.MessageStyle, 64);
  }
}

// The same master profile that would be listed from TOOLKITOUT is written to QLTOUT instead, so an
// ID found here would mean the wrong directory was read.
TEST_F(CompanyIdsNexbaseTest, ADatabaseInQLTOUTAloneListsNothing) {
  TaxFixture fixture;
  fixture.add(profile("ACME", "HQ", true));
  ASSERT_TRUE(fixture.write_nexus_files(Dir("out")));
  ASSERT_EQ(LoadCompanyIDs(state_, ids_), kFailure);
  EXPECT_TRUE(ids_.empty());
  EXPECT_EQ(desktop_.boxes().size(), 1u);
}

TEST_F(CompanyIdsNexbaseTest, AFailedOpenGivesTheLibrarysText) {
  // Without this table the library can't open the database. The next test's constructor writes it
  // again.
  fs::remove(*root_ / "in/taxstapd");
  ASSERT_EQ(LoadCompanyIDs(state_, ids_), kFailure);
  EXPECT_EQ(state_.ErrorMessage.rfind("Unable to open company profile file !\r\n*** Error", 0), 0u)
      << state_.ErrorMessage;
  EXPECT_NE(state_.ErrorMessage.find("taxstapd"), std::string::npos) << state_.ErrorMessage;
  EXPECT_EQ(state_.MessageStyle, 16);
  // A failed open leaves its text in ErrorMessage and shows nothing; the empty list above is the
  // case that brings up a box of its own.
  EXPECT_TRUE(desktop_.boxes().empty());
}

}  // namespace
}  // namespace shell

// The product code conversion report in this process, against a report written by hand from its
// formats with the date masked: two business locations whose product codes alternate, a company
// not chosen, a page past 55 lines, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "adminlib/company_reports.h"
#include "adminlib/nexus_database.h"
#include "adminlib/nexus_records.h"
#include "adminlib/toolkit_errors.h"
#include "nexus_test_env.h"

namespace adminlib {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::conversion;
using testing::NexusTest;

// A file that cannot be opened gives an empty string, the same as an empty report.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string golden(const std::string& name) {
  std::string text = read_file(std::string(TEST_SOURCE_DIR) + "/tax/adminlib/tests/golden/" + name);
  std::string crlf;
  // The golden file has bare LFs and the report CR LF, so the CRs are added before the two are
  // compared byte for byte.
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string masked(const std::string& report) {
  // The label is part of the pattern, so other digits with slashes in the report would still be
  // compared as they are.
  return std::regex_replace(report, std::regex("Run Date: [0-9]{2}/[0-9]{2}/[0-9]{4}"), "Run Date: MM/DD/YYYY");
}

class ConversionReportTest : public NexusTest {
 protected:
  void SetUp() override {
    NexusTest::SetUp();
    // The conversion report needs TOOLKITOUT from a section of its own besides the directories of
    // QLTTAX; the last refusal below takes that section away.
    write_ini("[QLTTAX]\nQLTIN=" + in() + "\nQLTOUT=" + out() + "\nQLTAUDIT=" + out() + "\n[TOOLKIT]\nTOOLKITOUT=" +
              toolkit_out() + "\n");
    // The file stays open after SetUp. Each test closes it once its records are added, because a
    // report is refused while it is open.
    ASSERT_TRUE(pcc_open('t')) << error_text();
  }

  std::string report(const char* name = "", bool keep = false) {
    std::string message;
    EXPECT_TRUE(write_conversion_report({"ACME"}, 1, name, keep, false, message)) << message;
    return message;
  }
};

TEST_F(ConversionReportTest, MatchesTheReportWrittenByHand) {
  // At HQ the codes go 11111, 22222, 11111, so equal codes are not next to each other. The BETA
  // record must not appear, as only ACME is asked for.
  for (const auto& r : {conversion("ACME", "HQ", "A100", "A199", "11111"), conversion("ACME", "HQ", "B100", "", "22222"),
                        conversion("ACME", "HQ", "C100", "C150", "11111"), conversion("ACME", "WEST", "A100", "", "11111"),
                        conversion("BETA", "HQ", "A100", "", "11111")})
    ASSERT_TRUE(nio_add(r));
  ASSERT_TRUE(pcc_close());
  const std::string path = report();
  EXPECT_EQ(path, out() + "/prodconv");
  EXPECT_EQ(masked(read_file(path)), golden("conversion.txt"));
}

TEST_F(ConversionReportTest, APageHoldsFiftyFiveLines) {
  for (int i = 0; i < 45; ++i) ASSERT_TRUE(nio_add(conversion("ACME", "HQ", "U" + std::to_string(100 + i), "", "11111")));
  ASSERT_TRUE(pcc_close());
  const std::string text = read_file(report());
  // 17 lines after the header, codes until the count passes 55: 39 codes on the first page.
  const std::size_t second = text.find("\fPRODUCT CODE CONVERSION REPORT");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.find("Page:#0002", second), std::string::npos);
  // The 39 codes U100 to U138 bring the count from 17 to 56, the first value past 55. Searching
  // backwards from the form feed shows that U138 is still on page 1.
  EXPECT_NE(text.rfind("U138", second), std::string::npos);
  // The first U139 in the whole text is also the first one after the break, so none is on page 1.
  EXPECT_EQ(text.find("U139"), text.find("U139", second));
}

TEST_F(ConversionReportTest, NoRecordsGiveAnEmptyReport) {
  ASSERT_TRUE(nio_add(conversion("BETA", "HQ", "A100", "", "11111")));
  ASSERT_TRUE(pcc_close());
  EXPECT_EQ(read_file(report()), "");
  // An empty text could also mean that no file was written. The numbered name settles it: prodconv
  // must already exist for .1 to be chosen.
  EXPECT_EQ(report("", true), out() + "/prodconv.1");
}

TEST_F(ConversionReportTest, Refusals) {
  std::string message;
  // This has to come before the close below, since it depends on the handle that SetUp left open.
  EXPECT_FALSE(write_conversion_report({"ACME"}, 1, "", false, false, message)) << "the file is held open";
  EXPECT_NE(message.find(toolkit_out() + "/prodconv"), std::string::npos) << message;
  ASSERT_TRUE(pcc_close());
  EXPECT_FALSE(write_conversion_report({}, 0, "", false, false, message));
  EXPECT_EQ(message, "ERROR: Cannot process less than 1 company ID.");
  // The fifth argument decides where the file is looked for: with false the message above names
  // toolkit_out(), with true this one names out(), which has no such file.
  EXPECT_FALSE(write_conversion_report({"ACME"}, 1, "", false, true, message));
  EXPECT_EQ(message, "The file system:\n" + out() + "/prodconv\ndoes not exist\n");
  // Without the TOOLKIT section the same call as in the first refusal now fails at the missing
  // setting.
  write_ini("[QLTTAX]\nQLTIN=" + in() + "\nQLTOUT=" + out() + "\n");
  EXPECT_FALSE(write_conversion_report({"ACME"}, 1, "", false, false, message));
  EXPECT_NE(message.find("'TOOLKITOUT' - Not Found"), std::string::npos) << message;
}

}  // namespace
}  // namespace adminlib

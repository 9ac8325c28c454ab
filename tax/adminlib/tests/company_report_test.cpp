// The company profile report in this process, against reports written by hand from its formats,
// with the date masked: a master record with its addresses, nexus "01", "04" with cities and a
// county, "05" with none, and two business locations added before and after the master.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "adminlib/company_reports.h"
#include "adminlib/nexus_database.h"
#include "adminlib/nexus_records.h"
#include "adminlib/nexus_tables.h"
#include "nexus_test_env.h"

namespace adminlib {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::set_text;
using testing::NexusTest;

// Binary mode keeps the CR LF pairs for the comparison. A file that cannot be opened reads as an
// empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string golden(const std::string& name) {
  std::string text = read_file(std::string(TEST_SOURCE_DIR) + "/tax/adminlib/tests/golden/" + name);
  // The files keep their line ends as LF; the report writes CR LF.
  std::string crlf;
  for (const char c : text) {
    // The CR goes in front of each LF, so a golden file that already held CR LF would end up with
    // two CRs and never match.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The mask is as wide as the date, ten characters, so the columns behind it stay where they were
// and are still compared.
std::string masked(const std::string& report) {
  return std::regex_replace(report, std::regex("Date:[0-9]{2}/[0-9]{2}/[0-9]{4}"), "Date:MM/DD/YYYY");
}

// The division carries the location's name, which makes the records of one company distinguishable
// in the report. Any master value other than 'Y' gives an ordinary location.
taxdata::merchant_profile company(const char* location, char master, const char* state) {
  auto p = taxdata::testing::profile("ACME", location, master == 'Y');
  set_text(p.state, state);
  set_text(p.division, std::string("DIV ") + location);
  set_text(p.cost_center, "CC1");
  set_text(p.city, "OAKLAND");
  set_text(p.zip_code, "94601");
  return p;
}

class CompanyReportTest : public NexusTest {
 protected:
  void SetUp() override {
    // The base class goes first: the directories named in the settings come from the scratch
    // settings it sets up. The settings must in turn be written before the open, which reads them.
    NexusTest::SetUp();
    write_ini("[QLTTAX]\nQLTIN=" + in() + "\nQLTOUT=" + out() + "\nQLTAUDIT=" + out() + "\n");
    ASSERT_TRUE(nio_open('t')) << error_text();
  }

  // The golden report and the page arithmetic of the paging test both rest on these records, so a
  // record added or dropped here changes both.
  void write_company() {
    ASSERT_TRUE(nio_add(company("EAST", 'N', "06")));
    // The master is the one record with the address groups and the audit file name filled in, and
    // it is added between two ordinary locations, so it is neither the first nor the last of the
    // company.
    auto m = company("HQ", 'Y', "05");
    set_text(m.county_code, "001");
    set_text(m.county_name, "ALAMEDA");
    set_text(m.geo_code, "01");
    set_text(m.effective_date, "20240101");
    set_text(m.expiry_date, "20291231");
    m.tax_all_states = 'N';
    m.use_jurisdiction = 'Y';
    m.use_audit_file = 'Y';
    set_text(m.audit_file_name, "acmeaud");
    set_text(m.ship_from.state, "05");
    set_text(m.ship_from.zip_code, "94601");
    set_text(m.ship_from.city, "OAKLAND");
    set_text(m.ship_from.county_code, "001");
    set_text(m.ship_from.county_name, "ALAMEDA");
    set_text(m.ship_from.geo_code, "01");
    m.business_place = 'Y';
    set_text(m.order_origin.state, "06");
    set_text(m.order_origin.city, "DENVER");
    m.flag_299 = 'N';
    ASSERT_TRUE(nio_add(m));
    auto west = company("WEST", 'N', "10");
    // WEST alone has this flag set, so the report shows a location with it beside one without.
    west.service_flag = 'S';
    ASSERT_TRUE(nio_add(west));
    for (const auto& s : {taxdata::testing::state_nexus("ACME", "05", "HQ", "01"),
                          taxdata::testing::state_nexus("ACME", "06", "HQ", "04"),
                          taxdata::testing::state_nexus("ACME", "10", "HQ", "05")})
      ASSERT_TRUE(nio_add(s));
    // Three cities (level '3') and one county (level '2') are mixed and out of name order, so the
    // sections cannot come out right merely by following the order of the adds.
    for (const auto& l : {taxdata::testing::local_nexus("ACME", "06", '3', "DENVER", "HQ"),
                          taxdata::testing::local_nexus("ACME", "06", '3', "BOULDER", "HQ"),
                          taxdata::testing::local_nexus("ACME", "06", '2', "ADAMS", "HQ"),
                          taxdata::testing::local_nexus("ACME", "06", '3', "AURORA", "HQ")})
      ASSERT_TRUE(nio_add(l));
  }

  std::string report(const std::vector<std::string>& ids, const char* name = "", bool keep = false) {
    std::string message;
    // The message has two uses: after a success it holds the path of the report, after a failure
    // the error text, which is why it can be both returned and printed.
    EXPECT_TRUE(write_company_report(ids, static_cast<int>(ids.size()), name, keep, true, message)) << message;
    return message;
  }
};

TEST_F(CompanyReportTest, MatchesTheReportWrittenByHand) {
  write_company();
  ASSERT_TRUE(nio_close());
  // The company ID is padded with blanks here and bare in the other tests; both forms have to find
  // the company.
  const std::string path = report({"ACME                "});
  EXPECT_EQ(path, out() + "/domicarp");
  EXPECT_EQ(masked(read_file(path)), golden("company_profile.txt"));
}

TEST_F(CompanyReportTest, ACompanyWithoutMasterStillGetsItsSections) {
  ASSERT_TRUE(nio_add(company("EAST", 'N', "06")));
  ASSERT_TRUE(nio_add(taxdata::testing::state_nexus("ACME", "06", "EAST", "04")));
  ASSERT_TRUE(nio_close());
  const std::string text = read_file(report({"ACME"}));
  EXPECT_EQ(text.find("Company Information"), std::string::npos);
  // The first page header comes with the business locations, the first section that has one.
  EXPECT_GT(text.find("DOMICA"), text.find("Nexus Information"));
  // The page header follows the county heading directly, with only an empty line between, which
  // shows that the section has a heading but no rows.
  EXPECT_NE(text.find("Locally Administered Counties\r\n\r\nDOMICA"), std::string::npos) << "no rows";
  EXPECT_LT(text.find("DOMICA"), text.find("Business Locations"));
  EXPECT_NE(text.find("Bus. Loc: EAST"), std::string::npos);
}

TEST_F(CompanyReportTest, DescriptionsComeFromNexdescWhenNoOpenLoadedThem) {
  ASSERT_TRUE(nio_add(taxdata::testing::state_nexus("ACME", "05", "HQ", "04")));
  ASSERT_TRUE(nio_close());
  // The open in SetUp has loaded the tables of the process; emptying them makes the report load
  // the descriptions by itself.
  nexus_tables() = NexusTables{};
  EXPECT_NE(read_file(report({"ACME"})).find("04 Local nexus where a locality is listed\r\n"), std::string::npos);
  write("in/nexdesc", "01Only this\n");
  // The report above has filled the tables again, so they are emptied once more, or the old
  // descriptions would still be in use. The new file has no "04" row, hence the fallback text.
  nexus_tables() = NexusTables{};
  EXPECT_NE(read_file(report({"ACME"})).find("04 Invalid data encountered.\r\n"), std::string::npos);
}

TEST_F(CompanyReportTest, AnotherQltinNamedLaterInTheProcessGivesItsTables) {
  ASSERT_TRUE(nio_add(taxdata::testing::state_nexus("ACME", "05", "HQ", "04")));
  ASSERT_TRUE(nio_close());
  // This first report makes sure that the tables of the first directory are in use before the
  // settings change.
  EXPECT_NE(read_file(report({"ACME"})).find("04 Local nexus where a locality is listed\r\n"), std::string::npos);

  // The setup window names another input directory; nothing else tells the library.
  std::filesystem::create_directories(settings_->dir("in2"));
  write("in2/taxstapd", testing::kTaxstapd);
  write("in2/nexdesc", "04Local nexus from the second directory\n");
  write("in2/txlocadm", testing::kTxlocadm);
  // One row is enough to tell this table from the one in the first directory once the open below
  // has loaded it.
  write("in2/txnexadm", "06042BOULDER\n");
  write("QLTTAX.INI", "[QLTTAX]\nQLTIN=" + settings_->dir("in2") + "\nQLTOUT=" + out() + "\n");
  EXPECT_NE(read_file(report({"ACME"})).find("04 Local nexus from the second directory\r\n"), std::string::npos)
      << "before the next open";

  // The report needs the descriptions, but an open must also take the other tables from the new
  // directory; the single BOULDER row proves it.
  ASSERT_TRUE(nio_open('r')) << error_text();
  ASSERT_EQ(nexus_tables().txnexadm.size(), 1u);
  EXPECT_EQ(std::string(nexus_tables().txnexadm[0].name, 7), "BOULDER");
  ASSERT_TRUE(nio_close());
  EXPECT_NE(read_file(report({"ACME"})).find("04 Local nexus from the second directory\r\n"), std::string::npos)
      << "after it";
}

TEST_F(CompanyReportTest, PagesHoldFiftyThreeLines) {
  write_company();
  // With EAST, HQ and WEST these make 33 locations; the new ones are L100 to L129.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(nio_add(company(("L" + std::to_string(100 + i)).c_str(), 'N', "05")));
  ASSERT_TRUE(nio_close());
  const std::string text = read_file(report({"ACME"}));
  std::vector<std::size_t> pages;
  // Every page header contains DOMICA once, so the matches mark where the pages begin. Stepping
  // one character on keeps the search from finding the same match again.
  for (std::size_t at = 0; (at = text.find("DOMICA", at)) != std::string::npos; ++at) pages.push_back(at);
  ASSERT_EQ(pages.size(), 3u) << text;
  // Page 1: the company's 17 lines, the nexus banner, then the count set to 34 and 11 nexus lines;
  // the business banner and EAST, WEST and L100 reach 52, L101's first line 53. Page 2 begins
  // (count 3, the banner) with L101's second line; L102 to L125 fill it; page 3 begins with L126.
  const std::string banner = "    Business Locations    ---------------------------------------------\r\n\r\n";
  const std::string second = text.substr(pages[1], pages[2] - pages[1]);
  EXPECT_NE(second.find("Page:2   \r\n"), std::string::npos);
  // L101 is split over the page break: its "Bus. Loc:" line is the last of page 1 and its "City:"
  // line the first under the banner of page 2. The 24 locations L102 to L125, at two lines each,
  // then take 48 lines.
  EXPECT_EQ(second.substr(second.find(banner) + banner.size(), 5), "City:");
  EXPECT_EQ(second.find("Bus. Loc: L101"), std::string::npos);
  EXPECT_NE(second.find("Bus. Loc: L125"), std::string::npos);
  const std::string third = text.substr(pages[2]);
  EXPECT_EQ(third.substr(third.find(banner) + banner.size(), 14), "Bus. Loc: L126");
}

// A name without an extension gets .1, .2 and so on appended, while one with an extension has it
// replaced, counting from 0: rep.txt, rep.0, rep.1. Without keep the plain name is used again,
// even though numbered reports exist.
TEST_F(CompanyReportTest, AnExistingReportIsNumberedWhenKept) {
  ASSERT_TRUE(nio_close());
  EXPECT_EQ(report({"ACME"}, "", true), out() + "/domicarp");
  EXPECT_EQ(report({"ACME"}, "", true), out() + "/domicarp.1");
  EXPECT_EQ(report({"ACME"}, "", true), out() + "/domicarp.2");
  EXPECT_EQ(report({"ACME"}, "", false), out() + "/domicarp");
  EXPECT_EQ(report({"ACME"}, "rep.txt", true), out() + "/rep.txt");
  EXPECT_EQ(report({"ACME"}, "rep.txt", true), out() + "/rep.0");
  EXPECT_EQ(report({"ACME"}, "rep.txt", true), out() + "/rep.1");
}

TEST_F(CompanyReportTest, Refusals) {
  ASSERT_TRUE(nio_close());
  std::string message;
  EXPECT_FALSE(write_company_report({}, 0, "", false, true, message));
  EXPECT_EQ(message, "ERROR: Cannot process less than 1 company ID.\n");
  EXPECT_FALSE(write_company_report({"ACME"}, 1, "../escape", false, true, message));
  EXPECT_NE(message.find("Invalid data"), std::string::npos) << message;
  // From out/ the name would lead to this path in the scratch root, so the refusal has to come
  // before a file is created.
  EXPECT_FALSE(fs::exists(settings_->root() / "escape"));
  fs::remove(out() + "/npstnex.dt");
  EXPECT_FALSE(write_company_report({"ACME"}, 1, "", false, true, message));
  EXPECT_EQ(message, "The files system:\n" + out() + "/npstnex\ndoes not exist.\n");
  auto bad = company("HQ", 'Y', "  ");
  // Opening with 't' works although npstnex.dt was removed, and the report then gets past the
  // check for the files and stops at the blank state code of the master instead.
  ASSERT_TRUE(nio_open('t'));
  ASSERT_TRUE(nio_add(bad));
  ASSERT_TRUE(nio_close());
  EXPECT_FALSE(write_company_report({"ACME"}, 1, "", false, true, message));
  EXPECT_EQ(message, "Error converting state code\n");
}

}  // namespace
}  // namespace adminlib

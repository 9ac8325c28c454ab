// TAX025, the administration code conversion, over tax master files that TAX021 loaded: a golden
// listing with boxes and without, the code rules of each level, the code "5" rule, a state
// without records, two transactions on one level, and a failed rewrite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "master_lines.h"
#include "platform/os.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace jobtests {
namespace {

// Converts administration codes on freshly loaded tax masters and checks the listing, the message
// boxes and the codes that are then stored in the state, county and local files. SetUp() loads the
// masters through TAX021, convert() writes the transactions to parm025 and runs TAX025, and
// codes() reads one byte from each stored record. A transaction is four characters: two for the
// state, one for the record type (1 state, 2 county, 3 local) and one for the new code. Successive
// convert() calls in a test work on the same files, so later runs start from the codes that
// earlier ones left.
constexpr const char* kTitle = " TAX025 - Administration Code Conversion Information";
// This text appears in a message box, or at the end of the listing when DISPLAYMSGBOX=NO is set.
// The two golden tests expect it in one place or the other.
const std::string kCompletion =
    "07:08:09 TAX025 R3.1-9805-1 Tax File Update Completed Execution.\nSee File TAX025.OUT for Full Update "
    "Information.\n";
// Expected at the top of the listing even when the job stops on an empty card. The tabs before the
// admin code columns are part of the compared text.
const std::string kHeader =
    "\fTAX025 R3.1-9805-1              S A L E S   A N D   U S E   T A X   R E P O R T                         PAGE: "
    "0001\nRUN ON:  03/05/2024 07:08:09\n"
    "\n\n                      TAXMAST RECORDS WITH UPDATED ADMINISTRATION CODES                                \n\n"
    "STATE   RECORD   COUNTY   ZIP CODE   GEO      LOCATION       \t\t\t OLD               NEW        \n"
    "CODE     TYPE     CODE               CODE                        \t\t\tADMIN CODE    ADMIN CODE    \n";

class Tax025 : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n14ILILLINOIS\n15ININDIANA\n");
    // State 05 has two counties and two localities, state 14 has one county, and 15 has a name in
    // taxstapd but no record. All codes start as 1, so unchanged files read back as "11" for
    // states, "111" for counties and "11" for localities.
    put("newmast", lines_of({state_line("05", "CALIFORNIA"), county_line("05", "037", "LOS ANGELES"),
                             county_line("05", "059", "ORANGE"), local_line("05", "90001", "00", "LOS ANGELES", "037"),
                             local_line("05", "90002", "01", "WATTS", "037", true), state_line("14", "ILLINOIS"),
                             county_line("14", "031", "COOK")}));
    put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
    platform::RecordingWindow loader;
    // When an ASSERT fails in SetUp(), GoogleTest does not run the test body, so no test works on
    // half-loaded masters.
    ASSERT_EQ(qltinstl::run_tax021(&loader), 1u);
  }

  std::uint32_t convert(const std::vector<std::string>& transactions) { return convert(transactions, window_); }
  // Takes the window as an argument so that a loop over many cases can give each run its own,
  // without boxes and texts of the run before.
  std::uint32_t convert(const std::vector<std::string>& transactions, platform::RecordingWindow& window) {
    std::string text;
    for (const std::string& t : transactions) text += t + "\n";
    put("parm025", text);
    return qltinstl::run_tax025(&window);
  }

  std::string listing() { return read_file(work_dir() / "tax025.out"); }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_.boxes()) texts.push_back(box.text);
    return texts;
  }

  // The administration codes of a level's records, along their first key.
  std::string codes(const char* file, std::size_t offset) {
    std::string found;
    for (const std::string& r : keyed_records((out_dir() / file).string())) found += r[offset];
    return found;
  }
  std::string state_codes() { return codes("taxstpf", offsetof(taxdata::TSTaxMst, state_option)); }
  std::string county_codes() { return codes("taxcnpf", offsetof(taxdata::TCTaxMst, county_option)); }
  std::string local_codes() { return codes("taxlopf", offsetof(taxdata::TLTaxMst, local_option)); }
};

// Three are valid: 0512 changes one state, 1425 one county and 0536 two localities, which makes
// the four updated records. 0525 and 1525 use code 5 on counties outside Illinois, and 0510 uses
// code 0 on the state level, which makes the three errors.
const std::vector<std::string> kGoldenTransactions = {"0512", "0525", "1425", "1525", "0536", "0510"};

// Rejected transactions are listed together ahead of the first update, although they stand between
// valid ones on the card. Numbers still count the card's lines, so the valid ones are #1, #3 and
// #5. The first rejected one continues the heading's last line, and the rest start their own.
std::string golden_body() {
  return "\n\n                            INVALID UPDATE TRANSACTION REQUESTS\n\n"
         "STATE   RECORD   ADMINISTRATION   ERROR MESSAGE                \n"
         "CODE     TYPE        CODE              05       2         5      REC TYPE 5 IS ONLY VALID FOR ILLINOISFOR "
         "RECORD TYPE 2\n"
         " 15       2         5      REC TYPE 5 IS ONLY VALID FOR ILLINOISFOR RECORD TYPE 2\n"
         " 05       1         0      INVALID ADMIN CODE  FOR RECORD TYPE 1\n"
         "\n 05       1                                   CALIFORNIA                 \t\t1               2"
         "\n\n1 STATE RECORDS PROCESSED FOR TRANSACTION #1\n\n"
         "\n 14       2       031                         COOK                       \t\t1               5"
         "\n\n1 COUNTY RECORDS PROCESSED FOR TRANSACTION #3\n\n"
         "\n 05       3       037      90001      00      LOS ANGELES               \t\t1               6"
         "\n 05       3       037      90002      01      WATTS                     \t\t1               6"
         "\n\n2 LOCAL RECORDS PROCESSED FOR TRANSACTION #5\n\n"
         " TAX025 00006 TRANSACTIONS PROCESSED\n"
         " TAX025 00003 TRANSACTION RECORDS HAD ERRORS\n"
         " TAX025 00000 RECORDS HAD ERRORS\n"
         " TAX025 00004 RECORDS WERE SUCCESSFULLY UPDATED\n";
}

TEST_F(Tax025, GoldenListingWithBoxes) {
  ASSERT_EQ(convert(kGoldenTransactions), 1u);
  EXPECT_EQ(listing(), kHeader + golden_body());
  EXPECT_EQ(box_texts(), std::vector<std::string>{kCompletion});
  EXPECT_EQ(window_.boxes()[0].caption, kTitle);
  EXPECT_EQ(state_codes(), "21");
  EXPECT_EQ(county_codes(), "115");
  EXPECT_EQ(local_codes(), "66");
  EXPECT_EQ(window_.text_at(120, 80), "07:08:09 TAX025 R3.1-9805-1 Tax File Administration Code Conversion Started");
  // The sixth transaction is rejected, so the last number shown while processing is 5.
  EXPECT_EQ(window_.text_at(200, 120), "TAX025 - Processing transaction #005");
  EXPECT_FALSE(window_.busy());
}

TEST_F(Tax025, GoldenListingWithoutBoxes) {
  write_ini("DISPLAYMSGBOX=NO\n");
  ASSERT_EQ(convert(kGoldenTransactions), 1u);
  EXPECT_EQ(listing(), kHeader + golden_body() + kCompletion);
  EXPECT_TRUE(window_.boxes().empty());
}

TEST_F(Tax025, CodesAllowedPerLevel) {
  struct Case {
    const char* transaction;
    bool valid;
  };
  // The fourth character is the code, and a blank is valid on each of the three levels. Code 5 is
  // free on the state level (0515) but on county and local level needs state 14, as 1425 and 1435
  // against 0535 show. Type 4 does not exist. 001 with a blank code counts as valid although no
  // record has state 00: a state without records is reported separately, not as a faulty
  // transaction.
  const Case cases[] = {
      {"051 ", true},  {"0515", true},  {"051A", true},  {"0510", false}, {"0516", false}, {"051B", false},
      {"052 ", true},  {"0520", true},  {"0526", true},  {"0529", true},  {"052A", true},  {"0527", false},
      {"0528", false}, {"053 ", true},  {"0537", true},  {"0530", true},  {"053A", true},  {"053B", false},
      {"0545", false}, {"1435", true},  {"1425", true},  {"0535", false}, {"9A1 ", false}, {"001 ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transaction);
    platform::RecordingWindow window;
    ASSERT_EQ(convert({c.transaction}, window), 1u);
    // Rejected transactions do not make the run fail; it returns 1 either way. Validity is read
    // from whether the heading of the invalid list appears at all.
    EXPECT_EQ(listing().find("INVALID UPDATE TRANSACTION REQUESTS") == std::string::npos, c.valid) << listing();
  }
}

TEST_F(Tax025, FaultsOfOneTransactionShareItsLine) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // AB1B has two faults, state and code, which share one line with a single "FOR RECORD TYPE 1" at
  // its end. For 0547 only the record type is reported, not the 7 as well. The error count is 2
  // because it counts transactions, not faults.
  ASSERT_EQ(convert({"AB1B", "0547"}), 1u);
  const std::string text = listing();
  EXPECT_NE(text.find(" AB       1         B      INVALID STATE CODE  INVALID ADMIN CODE  FOR RECORD TYPE 1\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 05       4         7      INVALID RECORD TYPE  FOR RECORD TYPE 4\n"), std::string::npos);
  EXPECT_NE(text.find(" TAX025 00002 TRANSACTION RECORDS HAD ERRORS\n"), std::string::npos);
  EXPECT_EQ(state_codes(), "11");
}

TEST_F(Tax025, StateWithoutRecordsAndControlLines) {
  // The line that begins with byte 4 is passed over: the count stays at 2 and state 05 keeps its
  // code. Its literal is split in two because a hex escape takes in all hex digits that follow, so
  // "\x040512" would be one escape.
  ASSERT_EQ(convert({"001 ", "\x04" "0512", "0633"}), 1u);
  const std::string text = listing();
  EXPECT_NE(text.find(" TAX025 STATE CODE 00 NOT FOUND ON TAX MASTER FILE TAX025 STATE CODE 06 NOT FOUND ON TAX MASTER "
                      "FILE TAX025 00002 TRANSACTIONS PROCESSED\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(state_codes(), "11");
}

TEST_F(Tax025, SecondTransactionSeesTheFirstOnesCode) {
  // Both transactions address the counties of state 05. Orange goes from 1 to 3 and then from 3 to
  // 9, so the second line's old code has to be the first one's new code. Cook in state 14 keeps
  // its 1, which gives "991".
  ASSERT_EQ(convert({"0523", "0529"}), 1u);
  const std::string text = listing();
  EXPECT_NE(text.find("ORANGE                     \t\t1               3"), std::string::npos);
  EXPECT_NE(text.find("ORANGE                     \t\t3               9"), std::string::npos);
  EXPECT_EQ(county_codes(), "991");
  EXPECT_EQ(window_.text_at(200, 120), "TAX025 - Processing transaction #001");
}

TEST_F(Tax025, EmptyCardStopsTheJob) {
  write_ini("DISPLAYMSGBOX=NO\n");
  put("parm025", "");
  EXPECT_EQ(qltinstl::run_tax025(&window_), 0u);
  EXPECT_EQ(listing(), kHeader + " TAX025 ERROR, EMPTY FILE PARM025\n");
}

TEST_F(Tax025, MissingTaxMasterStopsTheJob) {
  // The transaction touches the state master only, yet the missing county file stops the run
  // before state 05 is changed.
  std::filesystem::remove(out_dir() / "taxcnpf.dt");
  EXPECT_EQ(convert({"0512"}), 0u);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_NE(window_.boxes()[0].text.find("taxcnpf"), std::string::npos);
  EXPECT_EQ(state_codes(), "11");
}

// A local master whose changes cannot be written when the job closes it (an exclusive writer's
// changes reach the file then): the run stops with 0 and the close's text, the local records keep
// their codes, and the state master, closed whole, has its change.
TEST_F(Tax025, FailedWriteOfTheLocalMasterStopsTheRunAndKeepsItsRecords) {
  write_ini("DISPLAYMSGBOX=NO\n");
  {
  platform::OsOverride restore;
  // The replacement is told only a descriptor, so it asks /proc/self/fd for the path behind it and
  // fails writes to taxlopf.dt alone. Writes to its header and key description, below offset 1336,
  // and to the other files go through to the real pwrite.
  platform::os().pwrite = [](int fd, const void* buf, std::size_t n, off_t offset) -> ssize_t {
    char link[64], target[512] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    const std::string path(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The slots begin behind the 312-byte header and the 1024-byte key description.
    if (offset >= 312 + 1024 && path.size() > 10 && path.compare(path.size() - 10, 10, "taxlopf.dt") == 0) {
      errno = EIO;
      return -1;
    }
    return ::pwrite(fd, buf, n, offset);
  };
  // The local change comes first and the state change second. The failure shows up only at the
  // close, so the state master still gets its code 2 while the run returns 0.
  EXPECT_EQ(convert({"0536", "0512"}), 0u);
  const std::string text = listing();
  EXPECT_NE(text.find("when Closing file " + (out_dir() / "taxlopf").string()), std::string::npos) << text;
  }
  EXPECT_EQ(local_codes(), "11");
  EXPECT_EQ(state_codes(), "21");
}

// Each record line counts one line end; a page takes 54 counted lines, the header counting one, and
// each later page starts on a line of its own.
TEST_F(Tax025, PagesOfManyRecords) {
  // Loading again replaces the masters from SetUp(). The new ones have one state and 60
  // localities, ZIPs 90100 to 90159, and the transaction below changes all 60.
  std::vector<Line> records = {state_line("05", "CALIFORNIA")};
  for (int i = 0; i < 60; ++i) {
    char zip[16];
    std::snprintf(zip, sizeof zip, "%05d", 90100 + i);
    records.push_back(local_line("05", zip, "00", "TOWN", "037"));
  }
  put("newmast", lines_of(records));
  platform::RecordingWindow loader;
  ASSERT_EQ(qltinstl::run_tax021(&loader), 1u);
  ASSERT_EQ(convert({"0533"}), 1u);
  const std::string text = listing();
  ASSERT_EQ(text.compare(0, kHeader.size(), kHeader), 0);
  const std::size_t second = text.find("\n\fTAX025 R3.1-9805-1");
  ASSERT_NE(second, std::string::npos);
  // Searching from position 1 skips the form feed of the first page, so the next one found has to
  // be the one that opens page 2.
  EXPECT_EQ(text.find('\f', 1), second + 1);
  EXPECT_EQ(text.find("PAGE: 0002\nRUN ON:  03/05/2024 07:08:09\n", second), text.find("PAGE: ", second));
  const auto records_in = [](const std::string& page) {
    std::size_t n = 0;
    for (std::size_t at = page.find("\n 05       3"); at != std::string::npos; at = page.find("\n 05       3", at + 1)) ++n;
    return n;
  };
  // The header counts as one of the 54 lines, which leaves 53 records for the first page and 60 -
  // 53 = 7 for the second.
  EXPECT_EQ(records_in(text.substr(0, second)), 53u);
  EXPECT_EQ(records_in(text.substr(second)), 7u);
}

}  // namespace
}  // namespace jobtests

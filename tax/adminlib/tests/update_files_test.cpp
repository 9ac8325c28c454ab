// Update files in this process, between two installations in scratch directories: names and
// headers, the current and the next file, closing, base files, the merge with its undo, and
// the log.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "adminlib/company_reports.h"
#include "adminlib/nexus_database.h"
#include "adminlib/nexus_records.h"
#include "adminlib/toolkit_nexus.h"
#include "adminlib/update_files.h"
#include "nexus_data.h"
#include "nexus_test_env.h"
#include "platform/os.h"
#include "taxdata/directories.h"

namespace adminlib {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::conversion;
using testing::bytes_of;
using testing::NexusTest;

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the test, not as an exception.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An existing file is replaced whole. The stream is a temporary, so the bytes are flushed and the
// file closed when the statement ends.
void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The record is both position and result: each read goes on from the key the one before left in
// it, beginning from blanks. A read that fails ends the list just as the last record does, so
// callers compare the whole list or its size.
template <typename Record>
std::vector<std::string> all_records(int key = 0) {
  std::vector<std::string> out;
  Record r;
  std::memset(&r, ' ', sizeof r);
  std::uint8_t end = 0;
  while (nio_read_along(r, true, kForward, end, key)) out.push_back(bytes_of(r));
  return out;
}

// Each test works in installation "a" and may switch to "b" to play the receiver. Records go in
// through the record operations, the update file functions run on them, and the results are read
// back from the directory, the log and the database. The library's state belongs to the process,
// so the nexus and conversion files are closed between these steps.
class UpdateFiles : public NexusTest {
 protected:
  void SetUp() override {
    NexusTest::SetUp();
    use("a");
  }

  // Installation name below the scratch directory: its QLTIN and its QLTOUT, also TOOLKITOUT.
  void use(const std::string& name) {
    // Both sets of files are closed before the ini changes, so none stays open from the
    // installation being left.
    nio_close();
    pcc_close();
    const fs::path base = settings_->root() / name;
    // Existing directories are no error, so a test can return to an installation and find its data
    // as it was.
    fs::create_directories(base / "in");
    fs::create_directories(base / "out");
    write_ini("[QLTTAX]\nQLTIN=" + (base / "in").string() + "\nQLTOUT=" + (base / "out").string() +
              "\n[TOOLKIT]\nTOOLKITOUT=" + (base / "out").string() + "\n");
    write_file(base / "in" / "taxstapd", testing::kTaxstapd);
    installation_ = base;
  }
  fs::path in_dir() const { return installation_ / "in"; }

  // The two companies' records written through the record operations.
  void write_companies() {
    // Profiles and both kinds of nexus need the toolkit's open, conversions need pcc_open. A
    // failing ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(toolkit_open_nexus('t'));
    ASSERT_TRUE(pcc_open('t'));
    const testing::NexusData d = testing::two_companies();
    for (const auto& r : d.profiles) ASSERT_TRUE(nio_add(r));
    for (const auto& r : d.state_nexus) ASSERT_TRUE(nio_add(r));
    for (const auto& r : d.local_nexus) ASSERT_TRUE(nio_add(r));
    for (const auto& r : d.conversions) ASSERT_TRUE(nio_add(r));
    ASSERT_TRUE(toolkit_close_nexus());
    ASSERT_TRUE(pcc_close());
  }

  // Every record of the four files, in key 0 order.
  std::vector<std::string> database() {
    // The files must be closed on entry and are closed again on return. The checks are EXPECT
    // because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(toolkit_open_nexus('o'));
    EXPECT_TRUE(pcc_open('o'));
    std::vector<std::string> all;
    for (auto part : {all_records<merchant_profile>(), all_records<stnexus>(), all_records<loclnexus>(),
                      all_records<prodconv_data>()})
      all.insert(all.end(), part.begin(), part.end());
    toolkit_close_nexus();
    pcc_close();
    return all;
  }

  std::string log() { return read_file(in_dir() / "LVupdate.log"); }

  // The company profile report of both companies here, its date masked.
  std::string profile_report() {
    // On success the message holds the path of the report written, which is why it is read as a
    // file below.
    std::string message;
    EXPECT_TRUE(write_company_report({"ACME", "BETA"}, 2, "", false, true, message)) << message;
    return std::regex_replace(read_file(message), std::regex("Date:[0-9/]{10}"), "Date:");
  }
  // The named installation stays the current one afterwards.
  std::string profile_report_in(const std::string& name) {
    use(name);
    return profile_report();
  }

  fs::path installation_;
};

// Fourteen digits, date then time, as in 20240101120000. Used with regex_match, so nothing may
// stand before or after them.
const std::regex kStamp("[0-9]{14}");

TEST_F(UpdateFiles, CreateUpdateFileTakesTheMarkedRecordsAndClosesTheFileBefore) {
  ASSERT_TRUE(pcc_open('t'));
  // The mark is the star in the ninth place of the tax product code, index 8. Of the three records
  // only this one is both marked and ACME's.
  auto marked = conversion("ACME", "HQ", "A100", "", "12345   *");
  ASSERT_TRUE(nio_add(marked));
  ASSERT_TRUE(nio_add(conversion("ACME", "HQ", "B100", "", "22222")));
  ASSERT_TRUE(nio_add(conversion("BETA", "HQ", "C100", "", "33333   *")));
  ASSERT_TRUE(pcc_close());

  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  const std::string first = read_file(in_dir() / "ACME.prd0.000");
  // The header is 68 bytes. The record line is 96: two for the action code, 92 for the record, two
  // for the line end.
  ASSERT_EQ(first.size(), 68u + 96u);
  // The header begins with the company padded to 20 and the three-digit file number, followed by
  // the creation stamp at 23.
  EXPECT_EQ(first.substr(0, 23), "ACME                000");
  EXPECT_TRUE(std::regex_match(first.substr(23, 14), kStamp));
  // While a file is open the closing stamp at 37 is blank and the flag at 51 is 0.
  EXPECT_EQ(first.substr(37, 30), std::string(14, ' ') + "0" + std::string(14, ' ') + "\r");
  auto cleared = marked;
  cleared.tax_product_code[8] = ' ';
  EXPECT_EQ(first.substr(68), "MP" + bytes_of(cleared) + "\r\n");
  // Writing a record to the file clears its mark in the database. BETA wasn't asked for and keeps
  // its star.
  EXPECT_EQ(database(), (std::vector<std::string>{bytes_of(cleared), bytes_of(conversion("ACME", "HQ", "B100", "", "22222")),
                                                  bytes_of(conversion("BETA", "HQ", "C100", "", "33333   *"))}));

  // The second run closes file 000, which changes the digit after the type in its name from 0 to 1
  // and fills in stamp and flag, and then opens 001. The record lines stay as they were.
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'A'));
  EXPECT_FALSE(fs::exists(in_dir() / "ACME.prd0.000"));
  const std::string closed = read_file(in_dir() / "ACME.prd1.000");
  EXPECT_TRUE(std::regex_match(closed.substr(37, 14), kStamp));
  EXPECT_EQ(closed[51], '1');
  EXPECT_EQ(closed.substr(68), first.substr(68));
  EXPECT_EQ(read_file(in_dir() / "ACME.prd0.001").size(), 68u) << "no marked record: the header alone";

  const std::regex lines(
      "\r\nCreateUpdateFile started: [0-9/]{10}, [0-9:]{8}\r\nMerchants:\r\n {24}ACME\r\n"
      "Count: 00001  FileType: prd  Overwrite: O\r\n\r\nUpdate File\\(s\\) Created:\r\n {8}ACME {16} [0-9/]{10}, "
      "[0-9:]{8}\r\n");
  const std::string text = log();
  EXPECT_TRUE(std::regex_search(text, lines)) << text;
  EXPECT_NE(text.find("Overwrite: A\r\n"), std::string::npos) << "any mode but O appends";
  ASSERT_TRUE(create_update_files({"BETA"}, 1, "prd", 'O'));
  EXPECT_EQ(log().find("ACME"), std::string::npos) << "mode O starts a new log";
}

TEST_F(UpdateFiles, AFailedAppendLeavesTheRecordsMarked) {
  ASSERT_TRUE(pcc_open('t'));
  const auto marked = conversion("ACME", "HQ", "A100", "", "12345   *");
  ASSERT_TRUE(nio_add(marked));
  ASSERT_TRUE(pcc_close());
  {
    // The block limits how long the replaced write is in force; the log and the database are read
    // after it.
    platform::OsOverride restore;
    platform::os().write = [](int fd, const void* buf, size_t n) -> ssize_t {
      // The record line (its "MP") fails; the header and the log go through.
      if (n > 2 && std::memcmp(buf, "MP", 2) == 0) {
        errno = ENOSPC;
        return -1;
      }
      return ::write(fd, buf, n);
    };
    // The call still returns true: a failure for one company is told in the log only.
    ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  }
  EXPECT_NE(log().find("Error (CreateNextUpdate): Unable to create next update file.\r\n"), std::string::npos) << log();
  // The star is still there, so the record is not lost to a later update.
  EXPECT_EQ(database(), std::vector<std::string>{bytes_of(marked)});
}

TEST_F(UpdateFiles, AnIdWithABlankInsideMakesNoFileAndKeepsItsMarks) {
  ASSERT_TRUE(pcc_open('t'));
  const auto marked = conversion("AC ME", "HQ", "A100", "", "12345   *");
  ASSERT_TRUE(nio_add(marked));
  ASSERT_TRUE(pcc_close());
  // As with a failed write, the call succeeds as a whole and the log names the error. No file
  // appears and the star remains.
  ASSERT_TRUE(create_update_files({"AC ME"}, 1, "prd", 'O'));
  EXPECT_NE(log().find("Error (CreateNextUpdate): Unable to create next update file.\r\n"), std::string::npos) << log();
  EXPECT_FALSE(std::filesystem::exists(in_dir() / "AC ME.prd0.000"));
  EXPECT_EQ(database(), std::vector<std::string>{bytes_of(marked)});
}

TEST_F(UpdateFiles, AFileClosedInItsHeaderButNotInItsNameIsLeftAlone) {
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  std::string cut_short = read_file(in_dir() / "ACME.prd0.000");
  // Fifteen bytes from 37 are the closing stamp and the flag. The header now says closed while the
  // name still has the 0 of an open file.
  cut_short.replace(37, 15, "20240101120000" "1");
  write_file(in_dir() / "ACME.prd0.000", cut_short);
  taxdata::PathBuffer current;
  EXPECT_FALSE(current_update_name("ACME", "prd", current));
  // The odd file is neither renamed nor appended to, but its number counts as taken, so the new
  // one is 001.
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  EXPECT_EQ(read_file(in_dir() / "ACME.prd0.000"), cut_short);
  EXPECT_TRUE(fs::exists(in_dir() / "ACME.prd0.001"));
}

TEST_F(UpdateFiles, ABaseUpdateTravelsToAnEmptyInstallation) {
  write_companies();
  const std::vector<std::string> sent = database();
  ASSERT_TRUE(create_base_updates({"ACME", "BETA"}, 2, "nex", 'O', ' '));
  ASSERT_TRUE(create_base_updates({"ACME", "BETA"}, 2, "prd", 'A', ' '));
  // Taken before the switch, because in_dir() follows the current installation.
  const fs::path from = in_dir();
  use("b");
  for (const char* name : {"ACME.nex0.000", "BETA.nex0.000", "ACME.prd0.000", "BETA.prd0.000"})
    fs::copy_file(from / name, in_dir() / name);
  ASSERT_TRUE(merge_update_files({"ACME.nex0.000", "BETA.nex0.000"}, 2, "nex", 'O'));
  // Merging adds the records and then closes each file in the receiver's directory, hence the
  // names with 1 checked below. Mode A keeps the log of the nexus merge above.
  ASSERT_TRUE(merge_update_files({"ACME.prd0.000", "BETA.prd0.000"}, 2, "prd", 'A'));
  EXPECT_EQ(database(), sent);
  for (const char* name : {"ACME.nex1.000", "BETA.nex1.000", "ACME.prd1.000", "BETA.prd1.000"}) {
    SCOPED_TRACE(name);
    const std::string merged = read_file(in_dir() / name);
    ASSERT_GE(merged.size(), 68u);
    EXPECT_EQ(merged[51], '1');
    EXPECT_TRUE(std::regex_match(merged.substr(37, 14), kStamp));
  }
  const std::string text = log();
  EXPECT_NE(text.find("Update File(s) Merged:\r\n        ACME"), std::string::npos) << text;
  EXPECT_EQ(profile_report(), profile_report_in("a"));
}

TEST_F(UpdateFiles, ARecordWithABlankCompanyDoesNotRestartTheWalks) {
  write_companies();
  ASSERT_TRUE(toolkit_open_nexus('t'));
  // A blank company is also the key from which a walk starts, so a stored one could be mistaken
  // for the beginning.
  ASSERT_TRUE(nio_add(taxdata::testing::profile("", "HQ", true)));
  ASSERT_TRUE(nio_add(taxdata::testing::state_nexus("", "05", "HQ", "01")));
  ASSERT_TRUE(toolkit_close_nexus());
  ASSERT_TRUE(create_base_updates({"ACME"}, 1, "nex", 'O', ' '));
  // The size is the same as without the blank records: 68 + 1068 + 164 + 198 = 1498 bytes, so each
  // ACME record was written once and no stray one came along.
  EXPECT_EQ(read_file(in_dir() / "ACME.nex0.000").size(), 68u + 2 * 534 + 4 * 41 + 3 * 66);
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  EXPECT_TRUE(close_update_files({}, 0, "prd", 'O'));
}

TEST_F(UpdateFiles, CloseUpdateFileClosesTheChosenMastersFiles) {
  write_companies();
  ASSERT_TRUE(create_update_files({"ACME", "BETA"}, 2, "prd", 'O'));
  // The id is given padded to its full 20 characters and still finds the file, whose name has no
  // padding.
  ASSERT_TRUE(close_update_files({"ACME                "}, 1, "prd", 'O'));
  EXPECT_TRUE(fs::exists(in_dir() / "ACME.prd1.000"));
  EXPECT_TRUE(fs::exists(in_dir() / "BETA.prd0.000"));
  // An empty list with count 0 means every company, logged as ALL. ACME's file is already closed,
  // which is logged as an error without stopping BETA's. Mode O restarted the log, so the text
  // read below is from this call alone.
  ASSERT_TRUE(close_update_files({}, 0, "prd", 'O'));
  EXPECT_TRUE(fs::exists(in_dir() / "BETA.prd1.000"));
  const std::string text = log();
  EXPECT_NE(text.find("Merchants:\r\n                         ALL\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("        ACME                 "), std::string::npos);
  EXPECT_NE(text.find("Error (GetCurrentName): Unable to find the current update file.\r\n"), std::string::npos)
      << "ACME has no open file left";
}

TEST_F(UpdateFiles, BaseUpdateClosesTheCurrentFileAndReplacesTheBase) {
  write_companies();
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "nex", 'O'));  // 000 open
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "nex", 'O'));  // 000 closed, 001 open
  // The base takes the number 000 again. The earlier closed 000 is removed, while 001, open until
  // now, is closed and kept.
  ASSERT_TRUE(create_base_updates({"ACME"}, 1, "nex", 'O', ' '));
  EXPECT_FALSE(fs::exists(in_dir() / "ACME.nex1.000"));
  EXPECT_TRUE(fs::exists(in_dir() / "ACME.nex1.001"));
  const std::string base = read_file(in_dir() / "ACME.nex0.000");
  // 2 profiles, 4 state nexus, 3 local nexus records.
  EXPECT_EQ(base.size(), 68u + 2 * 534 + 4 * 41 + 3 * 66);
  // The lines of a base are additions, starting with the profiles.
  EXPECT_EQ(base.substr(68, 2), "AM");
  ASSERT_TRUE(create_base_updates({"ACME"}, 1, "nex", 'O', 'R'));
  EXPECT_FALSE(fs::exists(in_dir() / "ACME.nex1.001")) << "R removes every file of the company";
  EXPECT_NE(log().find("Count: 00001  FileType: nex  Overwrite: O  Remove: R\r\n"), std::string::npos);
  // An empty list is refused here, unlike in close_update_files, where it stands for all
  // companies.
  EXPECT_FALSE(create_base_updates({}, 0, "nex", 'O', ' '));
}

TEST_F(UpdateFiles, AMergeThatStopsChangesNothingAndLeavesTheFileOpen) {
  write_companies();
  const std::vector<std::string> before = database();
  const testing::NexusData d = testing::two_companies();
  // This state isn't in the database, so the line deleting it can't be carried out. The change and
  // the deletion before it have then already been made and must be undone.
  auto missing = taxdata::testing::state_nexus("ACME", "10", "HQ", "01");
  auto changed = d.state_nexus[4];  // ACME 05 HQ
  changed.nexus_type[1] = '4';
  std::string file = read_file([&] {
    create_update_files({"ACME"}, 1, "nex", 'O');
    return in_dir() / "ACME.nex0.000";
  }());
  file += "MS" + bytes_of(changed) + "\r\n";
  // This line ends in a bare line feed, which the merge accepts as well as the usual two bytes:
  // the mended file below still contains it.
  file += "DL" + bytes_of(d.local_nexus[3]) + "\n";
  file += "DS" + bytes_of(missing) + "\r\n";
  file += "AS" + bytes_of(taxdata::testing::state_nexus("ACME", "10", "HQ", "02")) + "\r\n";
  write_file(in_dir() / "ACME.nex0.000", file);
  // The return value is true even though the merge stopped. The evidence is the unchanged database
  // and a file that keeps its bytes and its open name.
  ASSERT_TRUE(merge_update_files({"ACME.nex0.000"}, 1, "nex", 'O'));
  EXPECT_EQ(database(), before);
  EXPECT_EQ(read_file(in_dir() / "ACME.nex0.000"), file);

  // Mended, the same file goes through.
  file.erase(file.find("DS"), 2 + 37 + 2);
  write_file(in_dir() / "ACME.nex0.000", file);
  ASSERT_TRUE(merge_update_files({"ACME.nex0.000"}, 1, "nex", 'O'));
  EXPECT_TRUE(fs::exists(in_dir() / "ACME.nex1.000"));
  // One record deleted, one added and one changed leave the count as it was.
  EXPECT_EQ(database().size(), before.size());
}

TEST_F(UpdateFiles, ChangesOfConversionsAddWhatTheReceiverLacks) {
  ASSERT_TRUE(pcc_open('t'));
  const auto stored = conversion("ACME", "HQ", "A100", "", "12345   *");
  const auto missing = conversion("ACME", "HQ", "B100", "", "22222   *");
  ASSERT_TRUE(nio_add(stored));
  ASSERT_TRUE(nio_add(missing));
  ASSERT_TRUE(pcc_close());
  ASSERT_TRUE(create_update_files({"ACME"}, 1, "prd", 'O'));
  const fs::path from = in_dir();
  use("b");
  ASSERT_TRUE(pcc_open('t'));
  auto old = stored;
  // The receiver's copy differs only in its last code, and its star is cleared as in the file. The
  // merge must replace this record with the sent one rather than keep both.
  std::memcpy(old.last_code, "A199", 4);
  old.tax_product_code[8] = ' ';
  ASSERT_TRUE(nio_add(old));
  ASSERT_TRUE(pcc_close());
  fs::copy_file(from / "ACME.prd0.000", in_dir() / "ACME.prd0.000");
  ASSERT_TRUE(merge_update_files({"ACME.prd0.000"}, 1, "prd", 'O'));
  auto unmarked = [](prodconv_data r) {
    r.tax_product_code[8] = ' ';
    return bytes_of(r);
  };
  // B100 arrives as a change too, but the receiver has no such record, so it is added.
  EXPECT_EQ(database(), (std::vector<std::string>{unmarked(stored), unmarked(missing)}));
}

TEST_F(UpdateFiles, NamesThatCannotBeFilesAreRefused) {
  // A path, a tab and a dot inside the id are each refused. The call itself succeeds, with one
  // logged error for each of the three.
  ASSERT_TRUE(create_update_files({"../../etc", "A\tB", "ACME.X"}, 3, "prd", 'O'));
  EXPECT_EQ(std::distance(fs::directory_iterator(in_dir()), fs::directory_iterator()), 2) << "taxstapd and the log";
  const std::string text = log();
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find("Error (CreateNextUpdate)", at)) != std::string::npos; ++at) ++n;
  EXPECT_EQ(n, 3u);
  write_file(in_dir() / "..%2F.nex0.000", "");
  EXPECT_TRUE(merge_update_files({"../in/ACME.nex0.000", "ACME.nex0.000x"}, 2, "nex", 'O'));
  // A file name that doesn't fit is passed over and the call still returns true, but an unknown
  // file type fails the whole call.
  EXPECT_FALSE(merge_update_files({"ACME.nex0.000"}, 1, "xyz", 'O'));
}

}  // namespace
}  // namespace adminlib

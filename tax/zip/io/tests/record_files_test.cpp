// The zip record files through the layer: opens and their failures, reads along both keys of the
// zip master, the county file, the adds and the update work file.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
#include "recfile/isam.h"
#include "zip_test_env.h"
#include "zip/io/testing/zip_fixture.h"

namespace zipio::testing {
namespace {

ZipMasterRec blank_zip() {
  ZipMasterRec r;
  // Blanks rather than zeros matter here: a blank state code makes a start read begin at the first
  // record.
  std::memset(&r, ' ', sizeof r);
  return r;
}

// Each text may be at most as long as its field, since its full size is copied. Shorter ones leave
// blanks behind them, so a ZIP of "0" sorts before "00000".
ZipMasterRec template_of(std::string_view state, std::string_view zip, std::string_view city = "") {
  ZipMasterRec r = blank_zip();
  std::memcpy(r.state_code, state.data(), state.size());
  std::memcpy(r.zip, zip.data(), zip.size());
  std::memcpy(r.city, city.data(), city.size());
  return r;
}

CountyRec county_line_record(std::string_view text) {
  const CountyLine line = county_line(text);
  CountyRec r;
  // The record is taken from the front of the line, so the two must agree in layout over the
  // record's length.
  std::memcpy(&r, &line, sizeof r);
  return r;
}

// The nine characters run on from the state code through the ZIP and the geo code, which lie next
// to each other: "36", "10001" and "01" give "361000101".
std::string key0(const ZipMasterRec& r) { return std::string(r.state_code, 9); }

class RecordFilesTest : public ZipTest {
 protected:
  // Walks the zip master along key from the template, the key-0 text of every record read.
  std::vector<std::string> walk(ZipMasterRec r, int key) {
    std::vector<std::string> got;
    bool end = false;
    ZipRead how = ZipRead::start;
    // Each read puts its record into r, which then goes back in as the template of the next one.
    // Only the first read uses the start mode.
    while (zipiodb_read_zip(r, key, how, end)) {
      got.push_back(key0(r));
      how = ZipRead::next;
    }
    // The loop also stops on a failure, which would look like a short but valid list without this
    // check.
    EXPECT_TRUE(end) << error_text();
    return got;
  }
};

TEST_F(RecordFilesTest, ReadsAlongBothKeysAndPassesOverTheHashTotals) {
  ZipFixture f;
  // The records are given out of key order on purpose, so the walks show the order of the index
  // and not that of the adds.
  f.zip("36 10002 01 061 NEW YORK").zip("36 10001 01 061 NEW YORK").zip("36 00000 00 000 999999 TOTALS");
  f.zip("36 14201 01 029 BUFFALO").zip("06 90001 01 037 LOS ANGELES");
  ASSERT_TRUE(f.write_record_files()) << error_text();
  ASSERT_TRUE(zipiodb_open_zip('r')) << error_text();

  // The hash-totals record is the first of state 36 in key 0 order.
  EXPECT_EQ(walk(template_of("36", "0"), kZipKey),
            (std::vector<std::string>{"361000101", "361000201", "361420101"}));
  // This walk begins in state 06 and meets the hash-totals record on a next read, whereas the walk
  // before it meets that record on its start read. Both ways of passing over it are covered.
  EXPECT_EQ(walk(blank_zip(), kZipKey),
            (std::vector<std::string>{"069000101", "361000101", "361000201", "361420101"}));
  // Along the city key, a start at "C" in state 36 leaves out BUFFALO and finds the two NEW YORK
  // records.
  EXPECT_EQ(walk(template_of("36", "", "C"), kCityKey),
            (std::vector<std::string>{"361000101", "361000201"}));

  ZipMasterRec r = template_of("36", "10002");
  std::memcpy(r.geo, "01", 2);
  // The flag starts as true to show that a successful read clears it.
  bool end = true;
  ASSERT_TRUE(zipiodb_read_zip(r, kZipKey, ZipRead::equal, end));
  EXPECT_FALSE(end);
  EXPECT_EQ(std::string(r.city, 8), "NEW YORK");
  std::memcpy(r.geo, "02", 2);
  // No record has geo code 02, so the read reports the end and records no error. A miss is thus
  // kept apart from a failure.
  EXPECT_FALSE(zipiodb_read_zip(r, kZipKey, ZipRead::equal, end));
  EXPECT_TRUE(end);
  EXPECT_EQ(zipio_last_error().kind(), 0u);
}

TEST_F(RecordFilesTest, ARecordWithBlankFieldsIsReadOnce) {
  ZipFixture f;
  f.zip("36 10001 01 061 NEW YORK").zip("36 10002 01 061 NEW YORK");
  // The county code is blanked in the load line itself, so the record reaches the file with blanks
  // in that field. The walk must return it exactly once and then go on to the end.
  ZipLoadLine no_county = zip_line("36 10003 01 000 NEW YORK");
  std::memset(no_county.county_code, ' ', 3);
  f.add(no_county);
  ASSERT_TRUE(f.write_record_files()) << error_text();
  ASSERT_TRUE(zipiodb_open_zip('r'));
  EXPECT_EQ(walk(template_of("36", "", "NEW YORK"), kCityKey),
            (std::vector<std::string>{"361000101", "361000201", "361000301"}));
}

TEST_F(RecordFilesTest, AReadFailureIsNotTheEnd) {
  setenv("BT_TRIES", "1", 0);  // no retries of the failing reads
  ZipFixture f;
  f.zip("36 10001 01 061 NEW YORK");
  ASSERT_TRUE(f.write_record_files());
  ASSERT_TRUE(zipiodb_open_zip('r'));
  platform::OsOverride saved;
  // The read call is replaced only after the file is open, so the opening itself succeeds and the
  // failure falls on the zip read.
  platform::os().pread = [](int, void*, size_t, off_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  ZipMasterRec r = template_of("36", "10001");
  // The flag starts as true, so the test fails if the read leaves it alone. A caller that took a
  // read error for the end would quietly stop too early.
  bool end = true;
  EXPECT_FALSE(zipiodb_read_zip(r, kZipKey, ZipRead::start, end));
  EXPECT_FALSE(end);
  EXPECT_EQ(zipio_last_error().kind(), io_kind::record_file);
  EXPECT_EQ(zipio_last_error().operation(), IoOp::reading);
  EXPECT_EQ(std::string(zipio_last_error().file_name()), out_ + "/zipindx");
}

TEST_F(RecordFilesTest, AddBuildsTheMasterRecordFromTheLoadLine) {
  ZipLoadLine line = zip_line("36 10001 01 061 NEW YORK");
  // One suffix is all digits and must be kept, while "99 9" has a blank inside and must become
  // "0000". The part ZIP is not set here and is expected as "00000".
  std::memcpy(line.plus4_low, "0001", 4);
  std::memcpy(line.plus4_high, "99 9", 4);
  line.part_of_city = 'P';
  std::memcpy(line.part_geo, "07", 2);
  line.city_limits = '*';
  line.extra = 'X';
  ASSERT_TRUE(zipiodb_create_zip() && zipiodb_open_zip('u')) << error_text();
  bool duplicate = true;
  ASSERT_TRUE(zipiodb_add_zip(line, duplicate));
  EXPECT_FALSE(duplicate);
  // The same line again meets its own key. The add returns false with duplicate set, and the
  // last-error record stays empty.
  EXPECT_FALSE(zipiodb_add_zip(line, duplicate));
  EXPECT_TRUE(duplicate);
  EXPECT_EQ(zipio_last_error().kind(), 0u);

  ZipMasterRec r = template_of("36", "10001");
  bool end = false;
  ASSERT_TRUE(zipiodb_read_zip(r, kZipKey, ZipRead::start, end));
  // The expected text covers the complete record in field order, so a shifted or unset field shows
  // up. The city is 8 letters and 18 blanks, which makes 26, and the blank after county "061" is
  // the multi-county mark.
  const std::string expected = std::string("36" "10001" "01" "0001" "0000") + "NEW YORK" + std::string(18, ' ') +
                               "061" " " "P" "00000" "07" "*" "X";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r), sizeof r), expected);
}

TEST_F(RecordFilesTest, OpenFailuresSayWhatWentWrong) {
  // Nothing has been created yet, so this open meets a missing file. The file is made afterwards,
  // so that the open with 'x' fails for its type and not for the same reason again.
  EXPECT_FALSE(zipiodb_open_zip('r'));
  EXPECT_NE(error_text().find("when Opening file " + out_ + "/zipindx - Possibly missing file"), std::string::npos)
      << error_text();
  ASSERT_TRUE(zipiodb_create_zip());
  EXPECT_FALSE(zipiodb_open_zip('x'));
  EXPECT_NE(error_text().find("Invalid Open Type"), std::string::npos) << error_text();
  // A county file made with the zip master's record length.
  ASSERT_TRUE(recfile::isam_create((out_ + "/cntyind").c_str(), sizeof(ZipMasterRec), keys::cntyind) == 0);
  EXPECT_FALSE(zipiodb_open_county('r'));
  EXPECT_NE(error_text().find("with the length of the data structure 'CntyInd'"), std::string::npos) << error_text();
  EXPECT_FALSE(zipiodb_descriptor(ZipFile::county).handle);
}

TEST_F(RecordFilesTest, ShareSettingOfQltzipIniDecidesHowTheFilesOpen) {
  ASSERT_TRUE(ZipFixture().zip("36 10001 01 061 NEW YORK").write_record_files());
  // The tax side's setting is not the zip files' one.
  std::ofstream(root_ / "QLTTAX.INI") << "[QLTTAX]\nBT_SHARE=Y\n";
  // The tax setting says yes throughout, yet only the round with "y" in the zip file may open
  // shared. The other values, the empty one among them, must open exclusive.
  for (const char* setting : {"y", "n", "0", ""}) {
    write_ini("[QLTZIP]\nZIPIN=" + in_ + "\nZIPOUT=" + out_ + "\nBT_SHARE=" + setting + "\n");
    ASSERT_TRUE(zipiodb_open_zip('r')) << error_text();
    const recfile::IsamFile& file = *zipiodb_descriptor(ZipFile::zip_master).handle;
    const bool shared = std::string(setting) == "y";
    EXPECT_EQ((file.data->access & recfile::kShared) != 0, shared) << "BT_SHARE=" << setting;
    EXPECT_EQ((file.data->access & recfile::kExclusive) != 0, !shared) << "BT_SHARE=" << setting;
    // The access is fixed when the file opens, so each round must close it before the next setting
    // can show.
    ASSERT_TRUE(zipiodb_close_zip());
  }
}

TEST_F(RecordFilesTest, CountyReadsByKeyAndAlongIt) {
  ZipFixture f;
  f.county("36 061 NEW YORK").county("36 047 KINGS").county("06 037 LOS ANGELES");
  ASSERT_TRUE(f.write_record_files()) << error_text();
  ASSERT_TRUE(zipiodb_open_county('r'));
  // The text gives state and county code only, which is enough for an exact read.
  CountyRec r = county_line_record("36 047");
  bool end = false;
  ASSERT_TRUE(zipiodb_read_county(r, ZipRead::equal, end));
  EXPECT_EQ(std::string(r.county_name, 5), "KINGS");
  r = county_line_record("36 048");
  EXPECT_FALSE(zipiodb_read_county(r, ZipRead::equal, end));
  EXPECT_TRUE(end);
  EXPECT_EQ(std::string(r.county_code, 3), "048");  // not copied back

  std::vector<std::string> names;
  // With no county code the start falls before the first county of state 36. KINGS (047) comes
  // before NEW YORK (061) although it was added later, and the county of state 06 lies before the
  // start.
  r = county_line_record("36");
  for (ZipRead how = ZipRead::start; zipiodb_read_county(r, how, end); how = ZipRead::next)
    names.emplace_back(r.county_name, 5);
  EXPECT_TRUE(end);
  EXPECT_EQ(names, (std::vector<std::string>{"KINGS", "NEW Y"}));
}

TEST_F(RecordFilesTest, UpdateWorkFileReadsInKeyOrderAndGoes) {
  // A short text fills the front of the record, the transaction letter first and the key after it,
  // and the rest stays blank.
  auto update = [](const char* text) {
    ZipUpdateRec r;
    std::memset(&r, ' ', sizeof r);
    std::memcpy(&r, text, std::strlen(text));
    return r;
  };
  ASSERT_TRUE(zipiodb_create_temp() && zipiodb_open_temp('u')) << error_text();
  ASSERT_TRUE(zipiodb_add_temp(update("A361000201")));
  ASSERT_TRUE(zipiodb_add_temp(update("D361000101")));
  // This has the same key as the D record and differs only in its letter. The refusal shows that
  // the transaction letter is not part of the key.
  EXPECT_FALSE(zipiodb_add_temp(update("C361000101")));
  // The blank record lets the reading begin at the front of the file.
  ZipUpdateRec r = update("");
  bool end = false;
  std::string order;
  while (zipiodb_read_temp(r, end)) order += r.transaction;
  EXPECT_TRUE(end);
  // The D record was added second but has the lower key, 361000101 against 361000201, so it is
  // read first.
  EXPECT_EQ(order, "DA");
  ASSERT_TRUE(zipiodb_close_temp());
  // The work file is closed before it is deleted, and the last check looks for the index file on
  // disk.
  ASSERT_TRUE(zipiodb_delete_temp());
  EXPECT_FALSE(recfile::isam_file_exists((out_ + "/ziptind").c_str()));
}

}  // namespace
}  // namespace zipio::testing

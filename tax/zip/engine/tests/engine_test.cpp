// The engine linked in: what only its inside shows. Read failures injected through the OS call
// table, the 300-match limit seen from the zip master's position, and what opens and closes leave
// open.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine_env.h"
#include "engine_state.h"
#include "platform/os.h"
#include "recfile/isam.h"
#include "zip/io/errors.h"
#include "zip/io/zipiodb.h"

namespace zipengine::testing {
namespace {

// Runs the engine inside the test process, so the tests can look at its state, its file
// descriptors and the OS calls beneath it. The fixture gives each test a new scratch tree and a
// cleared error record; the test writes the data set, damages it where needed, and opens the
// engine itself.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dirs_ = std::make_unique<ScratchDirectories>();
    zipio::zipio_last_error().clear();
  }
  void TearDown() override {
    // Closed before the tree goes, so no test leaves files open for the next.
    ZIPCLOSE();
    dirs_.reset();
  }

  int look_up(const ZipSearchRec& request) {
    // Starts at -1, so a code that was not stored cannot pass for 0.
    int32_t code = -1;
    ZIPGEN(&request, &code, area_.data());
    return code;
  }

  static bool zip_master_open() { return zipio::zipiodb_descriptor(zipio::ZipFile::zip_master).handle != nullptr; }

  std::string last_error() {
    char text[256];
    return POSTIVA_IO_ERR(text);
  }

  std::unique_ptr<ScratchDirectories> dirs_;
  std::vector<Zip020Entry> area_ = std::vector<Zip020Entry>(ZIP_MAX_ENTRIES);
};

TEST_F(EngineTest, AFailedReadOfTheZipMasterIsCodeTwoNotNotFound) {
  // The 0 keeps a value the environment already has.
  setenv("BT_TRIES", "1", 0);  // no retries of the failing reads
  ASSERT_TRUE(sample_data_set().write());
  ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN), 0);
  {
    // Holds the OS table for this block only; the last lookup of the test needs the real pread
    // again.
    platform::OsOverride saved;
    platform::os().pread = [](int, void*, size_t, off_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    EXPECT_EQ(look_up(search("NY", "10001")), ZIP_RC_NO_ZIP_MASTER);
    EXPECT_EQ(look_up(search("NY", "", "MANHATTAN")), ZIP_RC_NO_ZIP_MASTER);
  }
  // A failed search leaves no half-filled entries behind.
  EXPECT_EQ(area_[0].zip[0], ' ');
  EXPECT_NE(last_error().find("when Reading file " + dirs_->out + "/zipindx - "), std::string::npos) << last_error();
  // The same open serves again once reads work; no reopen is needed after a read error.
  EXPECT_EQ(look_up(search("NY", "14201")), ZIP_RC_OK);
}

// Record i of n: one ZIP with geos 00, 01, ... (a ZIP lookup), or one city with every other ZIP
// (a city lookup, no ranges); then one more record past the matches.
std::vector<std::string> many(bool by_city, int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    char line[64];
    // Two base-36 digits: record 35 is "0Z", 36 is "10" and 299 is "8B". The first digit is right
    // only while i is below 360.
    const char geo[3] = {static_cast<char>('0' + i / 36), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 36], 0};
    // Steps of 2 keep neighbouring ZIPs from joining into a range, so each record stays a match of
    // its own. Record 299 is ZIP 10598, still inside NY's 10000 to 14999.
    if (by_city)
      std::snprintf(line, sizeof line, "36 %05d 09 061 BIGTOWN", 10000 + 2 * i);
    else
      std::snprintf(line, sizeof line, "36 10005 %s 061 BIGTOWN", geo);
    lines.push_back(line);
  }
  // Sorts directly after the matches in the key searched, so reading one record too far would move
  // the position onto it.
  lines.push_back(by_city ? "36 14999 01 061 BIGTOWO" : "36 10006 01 061 BIGTOWN");
  return lines;
}

TEST_F(EngineTest, ASearchStopsAtThreeHundredWithoutReadingFurther) {
  const struct {
    bool by_city;
    int records;
    int code;
  } cases[] = {
      {false, 300, ZIP_RC_SEVERAL_CITIES},
      {false, 301, ZIP_RC_SEVERAL_CITIES},
      {true, 300, ZIP_RC_SEVERAL_ZIPS},
      {true, 301, ZIP_RC_SEVERAL_ZIPS},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so the records of one do not add to those of the next.
    zipio::testing::ZipFixture f = sample_data_set();
    for (const std::string& line : many(c.by_city, c.records)) f.zip(line);
    ASSERT_TRUE(f.write()) << zipio::zipio_error_text();
    ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN), 0);
    // The master's records come after the sample's 12, in the order of both keys.
    const int first = 13;
    EXPECT_EQ(look_up(c.by_city ? search("NY", "", "BIGTOWN") : search("NY", "10005", "")), c.code);
    int filled = 0;
    while (filled < ZIP_MAX_ENTRIES && area_[filled].zip[0] != ' ') ++filled;
    // With 301 records the surplus one is dropped and the code is the same as for 300.
    EXPECT_EQ(filled, 300) << c.records;
    // The last record read is the 300th match, whatever follows it.
    const auto& handle = zipio::zipiodb_descriptor(zipio::ZipFile::zip_master).handle;
    // 13 + 299 = 312 for both sizes. A search that looked ahead to see whether more follows would
    // stand on 313.
    EXPECT_EQ(recfile::isam_current_recno(*handle), static_cast<std::uint32_t>(first + 299))
        << c.records << (c.by_city ? " by city" : " by ZIP");
    // The next round writes the data set again, so the files must be closed first.
    ZIPCLOSE();
  }
}

TEST_F(EngineTest, AFailedOpenOfVerifyOrQueryLeavesNothingOpen) {
  ASSERT_TRUE(sample_data_set().write());
  // The zip master opens before the county file, so this makes the open fail when one file is
  // already open.
  std::filesystem::remove(dirs_->out + "/cntyind.dt");
  VerifyZipRequest request;
  std::memset(&request, ' ', sizeof request);
  // Fills two adjoining fields at once: state NY and ZIP 14201.
  std::memcpy(request.state, "NY14201", 7);
  VerifyZipResult result;
  EXPECT_EQ(VERIFY_ZIP(&request, &result), ZIP_RC_NO_COUNTY_FILE);
  // Six digits of count and two of code: no entries, code 03.
  EXPECT_EQ(std::string(result.count, 8), "00000003");
  EXPECT_NE(std::string(result.message, 200).find("cntyind - Possibly missing file"), std::string::npos);
  EXPECT_EQ(reinterpret_cast<const char*>(result.entries)[0], '\0');
  EXPECT_FALSE(zip_master_open());

  ZipQueryRequest query;
  std::memset(&query, ' ', sizeof query);
  std::memcpy(query.state, "NY14201", 7);
  ZipQueryResult query_result;
  // Type 3 is the one that opens the county file as well.
  EXPECT_EQ(ZIPQUERY(&query, 3, &query_result), ZIP_RC_NO_COUNTY_FILE);
  EXPECT_FALSE(zip_master_open());

  // ZIPOPEN keeps the zip master open, as its callers expect.
  EXPECT_EQ(ZIPOPEN(ZIP_FC_OPEN_WITH_COUNTY), ZIP_RC_NO_COUNTY_FILE);
  EXPECT_TRUE(zip_master_open());
}

TEST_F(EngineTest, ASecondOpenStartsAfreshAndACloseFreesTheLists) {
  ASSERT_TRUE(sample_data_set().write());
  ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN_WITH_COUNTY), 0);
  ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN_WITH_COUNTY), 0);
  // A reference into the engine's table, so the checks after ZIPCLOSE see what the close did to
  // it.
  const zipio::ZipStateEntry& ny = engine().states[36];
  // Would be 2 if the second open had added to the lists of the first.
  EXPECT_EQ(ny.ranges.size(), 1u);
  EXPECT_EQ(ny.exceptions.size(), 1u);
  EXPECT_EQ(look_up(search("NY", "14201")), ZIP_RC_OK);
  EXPECT_EQ(std::string(area_[0].county_name, 4), "ERIE");
  EXPECT_EQ(ZIPCLOSE(), 0);
  EXPECT_TRUE(ny.ranges.empty());
  EXPECT_TRUE(ny.exceptions.empty());
  EXPECT_EQ(ny.present, 1);  // the state table stays
  EXPECT_FALSE(zip_master_open());
}

TEST_F(EngineTest, OpenFailuresNameTheirFile) {
  const struct {
    const char* missing;
    int code;
  } cases[] = {
      {"in/zipstapd", ZIP_RC_NO_TABLES},
      {"in/zipvalzp", ZIP_RC_NO_TABLES},
      {"in/zpexseq", ZIP_RC_NO_EXCEPTIONS},
      {"out/zipindx.dt", ZIP_RC_NO_ZIP_MASTER},
  };
  for (const auto& c : cases) {
    // Restores the file removed in the round before, so exactly one is missing each time.
    ASSERT_TRUE(sample_data_set().write());
    std::filesystem::remove(dirs_->root / c.missing);
    EXPECT_EQ(ZIPOPEN(ZIP_FC_OPEN), c.code) << c.missing;
    // Cuts directory and extension: "out/zipindx.dt" becomes "zipindx". A name without a dot stays
    // whole, since find then gives npos.
    const std::string name = std::string(c.missing).substr(std::string(c.missing).find('/') + 1);
    EXPECT_NE(last_error().find(name.substr(0, name.find('.')) + " - Possibly missing file"), std::string::npos)
        << last_error();
    ZIPCLOSE();
  }
}

}  // namespace
}  // namespace zipengine::testing

// ZIP080: the county load, its count lines and completion text in a box or in zip080.out, and a
// county file that stays as it was when the load stops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "load_jobs.h"
#include "load_test_data.h"
#include "platform/os.h"

namespace postload::testing {
namespace {

constexpr const char* kCaption = "ZIP080 - County Code File Installation Information";

// The clock reading 07:08:09 and the zero for invalid keys are fixed here, so this text fits only
// a run that completes with no key rejected. Both counts are passed separately because read and
// written are separate lines of the report.
std::string completion(int read, int written) {
  char text[300];
  std::snprintf(text, sizeof text,
                "07:08:09 ZIP080 Completed Successfully\n\t\tZIP080 SEQ REC READ     %d\n\t\tZIP080 INDX REC WRITTEN "
                "%d\n\t\tZIP080 INVALID KEYS     0\n",
                read, written);
  return text;
}

// Builds n lines whose five-digit keys are distinct and ascending, so a large load meets no
// duplicate: i = 999 gives 01999 and i = 1000 gives 02000. This holds up to n = 99000; beyond that
// the first part grows to three digits.
std::string county_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%02d%03dCOUNTY %d\n", 1 + i / 1000, i % 1000, i);
    text += line;
  }
  return text;
}

class Zip080 : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    ASSERT_TRUE(write_old_files());
  }
  // What the county file must still hold after a run that returns 0.
  const std::vector<std::string> old_counties_ = {"36061OLD COUNTY"};
};

TEST_F(Zip080, LoadsTheCountiesAndShowsTheCounts) {
  put("cntyseq", "36061NEW YORK\n36047KINGS\n34013ESSEX\n");
  EXPECT_EQ(run_zip080(&window_), 1u);
  // The input runs from the highest key to the lowest, so this also proves that records come back
  // in key order and that the old county is gone.
  EXPECT_EQ(county_records(), (std::vector<std::string>{"34013ESSEX", "36047KINGS", "36061NEW YORK"}));
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, completion(3, 3));
  EXPECT_EQ(window_.boxes()[0].caption, kCaption);
  EXPECT_EQ(window_.boxes()[0].style, 0u);
  EXPECT_EQ(window_.texts().front().text, "07:08:09 ZIP080 County Code File Installation Started");
  EXPECT_EQ(window_.texts().front().x, 140);
  EXPECT_FALSE(std::filesystem::exists(work_dir() / "zip080.out")) << "the listing is kept only without boxes";
}

TEST_F(Zip080, AnEmptyFileGivesAnEmptyCountyFile) {
  put("cntyseq", "");
  EXPECT_EQ(run_zip080(&window_), 1u);
  // An empty input still counts as a successful load, so the old record must not survive it.
  EXPECT_TRUE(county_records().empty());
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, completion(0, 0));
}

TEST_F(Zip080, CountLinesAtEveryThousandLines) {
  put("cntyseq", county_lines(2500));
  EXPECT_EQ(run_zip080(&window_), 1u);
  std::vector<std::string> drawn;
  // Other texts are drawn too, so the count lines are picked out by their position. The last 500
  // of the 2500 lines must add none.
  for (const auto& t : window_.texts())
    if (t.x == 155 && t.y == 120) drawn.push_back(t.text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"ZIP080 1000 Records processed at 07:08:09",
                                             "ZIP080 2000 Records processed at 07:08:09"}));
  EXPECT_EQ(county_records().size(), 2500u);
}

TEST_F(Zip080, ADuplicateCountyStopsTheLoadNamingItAndKeepsTheOldFile) {
  put("cntyseq", "36061NEW YORK\n36047KINGS\n36061NEW YORK AGAIN\n");
  EXPECT_EQ(run_zip080(&window_), 0u);
  ASSERT_EQ(window_.boxes().size(), 1u);
  const std::string text = window_.boxes()[0].text;
  // A match at position 0 makes this a prefix test, and stopping before the line number keeps the
  // test independent of where the error is raised.
  EXPECT_EQ(text.rfind("ZIP080 *** Error (line ", 0), 0u) << text;
  EXPECT_NE(text.find("zip080) when Writing file " + (out_dir() / "cntyind").string() + " - duplicate record found"),
            std::string::npos)
      << text;
  EXPECT_EQ(county_records(), old_counties_);
}

TEST_F(Zip080, WithoutBoxesTheTextsGoIntoTheListing) {
  // Lower case here and upper case in the next test: both spellings must turn the boxes off.
  write_ini("DISPLAYMSGBOX=no\n");
  put("cntyseq", "36061NEW YORK\n");
  EXPECT_EQ(run_zip080(&window_), 1u);
  EXPECT_TRUE(window_.boxes().empty());
  EXPECT_EQ(listing("zip080.out"), completion(1, 1));
}

TEST_F(Zip080, WithoutBoxesAListingThatCannotBeMadeStopsTheJobSilently) {
  write_ini("DISPLAYMSGBOX=NO\n");
  put("cntyseq", "36061NEW YORK\n");
  std::filesystem::create_directory(work_dir() / "zip080.out");  // cannot be opened as a file
  EXPECT_EQ(run_zip080(&window_), 0u);
  EXPECT_TRUE(window_.boxes().empty());
  // Not even the start text may be drawn, so the listing has to be opened before anything is
  // shown.
  EXPECT_TRUE(window_.texts().empty());
  EXPECT_EQ(county_records(), old_counties_);
}

// A disk that takes this many more bytes, then is full.
long g_bytes_left = 0;
// A write that does not fit fails whole with ENOSPC and leaves the budget as it was; there are no
// short writes.
ssize_t failing_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (static_cast<long>(n) > g_bytes_left) {
    errno = ENOSPC;
    return -1;
  }
  g_bytes_left -= static_cast<long>(n);
  return ::pwrite(fd, buf, n, offset);
}

TEST_F(Zip080, AFailedWriteStopsTheLoadAndKeepsTheOldFile) {
  put("cntyseq", county_lines(300));
  {
    platform::OsOverride guard;
    // The budget is a global that writes use up, so it must be set before each run that uses
    // failing_pwrite.
    g_bytes_left = 40000;
    platform::os().pwrite = failing_pwrite;
    EXPECT_EQ(run_zip080(&window_), 0u);
  }
  ASSERT_EQ(window_.boxes().size(), 1u);
  // The new file's records reach the disk when it is closed, and the disk is full by then.
  EXPECT_NE(window_.boxes()[0].text.find("when Closing file"), std::string::npos) << window_.boxes()[0].text;
  EXPECT_EQ(county_records(), old_counties_);
}

}  // namespace
}  // namespace postload::testing

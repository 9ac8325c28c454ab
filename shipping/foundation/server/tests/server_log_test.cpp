// The log ring (150 lines, the oldest overwritten), its bottom-up layout, the colours, and the
// log file: lines ended by CR LF, created empty with mode 0640, opened at its end, write failures
// that cost the line and nothing else.
#include "foundation/server/server_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/os.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

TEST(LogRing, TheHundredAndFiftyFirstLineReplacesTheOldest) {
  LogRing ring;
  for (int i = 1; i <= 150; ++i) ring.add(("line " + std::to_string(i)).c_str(), static_cast<uint8_t>(i % 16));
  EXPECT_EQ(ring.held(), 150u);
  EXPECT_STREQ(ring.newest(149).text, "line 1");
  ring.add("line 151", kLogError);
  EXPECT_EQ(ring.held(), 150u);
  EXPECT_STREQ(ring.newest(0).text, "line 151");
  EXPECT_EQ(ring.newest(0).colour, kLogError);
  EXPECT_STREQ(ring.newest(149).text, "line 2");
}

TEST(LogRing, LongTextsAreCutTo254Characters) {
  LogRing ring;
  std::string text(400, 'x');
  ring.add(text.c_str(), kLogPlain);
  EXPECT_EQ(std::string(ring.newest(0).text), std::string(254, 'x'));
  // 200 is outside the sixteen colours, so the ring stores kLogPlain in its place instead of
  // keeping the number.
  ring.add("odd colour", 200);
  EXPECT_EQ(ring.newest(0).colour, kLogPlain);
}

TEST(LogLayout, FewLinesStartAtTheTop) {
  // 140 pixels of 14-pixel lines: ten fit; three held move up by 10 - 3 - 1 lines.
  std::vector<LogLinePlace> places = log_layout(3, 140, 14);
  // By the bottom-up rule the newest line would sit at 140 - 28 = 112. With three lines held
  // everything moves up by 6 * 14 = 84, which gives 28, 14 and 0.
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].newest_index, 0u);
  EXPECT_EQ(places[0].y, 28);
  EXPECT_EQ(places[1].y, 14);
  EXPECT_EQ(places[2].y, 0);  // the oldest at the top
}

TEST(LogLayout, ManyLinesEndAboveTheBottomLine) {
  // 145 / 14 gives ten whole lines, so ten of the 150 are placed. The newest starts at 117 and
  // ends at 131, which leaves one line height free below it. The tenth lands at 117 - 126 = -9,
  // partly above the top edge.
  std::vector<LogLinePlace> places = log_layout(150, 145, 14);
  ASSERT_EQ(places.size(), 10u);
  EXPECT_EQ(places[0].y, 145 - 28);
  EXPECT_EQ(places[9].y, 145 - 28 - 9 * 14);
  EXPECT_EQ(places[9].newest_index, 9u);
  // Nothing held, a line height of zero and a window height of zero each have to give an empty
  // layout.
  EXPECT_TRUE(log_layout(0, 140, 14).empty());
  EXPECT_TRUE(log_layout(5, 140, 0).empty());
  EXPECT_TRUE(log_layout(5, 0, 14).empty());
}

// Indexes 16 and -1 lie just outside the table on either side and come out as black. The index
// streamed into each check names the failing case.
TEST(LogColours, TheSixteenStandardColours) {
  struct Case {
    int index;
    LogRgb rgb;
  } cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 128}},   {2, {0, 128, 0}},     {3, {0, 128, 128}},
               {4, {128, 0, 0}},   {5, {128, 0, 128}}, {6, {128, 128, 0}},   {7, {192, 192, 192}},
               {8, {128, 128, 128}}, {9, {0, 0, 255}}, {10, {0, 255, 0}},    {11, {0, 255, 255}},
               {12, {255, 0, 0}},  {13, {255, 0, 255}}, {14, {255, 255, 0}}, {15, {255, 255, 255}},
               {16, {0, 0, 0}},    {-1, {0, 0, 0}}};
  for (const Case& c : cases) {
    LogRgb rgb = log_colour(c.index);
    EXPECT_EQ(rgb.red, c.rgb.red) << c.index;
    EXPECT_EQ(rgb.green, c.rgb.green) << c.index;
    EXPECT_EQ(rgb.blue, c.rgb.blue) << c.index;
  }
}

// log_ is an object of its own, not ServerLog::instance(), so level, width and file name start
// fresh in each test. It is declared after scratch_ and is therefore destroyed first, while
// scratch_ still exists.
class ServerLogTest : public ::testing::Test {
 protected:
  ScratchFiles scratch_;
  ServerLog log_;
};

TEST_F(ServerLogTest, LinesGoToTheFileWithCrLf) {
  log_.set_file_name(scratch_.path("pkgquote.log"));
  ASSERT_TRUE(log_.create_file());
  log_.log("Version 3.1.93", kLogStartup);
  log_.log("Ready...", kLogReady);
  log_.close_file();
  EXPECT_EQ(scratch_.read("pkgquote.log"), "Version 3.1.93\r\nReady...\r\n");
  struct stat info;
  ASSERT_EQ(::stat(scratch_.path("pkgquote.log").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode, so just the permissions are compared: read and
  // write for the owner, read for the group, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ServerLogTest, CreatingEmptiesAndOpeningKeepsWhatIsThere) {
  scratch_.write("s.log", "old\r\n");
  log_.set_file_name(scratch_.path("s.log"));
  ASSERT_TRUE(log_.open_file_at_end());
  log_.log("new", kLogPlain);
  // The file is read while the log still has it open, so a line must have reached the file by the
  // time log() returns.
  EXPECT_EQ(scratch_.read("s.log"), "old\r\nnew\r\n");
  // Called with the file already open: the old contents go, and the log stays open on the emptied
  // file.
  ASSERT_TRUE(log_.create_file());
  EXPECT_TRUE(log_.file_open());
  log_.log("fresh", kLogPlain);
  EXPECT_EQ(scratch_.read("s.log"), "fresh\r\n");
}

// The parent directories do not exist, so creation fails. Logging must still be harmless with no
// file open, and a log that was never given a name fails in the same way.
TEST_F(ServerLogTest, AFileThatCannotBeMadeLeavesNoLog) {
  log_.set_file_name(scratch_.path("no/such/dir/s.log"));
  EXPECT_FALSE(log_.create_file());
  EXPECT_FALSE(log_.file_open());
  log_.log("still fine", kLogPlain);
  ServerLog unnamed;
  EXPECT_FALSE(unnamed.create_file());
}

TEST_F(ServerLogTest, AFailedWriteCostsOnlyTheLine) {
  log_.set_file_name(scratch_.path("s.log"));
  ASSERT_TRUE(log_.create_file());
  {
    // The replaced write lasts as long as this object. The inner block ends before "kept" is
    // logged, so that line goes through the real write again.
    platform::OsOverride failing;
    platform::os().write = [](int, const void*, size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    log_.log("lost", kLogPlain);
  }
  // The file ends up with this line alone: the failed one is neither retried nor held back for
  // later, and the failure does not close the file.
  log_.log("kept", kLogPlain);
  EXPECT_EQ(scratch_.read("s.log"), "kept\r\n");
}

// Keeping lines and displaying them are switched together. "before" and "after" reach neither the
// callback nor the ring, and switching off leaves "Ready..." in the ring for a later reader.
TEST_F(ServerLogTest, TheRingAndDisplayOnlyWhileLinesAreKept) {
  std::vector<std::pair<std::string, int>> shown;
  log_.log("before", kLogPlain);
  log_.set_display(true, [&](const char* text, uint8_t colour) { shown.emplace_back(text, colour); });
  log_.log("Ready...", kLogReady);
  log_.set_display(false, nullptr);
  log_.log("after", kLogPlain);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Ready...");
  EXPECT_EQ(shown[0].second, kLogReady);
  log_.read_ring([](const LogRing& ring) {
    ASSERT_EQ(ring.held(), 1u);
    EXPECT_STREQ(ring.newest(0).text, "Ready...");
  });
}

TEST_F(ServerLogTest, LevelAndWidth) {
  EXPECT_EQ(log_.level(), 1);
  log_.set_level(3);
  EXPECT_EQ(log_.level(), 3);
  EXPECT_EQ(log_.text_width(), 1000);
  log_.set_text_width(12);
  EXPECT_EQ(log_.text_width(), 12);
}

}  // namespace

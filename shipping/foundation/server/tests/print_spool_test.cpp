// Print spool pages: job numbers (also between processes), page files, line counting, centring,
// the batches for page and label printers, and the spool directory of each server.
#include "foundation/server/print_spool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/os.h"
#include "scratch_files.h"
#include "tm_request_fixture.h"

namespace {

using tm_test::Tokens;

// Tests the print spool through real files: every test gets a scratch directory that KESMOOR_SPOOL
// names, and the variable must be set before a job is opened. A line is first put in the job's own
// buffer and then written to the current page file by a spool call. Results are checked either as
// the raw bytes of a page file, through spooled(), or as the batches made for a printer, which
// items() turns into short texts that compare easily.
class PrintSpool : public ::testing::Test {
 protected:
  void SetUp() override {
    tm_test::bind_token_library();
    setenv("KESMOOR_SPOOL", files_.path("spool").c_str(), 1);
  }
  void TearDown() override { unsetenv("KESMOOR_SPOOL"); }
  std::string spooled(const std::string& name) const { return files_.read("spool/" + name); }
  // A failed ASSERT here returns from this helper only; the test that called it carries on.
  void write(SpoolJob& job, const char* text) {
    std::snprintf(spool_line_buffer(job), kSpoolLineSize, "%s", text);
    ASSERT_EQ(spool_write_line(job), 1);
  }
  // The items of a batch: "D:text" for DATA, "P:n" for PRINTCMD, "MORE" for MORE.
  static std::vector<std::string> items(Tokens& reply) {
    std::vector<std::string> out;
    const char* text = nullptr;
    // An id of 0 marks the end of the list. Items with an id other than the three below are left
    // out of the result.
    for (uint32_t n = 0; int16_t id = trn_tokens::item_at(reply, n, &text); ++n) {
      if (id == trn_tokens::kData) out.push_back(std::string("D:") + text);
      if (id == trn_tokens::kPrintCmd) out.push_back(std::string("P:") + text);
      if (id == trn_tokens::kMore) out.push_back(std::string("MORE:") + text);
    }
    return out;
  }
  ScratchFiles files_;
};

// Numbers 0, 1 and 3 are taken, so the job gets the gap at 2, not the number after the highest.
TEST_F(PrintSpool, TheJobNumberIsTheFirstWithoutPageFileZero) {
  std::filesystem::create_directories(files_.path("spool"));
  files_.write("spool/PRT_0000.000", "");
  files_.write("spool/PRT_0001.000", "");
  files_.write("spool/PRT_0003.000", "");
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 2, 60, 0, 80), 1);
  EXPECT_EQ(job.number, 2);
  EXPECT_EQ(spool_file_name(job, 1), files_.path("spool") + "/PRT_0002.001");
  EXPECT_TRUE(std::filesystem::exists(files_.path("spool/PRT_0002.000")));
}

// A job has 1 to 9 page files: 0 and 10 are refused. A margin of 205 and a width of -1 are refused
// too.
TEST_F(PrintSpool, PageFileCountsAndSizesOutsideTheLimitsFail) {
  SpoolJob job;
  EXPECT_EQ(spool_open(job, 10, 60, 0, 80), 0);
  EXPECT_EQ(spool_open(job, 0, 60, 0, 80), 0);
  EXPECT_EQ(spool_open(job, 1, 60, 205, 80), 0);
  EXPECT_EQ(spool_open(job, 1, 60, 0, -1), 0);
  EXPECT_EQ(spool_open(job, 9, 60, 0, 80), 1);
  // Page files are numbered from 0, so a job of 9 ends at 8.
  EXPECT_EQ(spool_open_page(job, true, 9), 0);
  EXPECT_EQ(spool_open_page(job, true, 8), 1);
}

// Four processes open 15 jobs each at the same time and leave their files behind. If two took the
// same number, a file would hold two lines or fewer than 60 files would remain.
TEST_F(PrintSpool, ProcessesSharingTheDirectoryNeverShareAJobNumber) {
  constexpr int kChildren = 4, kJobs = 15;
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int j = 0; j < kJobs; ++j) {
        SpoolJob job;
        // A child leaves by _exit, so it neither runs the fixture's clean-up nor goes on with the
        // parent's tests; the code tells which call failed.
        if (!spool_open(job, 1, 60, 0, 80)) _exit(1);
        // The process id is the line's text, so each file shows who wrote it.
        std::snprintf(spool_line_buffer(job), kSpoolLineSize, "%d", static_cast<int>(getpid()));
        if (!spool_write_line(job)) _exit(2);
        spool_close_page(job, 0);  // the file stays
      }
      _exit(0);
    }
    children.push_back(child);
  }
  // All children must have ended before the directory is read, or files would still be appearing.
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> owners;
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(files_.path("spool"))) {
    const std::string content = spooled(entry.path().filename().string());
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1) << "two jobs wrote " << entry.path();
    owners.insert(content);
    ++jobs;
  }
  EXPECT_EQ(jobs, kChildren * kJobs);
  // Each child writes the same text in all its files, so the 60 files hold 4 different contents.
  EXPECT_EQ(owners.size(), static_cast<size_t>(kChildren));
}

TEST_F(PrintSpool, LinesCarryTheMarginAndControlLinesTheirCode) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 60, 3, 20), 1);
  write(job, "Hello");
  ASSERT_EQ(spool_blank_line(job), 1);
  ASSERT_EQ(spool_control_line(job, kSpoolEndOfUnit), 1);
  ASSERT_EQ(spool_new_page(job), 1);
  // The margin of 3 goes before text and also before a blank line. A control line has no margin:
  // it is the byte 0x10, the code and the line end.
  EXPECT_EQ(spooled("PRT_0000.000"), std::string("   Hello\r\n   \r\n\x10\x0a\r\n\x10\x01\r\n"));
}

TEST_F(PrintSpool, ControlCodesCountOnThePageAsTheirTableSays) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 4, 0, 20), 1);
  write(job, "a");
  write(job, "b");
  EXPECT_EQ(job.line_count, 2);
  // This code takes a line back: the count goes from 2 to 1.
  ASSERT_EQ(spool_control_2(job), 1);
  EXPECT_EQ(job.line_count, 1);
  // These three calls add one line between them, from 1 to 2, which is still under the page's 4.
  ASSERT_EQ(spool_control_8(job), 1);
  ASSERT_EQ(spool_control_line(job, 27), 1);
  ASSERT_EQ(spool_control_line(job, kSpoolEndOfUnit), 1);
  EXPECT_EQ(job.line_count, 2);
  EXPECT_EQ(spool_page_full(job), 0);
  // Makes the page full with only 2 of its 4 lines used; the new page then starts the count at 0.
  spool_end_page(job);
  EXPECT_EQ(spool_page_full(job), 1);
  ASSERT_EQ(spool_new_page(job), 1);
  EXPECT_EQ(job.page, 1);
  EXPECT_EQ(job.line_count, 0);
}

TEST_F(PrintSpool, CentringUsesTheWidthThenTheMargins) {
  struct Case {
    const char* text;
    int result;
    const char* line;
  };
  const Case cases[] = {
      {"  abc ", 1,
       "  "
       "   abc    "
       "\r\n"},                                     // the margin, (10 - 3) / 2 before, (10 - 3 + 1) / 2 after
      {"abcdefghijkl", 1, " abcdefghijkl\r\n"},     // 12 > 10: the margin narrowed by (12 - 10 + 1) / 2
      {"abcdefghijklmn", 1, "abcdefghijklmn\r\n"},  // 14: by (14 - 10 + 1) / 2 = 2, all of it
      {"abcdefghijklmno", 0, ""},                   // wider than the width and both margins
  };
  // The text is centred without its outer spaces, so the first case counts 3 characters. The last
  // has 15 and would need the margin narrowed by (15 - 10 + 1) / 2 = 3, but there are only 2, so
  // nothing is written.
  for (const Case& c : cases) {
    SpoolJob job;
    ASSERT_EQ(spool_open(job, 1, 60, 2, 10), 1);
    std::snprintf(spool_line_buffer(job), kSpoolLineSize, "%s", c.text);
    EXPECT_EQ(spool_center_line(job), c.result) << c.text;
    EXPECT_EQ(spooled("PRT_0000.000"), c.line) << c.text;
    EXPECT_EQ(job.line_count, c.result);
    // Deletes the page file, so the next case gets job number 0 again and reads only its own line.
    spool_close_all(job);
  }
}

TEST_F(PrintSpool, APageBeginningWithANewPageSendsItWithTheFollowingLines) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 60, 0, 20), 1);
  ASSERT_EQ(spool_new_page(job), 1);
  write(job, "one");
  write(job, "two");
  ASSERT_EQ(spool_new_page(job), 1);
  write(job, "three");
  Tokens first, second;
  ASSERT_EQ(spool_page_to_tokens(job, first), 1);
  // The leading new page does not end the batch, as no line came before it; the second one does,
  // and is sent as its last code. MORE follows because "three" still waits.
  EXPECT_EQ(items(first), (std::vector<std::string>{"P:1", "D:one", "D:two", "P:1", "MORE:True"}));
  // The job remembers how far it was read, so the same call goes on after the first batch.
  ASSERT_EQ(spool_page_to_tokens(job, second), 1);
  EXPECT_EQ(items(second), std::vector<std::string>{"D:three"});  // the last line sent: no MORE
}

TEST_F(PrintSpool, AnEndOfUnitEndsTheBatchUnsent) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 60, 1, 20), 1);
  write(job, "a");
  ASSERT_EQ(spool_control_line(job, 27), 1);
  ASSERT_EQ(spool_control_line(job, kSpoolEndOfUnit), 1);
  write(job, "b");
  Tokens first, second;
  ASSERT_EQ(spool_page_to_tokens(job, first), 1);
  // Code 27 is passed on and the batch continues; the end of unit stops it and does not appear
  // among the items. The margin of 1 stays in the text.
  EXPECT_EQ(items(first), (std::vector<std::string>{"D: a", "P:27", "MORE:True"}));
  ASSERT_EQ(spool_page_to_tokens(job, second), 1);
  EXPECT_EQ(items(second), std::vector<std::string>{"D: b"});
}

TEST_F(PrintSpool, LabelBatchesJoinAUnitIntoOneText) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 60, 0, 40), 1);
  write(job, "^XA");
  write(job, "^FDone^FS");
  ASSERT_EQ(spool_control_line(job, kSpoolEndOfUnit), 1);
  write(job, "^XA^XZ");
  Tokens first, second;
  ASSERT_EQ(spool_page_to_text(job, first), 1);
  // Unlike the page batches, the lines of a unit keep their line ends and share one DATA item.
  EXPECT_EQ(items(first), (std::vector<std::string>{"D:^XA\r\n^FDone^FS\r\n", "MORE:True"}));
  ASSERT_EQ(spool_page_to_text(job, second), 1);
  // The last unit needs no end code: the end of the written lines closes it, and without MORE.
  EXPECT_EQ(items(second), std::vector<std::string>{"D:^XA^XZ\r\n"});
}

TEST_F(PrintSpool, AShortWriteFails) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 1, 60, 0, 20), 1);
  platform::OsOverride saved;
  // Replaced after spool_open(), so the job opens normally and just the write of the line fails,
  // as on a full disk.
  platform::os().write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  std::snprintf(spool_line_buffer(job), kSpoolLineSize, "lost");
  EXPECT_EQ(spool_write_line(job), 0);
  // A line that was not written is not counted.
  EXPECT_EQ(job.line_count, 0);
}

TEST_F(PrintSpool, CloseAllDeletesTheJobsPageFiles) {
  SpoolJob job;
  ASSERT_EQ(spool_open(job, 3, 60, 0, 20), 1);
  ASSERT_EQ(spool_open_page(job, true, 2), 1);
  spool_close_all(job);
  // The file that spool_open() made and the one opened as page 2 are both gone.
  EXPECT_TRUE(std::filesystem::is_empty(files_.path("spool")));
}

TEST_F(PrintSpool, EachServerDeletesOnlyItsOwnSpool) {
  SpoolJob mine;
  ASSERT_EQ(spool_open(mine, 1, 60, 0, 20), 1);
  // No job in this test opened this file; its name alone makes it part of the spool, while
  // OTHER.000 does not fit the pattern and has to stay.
  files_.write("spool/PRT_0042.003", "left over");
  files_.write("spool/OTHER.000", "not spool");
  setenv("KESMOOR_SPOOL", files_.path("other").c_str(), 1);
  SpoolJob theirs;
  ASSERT_EQ(spool_open(theirs, 1, 60, 0, 20), 1);
  // The directory is taken from the variable as it stands now, so numbering starts at 0 in the new
  // one although 0 is in use in the first.
  EXPECT_EQ(theirs.number, 0);
  // Set back so that spool_delete_all() works on the first directory and leaves the other job's
  // file alone.
  setenv("KESMOOR_SPOOL", files_.path("spool").c_str(), 1);
  spool_delete_all();
  EXPECT_FALSE(std::filesystem::exists(files_.path("spool/PRT_0000.000")));
  EXPECT_FALSE(std::filesystem::exists(files_.path("spool/PRT_0042.003")));
  EXPECT_TRUE(std::filesystem::exists(files_.path("spool/OTHER.000")));
  EXPECT_TRUE(std::filesystem::exists(files_.path("other/PRT_0000.000")));
}

TEST_F(PrintSpool, WithoutASettingTheSpoolIsTheProgramsBelowTheCurrentDirectory) {
  unsetenv("KESMOOR_SPOOL");
  const auto cwd = std::filesystem::current_path();
  // The default directory is relative, so the test moves into the scratch tree to have it made
  // there.
  std::filesystem::current_path(files_.dir());
  const std::string dir = spool_directory();
  // Moved back before the checks, so a failure cannot leave later tests in the scratch tree.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(dir, "spool/foundation_tests/");
  EXPECT_TRUE(std::filesystem::is_directory(files_.path("spool/foundation_tests")));
  // The directory that spool_directory() creates is open to its owner only, mode 0700.
  EXPECT_EQ(std::filesystem::status(files_.path("spool/foundation_tests")).permissions(),
            std::filesystem::perms::owner_all);
}

}  // namespace

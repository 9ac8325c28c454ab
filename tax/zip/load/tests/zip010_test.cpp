// ZIP010: the card's states, the load with its counts and boxes, and a zip master that stays as it
// was when the load stops.
#include <gtest/gtest.h>

#include <cerrno>

#include "load_jobs.h"
#include "load_test_data.h"
#include "platform/os.h"

namespace postload::testing {
namespace {

using zipio::testing::load_card;

constexpr const char* kCaption = "ZIP010 - Zip Code File Installation Information";
constexpr const char* kInvalidCard = " ZIP010 PARMZ010 RECORD INVALID - CHECK STATES AND PGM NAME\n";

// Each record read is counted once more as excluded, written or invalid: 4 read is 2 excluded plus
// 2 written. The record that stops a load is the exception, being counted as read alone, which
// gives 10 read and 9 written.
std::string counts(const char* outcome, int read, int excluded, int written, int invalid) {
  char text[400];
  std::snprintf(text, sizeof text,
                "07:08:09 ZIP010 %s\n\t\tZIP010 SEQ REC READ     %d\n\t\tZIP010 SEQ REC EXCLUDED %d\n\t\tZIP010 INDX "
                "REC WRITTEN %d\n\t\tZIP010 INVALID KEYS     %d\n",
                outcome, read, excluded, written, invalid);
  return text;
}

class Zip010 : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    put("zipstapd", kStates);
    // An old master has to exist before each test, because the failing loads are judged by whether
    // its one record is still there.
    ASSERT_TRUE(write_old_files());
  }

  // Checks caption and style of each box while collecting the texts, so a test that compares the
  // texts covers those as well. EXPECT lets the collection go on after a mismatch.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& box : window_.boxes()) {
      EXPECT_EQ(box.caption, kCaption);
      EXPECT_EQ(box.style, 0u);
      out.push_back(box.text);
    }
    return out;
  }

  // The text is state 36, ZIP 10001 and geo 01 run together, then the city. It has to agree with
  // what write_old_files() writes.
  const std::vector<std::string> old_master_ = {"361000101 OLD TOWN"};
};

TEST_F(Zip010, LoadsTheStatesNotLeftOutAndNamesEachLeftOutStateOnce) {
  // The card gives New Jersey twice, by code and by number, yet the box below may name NJ just
  // once.
  put("parmz010", load_card("ZIP010", "NJ34"));
  // Two of the four records are left out: the one of state 34, which the card excludes, and the
  // one of state 52, which is left out without being on the card or in the box.
  put("zipseq", load_line("36", "10001", "01", "NEW YORK", "061") + load_line("34", "07102", "01", "NEWARK", "013") +
                    load_line("52", "K1A0B", "01", "OTTAWA", "001") + load_line("36", "10002", "01", "NEW YORK", "061"));
  EXPECT_EQ(run_zip010(&window_), 1u);
  EXPECT_EQ(master_records(), (std::vector<std::string>{"361000101 NEW YORK", "361000201 NEW YORK"}));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"ZIP010 EXCLUDED THE FOLLOWING STATE(s):\n NJ, ",
                                                   counts("Completed Successfully", 4, 2, 2, 0)}));
  EXPECT_EQ(window_.texts().front().text, "07:08:09 ZIP010 Zip Code File Installation Started");
  EXPECT_EQ(window_.texts().front().x, 130);
  EXPECT_EQ(window_.texts().front().y, 80);
  EXPECT_EQ(window_.text_at(150, 120), "ZIP010 Zip Master File Load started at 07:08:09");
  // The busy state must have been taken back by the time the job returns.
  EXPECT_FALSE(window_.busy());
}

TEST_F(Zip010, InvalidCardsLoadNothing) {
  struct Case {
    const char* name;
    std::string card;
  };
  const Case cases[] = {
      {"another program", load_card("ZIP040", "")},
      {"state 52 by number", load_card("ZIP010", "0652")},
      {"an unknown code", load_card("ZIP010", "XX")},
      {"the code of state 52", load_card("ZIP010", "CN")},
  };
  // The load line is a good one, so the card alone can be what stops the job.
  put("zipseq", load_line("36", "10002", "01", "NEW YORK", "061"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A window for each case keeps the box count at one; the fixture's window would gather the
    // boxes of all cases.
    platform::RecordingWindow window;
    put("parmz010", c.card);
    EXPECT_EQ(run_zip010(&window), 0u);
    ASSERT_EQ(window.boxes().size(), 1u);
    EXPECT_EQ(window.boxes()[0].text, kInvalidCard);
    EXPECT_EQ(master_records(), old_master_);
  }
}

TEST_F(Zip010, ABadStateCodeStopsTheLoadAndKeepsTheOldMaster) {
  put("parmz010", load_card("ZIP010", ""));
  std::string zipseq;
  // Nine good records, ZIPs 10000 to 10008, come before the bad one, so the load stops with part
  // of the new file already written. The good record after the bad one must not be read, which the
  // count of 10 shows.
  for (int i = 0; i < 9; ++i) zipseq += load_line("36", "1000" + std::to_string(i), "01", "NEW YORK", "061");
  zipseq += load_line("X1", "10010", "01", "NEW YORK", "061") + load_line("36", "10011", "01", "NEW YORK", "061");
  put("zipseq", zipseq);
  EXPECT_EQ(run_zip010(&window_), 0u);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Invalid state code: X1\n",
                                                   counts("Stopped: the zip master file was not replaced", 10, 0, 9, 0)}));
  EXPECT_EQ(master_records(), old_master_);
  // The unfinished new file must be gone too, not just kept out of use.
  EXPECT_FALSE(std::filesystem::exists(out_dir() / "zipindx.new.dt"));
}

TEST_F(Zip010, ADuplicateKeyCountsAsInvalidAndTheLoadGoesOn) {
  put("parmz010", load_card("ZIP010", ""));
  // The second line has the same state, ZIP and geo under another city. The first one stays:
  // ELSEWHERE is not in the master, and the count of invalid keys is 1.
  put("zipseq", load_line("36", "10001", "01", "NEW YORK", "061") + load_line("36", "10001", "01", "ELSEWHERE", "061") +
                    load_line("36", "10002", "01", "NEW YORK", "061"));
  EXPECT_EQ(run_zip010(&window_), 1u);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{counts("Completed Successfully", 3, 0, 2, 1)}));
  EXPECT_EQ(master_records(), (std::vector<std::string>{"361000101 NEW YORK", "361000201 NEW YORK"}));
}

TEST_F(Zip010, CountLinesAtEveryThousandRecords) {
  put("parmz010", load_card("ZIP010", ""));
  std::string zipseq;
  for (int i = 0; i < 2500; ++i) {
    char zip[6];
    // Five digits and the terminator fill the array exactly, so the counter must stay below
    // 100000; here it ends at 12499.
    std::snprintf(zip, sizeof zip, "%05d", 10000 + i);
    zipseq += load_line("36", zip, "01", "NEW YORK", "061");
  }
  put("zipseq", zipseq);
  EXPECT_EQ(run_zip010(&window_), 1u);
  std::vector<std::string> counts_drawn;
  // The progress lines are told from other window texts by their position. With 2500 records they
  // come at 1000 and 2000, and once more at the end for the remaining 500.
  for (const auto& t : window_.texts())
    if (t.x == 130 && t.y == 120) counts_drawn.push_back(t.text);
  EXPECT_EQ(counts_drawn, (std::vector<std::string>{" ZIP010 HAS PROCESSED 1000 RECORDS at 07:08:09",
                                                    " ZIP010 HAS PROCESSED 2000 RECORDS at 07:08:09",
                                                    " ZIP010 HAS PROCESSED 2500 RECORDS at 07:08:09"}));
  EXPECT_EQ(master_records().size(), 2500u);
}

// A disk that takes this many more bytes, then is full.
long g_bytes_left = 0;
// Refuses a write that does not fit as a whole instead of writing part of it, and sets errno as
// the real call would. A refused write uses up nothing of the remaining bytes.
ssize_t failing_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (static_cast<long>(n) > g_bytes_left) {
    errno = ENOSPC;
    return -1;
  }
  g_bytes_left -= static_cast<long>(n);
  return ::pwrite(fd, buf, n, offset);
}

TEST_F(Zip010, AFailedWriteStopsTheLoadAndKeepsTheOldMaster) {
  put("parmz010", load_card("ZIP010", ""));
  std::string zipseq;
  // Three hundred records make the new file larger than the 40000 bytes allowed below.
  for (int i = 0; i < 300; ++i) zipseq += load_line("36", std::to_string(20000 + i), "01", "NEW YORK", "061");
  put("zipseq", zipseq);
  {
    // The block limits the failing call to the job; the old master is read back after the guard
    // has gone.
    platform::OsOverride guard;
    g_bytes_left = 40000;
    platform::os().pwrite = failing_pwrite;
    EXPECT_EQ(run_zip010(&window_), 0u);
  }
  // The new file's records reach the disk when it is closed, and the disk is full by then.
  const auto boxes = box_texts();
  // A single box means that the failed close took the place of the completion text with its
  // counts.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("when Closing file"), std::string::npos) << boxes[0];
  EXPECT_EQ(master_records(), old_master_);
}

// Refuses each rename, so the switch to the new file fails at its first step.
int refused_rename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST_F(Zip010, ANewMasterThatCannotBePutInPlaceLeavesTheOldOne) {
  put("parmz010", load_card("ZIP010", ""));
  put("zipseq", load_line("36", "10002", "01", "NEW YORK", "061"));
  {
    platform::OsOverride guard;
    platform::os().rename = refused_rename;
    EXPECT_EQ(run_zip010(&window_), 0u);
  }
  const auto boxes = box_texts();
  ASSERT_EQ(boxes.size(), 1u) << "no completion text";
  // The index is the first file moved into place, so the error names zipindx.nx and not the data
  // file.
  EXPECT_NE(boxes[0].find("when Writing file " + (out_dir() / "zipindx.nx").string() + " - "), std::string::npos) << boxes[0];
  EXPECT_EQ(master_records(), old_master_);
  // With nothing moved yet, the staged data and the marker must both be removed; a marker left
  // behind could let a later open take up the refused switch.
  EXPECT_FALSE(std::filesystem::exists(out_dir() / "zipindx.new.dt"));
  EXPECT_FALSE(std::filesystem::exists(out_dir() / "zipindx.new.ready"));
}

}  // namespace
}  // namespace postload::testing

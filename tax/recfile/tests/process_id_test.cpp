// Process numbers from "proc.id", in fresh processes that each take their own.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "recfile/lock.h"
#include "test_support.h"

namespace {

using recfile_test::file_bytes;
using recfile_test::read_with_python;
using recfile_test::run_self;
using recfile_test::TempDir;
using recfile_test::write_bytes;

// The child leaves its number as the name of a file made with O_EXCL: a repeat would fail.
TEST(ProcessIdChild, DISABLED_Take) {
  // The first call draws a number from the counter file; 0 would mean that none could be had.
  uint16_t n = recfile::lock_process_id();
  ASSERT_NE(n, 0);
  EXPECT_EQ(recfile::lock_process_id(), n) << "kept for the life of the process";
  // The marks go into the counter's own directory, so they last exactly as long as the counter
  // they check.
  std::string mark = std::string(std::getenv("BT_PROCDIR")) + "/got." + std::to_string(n);
  int fd = ::open(mark.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  ASSERT_GE(fd, 0) << "number " << n << " handed out twice";
  ::close(fd);
}

int take(const TempDir& dir) { return run_self("ProcessIdChild.DISABLED_Take", {"BT_PROCDIR=" + dir.path()}); }

TEST(ProcessId, FirstProcessGetsOneAndLeavesTwo) {
  TempDir dir;
  // The directory starts without a proc.id, so this run also covers creating the counter.
  ASSERT_EQ(take(dir), 0);
  EXPECT_EQ(read_with_python("procid", dir.file("proc.id"))[""], "2");
  EXPECT_EQ(file_bytes(dir.file("got.1")).size(), 0u);
  ASSERT_EQ(take(dir), 0);
  // The file holds the next number to hand out, not the last, as two bytes with the low one first:
  // 3 is {3, 0}.
  EXPECT_EQ(file_bytes(dir.file("proc.id")), (std::vector<uint8_t>{3, 0}));
  EXPECT_EQ(::access(dir.file("got.2").c_str(), F_OK), 0);
}

TEST(ProcessId, CounterWrapsPastZero) {
  TempDir dir;
  // The bytes stand for 65535, the largest number in 16 bits. It is handed out, the counter would
  // go on to 0, and 0 is skipped, which leaves 1 in the file.
  write_bytes(dir.file("proc.id"), {0xFF, 0xFF});
  ASSERT_EQ(take(dir), 0);
  EXPECT_EQ(::access(dir.file("got.65535").c_str(), F_OK), 0);
  EXPECT_EQ(file_bytes(dir.file("proc.id")), (std::vector<uint8_t>{1, 0}));
  // A counter that already holds 0 must be stepped over as well, so this process gets 1.
  write_bytes(dir.file("proc.id"), {0, 0});
  ASSERT_EQ(take(dir), 0);
  EXPECT_EQ(::access(dir.file("got.1").c_str(), F_OK), 0) << "0 means none and is never handed out";
}

TEST(ProcessId, ProcessesStartingTogetherGetDistinctNumbers) {
  TempDir dir;
  std::vector<std::thread> starters;
  // Starts at -1 so that a missing result counts as a failure. Each thread writes only its own
  // element and the vector never grows, so no lock is needed.
  std::vector<int> results(8, -1);
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value, since the loop changes it while the threads run.
    starters.emplace_back([&, i] {
      // BT_TRIES=0 sets no limit on the tries, so a process that finds the counter busy keeps
      // waiting instead of failing.
      results[i] = run_self("ProcessIdChild.DISABLED_Take", {"BT_PROCDIR=" + dir.path(), "BT_TRIES=0"});
    });
  }
  for (auto& t : starters) t.join();
  for (int r : results) EXPECT_EQ(r, 0);
  // Eight processes took 1 to 8, so 9 comes next; a lost update would leave a smaller number.
  EXPECT_EQ(file_bytes(dir.file("proc.id")), (std::vector<uint8_t>{9, 0}));
}

// The child must fail at once, not after BT_TRIES waits of BT_TICKS each (an hour here).
TEST(ProcessIdChild, DISABLED_MissingDirectory) { EXPECT_EQ(recfile::lock_process_id(), 0); }

// The directory named "gone" is never created. Waiting cannot help there, unlike with a busy lock,
// so the child has to return 0 straight away.
TEST(ProcessId, MissingCounterDirectoryFailsWithoutWaiting) {
  TempDir dir;
  EXPECT_EQ(run_self("ProcessIdChild.DISABLED_MissingDirectory",
                     {"BT_PROCDIR=" + dir.path() + "/gone", "BT_TRIES=60", "BT_TICKS=60000"}),
            0);
}

TEST(ProcessId, ForkedChildTakesItsOwnNumber) {
  // Taken before the fork, so the child inherits a process that already has a number and must
  // notice that it is not its own.
  uint16_t mine = recfile::lock_process_id();
  recfile_test::Child child([&](recfile_test::Child&) { return recfile::lock_process_id() != mine ? 0 : 1; });
  EXPECT_EQ(child.wait(), 0);
}

}  // namespace

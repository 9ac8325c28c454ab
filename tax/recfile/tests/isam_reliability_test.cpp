// Several processes on one keyed file, and a writer killed in the middle of its adds.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "recfile/lock.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::Child;
using recfile_test::read_with_python;

// Key 0 is the prefix with its number and refuses repeats. Key 1 holds just ODD or EVEN, so half
// the records share one value and the tie-breaker has to tell them apart.
const KeyDescEntry kKeys[] = {{0, 8, 1}, {8, 8, 0x80 | 1}, {-1, 0, 0}};
constexpr uint16_t kLength = 32;

void fill(uint8_t* record, const char* prefix, int n) {
  char text[64];
  // Fills exactly 32 bytes as long as the prefix has two characters and n at most six digits: 2 +
  // 6, then 8 padded, then 8 + 8. Number 7 gives OK000007, ODD with five blanks, and
  // PAYLOAD-00000007.
  std::snprintf(text, sizeof text, "%s%06d%-8.8sPAYLOAD-%08d", prefix, n, n % 2 ? "ODD" : "EVEN", n);
  std::memcpy(record, text, kLength);
}

// Adds records prefix 0..count-1 (forever when count < 0), telling the parent after `signal_at`.
int adder(Child& self, const std::string& name, uint16_t access, const char* prefix, int count, int signal_at) {
  IsamPtr file = isam_open(name.c_str(), access);
  if (!file) return 1;
  uint8_t* record = isam_alloc_record(file.get(), 0);
  for (int n = 0; count < 0 || n < count; ++n) {
    fill(record, prefix, n);
    // The numbers returned tell the steps apart in the child's exit status: 1 for the open, 2 for
    // an add, 3 for the close.
    if (isam_add(*file, record) != kLength) return 2;
    // n + 1 is the number of adds done so far. It starts at 1, so a signal_at of 0 sends nothing.
    if (n + 1 == signal_at) self.tell_parent();
  }
  isam_free_record(record);
  return isam_close(std::move(file)) == 0 ? 0 : 3;
}

// The earlier records are written by a child process that has ended before a test starts, so the
// test process holds no handle or lock of its own on the file.
class Reliability : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_last_error();
    ASSERT_EQ(isam_create(name.c_str(), kLength, kKeys), 0);
    // Fifty records from before, closed cleanly.
    Child before([&](Child& self) { return adder(self, name, kUpdate | kExclusive, "OK", 50, 0); });
    ASSERT_EQ(before.wait(), 0);
    for (int n = 0; n < 50; ++n) {
      fill(expected[n], "OK", n);
    }
  }
  // The fifty earlier records still hold their bytes in their slots.
  void expect_old_slots_intact() {
    // The records went into an empty file in order, so number n sits in slot index n as the reader
    // counts, from 0. Comparing raw slots checks the bytes without going through the index.
    auto slots = read_with_python("slots", name + ".dt");
    for (int n = 0; n < 50; ++n) {
      std::string hex;
      char b[3];
      for (uint8_t c : expected[n]) {
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
      }
      EXPECT_EQ(slots[std::to_string(n) + ".record"], hex) << n;
    }
  }
  recfile_test::TempDir dir;
  std::string name = dir.file("rel");
  uint8_t expected[50][kLength];
};

// A writer in a fresh process that waits for the lock as long as it takes.
TEST(ReliabilityChild, DISABLED_Adder) {
  // gtest passes over tests whose names begin with DISABLED_, so this body runs when the parent
  // asks for it by name. Both variables must be set then, because a std::string can't be built
  // from a null pointer.
  std::string name = std::getenv("RECFILE_NAME");
  const char* prefix = std::getenv("RECFILE_PREFIX");
  IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(file) << isam_error_text();
  uint8_t* record = isam_alloc_record(file.get(), 0);
  for (int n = 0; n < 300; ++n) {
    fill(record, prefix, n);
    ASSERT_EQ(isam_add(*file, record), kLength) << isam_error_text();
  }
  isam_free_record(record);
  ASSERT_EQ(isam_close(std::move(file)), 0);
}

TEST_F(Reliability, TwoSharedWritersAddSideBySide) {
  // Starts at -1 so that a child that never reported can't pass for success. Each thread writes
  // its own element and both are joined before the reads, so no lock is needed.
  int results[2] = {-1, -1};
  std::thread a([&] {
    results[0] = recfile_test::run_self("ReliabilityChild.DISABLED_Adder",
                                        {"BT_TRIES=0", "BT_TICKS=-2", "RECFILE_NAME=" + name, "RECFILE_PREFIX=AA"});
  });
  std::thread b([&] {
    results[1] = recfile_test::run_self("ReliabilityChild.DISABLED_Adder",
                                        {"BT_TRIES=0", "BT_TICKS=-2", "RECFILE_NAME=" + name, "RECFILE_PREFIX=BB"});
  });
  a.join();
  b.join();
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 0);
  IsamPtr file = isam_open(name.c_str(), kReadOnly | kShared);
  ASSERT_TRUE(file) << isam_error_text();
  // 50 earlier records plus 300 from each writer. A lost update of the shared header would show as
  // a smaller count.
  EXPECT_EQ(file->data->master().used_count, 650u);
  uint8_t* record = isam_alloc_record(file.get(), 0);
  for (const char* prefix : {"AA", "BB", "OK"}) {
    for (int n = 0; n < (prefix[0] == 'O' ? 50 : 300); ++n) {
      // The full record is filled in, but the search goes by the eight bytes of key 0, the key in
      // use after the open.
      fill(record, prefix, n);
      ASSERT_EQ(isam_read_equal(*file, record), kLength) << prefix << n;
    }
  }
  isam_free_record(record);
  for (const char* tree : {"0", "1"}) {
    auto t = read_with_python("tree", name + ".nx", tree);
    EXPECT_EQ(t["problems.count"], "0") << t["problems.0"];
    EXPECT_EQ(t["entries.count"], "650");
  }
}

// A killed exclusive writer leaves its owner mark behind, but not its owner lock: the mark holds
// nobody off, and every open finds the file as the writer's last commit left it.
TEST_F(Reliability, KilledExclusiveWriterHoldsNobodyOff) {
  Child writer([&](Child& self) {
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    if (!file) return 1;
    uint8_t* record = isam_alloc_record(file.get(), 0);
    for (int n = 0;; ++n) {
      fill(record, "XX", n);
      if (isam_add(*file, record) != kLength) return 2;
      // n counts from 0, so 121 records, 0 to 120, are in the file at this flush.
      if (n == 120 && isam_flush(*file) != 0) return 3;  // the first 121 are committed
      // By now 80 further adds, 121 to 200, follow the flush without a commit. The writer then
      // carries on until it is killed, so the kill finds work that has to vanish.
      if (n == 200) self.tell_parent();
    }
  });
  ASSERT_TRUE(writer.wait_for_child());
  writer.kill_hard();
  // A death by signal is reported as 128 plus its number. This also rules out that the child
  // stopped by itself with 1, 2 or 3.
  EXPECT_EQ(writer.wait(), 128 + SIGKILL);

  auto dt = read_with_python("header", name + ".dt");
  EXPECT_EQ(dt["0.state"], "42");
  // The mark is not zero and not this process's id, so it is the one the dead writer left. The
  // index must carry the same one.
  EXPECT_NE(dt["0.owner"], "0");
  EXPECT_NE(dt["0.owner"], std::to_string(lock_process_id()));
  EXPECT_EQ(read_with_python("header", name + ".nx")["0.owner"], dt["0.owner"]);
  expect_old_slots_intact();
  // The read-only opens come first, while the dead owner's mark is still there. The same records
  // must be found in all four modes, so an open may neither lose committed adds nor bring back the
  // others.
  for (uint16_t access : {kReadOnly | kShared, kReadOnly | kExclusive, kUpdate | kShared, kUpdate | kExclusive}) {
    SCOPED_TRACE(access);
    clear_last_error();
    IsamPtr file = isam_open(name.c_str(), access);
    ASSERT_TRUE(file) << isam_error_text();
    auto check = read_with_python("check", name);
    EXPECT_EQ(check["problems.count"], "0") << check["problems.0"];
    // rfind with position 0 matches at the start alone, so this counts the keys beginning with
    // "records.", of which the reader must give one for each record.
    long records = std::count_if(check.begin(), check.end(), [](auto& kv) { return kv.first.rfind("records.", 0) == 0; });
    EXPECT_EQ(records, 50 + 121) << "the committed adds, and no others";
    uint8_t* record = isam_alloc_record(file.get(), 0);
    for (int n = 0; n < 121; ++n) {
      fill(record, "XX", n);
      EXPECT_EQ(isam_read_equal(*file, record), kLength) << n;
    }
    isam_free_record(record);
    EXPECT_EQ(isam_close(std::move(file)), 0);
  }
  EXPECT_EQ(read_with_python("header", name + ".dt")["0.owner"], "0") << "an update open gave the dead mark up";
}

TEST_F(Reliability, KilledSharedWriterLeavesNoMark) {
  Child writer([&](Child& self) { return adder(self, name, kUpdate | kShared, "YY", -1, 100); });
  ASSERT_TRUE(writer.wait_for_child());
  // Lets the writer run on past its hundredth add, so the kill can land at any point of an add,
  // even between the data file and the index.
  std::this_thread::sleep_for(std::chrono::milliseconds(7));
  writer.kill_hard();
  EXPECT_EQ(writer.wait(), 128 + SIGKILL);

  auto dt = read_with_python("header", name + ".dt");
  EXPECT_EQ(dt["0.state"], "42");
  // A shared writer puts no owner into the header, so there is no dead mark to clear after the
  // kill.
  EXPECT_EQ(dt["0.owner"], "0");
  EXPECT_EQ(read_with_python("header", name + ".nx")["0.state"], "42");
  expect_old_slots_intact();
  // A torn add is rolled back by the open.
  IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(file) << isam_error_text();
  // Every record the writer finished before the signal is there, and so are the old ones.
  uint8_t* record = isam_alloc_record(file.get(), 0);
  // Just the first 100 are certain, because the parent was told after the hundredth add had
  // returned. How many later ones made it depends on the moment of the kill, so they are not
  // checked.
  for (int n = 0; n < 100; ++n) {
    fill(record, "YY", n);
    ASSERT_EQ(isam_read_equal(*file, record), kLength) << n;
  }
  for (int n = 0; n < 50; ++n) {
    fill(record, "OK", n);
    ASSERT_EQ(isam_read_equal(*file, record), kLength) << n;
    EXPECT_EQ(std::memcmp(record, expected[n], kLength), 0);
  }
  isam_free_record(record);
}

}  // namespace

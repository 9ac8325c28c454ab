// Multi-user locking between handles and between real processes: the byte-0 lock, exclusive
// ownership, record locks, the change counter, and the wait rule in fresh processes.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/file.h"
#include "recfile/isam.h"
#include "recfile/lock.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::Child;
using recfile_test::run_self;
using recfile_test::TempDir;

// A data file of n written slots of 24 bytes.
void make_data_file(const std::string& name, int n) {
  // ASSERT_ macros leave only this helper, but a fatal failure raised during SetUp also makes
  // gtest skip the test body, so no test runs on a half-built file.
  ASSERT_EQ(flen_create(name.c_str(), 24, kKindDataFile, 0, 1), 0);
  FilePtr f = flen_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24, 0x33);
  // The result is kept because mu_lock gives 1 when this call took the lock, 0 when the handle
  // held it already and -1 when it was refused; mu_release is told which. One lock spans the whole
  // loop.
  int taken = mu_lock(*f);
  for (int i = 1; i <= n; ++i) {
    // Units of a fresh file come back as 1, 2, 3 and so on, which lets the tests name record 7 or
    // 31 outright.
    ASSERT_EQ(flen_alloc_unit(f->data()), i);
    ASSERT_EQ(flen_write_unit(f->data(), static_cast<uint32_t>(i), slot.data()), 0);
  }
  ASSERT_EQ(mu_release(*f, taken), 0);
  ASSERT_EQ(flen_close(std::move(f)), 0);
}

// Each test gets its own directory and a closed file of 40 records, so locks or ownership left by
// one test cannot reach the next.
class Locking : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare last_error().code, so an error left over from an earlier test must not be
    // there to match by chance.
    clear_last_error();
    make_data_file(data, 40);
  }
  // Must stay declared before data, whose initializer calls dir.file(); members are built in order
  // of declaration.
  TempDir dir;
  std::string data = dir.file("l.dt");
};

// Both handles live in one process. Classic POSIX record locks never conflict within a process and
// vanish when any descriptor of the file is closed, so the refusals expected here need a lock that
// belongs to the handle.
TEST_F(Locking, TwoHandlesOfOneProcessConflict) {
  FilePtr a = flen_open(data.c_str(), kUpdate | kShared);
  FilePtr b = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(mu_lock(*a), 1);
  EXPECT_EQ(mu_lock(*a), 0) << "held already: nested operations take it once";
  EXPECT_EQ(mu_lock(*b), -1);
  EXPECT_EQ(last_error().code, kLockNotObtained);

  // Closing another descriptor of the same file leaves the lock in place.
  int other = ::open(data.c_str(), O_RDONLY);
  ::close(other);
  // Still refused: the close of the unrelated descriptor did not release what a holds.
  EXPECT_EQ(mu_lock(*b), -1);

  // A read-only handle waits for the writer before it re-reads the header.
  FilePtr r = flen_open(data.c_str(), kReadOnly | kShared);
  EXPECT_FALSE(r) << "its open needs the lock too";
  ASSERT_EQ(mu_release(*a, 1), 0);
  r = flen_open(data.c_str(), kReadOnly | kShared);
  ASSERT_TRUE(r);
  ASSERT_EQ(mu_lock(*a), 1);
  // Now r is open and it is the lock of an operation that fails. The code differs from the one a
  // refused writer gets, because a reader takes the lock in order to refresh its header.
  EXPECT_EQ(mu_lock(*r), -1);
  EXPECT_EQ(last_error().code, kHeaderNotRefreshed);
  ASSERT_EQ(mu_release(*a, 1), 0);
  // The reader holds its read lock through its operation: no writer changes the file under it.
  EXPECT_EQ(mu_lock(*r), 1);
  EXPECT_EQ(mu_lock(*b), -1);
  // A read-only handle has changed nothing, so it gives its lock back by the release that writes
  // nothing.
  ASSERT_EQ(mu_release_nowrite(*r, 1), 0);
  EXPECT_EQ(mu_lock(*b), 1);
  EXPECT_EQ(mu_release(*b, 1), 0);
}

TEST_F(Locking, ExclusiveOwnerKeepsOtherProcessesOut) {
  // Exclusive ownership is recorded in the header as the process number, not just held as a lock,
  // and the next line checks that field.
  FilePtr mine = flen_open(data.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->master().owner, lock_process_id());
  // The lambda runs in another process and its return value is what wait() yields, 0 for success.
  // gtest checks made there would not reach this process, so the outcome travels as a number.
  Child refused([&](Child&) {
    // Cleared so that the code compared below can only come from this open.
    clear_last_error();
    FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
    return !f && last_error().code == kLockNotObtained ? 0 : 1;
  });
  EXPECT_EQ(refused.wait(), 0);
  // Closing must give up the ownership; otherwise the second child, which asks for exclusive use
  // itself, would be refused too.
  ASSERT_EQ(flen_close(std::move(mine)), 0);
  Child allowed([&](Child&) {
    FilePtr f = flen_open(data.c_str(), kUpdate | kExclusive);
    // The handle is tested before it is moved from, an order that && guarantees.
    return f && flen_close(std::move(f)) == 0 ? 0 : 1;
  });
  EXPECT_EQ(allowed.wait(), 0);
}

TEST_F(Locking, ThirtyFirstRecordLockFillsTheTable) {
  // With kRecordLocks each read also locks the record it reads, so reading is enough to fill the
  // table.
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared | kRecordLocks);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24);
  // Records 1 to 30 take entries 0 to 29 in that order, which the checks on locks[0] below rely
  // on.
  for (uint32_t r = 1; r <= 30; ++r) ASSERT_EQ(flen_read_unit(f->data(), r, slot.data()), 0) << r;
  EXPECT_EQ(flen_read_unit(f->data(), 5, slot.data()), 0) << "a record held already takes no entry";
  // The table is full, so the read itself fails, and the count stays at 30: a refused lock leaves
  // no entry.
  EXPECT_EQ(flen_read_unit(f->data(), 31, slot.data()), -1);
  EXPECT_EQ(last_error().code, kLockTableFull);
  EXPECT_EQ(f->master().lock_count, 30);
  EXPECT_EQ(f->master().locks[0].record, 1u);
  EXPECT_EQ(f->master().locks[0].process, lock_process_id());
  // Writing a record gives its lock back; the last entry fills the gap.
  ASSERT_EQ(flen_write_unit(f->data(), 1, slot.data()), 0);
  // Record 1 sat at index 0 and record 30 at index 29. Freeing index 0 moves record 30 there and
  // leaves 29 entries, so the order of the table is not the order of locking after a release.
  EXPECT_EQ(f->master().lock_count, 29);
  EXPECT_EQ(f->master().locks[0].record, 30u);
  ASSERT_EQ(flen_close(std::move(f)), 0);
  // Opened without kRecordLocks, so the handle adds no entries of its own and the count shows only
  // what the close left in the file.
  f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->master().lock_count, 0) << "closing drops every lock of the process";
}

TEST_F(Locking, RecordLockedByAnotherProcessIsNotWritten) {
  // The child signals only after its read has locked record 7, then stays alive with the lock
  // until told to go on. Without this handshake the parent could write before the lock exists or
  // after it is gone.
  Child holder([&](Child& self) {
    FilePtr f = flen_open(data.c_str(), kUpdate | kShared | kRecordLocks);
    std::vector<uint8_t> slot(24);
    if (!f || flen_read_unit(f->data(), 7, slot.data()) != 0) return 1;
    self.tell_parent();
    self.wait_for_parent();
    return flen_close(std::move(f)) == 0 ? 0 : 2;
  });
  ASSERT_TRUE(holder.wait_for_child());
  // This handle does not ask for record locks, yet its write must still respect one that another
  // process holds.
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24, 0x77);
  EXPECT_EQ(flen_write_unit(f->data(), 7, slot.data()), -1);
  EXPECT_EQ(last_error().code, kRecordLocked);
  // Record 8 is free, so the refusal above concerns one record and not the whole file.
  EXPECT_EQ(flen_write_unit(f->data(), 8, slot.data()), 0);
  // A handle with kRecordLocks is refused at the read already, since reading would mean locking
  // the same record.
  FilePtr x = flen_open(data.c_str(), kUpdate | kShared | kRecordLocks);
  ASSERT_TRUE(x);
  EXPECT_EQ(flen_read_unit(x->data(), 7, slot.data()), -1);
  EXPECT_EQ(last_error().code, kRecordLocked);
  EXPECT_EQ(btree_set_mode(*f, kUpdate | kExclusive), -1) << "other processes hold record locks";
  EXPECT_EQ(last_error().code, kLockNotObtained);
  holder.tell_child();
  // The child closes its handle before it exits, so after this wait its lock is gone and the same
  // write goes through.
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(flen_write_unit(f->data(), 7, slot.data()), 0);
}

TEST_F(Locking, ChangesOfAnotherProcessShowInTheChangeCounter) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  // Taking the lock brings the header up to date. With no change since the open, the counter in
  // the header equals the one this handle last saw.
  ASSERT_EQ(mu_lock(*f), 1);
  uint16_t seen = f->seen_change;
  EXPECT_EQ(f->master().change_count, seen);
  ASSERT_EQ(mu_release_nowrite(*f, 1), 0);
  Child writer([&](Child&) {
    FilePtr g = flen_open(data.c_str(), kUpdate | kShared);
    std::vector<uint8_t> slot(24, 1);
    return g && flen_write_unit(g->data(), 3, slot.data()) == 0 ? 0 : 1;
  });
  // The writer must have finished before the lock is taken again, or the counter might not have
  // moved yet.
  ASSERT_EQ(writer.wait(), 0);
  ASSERT_EQ(mu_lock(*f), 1);
  // The lock refreshed the header but left seen_change alone. The difference between the two is
  // how a handle learns that another one changed the file; the release below makes them equal
  // again.
  EXPECT_NE(f->master().change_count, f->seen_change);
  ASSERT_EQ(mu_release(*f, 1), 0);
  EXPECT_EQ(f->master().change_count, f->seen_change);
}

TEST_F(Locking, SwitchingBetweenSharedAndExclusive) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  // The mode must name either kShared or kExclusive; kUpdate alone is refused.
  EXPECT_EQ(btree_set_mode(*f, kUpdate), -1);
  EXPECT_EQ(last_error().code, kBadArgument);
  // The result is the mode now in force, which includes kWriteThrough although the caller did not
  // ask for it.
  EXPECT_EQ(btree_set_mode(*f, kUpdate | kExclusive), kUpdate | kExclusive | kWriteThrough);
  // The owner is read by a separate program from the file itself, so the new mode must have
  // reached the file and not only this handle's memory. Back in shared mode the field is 0,
  // meaning no owner.
  EXPECT_EQ(recfile_test::read_with_python("header", data)["0.owner"], std::to_string(lock_process_id()));
  EXPECT_EQ(btree_set_mode(*f, kUpdate | kShared), kUpdate | kShared | kWriteThrough);
  EXPECT_EQ(recfile_test::read_with_python("header", data)["0.owner"], "0");
  // Mode 0 changes nothing and reports the mode in force.
  EXPECT_EQ(btree_set_mode(*f, 0), kUpdate | kShared | kWriteThrough);
}

// The wait rule runs in fresh processes, which read their own settings.
TEST(WaitRule, ThreeTriesTwoWaitsThenRefused) {
  TempDir dir;
  // gtest skips tests named DISABLED_ in a normal run, so the child's body runs only when it is
  // started by name with these settings.
  EXPECT_EQ(run_self("WaitRuleChild.DISABLED_ThreeTries",
                     {"BT_TRIES=3", "BT_TICKS=10", "BT_WAITS=P", "RECFILE_CHILD_DIR=" + dir.path()}),
            0);
}

int g_write_locks = 0;
// Takes the place of the system's lock call: counts the attempts at a write lock and passes every
// call on. Unlocks come through here as well and must not be counted, hence the test of l_type.
int counting_lock(int fd, int cmd, struct flock* fl) {
  if (fl->l_type == F_WRLCK) ++g_write_locks;
  return ::fcntl(fd, cmd, fl);
}

TEST(WaitRuleChild, DISABLED_ThreeTries) {
  std::string name = std::string(std::getenv("RECFILE_CHILD_DIR")) + "/w.dt";
  ASSERT_EQ(flen_create(name.c_str(), 24, kKindDataFile, 0, 1), 0);
  FilePtr holder = flen_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(holder);
  ASSERT_EQ(mu_lock(*holder), 1);
  FilePtr other = flen_open(name.c_str(), kUpdate | kShared);
  ASSERT_FALSE(other);  // its open could not take the lock
  holder.reset();
  // The timed part uses a second file, so nothing from the refused open above plays a role in it.
  ASSERT_EQ(flen_create((name + "2").c_str(), 24, kKindDataFile, 0, 1), 0);
  FilePtr a = flen_open((name + "2").c_str(), kUpdate | kShared);
  // Both handles are opened before a takes the lock, because opening needs the lock as well.
  FilePtr b = flen_open((name + "2").c_str(), kUpdate | kShared);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(mu_lock(*a), 1);
  platform::OsOverride guard;
  // Installed only after the opens and the lock of a, so the counter holds nothing but the tries
  // of b.
  platform::os().lock = counting_lock;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mu_lock(*b), -1);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(last_error().code, kLockNotObtained);
  EXPECT_EQ(g_write_locks, 3);
  // The sequence is try, wait, try, wait, try: three tries have two gaps. Only a lower bound is
  // checked, since a busy machine may stretch a wait.
  EXPECT_GE(took, std::chrono::milliseconds(20));  // two waits of 10 ms
}

TEST(WaitRule, RandomWaitsStayWithinTheirBound) {
  // A negative BT_TICKS asks for random waits of up to its absolute value; the child runs under
  // the same rule that the settings below spell out.
  EXPECT_EQ(run_self("WaitRuleChild.DISABLED_RandomWaits", {"BT_TRIES=12", "BT_TICKS=-50", "BT_WAITS=c"}), 0);
  WaitSettings s;
  s.ticks = 50;
  s.random_waits = true;
  // A fixed seed gives the same draws in every run. With 2000 draws from 1 to 50, both ends turn
  // up, so the smallest and largest values can be checked exactly.
  std::minstd_rand random(7);
  std::set<int> lengths;
  for (int i = 0; i < 2000; ++i) lengths.insert(wait_length_ms(s, random));
  EXPECT_EQ(*lengths.begin(), 1);
  EXPECT_EQ(*lengths.rbegin(), 50);
  EXPECT_GT(lengths.size(), 40u) << "spread over the range";
  s.random_waits = false;
  // Without random waits the length is the full tick value, whatever the generator holds.
  EXPECT_EQ(wait_length_ms(s, random), 50);
}

TEST(WaitRuleChild, DISABLED_RandomWaits) {
  auto longest = std::chrono::steady_clock::duration::zero();
  // Starts far above the longest draw of 50 ms, so the first wait replaces it.
  auto shortest = std::chrono::hours(1) + longest;
  // The argument is the number of tries that have failed. With BT_TRIES=12, failures 1 to 11 are
  // each followed by a wait and a result of 1; the twelfth, below, returns 0 for giving up.
  for (int a = 1; a < 12; ++a) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(lock_wait(a), 1);
    auto took = std::chrono::steady_clock::now() - start;
    longest = std::max(longest, took);
    shortest = std::min<std::chrono::steady_clock::duration>(shortest, took);
  }
  EXPECT_EQ(lock_wait(12), 0);
  // Each wait lasts at least its draw; how much longer depends on the machine's load.
  EXPECT_GE(shortest, std::chrono::milliseconds(1));
  EXPECT_NE(shortest, longest);
}

// Name and value pairs that stand for the environment; a null name marks an unused entry.
const char* g_env[8][2];
const char* fake_lookup(const char* name) {
  for (auto& e : g_env) {
    // The null test must come first, because building a std::string from a null pointer is
    // undefined.
    if (e[0] && std::string(e[0]) == name) return e[1];
  }
  return nullptr;
}

TEST(WaitRule, SettingsAreReadAndClamped) {
  // A null value means the variable is unset and gets its default, while an empty one counts as
  // set: an empty BT_WAITS gives strategy '\0', not the default 'P'.
  struct Case {
    const char* tries;
    const char* ticks;
    const char* waits;
    const char* tocks;
    WaitSettings want;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, WaitSettings{100, 150, true, 'P', 100000}},
      {"3", "10", "p", "5", WaitSettings{3, 10, false, 'P', 5}},
      {"0", "-50", "c", nullptr, WaitSettings{0, 50, true, 'C', 100000}},
      {"70000", "-2147483648", "x", "99999999999", WaitSettings{32767, kMaxTicks, true, 'X', kMaxTocks}},
      {"-5", "2147483647", "", "-3", WaitSettings{-5, kMaxTicks, false, '\0', 0}},
  };
  // Row four shows the limits: 70000 tries become 32767, and -2147483648 ticks, whose absolute
  // value does not fit an int, become random waits of kMaxTicks. Negative tocks become 0, but -5
  // tries stay as they are.
  for (const Case& c : cases) {
    const char* values[4] = {c.tries, c.ticks, c.waits, c.tocks};
    const char* names[4] = {"BT_TRIES", "BT_TICKS", "BT_WAITS", "BT_TOCKS"};
    for (int i = 0; i < 4; ++i) {
      // Written for every variable in each round, so that an unset one also wipes what the
      // previous case left.
      g_env[i][0] = values[i] ? names[i] : nullptr;
      g_env[i][1] = values[i];
    }
    WaitSettings s = parse_wait_settings(fake_lookup);
    EXPECT_EQ(s.tries, c.want.tries);
    EXPECT_EQ(s.ticks, c.want.ticks);
    EXPECT_EQ(s.random_waits, c.want.random_waits);
    EXPECT_EQ(s.strategy, c.want.strategy);
    EXPECT_EQ(s.tocks, c.want.tocks);
  }
}


// What reads of a keyed file cost the operating system once it is open: an exclusive handle
// takes no lock, opens nothing and reads no header (nothing else changes the file); a shared
// reader locks each part it reads and reads its change counter, and nothing more while the file
// stands still.
struct SystemCalls {
  int locks = 0;
  int opens = 0;
  int header_reads = 0;   // of the header area
  int counter_reads = 0;  // the four bytes of the change counter
};
// Global because the hooks are plain function pointers and can carry no state of their own.
SystemCalls g_calls;

int lock_counted(int fd, int cmd, struct flock* fl) {
  // Counts locks and unlocks alike, so one lock with its release adds two.
  ++g_calls.locks;
  return ::fcntl(fd, cmd, fl);
}
int open_counted(const char* path, int flags, mode_t mode) {
  ++g_calls.opens;
  return ::open(path, flags, mode);
}
ssize_t pread_counted(int fd, void* buf, size_t n, off_t offset) {
  // The offset and size together identify the change counter. Reads elsewhere, such as blocks of
  // data or nodes, are passed on without being counted.
  if (offset == 60 && n == 4) {
    ++g_calls.counter_reads;
  } else if (offset == 0) {
    ++g_calls.header_reads;
  }
  return ::pread(fd, buf, n, offset);
}

// Returns a value, so it can use only EXPECT_ macros; ASSERT_ needs a void function.
SystemCalls calls_of_reads(IsamFile& file, int reads) {
  uint8_t* r = isam_alloc_record(&file, 0);
  EXPECT_EQ(isam_read_first(file, r), 16);  // the blocks and nodes it needs, once
  platform::OsOverride guard;
  platform::os().lock = lock_counted;
  platform::os().open = open_counted;
  platform::os().pread = pread_counted;
  // Reset after the unhooked first read, so the cost of filling the caches stays out of the
  // figures.
  g_calls = SystemCalls{};
  EXPECT_EQ(isam_read_first(file, r), 16);
  // Starts at 1 because the read of the first record above is one of the reads asked for.
  for (int i = 1; i < reads; ++i) EXPECT_EQ(isam_read_next(file, r), 16);
  isam_free_record(r);
  return g_calls;
}

TEST(ReadCosts, ExclusiveReadsTakeNoLockAndSharedOnesReadTheCounter) {
  TempDir dir;
  std::string name = dir.file("cost");
  // One key over the first 8 bytes, where the loop below prints the record number; the entry with
  // -1 ends the list.
  const KeyDescEntry keys[] = {{0, 8, 1}, {-1, 0, 0}};
  ASSERT_EQ(isam_create(name.c_str(), 16, keys), 0);
  {
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    // Fifty records are far more than the ten that are read, so no counted read runs into the end
    // of the file.
    for (int n = 0; n < 50; ++n) {
      std::snprintf(reinterpret_cast<char*>(r), 17, "%08dPAYLOAD.", n);
      ASSERT_EQ(isam_add(*file, r), 16);
    }
    isam_free_record(r);
    ASSERT_EQ(isam_close(std::move(file)), 0);
  }
  struct Case {
    uint16_t access;
    int locks, opens, header_reads, counter_reads;
  };
  // Ten reads; a shared read locks and unlocks the data file and the index, and reads both counters.
  const Case cases[] = {
      {kReadOnly | kExclusive, 0, 0, 0, 0},
      {kUpdate | kExclusive, 0, 0, 0, 0},
      {kReadOnly | kShared, 10 * 4, 0, 0, 10 * 2},
  };
  // For the shared reader, ten reads times two files times a lock and an unlock make 40 lock
  // calls, and one counter per file makes 20 counter reads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.access);
    IsamPtr file = isam_open(name.c_str(), c.access);
    ASSERT_TRUE(file) << isam_error_text();
    SystemCalls got = calls_of_reads(*file, 10);
    EXPECT_EQ(got.locks, c.locks);
    EXPECT_EQ(got.opens, c.opens);
    EXPECT_EQ(got.header_reads, c.header_reads);
    EXPECT_EQ(got.counter_reads, c.counter_reads);
    EXPECT_EQ(isam_close(std::move(file)), 0);
  }
}

}  // namespace

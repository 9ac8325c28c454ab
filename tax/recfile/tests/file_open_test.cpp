// Opening files: the clean mark, headers that do not hold, and failures of the operating system.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/file.h"
#include "recfile/lock.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::file_bytes;
using recfile_test::patch_u16;
using recfile_test::patch_u32;
using recfile_test::read_with_python;
using recfile_test::TempDir;
using recfile_test::write_bytes;

// Gives each test a fresh pair of files, closed and at rest. The data file has 24-byte slots
// starting at 1336; the index has ten slots and 10-byte keys, hence nodes of (10 + 8) x 14 + 6 =
// 258 bytes. The numbers in the tests below rest on these sizes.
class FileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_last_error();
    btree_order(7);
    ASSERT_EQ(flen_create(data.c_str(), 24, kKindDataFile, 1024, 1), 0);
    ASSERT_EQ(flen_create(index.c_str(), 10, 1, 0, 10), 0);
  }
  TempDir dir;
  // Must stay declared after dir: members are initialised in order of declaration, and both names
  // are built from it.
  std::string data = dir.file("f.dt");
  std::string index = dir.file("f.nx");
};

// An exclusive writer's changes reach the file journaled, in a batch, with a clean header: the
// file on disk is always as its last commit left it.
TEST_F(FileOpen, ExclusiveChangesReachTheFileCleanAtTheFlushAndTheClose) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  // The owner is written to disk by the open itself, before any change is made, so other processes
  // can see it.
  EXPECT_NE(read_with_python("header", data)["0.owner"], "0");
  ASSERT_EQ(flen_alloc_unit(f->data()), 1);
  std::vector<uint8_t> slot(24, 0x5A);
  ASSERT_EQ(flen_write_unit(f->data(), 1, slot.data()), 0);
  auto h = read_with_python("header", data);
  EXPECT_EQ(h["0.state"], "42");
  EXPECT_EQ(h["0.used_count"], "0") << "the batch is not committed yet";
  // The flush commits the batch: slot and header arrive together, and used_count goes from 0 to 1
  // while the handle stays open.
  ASSERT_EQ(flen_flush(*f), 0);
  h = read_with_python("header", data);
  EXPECT_EQ(h["0.state"], "42");
  EXPECT_EQ(h["0.used_count"], "1");
  EXPECT_EQ(read_with_python("slots", data)["0.record"].substr(0, 8), "5a5a5a5a");
  ASSERT_EQ(flen_close(std::move(f)), 0);
  h = read_with_python("header", data);
  EXPECT_EQ(h["0.state"], "42");
  EXPECT_EQ(h["0.owner"], "0");
  EXPECT_NE(::access((data + "-j").c_str(), F_OK), 0) << "no journal after a clean close";
}

TEST_F(FileOpen, FileLeftChangingOpensReadOnlyWith142) {
  // Offset 18 is the state field, which reads 42 in a file at rest.
  patch_u16(data, 18, kStateChanging);
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  EXPECT_EQ(last_error().code, kNotClosedCleanly);
  // The open succeeds but drops the update right that was asked for. The caller has to look at
  // last_error or read_only, since a non-null handle doesn't tell the two cases apart.
  EXPECT_TRUE(f->read_only());
  EXPECT_TRUE(f->shared());
  EXPECT_EQ(flen_alloc_unit(f->data()), -1);
  EXPECT_EQ(last_error().code, kNotInThisMode);
  std::vector<uint8_t> before = file_bytes(data);
  EXPECT_EQ(flen_close(std::move(f)), 0);
  EXPECT_EQ(file_bytes(data), before) << "a read-only handle writes nothing";
}

TEST_F(FileOpen, ForeignMagicIsRecordedAndTheOpenGoesOn) {
  // One more than the expected 310. Unlike the size faults below, a wrong magic leaves kBadFile as
  // a warning and still yields a usable handle.
  patch_u32(data, 0, 311);
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  EXPECT_EQ(last_error().code, kBadFile);
  EXPECT_EQ(flen_close(std::move(f)), 0);
}

TEST_F(FileOpen, HeadersWhoseSizesDoNotHoldAreRefused) {
  // Each case changes one field of a sound header. For example, 455 is not the 258 that order 7
  // and 10-byte keys give, 3000 is not 10 x 312, and an 8-byte slot can't hold the 9 bytes of mark
  // and link.
  struct Case {
    const char* what;
    bool index_file;
    long offset;
    int width;
    uint32_t value;
  } cases[] = {
      {"more than ten tree slots", true, 20, 2, 11},
      {"header size not slots x 312", true, 4, 4, 3000},
      {"more trees than slots", true, 8, 4, 11},
      {"block size off the node formula", true, 58, 2, 455},
      {"order above 12", true, 56, 2, 13},
      {"key longer than 100", true, 52, 2, 200},
      {"unknown key type", true, 54, 2, 9},
      {"index with a user header", true, 16, 2, 4},
      {"index end before its headers", true, 12, 4, 100},
      {"end past the file", true, 12, 4, 100000},
      {"data file with two trees", false, 8, 4, 2},
      {"data header size", false, 4, 4, 624},
      {"slot too small for the free mark", false, 58, 2, 8},
      {"data end past the file", false, 12, 4, 1336 + 28},
      {"data end between slots", false, 12, 4, 1337},
      {"lock table over 30", false, 68, 2, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = c.index_file ? index : data;
    // The bytes are put back at the end of the pass, so each case meets a header with just its own
    // fault.
    std::vector<uint8_t> saved = file_bytes(name);
    if (c.width == 2) {
      patch_u16(name, c.offset, static_cast<uint16_t>(c.value));
    } else {
      patch_u32(name, c.offset, c.value);
    }
    clear_last_error();
    FilePtr f = flen_open(name.c_str(), kUpdate | kShared);
    EXPECT_FALSE(f);
    EXPECT_EQ(last_error().code, kBadFile);
    write_bytes(name, saved);
  }
}

TEST_F(FileOpen, ShortAndMissingFiles) {
  clear_last_error();
  EXPECT_FALSE(flen_open(dir.file("none.dt").c_str(), kShared));
  EXPECT_EQ(last_error().code, kFileMissing);
  // 100 bytes can't hold a 312-byte header, which is reported as kHeaderUnreadable, apart from a
  // header that reads but doesn't hold.
  write_bytes(data, std::vector<uint8_t>(100, 0));
  EXPECT_FALSE(flen_open(data.c_str(), kShared));
  EXPECT_EQ(last_error().code, kHeaderUnreadable);
}

TEST_F(FileOpen, BrokenFreeChainIsNotFollowedIntoASlotInUse) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24, 0x55);
  ASSERT_EQ(flen_alloc_unit(f->data()), 1);
  ASSERT_EQ(flen_write_unit(f->data(), 1, slot.data()), 0);
  // Slot 1 is in use and filled with 0x55, so it lacks the free mark. Handing it out again would
  // overwrite a live record, so the allocation must fail with kBadFile.
  f->master().free_head = 1;  // as a damaged header would say
  f->master().free_count = 1;
  EXPECT_EQ(flen_alloc_unit(f->data()), -1);
  EXPECT_EQ(last_error().code, kBadFile);
}

TEST_F(FileOpen, UnitsOutsideTheFileAreNotRead) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24);
  // No slot has been allocated, so unit 1 lies past the end. Unit 0 is refused too because
  // numbering starts at 1.
  EXPECT_EQ(flen_read_unit(f->data(), 1, slot.data()), -1);
  EXPECT_EQ(last_error().code, kShortRead);
  EXPECT_EQ(flen_read_unit(f->data(), 0, slot.data()), -1);
  FilePtr x = flen_open(index.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(x);
  std::vector<uint8_t> node(x->trees[0]->header().block_size);
  EXPECT_EQ(flen_read_unit(*x->trees[0], 12, node.data()), -1) << "inside the header area";
  // 3120 is where the first node will go, but it counts as inside the file only after
  // flen_alloc_unit has moved the end.
  EXPECT_EQ(flen_write_unit(*x->trees[0], 3120, node.data()), -1) << "beyond the end";
}

// Refuses the write that g_refused counts down to, and only that one.
int g_refused = 0;
ssize_t failing_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  // The test and the decrement go together: with 2, two calls pass and the third finds 0 and
  // fails. The counter is negative from then on, so the writes that undo the damage get through.
  if (g_refused-- == 0) {
    errno = ENOSPC;
    return -1;
  }
  return ::pwrite(fd, buf, n, offset);
}

TEST_F(FileOpen, FailedWritesAreReportedAndLeaveTheFileAsItWas) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  std::vector<uint8_t> slot(24, 0x11);
  int taken = mu_lock(*f);  // a shared file changes only under its lock
  ASSERT_EQ(taken, 1);
  ASSERT_EQ(flen_alloc_unit(f->data()), 1);
  ASSERT_EQ(flen_write_unit(f->data(), 1, slot.data()), 0);
  ASSERT_EQ(mu_release(*f, taken), 0);
  std::vector<uint8_t> before = recfile_test::file_bytes(data);
  // Differs from the 0x11 now on disk, so any part of a refused write that stays behind shows in
  // the comparison.
  std::fill(slot.begin(), slot.end(), 0x22);
  // The journal, the slot, the header and the journal voided go out at the release: each of them
  // refused in turn.
  for (int refused : {0, 1, 2, 3}) {
    SCOPED_TRACE(refused);
    {
      // Limits the failing pwrite to this block. The later passes and the close at the end start
      // from the real call again.
      platform::OsOverride guard;
      g_refused = refused;
      platform::os().pwrite = failing_pwrite;
      // No lock is held here, so the call takes one itself and writes everything out as it
      // releases it. That is why a full disk surfaces as kLockNotReleased.
      EXPECT_EQ(flen_write_unit(f->data(), 1, slot.data()), -1);
      EXPECT_EQ(last_error().code, kLockNotReleased);
      EXPECT_FALSE(f->lock_held) << "a failure releases the lock it took";
    }
    // When the later writes are refused, the slot and even the header have already gone out. The
    // bytes match only if those were put back.
    EXPECT_EQ(recfile_test::file_bytes(data), before);
  }
  EXPECT_EQ(flen_close(std::move(f)), 0);
  clear_last_error();
  f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  // A clean reopen shows that the failures left neither a changing state nor a journal that
  // troubles the next open.
  EXPECT_EQ(last_error().code, 0);
}

TEST_F(FileOpen, FailedCloseIsReported) {
  FilePtr f = flen_open(data.c_str(), kUpdate | kShared);
  ASSERT_TRUE(f);
  platform::OsOverride guard;
  // Closes the descriptor for real before reporting EIO, so the test leaks nothing while the
  // caller still sees a failed close.
  platform::os().close = [](int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(flen_close(std::move(f)), -1);
  EXPECT_EQ(last_error().code, kCannotClose);
}

}  // namespace

// Shared keyed files whose writes fail in the middle of a change, through the platform's I/O
// table: the change reaches the files whole or not at all, and the next change succeeds.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/isam.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::hex;
using recfile_test::file_bytes;
using recfile_test::read_with_python;
using recfile_test::TempDir;
using recfile_test::write_bytes;

// 32-byte records: a unique code, a repeating group, a descending repeating number.
const KeyDescEntry kKeys[] = {{0, 8, 1}, {8, 8, 0x80 | 1}, {16, 4, 0x40 | 0x80 | 4}, {-1, 0, 0}};
constexpr uint16_t kLength = 32;

void fill(uint8_t* record, int n, int version) {
  char text[40];
  std::snprintf(text, sizeof text, "C%07dG%07d", n, (n + version) % 5);
  std::memcpy(record, text, 16);
  int32_t number = (n * 7 + version) % 11;
  std::memcpy(record + 16, &number, 4);
  std::memset(record + 20, 'a' + version % 26, 12);
}

// How the write numbered g_refused (counting from 0) fails.
enum class Fault { kRefused, kTorn, kDiskFull };
Fault g_fault;
int g_refused;
int g_writes;
bool g_reached;

ssize_t faulty_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  int at = g_writes++;
  bool hit = g_fault == Fault::kDiskFull ? at >= g_refused : at == g_refused;
  if (g_fault == Fault::kTorn && at == g_refused + 1) hit = true;  // the rest of the torn write
  if (!hit) return ::pwrite(fd, buf, n, offset);
  g_reached = true;
  if (g_fault == Fault::kTorn && at == g_refused && n > 1) return ::pwrite(fd, buf, n / 2, offset);
  errno = ENOSPC;
  return -1;
}

class JournalFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(isam_create(name.c_str(), kLength, kKeys), 0);
    IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    for (int n = 0; n < 40; ++n) {
      fill(r, n, 0);
      ASSERT_EQ(isam_add(*file, r), kLength);
    }
    isam_free_record(r);
    ASSERT_EQ(isam_close(std::move(file)), 0);
    dt = file_bytes(name + ".dt");
    nx = file_bytes(name + ".nx");
  }
  void restore_files() {
    write_bytes(name + ".dt", dt);
    write_bytes(name + ".nx", nx);
    ::unlink((name + ".dt-j").c_str());
    ::unlink((name + ".nx-j").c_str());
  }
  // The records in use, by code, as the independent checker reads them; no problems allowed.
  std::map<std::string, std::string> checked() {
    auto out = read_with_python("check", name);
    EXPECT_EQ(out["problems.count"], "0") << out["problems.0"];
    std::map<std::string, std::string> by_code;
    for (auto& [k, v] : out) {
      if (k.rfind("records.", 0) == 0) by_code[v.substr(0, 16)] = v;
    }
    return by_code;
  }

  TempDir dir;
  std::string name = dir.file("j");
  std::vector<uint8_t> dt, nx;
};

TEST_F(JournalFaults, AChangeCutShortByAFailedWriteIsWholeOrAbsent) {
  enum class Op { kAdd, kRewrite, kDelete };
  const char* op_names[] = {"add", "rewrite", "delete"};
  const char* fault_names[] = {"refused", "torn", "disk full"};
  for (Op op : {Op::kAdd, Op::kRewrite, Op::kDelete}) {
    for (Fault fault : {Fault::kRefused, Fault::kTorn, Fault::kDiskFull}) {
      for (int refused = 0;; ++refused) {
        SCOPED_TRACE(std::string(op_names[static_cast<int>(op)]) + ", " + fault_names[static_cast<int>(fault)] +
                     " at write " + std::to_string(refused));
        restore_files();
        IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
        ASSERT_TRUE(file);
        uint8_t* r = isam_alloc_record(file.get(), 0);
        int target = op == Op::kAdd ? 40 : 17;
        fill(r, target, 0);
        std::string code = hex(r, 8);
        std::string before = op == Op::kAdd ? "" : hex(r, kLength);
        if (op != Op::kAdd) {
          ASSERT_EQ(isam_read_equal(*file, r), kLength);
        }
        fill(r, target, op == Op::kRewrite ? 3 : 0);
        std::string after = op == Op::kDelete ? "" : hex(r, kLength);
        int result;
        {
          platform::OsOverride guard;
          g_fault = fault;
          g_refused = refused;
          g_writes = 0;
          g_reached = false;
          platform::os().pwrite = faulty_pwrite;
          result = op == Op::kAdd ? isam_add(*file, r) : op == Op::kRewrite ? isam_rewrite(*file, r) : isam_delete(*file);
        }
        bool done = op == Op::kDelete ? result == 0 : result == kLength;
        // A change that met no failed write is done; one that met one may be too, when the failure
        // came after it was complete (a member's journal voided after the leader's).
        if (!g_reached) {
          EXPECT_TRUE(done) << isam_error_text();
        }
        isam_free_record(r);
        // Whoever locks next finds the files whole: here the close, after a disk that stayed full.
        EXPECT_EQ(isam_close(std::move(file)), 0) << isam_error_text();
        auto records = checked();
        EXPECT_EQ(records.size(), op == Op::kAdd && done ? 41u : op == Op::kDelete && done ? 39u : 40u);
        std::string now = records.count(code) ? records[code] : "";
        EXPECT_EQ(now, done ? after : before);
        // And the next change by a new handle succeeds.
        file = isam_open(name.c_str(), kUpdate | kShared);
        ASSERT_TRUE(file) << isam_error_text();
        r = isam_alloc_record(file.get(), 0);
        fill(r, 99, 1);
        EXPECT_EQ(isam_add(*file, r), kLength) << isam_error_text();
        EXPECT_EQ(isam_read_equal(*file, r), kLength);
        isam_free_record(r);
        ASSERT_EQ(isam_close(std::move(file)), 0);
        if (!g_reached) break;
      }
    }
  }
}

// Both journals left complete with the data file already changed: whoever locks the index alone
// first rolls it back by the leader's journal, and the data file follows at its next lock.
TEST_F(JournalFaults, AGroupCutShortIsRolledBackFromEitherEnd) {
  // From the first write to the data file on, until the change gets through.
  for (int refused = 2;; ++refused) {
    SCOPED_TRACE(refused);
    restore_files();
    IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    fill(r, 40, 0);
    int result;
    {
      platform::OsOverride guard;
      g_fault = Fault::kDiskFull;
      g_refused = refused;
      g_writes = 0;
      g_reached = false;
      platform::os().pwrite = faulty_pwrite;
      result = isam_add(*file, r);
      // The handle goes while the disk is still full: its close cannot change the files either.
      isam_close(std::move(file));
    }
    isam_free_record(r);
    clear_last_error();
    FilePtr index = flen_open((name + ".nx").c_str(), kUpdate | kShared);
    ASSERT_TRUE(index) << isam_error_text();
    ASSERT_EQ(flen_close(std::move(index)), 0);
    clear_last_error();
    file = isam_open(name.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file) << isam_error_text();
    ASSERT_EQ(isam_close(std::move(file)), 0);
    EXPECT_EQ(checked().size(), result == kLength ? 41u : 40u);
    if (result == kLength) break;
  }
}

TEST_F(JournalFaults, JournalsOfAnEarlierFileAreNotAppliedToANewOne) {
  for (bool through_the_library : {true, false}) {
    SCOPED_TRACE(through_the_library ? "deleted by the library" : "deleted by hand");
    restore_files();
    IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    fill(r, 40, 0);
    {
      platform::OsOverride guard;
      g_fault = Fault::kDiskFull;
      g_refused = 5;
      g_writes = 0;
      platform::os().pwrite = faulty_pwrite;
      EXPECT_EQ(isam_add(*file, r), -1);
      isam_close(std::move(file));
    }
    ASSERT_TRUE(access((name + ".dt-j").c_str(), F_OK) == 0 && access((name + ".nx-j").c_str(), F_OK) == 0);
    if (through_the_library) {
      isam_delete_files(name.c_str());
      EXPECT_NE(access((name + ".dt-j").c_str(), F_OK), 0);
      EXPECT_NE(access((name + ".nx-j").c_str(), F_OK), 0);
    } else {
      ::unlink((name + ".dt").c_str());
      ::unlink((name + ".nx").c_str());
    }
    ASSERT_EQ(isam_create(name.c_str(), kLength, kKeys), 0);
    file = isam_open(name.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file) << isam_error_text();
    fill(r, 7, 0);
    EXPECT_EQ(isam_add(*file, r), kLength);
    isam_free_record(r);
    ASSERT_EQ(isam_close(std::move(file)), 0);
    EXPECT_EQ(checked().size(), 1u);
  }
}

// What one shared add does to which file, in order: "w" a write, "s" an fsync, of "dt", "nx" or
// their journals "dt-j", "nx-j".
std::vector<std::string> g_calls;
std::string kind_of(int fd) {
  char link[64], path[512];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return "?";
  std::string p(path, static_cast<size_t>(n));
  return p.substr(p.rfind('.') + 1);
}
ssize_t logged_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  g_calls.push_back("w " + kind_of(fd));
  return ::pwrite(fd, buf, n, offset);
}
int logged_fsync(int fd) {
  g_calls.push_back("s " + kind_of(fd));
  return ::fsync(fd);
}

TEST_F(JournalFaults, SyncSettingPutsEachJournalOnDiskBeforeItsFileChanges) {
  for (const char* setting : {"1", "0", "y", "N"}) {
    SCOPED_TRACE(setting);
    setenv("BT_SYNC", setting, 1);
    IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
    unsetenv("BT_SYNC");
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    fill(r, 100 + setting[0], 0);
    g_calls.clear();
    {
      platform::OsOverride guard;
      platform::os().pwrite = logged_pwrite;
      platform::os().fsync = logged_fsync;
      ASSERT_EQ(isam_add(*file, r), kLength);
    }
    isam_free_record(r);
    ASSERT_EQ(isam_close(std::move(file)), 0);
    auto at = [&](const std::string& call, bool last = false) {
      auto it = last ? std::find(g_calls.rbegin(), g_calls.rend(), call).base() - 1 : std::find(g_calls.begin(), g_calls.end(), call);
      return it - g_calls.begin();
    };
    long n = static_cast<long>(g_calls.size());
    if (std::strchr("1Yy", setting[0])) {
      for (std::string part : {"dt", "nx"}) {
        SCOPED_TRACE(part);
        ASSERT_LT(at("s " + part + "-j"), n);
        EXPECT_LT(at("s " + part + "-j"), at("w " + part)) << "the journal is on disk before the file changes";
        EXPECT_LT(at("w " + part, true), at("s " + part)) << "the file is synced after its writes";
        EXPECT_LT(at("s " + part), at("w dt-j", true)) << "and before the leader's journal is voided";
      }
      EXPECT_LT(at("w dt-j", true), at("s dt-j", true)) << "the leader's void reaches the disk before the member's";
      EXPECT_LT(at("s dt-j", true), at("w nx-j", true));
    } else {
      EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](const std::string& c) { return c[0] == 's'; }), 0);
    }
  }
}

TEST_F(JournalFaults, RollingBackIsNotedAndTheJournalKeepsTheFilesMode) {
  ::chmod((name + ".dt").c_str(), 0640);
  IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(file);
  uint8_t* r = isam_alloc_record(file.get(), 0);
  fill(r, 40, 0);
  {
    platform::OsOverride guard;
    g_fault = Fault::kDiskFull;
    g_refused = 3;
    g_writes = 0;
    platform::os().pwrite = faulty_pwrite;
    EXPECT_EQ(isam_add(*file, r), -1);
  }
  isam_free_record(r);
  struct stat st {};
  ASSERT_EQ(::stat((name + ".dt-j").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  clear_last_error();
  EXPECT_EQ(isam_close(std::move(file)), 0);
  EXPECT_EQ(last_error().code, kRolledBack);
  char text[64];
  std::snprintf(text, sizeof text, "Error  363 (line %4d, Flen3)", last_error().line);
  EXPECT_STREQ(isam_error_text(), text);
  EXPECT_EQ(checked().size(), 40u);
  for (const char* journal : {".dt-j", ".nx-j"}) {
    EXPECT_NE(::access((name + journal).c_str(), F_OK), 0) << journal << ": spent, removed by the last close";
  }
}

}  // namespace

// The audit and error files: records on disk, the append lock, failures and concurrent appends,
// and the audit handle held from one line to the next.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/os.h"
#include "taxdata/append_lock.h"
#include "taxdata/audit_files.h"
#include "taxdata/error_files.h"
#include "test_env.h"

namespace taxdata {
namespace {

using testing::TaxdataTest;

template <std::size_t N>
struct Record {
  char bytes[N];
  // A text record: the tag repeated, ending in its line feed.
  explicit Record(const std::string& tag) {
    // Stops one short of N to leave the last byte to the line feed: with N = 5 and the tag "ab"
    // the bytes are "abab\n". The tag must not be empty, as its size is the divisor.
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = tag[i % tag.size()];
    bytes[N - 1] = '\n';
  }
  std::string str() const { return std::string(bytes, N); }
};

using AuditRecord = Record<kAuditRecordSize>;

// The counters are globals because the hooks are plain function pointers and cannot carry state of
// their own. SetUp sets them back to zero for each test.
int g_waits = 0;
int g_lock_calls = 0;
int g_refusals = 0;  // lock attempts to refuse before granting

void count_wait() { ++g_waits; }

// Refuses write locks only. An unlock goes straight to the real fcntl, so a test that plays with
// refusals cannot leave the file locked. EAGAIN is one of the codes fcntl itself gives when
// another process holds the lock.
int refusing_lock(int fd, int cmd, struct flock* lock) {
  ++g_lock_calls;
  if (lock->l_type == F_WRLCK && g_refusals > 0) {
    --g_refusals;
    errno = EAGAIN;
    return -1;
  }
  return ::fcntl(fd, cmd, lock);
}

class AuditFilesTest : public TaxdataTest {
 protected:
  // Audit and star get separate directories because the new audit file is also called taxaudit: in
  // one directory it would be the same file as the audit file, and the size checks would mix.
  void SetUp() override {
    TaxdataTest::SetUp();
    audit_ = dir("audit");
    star_ = dir("star");
    write_ini("[QLTTAX]\nQLTOUT=" + dir("out") + "\nQLTAUDIT=" + audit_ + "\nQLTSTAR=" + star_ + "\n");
    EXPECT_TRUE(taxiodb_set_audit_name("taxaudit", 8));
    // The counting wait returns at once, so tests can check how often the lock code waited without
    // spending the seconds.
    previous_wait_ = set_append_lock_wait(count_wait);
    g_waits = g_lock_calls = g_refusals = 0;
  }

  // The open files belong to the process, not to the fixture, so one left open by a failed test
  // would carry over into the next. They are closed before the base class takes down its
  // environment.
  void TearDown() override {
    taxiodb_close_audit_file();
    taxiodb_close_calc_error_file();
    taxiodb_close_jur_error_file();
    taxiodb_close_star_audit();
    taxiodb_close_new_audit();
    taxiodb_close_old_audit();
    set_append_lock_wait(previous_wait_);
    TaxdataTest::TearDown();
  }

  std::string audit_;
  std::string star_;
  AppendLockWait previous_wait_ = nullptr;
};

int g_opens = 0;
// Counts the opens that go through the call table. The test compares with zero and not with an
// exact number, so it does not depend on how many opens one line needs.
int counted_open(const char* path, int flags, mode_t mode) {
  ++g_opens;
  return ::open(path, flags | O_CLOEXEC, mode);
}

// A held audit handle serves line after line without opening anything, and is opened anew when
// the name changes, when the file was moved away or removed, and after a close or another open.
TEST_F(AuditFilesTest, AHeldAuditFileOpensOnlyWhenItsFileChanged) {
  platform::OsOverride restore;
  platform::os().open = counted_open;
  const AuditRecord line("line ");
  // The count restarts on each call, so the result is the number of opens for this one line, the
  // hold and the write together.
  auto hold_and_write = [&] {
    g_opens = 0;
    EXPECT_TRUE(taxiodb_hold_audit_file()) << taxio_error_text();
    EXPECT_TRUE(taxiodb_write_audit(line.bytes)) << taxio_error_text();
    return g_opens;
  };
  EXPECT_GT(hold_and_write(), 0) << "the first line opens";
  for (int n = 0; n < 3; ++n) EXPECT_EQ(hold_and_write(), 0) << "line " << n;
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 4 * 1369u);

  // A rename does not disturb an open descriptor: a write through the old handle would land in
  // taxaudit.old. The sizes below show that the new line went to a new file and the moved one kept
  // its four lines.
  ASSERT_EQ(::rename((audit_ + "/taxaudit").c_str(), (audit_ + "/taxaudit.old").c_str()), 0);
  EXPECT_GT(hold_and_write(), 0) << "moved away";
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 1369u) << "a new file under the name";
  EXPECT_EQ(read_file(audit_ + "/taxaudit.old").size(), 4 * 1369u);

  // An unlinked file also stays writable through its open descriptor, and the line would vanish
  // with it. Holding has to notice that the name no longer leads to the open file.
  ASSERT_EQ(::unlink((audit_ + "/taxaudit").c_str()), 0);
  EXPECT_GT(hold_and_write(), 0) << "removed";
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 1369u);

  ASSERT_TRUE(taxiodb_set_audit_name("merchant1", 9));
  EXPECT_GT(hold_and_write(), 0) << "another name";
  EXPECT_EQ(read_file(audit_ + "/merchant1").size(), 1369u);
  EXPECT_EQ(hold_and_write(), 0);

  ASSERT_TRUE(taxiodb_close_audit_file());
  EXPECT_GT(hold_and_write(), 0) << "after a close";
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  EXPECT_GT(hold_and_write(), 0) << "after an open of its own";
  // Four lines under this name: after the change of name, on the held handle, after the close and
  // after the separate open.
  EXPECT_EQ(read_file(audit_ + "/merchant1").size(), 4 * 1369u);
}

TEST_F(AuditFilesTest, RecordsReadBackAsWrittenOnePer1369Bytes) {
  ASSERT_TRUE(taxiodb_open_audit_file('a')) << taxio_error_text();
  const AuditRecord a("first "), b("second "), c("third ");
  ASSERT_TRUE(taxiodb_write_audit(a.bytes));
  ASSERT_TRUE(taxiodb_write_audit(b.bytes));
  ASSERT_TRUE(taxiodb_write_audit(c.bytes));
  ASSERT_TRUE(taxiodb_close_audit_file());

  const std::string disk = read_file(audit_ + "/taxaudit");
  ASSERT_EQ(disk.size(), 3 * 1369u);
  // The record in memory ends in a single line feed. On disk CR and LF take offsets 1367 and 1368,
  // which makes 1369 bytes per record.
  EXPECT_EQ(disk.substr(1367, 2), "\r\n");
  EXPECT_EQ(disk.substr(1369 + 1367, 2), "\r\n");

  ASSERT_TRUE(taxiodb_open_audit_file('r'));
  char record[kAuditRecordSize];
  bool end = false;
  for (const AuditRecord* expected : {&a, &b, &c}) {
    ASSERT_TRUE(taxiodb_read_audit(record, end));
    ASSERT_FALSE(end);
    EXPECT_EQ(std::string(record, sizeof record), expected->str());
  }
  // Reaching the end is a success with end set, not a failure, so callers have to look at both the
  // result and the flag.
  ASSERT_TRUE(taxiodb_read_audit(record, end));
  EXPECT_TRUE(end);
}

TEST_F(AuditFilesTest, ReadersTakeLineFeedOnlyFiles) {
  const AuditRecord a("lf only ");
  // Written here without the CR that the writer puts in. The reader must find the record's end by
  // its line feed and not by stepping 1369 bytes, or the second record would come back shifted.
  write_file(audit_ + "/taxaudit", a.str() + a.str());
  ASSERT_TRUE(taxiodb_open_audit_file('r'));
  char record[kAuditRecordSize];
  bool end = false;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(taxiodb_read_audit(record, end));
    EXPECT_EQ(std::string(record, sizeof record), a.str());
  }
  ASSERT_TRUE(taxiodb_read_audit(record, end));
  EXPECT_TRUE(end);
}

TEST_F(AuditFilesTest, ControlBytesInFieldsBecomeBlanks) {
  AuditRecord a("field ");
  // A line feed inside a field would split the record in two for a reader that goes by lines, so
  // the writer has to replace it.
  a.bytes[10] = '\n';
  a.bytes[11] = '\0';
  a.bytes[12] = '\r';
  a.bytes[13] = '\t';
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  ASSERT_TRUE(taxiodb_write_audit(a.bytes));
  ASSERT_TRUE(taxiodb_close_audit_file());
  const std::string disk = read_file(audit_ + "/taxaudit");
  ASSERT_EQ(disk.size(), 1369u);
  // One blank for each control byte: the record keeps its length and the fields behind keep their
  // columns.
  EXPECT_EQ(disk.substr(10, 4), "    ");
  EXPECT_EQ(disk.substr(0, 10), a.str().substr(0, 10));
}

TEST_F(AuditFilesTest, ErrorRecordsTakeTheirSizesOnDisk) {
  ASSERT_TRUE(taxiodb_open_calc_error_file()) << taxio_error_text();
  ASSERT_TRUE(taxiodb_open_jur_error_file()) << taxio_error_text();
  const Record<kCalcErrorRecordSize> calc("calc ");
  const Record<kJurErrorRecordSize> jur("jur ");
  ASSERT_TRUE(taxiodb_write_calc_error(calc.bytes));
  ASSERT_TRUE(taxiodb_write_calc_error(calc.bytes));
  ASSERT_TRUE(taxiodb_write_jur_error(jur.bytes));
  ASSERT_TRUE(taxiodb_close_calc_error_file());
  ASSERT_TRUE(taxiodb_close_jur_error_file());
  const std::string calc_disk = read_file(audit_ + "/taxercpf");
  // The sizes on disk count the CR LF: 1223 characters of text and two bytes of line end make
  // 1225.
  EXPECT_EQ(calc_disk.size(), 2 * 1225u);
  EXPECT_EQ(calc_disk.substr(1223, 2), "\r\n");
  EXPECT_EQ(read_file(audit_ + "/taxerjpf").size(), 339u);
}

TEST_F(AuditFilesTest, FilesAreCreatedForTheGroup) {
  // With the mask at zero the file shows the very mode that was asked for. Under a common mask of
  // 022, 0660 would come out as 0640 and the check would fail for a reason outside the code.
  const mode_t old_mask = ::umask(0);
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  ASSERT_TRUE(taxiodb_open_calc_error_file());
  ::umask(old_mask);
  for (const char* name : {"taxaudit", "taxercpf"}) {
    struct stat st;
    ASSERT_EQ(::stat((audit_ + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u) << name;
  }
}

TEST_F(AuditFilesTest, ANewFileIsMadeDurableInItsDirectory) {
  struct stat dir_st;
  ASSERT_EQ(::stat(audit_.c_str(), &dir_st), 0);
  // Static, because a lambda that is to become a plain function pointer cannot capture locals. The
  // values are assigned below, as a static initializer would run only the first time through.
  static ino_t audit_dir;
  static int synced;
  audit_dir = dir_st.st_ino;
  synced = 0;
  platform::OsOverride restore;
  platform::os().fsync = [](int fd) {
    struct stat st;
    // Only a sync of the audit directory itself counts, recognized by its inode; syncs of the
    // record files pass through uncounted.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_ino == audit_dir) ++synced;
    return ::fsync(fd);
  };
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  ASSERT_TRUE(taxiodb_open_calc_error_file());
  EXPECT_EQ(synced, 2);
  ASSERT_TRUE(taxiodb_open_audit_file('a'));  // already there: nothing new to sync
  EXPECT_EQ(synced, 2);

  // Only directory syncs fail now. The error file can still be created, so the failed open comes
  // from the step that makes its name durable, and it is reported as allocating with errno as the
  // detail.
  platform::os().fsync = [](int fd) {
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      errno = EIO;
      return -1;
    }
    return ::fsync(fd);
  };
  EXPECT_FALSE(taxiodb_open_jur_error_file());
  EXPECT_EQ(taxio_last_error().operation(), IoOp::allocating);
  EXPECT_EQ(taxio_last_error().detail(), static_cast<std::uint32_t>(EIO));
}

TEST_F(AuditFilesTest, TheLockIsTriedTenTimesASecondApart) {
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  const AuditRecord a("locked ");
  platform::OsOverride restore;
  // Put in place after the open, so the refusals meet the write's own lock attempts.
  platform::os().lock = refusing_lock;

  // Attempts one and two are refused and the third is granted, which makes two waits.
  g_refusals = 2;
  ASSERT_TRUE(taxiodb_write_audit(a.bytes)) << taxio_error_text();
  EXPECT_EQ(g_waits, 2);

  g_waits = 0;
  // More refusals than there are attempts, so the write has to give up.
  g_refusals = 1000;
  EXPECT_FALSE(taxiodb_write_audit(a.bytes));
  // The waits lie between the attempts: ten attempts have nine gaps, and there is no wait after
  // the last refusal.
  EXPECT_EQ(g_waits, 9);  // ten attempts
  EXPECT_EQ(taxio_last_error().kind(), io_kind::lock);
  EXPECT_NE(std::string(taxio_error_text()).find("when Locking file " + audit_ + "/taxaudit - Could not lock file"),
            std::string::npos)
      << taxio_error_text();
  // Still the one record of the first write: without the lock nothing was appended.
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 1369u);
}

TEST_F(AuditFilesTest, AFailedWriteLeavesNoPartialRecord) {
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  const AuditRecord a("whole ");
  ASSERT_TRUE(taxiodb_write_audit(a.bytes));
  {
    platform::OsOverride restore;
    // The first call takes half the record and reports a short write. The writer then comes back
    // for the rest and gets ENOSPC, so the failure strikes with part of the record already in the
    // file.
    platform::os().write = [](int fd, const void* buf, size_t n) -> ssize_t {
      static bool first = true;
      if (first) {
        first = false;
        return ::write(fd, buf, n / 2);  // half the record, then the disk is full
      }
      errno = ENOSPC;
      return -1;
    };
    EXPECT_FALSE(taxiodb_write_audit(a.bytes));
  }
  EXPECT_EQ(taxio_last_error().kind(), io_kind::audit_file);
  EXPECT_EQ(taxio_last_error().operation(), IoOp::writing);
  EXPECT_EQ(taxio_last_error().detail(), static_cast<std::uint32_t>(ENOSPC));
  // Back to one whole record: the half that did reach the file was taken off again. Left there, it
  // would run into the next append and spoil that record too.
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 1369u);

  // The lock was released: the next append goes through.
  ASSERT_TRUE(taxiodb_write_audit(a.bytes)) << taxio_error_text();
  EXPECT_EQ(read_file(audit_ + "/taxaudit").size(), 2 * 1369u);
}

TEST_F(AuditFilesTest, AFailedCommitIsReported) {
  ASSERT_TRUE(taxiodb_open_calc_error_file());
  const Record<kCalcErrorRecordSize> calc("calc ");
  platform::OsOverride restore;
  // The write itself succeeds and only the commit fails. The caller must still hear of it, as the
  // record may not have reached the disk; it is reported under the closing operation.
  platform::os().fsync = [](int) {
    errno = EIO;
    return -1;
  };
  EXPECT_FALSE(taxiodb_write_calc_error(calc.bytes));
  EXPECT_EQ(taxio_last_error().kind(), io_kind::audit_file);
  EXPECT_EQ(taxio_last_error().operation(), IoOp::closing);
}

TEST_F(AuditFilesTest, TwoProcessesAppendingLoseNothing) {
  // The writers contend with the real second between lock attempts, as two engines would.
  set_append_lock_wait(nullptr);
  constexpr int kRecords = 100;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    // The child works on its own copy of the call table, so the hooks set here do not reach the
    // parent. It leaves through _exit to keep from running the rest of the test and the fixture's
    // TearDown a second time.
    if (children[p] == 0) {
      // Each record goes out in two short writes with a pause between, so that only the lock
      // keeps the other process's record from landing in the middle. The commit's wait is left
      // out and the writers pause between records as between requests.
      platform::os().fsync = [](int) { return 0; };
      // A record of 1369 bytes goes out as 700 and then 669, with the pause falling between the
      // two.
      platform::os().write = [](int fd, const void* buf, size_t n) -> ssize_t {
        const ssize_t wrote = ::write(fd, buf, n < 700 ? n : 700);
        ::usleep(100);
        return wrote;
      };
      bool ok = taxiodb_open_audit_file('a');
      for (int i = 0; ok && i < kRecords; ++i) {
        // The tag is unique to process and record number. Its closing blank matters: the check
        // below finds the end of the number by it.
        const AuditRecord r("process " + std::to_string(p) + " record " + std::to_string(i) + " ");
        ok = taxiodb_write_audit(r.bytes);
        ::usleep(1000);
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    // The parent waits for both children before it reads the file, so the size below is final.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string disk = read_file(audit_ + "/taxaudit");
  ASSERT_EQ(disk.size(), 2u * kRecords * 1369u);
  std::set<std::string> seen;
  for (std::size_t at = 0; at < disk.size(); at += 1369) {
    const std::string line = disk.substr(at, 1369);
    ASSERT_EQ(line.substr(1367), "\r\n");
    // Cuts the tag out of its first repetition. In "process 0 record 12 process 0 ..." the word
    // "record " starts at 10 and the number at 17; the next blank is at 19, so the tag is the
    // first 20 characters.
    const std::string tag = line.substr(0, line.find(' ', line.find("record ") + 7) + 1);
    // Building the record anew from its tag and comparing it whole shows up bytes of the other
    // process anywhere in the line.
    EXPECT_EQ(line.substr(0, 1367), AuditRecord(tag).str().substr(0, 1367)) << at;
    seen.insert(tag);
  }
  // The file holds exactly 200 records, so 200 different tags mean that none was lost and none
  // written twice.
  EXPECT_EQ(seen.size(), 2u * kRecords);
}

TEST_F(AuditFilesTest, OpenModes) {
  EXPECT_FALSE(taxiodb_open_audit_file('x'));
  // An unknown mode is turned down without recording an error, unlike the missing file below.
  EXPECT_EQ(taxio_last_error().kind(), 0u);

  EXPECT_FALSE(taxiodb_open_audit_file('r'));  // missing
  EXPECT_EQ(taxio_last_error().kind(), io_kind::audit_file);
  EXPECT_EQ(taxio_last_error().operation(), IoOp::opening);

  const AuditRecord a("star ");
  write_file(star_ + "/staraud", "old contents");
  // Reading is refused although the file exists, as the star audit is only written here. Its mode
  // 'a' also differs from the other files': it empties the file instead of adding to it.
  EXPECT_FALSE(taxiodb_open_star_audit('r'));
  ASSERT_TRUE(taxiodb_open_star_audit('a'));
  EXPECT_EQ(read_file(star_ + "/staraud"), "");
  ASSERT_TRUE(taxiodb_write_star_audit(a.bytes));
  ASSERT_TRUE(taxiodb_close_star_audit());
  EXPECT_EQ(read_file(star_ + "/staraud").size(), 1369u);

  ASSERT_TRUE(taxiodb_open_new_audit('w'));
  ASSERT_TRUE(taxiodb_write_new_audit(a.bytes));
  ASSERT_TRUE(taxiodb_close_new_audit());
  // For the new audit 'a' does append: the record written under 'w' stays, and the file ends with
  // two.
  ASSERT_TRUE(taxiodb_open_new_audit('a'));
  ASSERT_TRUE(taxiodb_write_new_audit(a.bytes));
  ASSERT_TRUE(taxiodb_close_new_audit());
  EXPECT_EQ(read_file(star_ + "/taxaudit").size(), 2 * 1369u);
  EXPECT_FALSE(taxiodb_open_new_audit('r'));
}

TEST_F(AuditFilesTest, OldAuditFiles) {
  EXPECT_FALSE(taxiodb_open_old_audit('r', 'L'));
  EXPECT_EQ(taxio_last_error().operation(), IoOp::allocating);
  // The last argument picks the file: 'L' goes to taxaulpf and 'S' to taxauspf.
  EXPECT_NE(std::string(taxio_last_error().file_name()).find("taxaulpf"), std::string::npos);

  write_file(audit_ + "/taxauspf", std::string(412, 's') + "\r\n" + "short\r\n");
  ASSERT_TRUE(taxiodb_open_old_audit('r', 'S'));
  // Sized for the long record though short ones are read, so only the first 413 bytes are
  // compared.
  char record[kOldAuditLongSize];
  bool end = false;
  ASSERT_TRUE(taxiodb_read_old_audit(record, end, 'S'));
  EXPECT_EQ(std::string(record, 413), std::string(412, 's') + "\n");
  ASSERT_TRUE(taxiodb_read_old_audit(record, end, 'S'));
  EXPECT_FALSE(end);
  // The line feed comes right after the text and the blanks follow it: 5 + 1 + 407 = 413.
  EXPECT_EQ(std::string(record, 413), "short\n" + std::string(407, ' '));
  ASSERT_TRUE(taxiodb_read_old_audit(record, end, 'S'));
  EXPECT_TRUE(end);
}

TEST_F(AuditFilesTest, UsingAFileThatIsNotOpen) {
  const AuditRecord a("x ");
  EXPECT_FALSE(taxiodb_write_audit(a.bytes));
  // A write without an open is reported as an error of its own, not_open, and does not open the
  // file by itself.
  EXPECT_EQ(taxio_last_error().detail(), data_detail::not_open);
  char record[kAuditRecordSize];
  bool end = false;
  EXPECT_FALSE(taxiodb_read_audit(record, end));
}

TEST_F(AuditFilesTest, OnlyPlainAuditNamesAreTaken) {
  // The name ends at the first blank, so "m_a-b.aud  extra" gives "m_a-b.aud", and an all-blank
  // field means the default. Slashes, two dots in a row and "$" are refused, and the name in force
  // is then the default. The last case fills all 20 characters and has no blank to end it.
  const struct {
    const char* profile_field;  // 20 characters as the profile holds them
    bool accepted;
    const char* name;
  } cases[] = {
      {"merchant1           ", true, "merchant1"},
      {"m_a-b.aud  extra    ", true, "m_a-b.aud"},
      {"                    ", true, "taxaudit"},
      {"../../etc/passwd    ", false, "taxaudit"},
      {"/tmp/audit          ", false, "taxaudit"},
      {"a..b                ", false, "taxaudit"},
      {"name$               ", false, "taxaudit"},
      {"ABCDEFGHIJKLMNOPQRST", true, "ABCDEFGHIJKLMNOPQRST"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the check for kind 0 speaks of this call and not of a refusal
    // before it.
    taxio_clear_error();
    EXPECT_EQ(taxiodb_set_audit_name(c.profile_field, 20), c.accepted) << c.profile_field;
    EXPECT_STREQ(taxiodb_audit_name(), c.name) << c.profile_field;
    if (c.accepted) {
      EXPECT_EQ(taxio_last_error().kind(), 0u);
    } else {
      EXPECT_NE(std::string(taxio_error_text()).find("Invalid data"), std::string::npos);
    }
  }
  ASSERT_TRUE(taxiodb_set_audit_name("merchant1", 20));
  ASSERT_TRUE(taxiodb_open_audit_file('a'));
  EXPECT_TRUE(std::filesystem::exists(audit_ + "/merchant1"));
}

}  // namespace
}  // namespace taxdata

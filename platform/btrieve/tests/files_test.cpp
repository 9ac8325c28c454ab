// Create, Open, Close, Stat, Version and Stop, and the statuses that refuse them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "btrieve_fixture.h"
#include "platform/os.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

// Two keys on a 100-byte record: number 0 covers bytes 1 to 4 and must be unique, number 1 covers
// bytes 5 to 12 and may repeat and change.
std::vector<uint8_t> simple_spec() {
  return create_spec(100, 1024, 0, 2, {{1, 4, kKeyBinary}, {5, 8, kKeyDuplicates | kKeyModifiable}});
}

class Files : public EngineTest {};

TEST_F(Files, CreatedFileOpensAndStatsItsDefinition) {
  const std::string path = dir_.file("A.DAT");
  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  PositionBlock block;
  ASSERT_EQ(open_file(block, path), kOk);
  std::string record(100, 'x');
  // Key positions count from 1 and offsets in the string from 0, so this fills the key defined at
  // position 1.
  put_u32(record, 0, 7);
  ASSERT_EQ(insert(block, record), kOk);

  uint8_t stat[64] = {};
  uint32_t length = sizeof stat;
  char key[255];
  ASSERT_EQ(call(kOpStat, &block, stat, &length, key, 0), kOk);
  // 16 bytes of file definition and 16 for each of the two keys: 16 + 2 * 16 = 48. The key
  // definitions therefore start at offsets 16 and 32 below.
  EXPECT_EQ(length, 48u);
  EXPECT_EQ(spec_get16(stat + file_spec::kRecordLength), 100);
  EXPECT_EQ(spec_get16(stat + file_spec::kPageSize), 1024);
  EXPECT_EQ(spec_get16(stat + file_spec::kKeyCount), 2);
  EXPECT_EQ(spec_get32(stat + file_spec::kRecordCount), 1u);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kPosition), 1);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kLength), 4);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kFlags), kKeyBinary);
  EXPECT_EQ(spec_get16(stat + 32 + key_spec::kPosition), 5);
  EXPECT_EQ(spec_get16(stat + 32 + key_spec::kFlags), kKeyDuplicates | kKeyModifiable);
  // Keys are numbered from 0, so the second one reports 1.
  EXPECT_EQ(stat[32 + key_spec::kKeyNumber], 1);
  EXPECT_EQ(close_file(block), kOk);
}

// One bad definition with the status that must refuse it; what labels the case in a failure
// message.
struct RefusedSpec {
  const char* what;
  std::vector<uint8_t> spec;
  int16_t status;
};

TEST_F(Files, CreateRefusesBadDefinitionsAndLeavesNoFile) {
  // Announces two keys but carries the definition of one, so the buffer ends before the second.
  std::vector<uint8_t> one_key_short = create_spec(100, 1024, 0, 2, {{1, 4, kKeyBinary}});
  // Each case breaks one rule. For the key past the record, position 98 with length 4 would need
  // bytes 98 to 101 of a 100-byte record. The case with 120 keys has no key definitions at all,
  // yet it must be refused for the number and not for the short buffer.
  const RefusedSpec cases[] = {
      {"record length 0", create_spec(0, 1024, 0, 1, {{1, 4, kKeyBinary}}), kInvalidRecordLength},
      {"page size not a multiple of 512", create_spec(100, 1000, 0, 1, {{1, 4, kKeyBinary}}), kPageSizeError},
      {"page size above 4096", create_spec(100, 8192, 0, 1, {{1, 4, kKeyBinary}}), kPageSizeError},
      {"key past the record", create_spec(100, 1024, 0, 1, {{98, 4, kKeyBinary}}), kInvalidKeyPosition},
      {"key at position 0", create_spec(100, 1024, 0, 1, {{0, 4, kKeyBinary}}), kInvalidKeyPosition},
      {"key of length 0", create_spec(100, 1024, 0, 1, {{1, 0, kKeyBinary}}), kInvalidKeyLength},
      {"key type not kept", create_spec(100, 1024, 0, 1, {{1, 4, kKeyExtendedType, 2}}), kKeyTypeError},
      {"descending key", create_spec(100, 1024, 0, 1, {{1, 4, kKeyDescending}}), kInconsistentKeyFlags},
      {"segments that disagree",
       create_spec(100, 1024, 0, 1, {{1, 4, kKeySegmented | kKeyDuplicates}, {5, 4, 0}}), kInconsistentKeyFlags},
      {"key definition missing", one_key_short, kDataBufferLength},
      {"too many keys", create_spec(100, 1024, 0, 120, {}), kNumberOfKeys},
      {"no file definition", std::vector<uint8_t>(10, 0), kDataBufferLength},
  };
  for (const RefusedSpec& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(create_file(dir_.file("BAD.DAT"), c.spec), c.status);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("BAD.DAT")));
  }
  // Stricter than the check in the loop: a refused definition must not leave a temporary or a
  // helper file under another name either.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(Files, ANewFileIsForTheGroupOnly) {
  const std::string path = dir_.file("A.DAT");
  // With a zero umask the mode bits on disk are those that Create asked for. The status is kept
  // and checked after the umask is put back, so that a failed assertion cannot leave the whole
  // test process with a zero umask.
  const mode_t old_mask = ::umask(0);
  const int16_t created = create_file(path, simple_spec());
  ::umask(old_mask);
  ASSERT_EQ(created, kOk);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(Files, CreateReplacesUnlessToldNotTo) {
  const std::string path = dir_.file("A.DAT");
  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  OpenFile f;
  ASSERT_EQ(f.open(path), kOk);
  ASSERT_EQ(f.write(kOpInsert, std::string(100, 'r')), kOk);
  // The refusal holds within one process too: the open block f is enough to block a replacement.
  EXPECT_EQ(create_file(path, simple_spec()), kFileInUse);  // open here
  ASSERT_EQ(f.close(), kOk);
  EXPECT_EQ(create_file(path, simple_spec(), kCreateNoReplace), kFileExists);
  ASSERT_EQ(f.open(path), kOk);
  // The insert made before the two refused creates is still there, so neither of them touched the
  // file.
  EXPECT_EQ(f.count(), 1);
  ASSERT_EQ(f.close(), kOk);

  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  ASSERT_EQ(f.open(path), kOk);
  // The count falls from 1 to 0, which shows that Create put a new file in place and did not
  // reopen the old one.
  EXPECT_EQ(f.count(), 0);
  // Nothing but the file itself is left in the directory once all is closed.
  ASSERT_EQ(f.close(), kOk);
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir_.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".wbtrv32-step", "A.DAT"}));
}

TEST_F(Files, OpenRefusesWhatIsNotARecordFile) {
  // Three kinds of stranger: plain text, a file of zero bytes, and a real SQLite database that
  // lacks the engine's own layout. The inner scope closes them all before the engine looks at
  // them.
  const std::string text = dir_.file("TEXT.TXT"), empty = dir_.file("EMPTY"), foreign = dir_.file("OTHER.DB");
  {
    FILE* out = std::fopen(text.c_str(), "w");
    std::fputs("not a record file at all, but long enough to look at\n", out);
    std::fclose(out);
    std::fclose(std::fopen(empty.c_str(), "w"));
    Connection other;
    ASSERT_TRUE(other.open(foreign));
    ASSERT_EQ(other.exec("CREATE TABLE t(x)"), SQLITE_OK);
  }
  // The sizes are compared after the refusals, because an open that tried to set up a database
  // could have written to the file, above all to the empty one.
  const auto text_size = std::filesystem::file_size(text);
  PositionBlock block;
  EXPECT_EQ(open_file(block, text), kNotARecordFile);
  EXPECT_EQ(open_file(block, empty), kNotARecordFile);
  EXPECT_EQ(open_file(block, foreign), kNotARecordFile);
  EXPECT_EQ(open_file(block, dir_.file("MISSING")), kFileNotFound);
  EXPECT_EQ(open_file(block, dir_.file("NO/SUCH/DIR")), kFileNotFound);
  EXPECT_EQ(open_file(block, dir_.path()), kInvalidFileName);
  EXPECT_EQ(open_file(block, ""), kInvalidFileName);
  EXPECT_EQ(std::filesystem::file_size(text), text_size);
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);

  ASSERT_EQ(create_file(dir_.file("A.DAT"), simple_spec()), kOk);
  EXPECT_EQ(open_file(block, dir_.file("A.DAT"), -2), kInvalidOperation);
  // A path that does not end inside the key buffer.
  std::string unterminated(255, 'a');
  uint32_t length = 0;
  // The 255 bytes hold no zero, so the path has no end; it must be refused as a name and not read
  // on past the buffer.
  EXPECT_EQ(call(kOpOpen, &block, nullptr, &length, unterminated.data(), 0), kInvalidFileName);
}

TEST_F(Files, OperationsNeedAnOpenPositionBlock) {
  ASSERT_EQ(create_file(dir_.file("A.DAT"), simple_spec()), kOk);
  OpenFile f;
  // The block of a new OpenFile has not been through Open yet.
  EXPECT_EQ(f.get(kOpGetFirst, 0), kFileNotOpen);
  ASSERT_EQ(f.open(dir_.file("A.DAT")), kOk);
  // End of file, and not kFileNotOpen, shows that the call got past the block check and found no
  // records.
  EXPECT_EQ(f.get(kOpGetFirst, 0), kEndOfFile);
  EXPECT_EQ(f.get(99, 0), kInvalidOperation);
  // A byte copy taken while the file was open. Close must end the handle itself and not just clear
  // the caller's block, or this copy would still work below.
  PositionBlock copy = f.block;
  ASSERT_EQ(f.close(), kOk);
  EXPECT_EQ(f.close(), kFileNotOpen);
  EXPECT_EQ(call(kOpGetFirst, &copy, nullptr, nullptr, nullptr, 0), kFileNotOpen);

  // Stop closes everything; a stale block stays refused even when its slot is reused.
  ASSERT_EQ(f.open(dir_.file("A.DAT")), kOk);
  // Taken before Stop, so it names an open that no longer exists while the next open may occupy
  // the same slot.
  PositionBlock stale = f.block;
  ASSERT_EQ(stop_engine(), kOk);
  ASSERT_EQ(f.open(dir_.file("A.DAT")), kOk);
  uint32_t length = 0;
  EXPECT_EQ(call(kOpClose, &stale, nullptr, &length, nullptr, 0), kFileNotOpen);
  // The refused close through the stale block did not close the newer open.
  EXPECT_EQ(f.get(kOpGetFirst, 0), kEndOfFile);
}

TEST_F(Files, VersionFillsFiveBytes) {
  uint8_t data[15] = {};
  uint32_t length = sizeof data;
  ASSERT_EQ(call(kOpVersion, nullptr, data, &length, nullptr, 0), kOk);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(spec_get16(data), 1);
  EXPECT_EQ(data[4], 'L');
  // The length is read as the buffer's size and written as the size returned. It is set again here
  // to 4, one byte too few for the five.
  length = 4;
  EXPECT_EQ(call(kOpVersion, nullptr, data, &length, nullptr, 0), kDataBufferLength);
}

TEST_F(Files, ExclusiveOpensKeepOthersOut) {
  const std::string path = dir_.file("A.DAT");
  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  OpenFile first, second;
  ASSERT_EQ(first.open(path, kOpenExclusive), kOk);
  EXPECT_EQ(second.open(path), kFileInUse);
  // Asking for exclusive use does not help either; the first exclusive holder keeps out both kinds
  // of open.
  EXPECT_EQ(second.open(path, kOpenExclusive), kFileInUse);
  ASSERT_EQ(first.close(), kOk);
  ASSERT_EQ(first.open(path), kOk);
  ASSERT_EQ(second.open(path), kOk);  // two normal opens share the file
  // An exclusive open needs the file to itself, so it is refused while normal opens exist. The
  // temporary OpenFile lasts for this statement alone.
  EXPECT_EQ(OpenFile().open(path, kOpenExclusive), kFileInUse);
  ASSERT_EQ(first.write(kOpInsert, std::string(100, 'a')), kOk);
  // The second block sees the record written through the first without being reopened.
  EXPECT_EQ(second.count(), 1);
}

TEST_F(Files, AnExclusiveOpenInAnotherProcessKeepsThisOneOut) {
  const std::string path = dir_.file("A.DAT");
  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  // SQLite connections must not be carried across a fork, so every one is closed before the child
  // is made.
  ASSERT_EQ(stop_engine(), kOk);  // the child starts with no connection of ours
  // Two pipes set the order: the child reports on ready once it holds the file, then waits on
  // release until the parent has made its checks.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OpenFile held;
    char byte = held.open(path, kOpenExclusive) == kOk ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    (void)!read(release[0], &byte, 1);
    // Leaves without running exit handlers or the rest of the test suite in the child. The file is
    // still open at this point, so its locks go when the process ends.
    _exit(0);
  }
  char byte = 0;
  // Blocks until the child has tried its open; without this wait the parent could get to the file
  // first.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  PositionBlock block;
  EXPECT_EQ(open_file(block, path), kFileInUse);
  EXPECT_EQ(create_file(path, simple_spec()), kFileInUse);
  ASSERT_EQ(write(release[1], "x", 1), 1);
  int status = 0;
  // The child must be gone before the next open, because its locks last until it exits.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(open_file(block, path), kOk);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(Files, AnExclusiveOpenLeavesOnlyItsFileOnceClosedOrStopped) {
  const std::string path = dir_.file("A.DAT");
  // Both ways of ending an exclusive open must tidy up alike. The second round also shows that
  // Create can replace the file left by the first.
  for (bool by_stop : {false, true}) {
    SCOPED_TRACE(by_stop ? "stopped" : "closed");
    ASSERT_EQ(create_file(path, simple_spec()), kOk);
    OpenFile f;
    ASSERT_EQ(f.open(path, kOpenExclusive), kOk);
    ASSERT_EQ(f.write(kOpInsert, std::string(100, 'a')), kOk);
    ASSERT_EQ(f.write(kOpInsert, std::string(100, 'b')), kOk);
    // After Stop the block in f is no longer open, so f.close() is not called in that round.
    ASSERT_EQ(by_stop ? stop_engine() : f.close(), kOk);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir_.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".wbtrv32-step", "A.DAT"}));
  }
}

TEST_F(Files, TheEleventhFileFindsTheTableFull) {
  std::vector<OpenFile> files(11);
  for (int i = 0; i < 11; ++i) {
    const std::string path = dir_.file("F" + std::to_string(i));
    ASSERT_EQ(create_file(path, simple_spec()), kOk);
    // Indexes 0 to 9 fill the ten places, and index 10 is the one refused.
    EXPECT_EQ(files[i].open(path), i < 10 ? kOk : kFileTableFull) << i;
  }
  // Another block on a file already open needs no new place.
  EXPECT_EQ(OpenFile().open(dir_.file("F0")), kOk);
  // Closing one file frees its place, and the file refused above now opens.
  ASSERT_EQ(files[3].close(), kOk);
  EXPECT_EQ(files[10].open(dir_.file("F10")), kOk);
}

}  // namespace
}  // namespace btrieve_test

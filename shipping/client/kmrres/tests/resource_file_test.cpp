// Resource files: the record index, reading data back, and rewriting a file with one change,
// including a write that fails part way.
#include "resource_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
#include "resource_files.h"

namespace kmrres {
namespace {

class ResourceFile : public ::testing::Test {
 protected:
  int open(const std::string& bytes) {
    path_ = scratch_.write("res.dat", bytes);
    fd_ = ::open(path_.c_str(), O_RDWR);
    return fd_;
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string data_of(const IndexEntry& entry) {
    std::string out(entry.stored_size(), '\0');
    EXPECT_EQ(read_record(fd_, entry, reinterpret_cast<uint8_t*>(out.data())), 0);
    return out;
  }

  ScratchDir scratch_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(ResourceFile, IndexSortedByIdWithOffsetsAndHugeLengths) {
  std::string big(70000, 'h');
  big[0] = 'H';
  std::string file = record(7, "seven") + huge_record(-3, big) + record(2, "") + record(5, "five");
  open(file);
  std::vector<IndexEntry> index;
  FileFailure failure = build_index(fd_, &index);
  ASSERT_EQ(failure.code, nullptr);
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[0].id, -3);
  EXPECT_TRUE(index[0].huge());
  EXPECT_EQ(index[0].huge_length, 70000u);
  EXPECT_EQ(index[0].offset, 9u);
  EXPECT_EQ(index[1].id, 2);
  EXPECT_EQ(index[1].offset, 9u + 8 + 70000);
  EXPECT_EQ(index[2].id, 5);
  EXPECT_EQ(index[3].id, 7);
  EXPECT_EQ(index[3].offset, 0u);
  EXPECT_EQ(data_of(index[0]), big) << "read 8 bytes after its head, inverted back";
  EXPECT_EQ(data_of(index[3]), "seven");
  EXPECT_EQ(data_of(index[1]), "");
  EXPECT_EQ(find_record(index, 5), 2);
  EXPECT_EQ(find_record(index, 6), -1);
}

TEST_F(ResourceFile, EmptyFileHasNoRecords) {
  open("");
  std::vector<IndexEntry> index(3);
  EXPECT_EQ(build_index(fd_, &index).code, nullptr);
  EXPECT_TRUE(index.empty());
}

TEST_F(ResourceFile, DamagedFilesAreRefusedWithTheirOffset) {
  const struct {
    std::string bytes;
    const char* code;
    long number;
  } kCases[] = {
      {record(1, "ab") + "\x01\x00\x05", "lg4", 6},                  // head cut short
      {record(1, "ab") + le16(2) + le16(10) + "abc", "lg4", 6},      // record past the end
      {record(1, "ab") + le16(2) + le16(0xFFFF) + "\x01\x02", "lg5", 6},  // huge length cut short
      {huge_record(1, "abc") + "", "", 0},
      {le16(1) + le16(0xFFFF) + le32(1000) + "abc", "lg5", 0},       // huge data past the end
  };
  for (const auto& c : kCases) {
    if (fd_ >= 0) ::close(fd_);
    open(c.bytes);
    std::vector<IndexEntry> index;
    FileFailure failure = build_index(fd_, &index);
    if (c.code[0] == '\0') {
      EXPECT_EQ(failure.code, nullptr);
      continue;
    }
    ASSERT_NE(failure.code, nullptr) << c.code;
    EXPECT_STREQ(failure.code, c.code);
    EXPECT_EQ(failure.number, c.number);
  }
}

TEST_F(ResourceFile, RewriteReplacesRemovesAndAppends) {
  open(record(1, "one") + record(2, "two") + huge_record(3, "three") + record(4, "four"));
  std::vector<IndexEntry> index;
  ASSERT_EQ(build_index(fd_, &index).code, nullptr);

  const std::string longer = "TWO, now longer";
  FileEdit replace{FileEdit::kReplace, 1, 2, false, reinterpret_cast<const uint8_t*>(longer.data()),
                   static_cast<uint32_t>(longer.size())};
  ASSERT_EQ(rewrite_file(path_, &fd_, &index, replace), 0);
  EXPECT_EQ(scratch_.read("res.dat"), record(1, "one") + record(2, longer) + huge_record(3, "three") + record(4, "four"));
  EXPECT_EQ(index[1].size, longer.size());
  EXPECT_EQ(data_of(index[2]), "three") << "later offsets follow the change";
  EXPECT_EQ(data_of(index[3]), "four");

  const std::string shorter = "3";
  FileEdit huge{FileEdit::kReplace, 2, 3, true, reinterpret_cast<const uint8_t*>(shorter.data()), 1};
  ASSERT_EQ(rewrite_file(path_, &fd_, &index, huge), 0);
  EXPECT_EQ(index[2].huge_length, 1u);
  EXPECT_EQ(data_of(index[3]), "four");

  FileEdit remove{FileEdit::kRemove, 0, 1, false, nullptr, 0};
  ASSERT_EQ(rewrite_file(path_, &fd_, &index, remove), 0);
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0].id, 2);
  EXPECT_EQ(index[0].offset, 0u);

  const std::string added = "minus";
  FileEdit append{FileEdit::kAppend, 0, -5, false, reinterpret_cast<const uint8_t*>(added.data()), 5};
  ASSERT_EQ(rewrite_file(path_, &fd_, &index, append), 0);
  EXPECT_EQ(scratch_.read("res.dat"), record(2, longer) + huge_record(3, "3") + record(4, "four") + record(-5, "minus"));
  EXPECT_EQ(index[0].id, -5);
  EXPECT_EQ(data_of(index[0]), "minus");

  std::vector<IndexEntry> again;
  ASSERT_EQ(build_index(fd_, &again).code, nullptr);
  ASSERT_EQ(again.size(), index.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].offset, index[i].offset) << i;
  EXPECT_FALSE(::access((path_ + ".$new").c_str(), F_OK) == 0);
}

TEST_F(ResourceFile, FailedWriteLeavesTheFileAndIndexAsTheyWere) {
  const std::string original = record(1, "one") + record(2, std::string(100000 % 65535, 'x')) + record(3, "three");
  open(original);
  std::vector<IndexEntry> index;
  ASSERT_EQ(build_index(fd_, &index).code, nullptr);
  std::vector<IndexEntry> before = index;
  int old_fd = fd_;

  platform::OsOverride restore;
  static int writes;
  writes = 0;
  platform::os().write = [](int fd, const void* buffer, size_t n) -> ssize_t {
    if (++writes == 3) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, buffer, n);
  };
  const std::string data = "ONE";
  FileEdit replace{FileEdit::kReplace, 0, 1, false, reinterpret_cast<const uint8_t*>(data.data()), 3};
  EXPECT_EQ(rewrite_file(path_, &fd_, &index, replace), ENOSPC);
  EXPECT_EQ(fd_, old_fd);
  EXPECT_EQ(scratch_.read("res.dat"), original);
  EXPECT_FALSE(::access((path_ + ".$new").c_str(), F_OK) == 0) << "the unfinished file is removed";
  ASSERT_EQ(index.size(), before.size());
  for (size_t i = 0; i < index.size(); ++i) {
    EXPECT_EQ(index[i].offset, before[i].offset);
    EXPECT_EQ(index[i].size, before[i].size);
  }
}

TEST_F(ResourceFile, FailedRenameLeavesTheFile) {
  const std::string original = record(1, "one");
  open(original);
  std::vector<IndexEntry> index;
  ASSERT_EQ(build_index(fd_, &index).code, nullptr);
  platform::OsOverride restore;
  platform::os().rename = [](const char*, const char*) -> int {
    errno = EXDEV;
    return -1;
  };
  FileEdit remove{FileEdit::kRemove, 0, 1, false, nullptr, 0};
  EXPECT_EQ(rewrite_file(path_, &fd_, &index, remove), EXDEV);
  EXPECT_EQ(scratch_.read("res.dat"), original);
  EXPECT_EQ(index.size(), 1u);
}

}  // namespace
}  // namespace kmrres

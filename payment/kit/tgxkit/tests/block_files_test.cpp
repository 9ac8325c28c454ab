// Block files, linked in so that file calls can fail on request: text mode both ways, the old file
// left whole when any step of a replacement fails, permissions kept, links followed, and the
// conversions between native blocks and block objects.
#include "block_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "block_conversions.h"
#include "kit_library.h"
#include "platform/os.h"

namespace {

using namespace paykit;
using namespace tgxkit;
using tgxkit_test::read_file;
using tgxkit_test::write_file;

class BlockFiles : public tgxkit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    block_.Add("order-id", "A-1");
    block_.Add("amount", "12.34");
    path_ = file("block.txt");
    write_file(path_, "old content");
  }
  std::size_t files_in_root() {
    std::size_t count = 0;
    FILE* ls = popen(("ls -A '" + root_ + "'").c_str(), "r");
    char line[512];
    while (fgets(line, sizeof line, ls)) ++count;
    pclose(ls);
    return count;
  }

  CMessageBlock block_;
  std::string path_;
};

TEST_F(BlockFiles, TextModeBothWays) {
  write_file(path_, std::string("a = 1\r\nb = two\r\r\nlast\0hidden\nc = 3", 34));
  std::string text;
  ASSERT_EQ(ReadTextFile(path_.c_str(), &text), 0);
  EXPECT_EQ(text, "a = 1\nb = two\r\nlast\nc = 3\n");
  ASSERT_EQ(StoreTextFile(path_.c_str(), "x\ny\n"), 0);
  EXPECT_EQ(read_file(path_), "x\r\ny\r\n");
  write_file(path_, "");
  ASSERT_EQ(ReadTextFile(path_.c_str(), &text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(ReadTextFile(file("none").c_str(), &text), TGX_E_FILE_NOT_FOUND);
  EXPECT_EQ(ReadTextFile(root_.c_str(), &text), TGX_E_FILE_ACCESS_DENIED);  // a directory is no file
}

TEST_F(BlockFiles, AFailedReplacementLeavesTheOldFileWhole) {
  struct Fault {
    const char* step;
    void (*arm)(platform::OsCalls&);
    TgxResult expected;
  };
  const Fault faults[] = {
      {"write",
       [](platform::OsCalls& os) {
         os.write = [](int, const void*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       },
       TGX_E_DISK_FULL},
      {"fsync",
       [](platform::OsCalls& os) {
         os.fsync = [](int) {
           errno = EIO;
           return -1;
         };
       },
       TGX_E_HARDWARE_IO},
      {"rename",
       [](platform::OsCalls& os) {
         os.rename = [](const char*, const char*) {
           errno = EXDEV;
           return -1;
         };
       },
       TGX_E_FILE_IO},
      {"open",
       [](platform::OsCalls& os) {
         os.open = [](const char*, int, mode_t) {
           errno = EACCES;
           return -1;
         };
       },
       TGX_E_FILE_IO},
  };
  const std::size_t before = files_in_root();
  for (const Fault& fault : faults) {
    {
      platform::OsOverride restore;
      fault.arm(platform::os());
      EXPECT_EQ(WriteBlockFile(block_, path_.c_str(), MB_FORMAT_LINES, nullptr, nullptr), fault.expected) << fault.step;
    }
    EXPECT_EQ(read_file(path_), "old content") << fault.step;
    EXPECT_EQ(files_in_root(), before) << fault.step << ": the temporary file was left behind";
  }
  ASSERT_EQ(WriteBlockFile(block_, path_.c_str(), MB_FORMAT_URLENCODED, nullptr, nullptr), 0);
  EXPECT_EQ(read_file(path_), "order-id=A-1&amount=12.34");
}

TEST_F(BlockFiles, PermissionsAreKeptAndLinksFollowed) {
  chmod(path_.c_str(), 0600);
  const std::string link = file("link.txt");
  ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
  ASSERT_EQ(WriteBlockFile(block_, link.c_str(), MB_FORMAT_URLENCODED, nullptr, nullptr), 0);
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link stays a link
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read_file(path_), "order-id=A-1&amount=12.34");
}

TEST_F(BlockFiles, CarefulReplacementKeepsAFileThatDoesNotRead) {
  write_file(path_, "not a sealed block");
  EXPECT_EQ(ReplaceBlockFile(block_, path_.c_str(), MB_FORMAT_ENCRYPTED, "key", nullptr), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(read_file(path_), "not a sealed block");
  // With MB_REPLACE the old content is not asked for.
  ASSERT_EQ(ReplaceBlockFile(block_, path_.c_str(), MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr), 0);
  CMessageBlock back;
  ASSERT_EQ(ReadBlockFile(back, path_.c_str(), MB_FORMAT_ENVELOPE, nullptr, nullptr), 0);
  EXPECT_EQ(back.LookupText("amount"), "12.34");
  EXPECT_EQ(ReplaceBlockFile(block_, nullptr, 0, nullptr, nullptr), TGX_E_INVALIDARG);
}

TEST_F(BlockFiles, NativeBlocksAndBlockObjects) {
  block_.Add("note", "a & b = c");
  platform::com::Variant object;
  ASSERT_EQ(ComBlockFromBlock(block_, &object), 0);
  ASSERT_EQ(object.vt, platform::com::VT_DISPATCH);
  CMessageBlock back;
  back.Add("stale", "x");
  ASSERT_EQ(BlockFromVariant(&object, &back), 0);
  EXPECT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.LookupText("note"), "a & b = c");
  EXPECT_EQ(back.Exists("stale"), 1);
  platform::com::Variant empty;
  EXPECT_EQ(BlockFromVariant(&empty, &back), TGX_E_POINTER);
  EXPECT_EQ(BlockFromVariant(nullptr, &back), TGX_E_POINTER);
}

}  // namespace

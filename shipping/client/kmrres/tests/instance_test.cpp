// Instances over the shared table in one process: logging, lookups across files, loading and
// use counts, saving and resizing, adding and deleting, the memory limit, and the fatal ends,
// which run in forked children.
#include "instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resource_files.h"
#include "shared_table.h"

namespace kmrres {
namespace {

// Runs instances against real scratch files and compares both what they return and the bytes left
// on disk. The fixture gives each test its own object namespace and a clean memory limit before an
// instance creates the table. This callback prints messages to stderr, where the death tests match
// the code and number reported by a forked child. Those tests expect exit code 251, except for the
// one resize that must succeed.
void to_stderr(const char* text) { std::fprintf(stderr, "%s\n", text); }

// Each test its own named objects, so that runs side by side never share a table.
class Resources : public ::testing::Test {
 protected:
  Resources() {
    static int serial = 0;
    // The process id separates test runs, and the serial separates tests within one run.
    std::string space = "kmrres-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    setenv("OBJECT_NAMESPACE", space.c_str(), 1);
    // The environment outlives a test, so a limit set by an earlier one would still apply here.
    unsetenv("KESMOOR_RESMAX");
  }

  // Goes through get, so with counted uses each call adds a use that is not released here. The
  // explicit length keeps NUL bytes in the data.
  std::string data(Instance& instance, int16_t id) {
    auto* bytes = static_cast<const char*>(instance.get(id));
    EXPECT_NE(bytes, nullptr) << id;
    return bytes != nullptr ? std::string(bytes, instance.size_of(id)) : std::string();
  }

  ScratchDir scratch_;
};

TEST_F(Resources, LogGetAndRelease) {
  // 70000 bytes do not fit a 16-bit size, so record 11 has to be huge.
  std::string path = scratch_.write("a.res", record(10, "ten") + huge_record(11, std::string(70000, 'x')));
  Instance instance(to_stderr, kResourceCountUses);
  EXPECT_EQ(instance.is_logged(path.c_str()), 0u);
  uint32_t file = instance.log(path.c_str());
  EXPECT_NE(file, 0u);
  EXPECT_EQ(instance.is_logged(path.c_str()), file);
  EXPECT_TRUE(instance.exists(10));
  EXPECT_FALSE(instance.exists(12));
  EXPECT_EQ(instance.get(12), nullptr);
  EXPECT_TRUE(instance.is_huge(11));
  EXPECT_FALSE(instance.is_huge(10));
  EXPECT_EQ(instance.size_of(11), 70000u);

  EXPECT_FALSE(instance.in_use(10));
  void* first = instance.get(10);
  EXPECT_EQ(std::string(static_cast<char*>(first), 3), "ten");
  EXPECT_EQ(instance.get(10), first) << "loaded once";
  EXPECT_TRUE(instance.in_use(10));
  // Two gets counted two uses, so the data stays in use until the second release.
  EXPECT_TRUE(instance.release(10));
  EXPECT_TRUE(instance.in_use(10)) << "counted twice";
  EXPECT_TRUE(instance.release(10));
  EXPECT_FALSE(instance.in_use(10));
  EXPECT_EQ(data(instance, 11), std::string(70000, 'x'));
  instance.end();
}

TEST_F(Resources, UsesNotCountedAreOne) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  Instance instance(to_stderr, 0);
  instance.log(path.c_str());
  instance.get(1);
  instance.get(1);
  // Without kResourceCountUses the two gets make a single use, and one release ends it.
  EXPECT_TRUE(instance.release(1));
  EXPECT_FALSE(instance.in_use(1));
  instance.end();
}

TEST_F(Resources, LookupsTakeTheMostRecentVisibleFile) {
  std::string older = scratch_.write("old.res", record(1, "old one") + record(2, "only old"));
  std::string newer = scratch_.write("new.res", record(1, "new one"));
  Instance instance(to_stderr, kResourceCountUses);
  uint32_t old_file = instance.log(older.c_str());
  uint32_t new_file = instance.log(newer.c_str());
  // Both files hold record 1; the one logged last stands first in the table and wins.
  EXPECT_EQ(data(instance, 1), "new one");
  // Moves the older file to the front, which turns the result for record 1 around.
  EXPECT_TRUE(instance.use(old_file));
  EXPECT_EQ(data(instance, 1), "old one");

  EXPECT_TRUE(instance.hide(old_file));
  EXPECT_FALSE(instance.exists(2)) << "only the hidden file holds it";
  // Hiding takes the file out of lookups although it is still first, so the search falls through
  // to the newer one.
  EXPECT_EQ(data(instance, 1), "new one");
  EXPECT_TRUE(instance.show(old_file));
  EXPECT_TRUE(instance.exists(2));

  EXPECT_TRUE(instance.clear(old_file));
  EXPECT_FALSE(instance.exists(2));
  EXPECT_EQ(instance.is_logged(older.c_str()), 0u);
  // The id left the table with the first clear, so a second is an ordinary false and not a fatal
  // end.
  EXPECT_FALSE(instance.clear(old_file));
  EXPECT_FALSE(instance.use(12345));
  EXPECT_TRUE(instance.protect(new_file));
  EXPECT_EQ(data(instance, 1), "new one") << "a protected file opens again";
  instance.end();
}

TEST_F(Resources, InstancesSeeOnlyTheirOwnFiles) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  Instance first(to_stderr, 0);
  Instance second(to_stderr, 0);
  // Ids come from a counter in the table, so consecutive ones show that both instances share it.
  EXPECT_EQ(second.id(), first.id() + 1);
  first.log(path.c_str());
  EXPECT_TRUE(first.exists(1));
  EXPECT_FALSE(second.exists(1));
  // The path is in the shared table, but is_logged answers for the asking instance's own files.
  EXPECT_EQ(second.is_logged(path.c_str()), 0u);
  first.end();
  second.end();
}

TEST_F(Resources, ResizeAndSaveRewriteTheFile) {
  std::string path = scratch_.write("a.res", record(1, "one") + record(2, "two") + huge_record(3, "three"));
  Instance instance(to_stderr, kResourceCountUses);
  instance.log(path.c_str());
  // These pointers are held across the rewrite for record 1, to show that it leaves other loaded
  // data alone.
  void* two = instance.get(2);
  auto* three = static_cast<char*>(instance.get(3));
  // Resizing needs the record loaded with no second use, so it is fetched exactly once.
  instance.get(1);
  auto* one = static_cast<char*>(instance.resize(1, 8));
  std::memcpy(one, "ONE, NEW", 8);
  EXPECT_EQ(instance.size_of(1), 8u);
  EXPECT_TRUE(instance.save(1));
  EXPECT_EQ(std::string(one, 8), "ONE, NEW") << "the loaded data is not inverted in place";
  // Record 2 keeps its place and bytes while the record before it grows from 3 to 8 bytes, and
  // record 3 stays huge although its 5 bytes would fit an ordinary record.
  EXPECT_EQ(scratch_.read("a.res"), record(1, "ONE, NEW") + record(2, "two") + huge_record(3, "three"));
  EXPECT_EQ(std::string(static_cast<char*>(two), 3), "two");

  // The pointer is taken anew because resizing may move the data.
  three = static_cast<char*>(instance.resize(3, 70000));
  std::memset(three, 'T', 70000);
  EXPECT_TRUE(instance.save(3));
  EXPECT_EQ(scratch_.read("a.res"), record(1, "ONE, NEW") + record(2, "two") + huge_record(3, std::string(70000, 'T')));
  EXPECT_TRUE(instance.save(2)) << "saving unchanged data rewrites the same bytes";
  EXPECT_EQ(instance.size_of(3), 70000u);
  instance.end();

  // A new instance has nothing loaded, so these checks read what the saves put on disk.
  Instance again(to_stderr, 0);
  again.log(path.c_str());
  EXPECT_EQ(data(again, 1), "ONE, NEW");
  EXPECT_EQ(data(again, 3), std::string(70000, 'T'));
  again.end();
}

TEST_F(Resources, AddAndDelete) {
  std::string path = scratch_.write("a.res", record(1, "one") + record(2, "two"));
  Instance instance(to_stderr, 0);
  uint32_t file = instance.log(path.c_str());
  EXPECT_TRUE(instance.add(file, 5, "five", 4, false));
  // The temporary string lives until the end of the full expression, long enough for the call.
  EXPECT_TRUE(instance.add(file, 6, std::string(100000, 'h').data(), 100000, true));
  // An id that was never logged gives false; nothing is written.
  EXPECT_FALSE(instance.add(file + 99, 7, "x", 1, false));
  EXPECT_EQ(data(instance, 5), "five");
  EXPECT_TRUE(instance.is_huge(6));
  EXPECT_TRUE(instance.remove(1));
  EXPECT_FALSE(instance.exists(1));
  EXPECT_FALSE(instance.remove(1));
  EXPECT_EQ(data(instance, 2), "two");
  // Added records follow in the order of their adding, and the removed one leaves no gap.
  EXPECT_EQ(scratch_.read("a.res"), record(2, "two") + record(5, "five") + huge_record(6, std::string(100000, 'h')));
  instance.end();
}

TEST_F(Resources, UnusedDataGivesWayToTheMemoryLimit) {
  // Must be set before the instance exists, because the limit is read when the table is created.
  setenv("KESMOOR_RESMAX", "100", 1);
  std::string path = scratch_.write("a.res", record(1, std::string(60, 'a')) + record(2, std::string(60, 'b')));
  Instance instance(to_stderr, kResourceCountUses);
  instance.log(path.c_str());
  void* a = instance.get(1);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(instance.release(1));
  // Both records together count 120 bytes against a limit of 100, so record 1, released just
  // before, can give way.
  instance.get(2);
  EXPECT_FALSE(instance.in_use(1));
  EXPECT_EQ(data(instance, 1), std::string(60, 'a')) << "loaded again after it gave way";
  instance.end();
}

TEST_F(Resources, DataInUseStaysPastTheLimit) {
  // Even a single record of 60 bytes exceeds this limit; loading still succeeds, as the limit only
  // presses out unused data.
  setenv("KESMOOR_RESMAX", "10", 1);
  std::string path = scratch_.write("a.res", record(1, std::string(60, 'a')) + record(2, std::string(60, 'b')));
  Instance instance(to_stderr, kResourceCountUses);
  instance.log(path.c_str());
  auto* a = static_cast<char*>(instance.get(1));
  instance.get(2);
  // Read through the pointer from before the second load, which must still be valid.
  EXPECT_EQ(std::string(a, 60), std::string(60, 'a'));
  EXPECT_TRUE(instance.in_use(1));
  instance.end();
}

// --- Fatal ends ---

using ResourcesDeathTest = Resources;

TEST_F(ResourcesDeathTest, LoggingTwiceIsFatal) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        instance.log(path.c_str());
        instance.log(path.c_str());
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg2/0\\)\\.");
}

TEST_F(ResourcesDeathTest, TheFiftyFirstFileIsFatal) {
  // One file more than kMaxFiles: 50 fill the list and the last finds no room. They are written
  // before the fork, so the child only logs them.
  for (int i = 0; i < 51; ++i) scratch_.write("f" + std::to_string(i) + ".res", record(1, "x"));
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        for (int i = 0; i < 51; ++i) instance.log(scratch_.path("f" + std::to_string(i) + ".res").c_str());
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg3/50\\)\\.");
}

TEST_F(ResourcesDeathTest, PathsMustBeFullAndFitTheField) {
  // The slash and 260 letters make 261 characters, one more than kMaxPathLength; the message
  // carries that length.
  std::string long_path = "/" + std::string(260, 'p');
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        instance.log(long_path.c_str());
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg1/261\\)\\.");
  // Short enough for the field, but not a full path; its 17 characters are the number reported.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        instance.log("relative\\file.res");
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg1/17\\)\\.");
}

TEST_F(ResourcesDeathTest, MissingAndDamagedFilesAreFatal) {
  // The first record takes 4 + 1 bytes, so the damaged one starts at offset 5, the number in the
  // message. It claims 50 bytes and only 5 follow its head.
  std::string damaged = scratch_.write("bad.res", record(1, "x") + le16(2) + le16(50) + "short");
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        instance.log(damaged.c_str());
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg4/5\\)\\.");
  // The number after lg6 is the system error, here 2, ENOENT.
  std::string missing = scratch_.path("missing.res");
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        instance.log(missing.c_str());
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(lg6/2\\)\\.");
}

TEST_F(ResourcesDeathTest, ResizeRules) {
  std::string path = scratch_.write("a.res", record(1, "x") + huge_record(2, "y"));
  // Record 1 was never fetched, so there is no loaded data to resize; the number is the record id.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, kResourceCountUses);
        instance.log(path.c_str());
        instance.resize(1, 4);
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(rrs1/1\\)\\.");
  // Two uses are counted, and a second holder could still have the pointer that resizing may
  // replace.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, kResourceCountUses);
        instance.log(path.c_str());
        instance.get(1);
        instance.get(1);
        instance.resize(1, 4);
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(rrs2/1\\)\\.");
  // 65535 is the huge mark, so an ordinary record cannot have that size.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, kResourceCountUses);
        instance.log(path.c_str());
        instance.get(1);
        instance.resize(1, 65535);
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(rrs3/65535\\)\\.");
  // The same growth is allowed for a huge record. The child exits with 0 by itself, so that
  // success can be told from a fatal end.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, kResourceCountUses);
        instance.log(path.c_str());
        instance.get(2);
        instance.resize(2, 70000);
        std::fprintf(stderr, "huge resized\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "huge resized");
}

// The count is 8 bits wide and holds 255; the 256th get would wrap it to 0 and make data in use
// look unused.
TEST_F(ResourcesDeathTest, UseCountOverflowIsFatal) {
  std::string path = scratch_.write("a.res", record(4, "x"));
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, kResourceCountUses);
        instance.log(path.c_str());
        for (int i = 0; i < 256; ++i) instance.get(4);
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(gr/4\\)\\.");
}

TEST_F(ResourcesDeathTest, AddRules) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  // Id 1 is already in the file, and adding does not replace a record.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        uint32_t file = instance.log(path.c_str());
        (void)instance.add(file, 1, "y", 1, false);  // ends the process
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(ad2/1\\)\\.");
  // One byte less would still fit an ordinary record; the number reported is the size asked for.
  EXPECT_EXIT(
      {
        Instance instance(to_stderr, 0);
        uint32_t file = instance.log(path.c_str());
        std::string big(65535, 'b');
        (void)instance.add(file, 2, big.data(), 65535, false);  // ends the process
      },
      ::testing::ExitedWithCode(251), "Resource Manager \\(ad3/65535\\)\\.");
}

TEST_F(ResourcesDeathTest, AnotherLayoutVersionIsFatal) {
  Instance first(to_stderr, 0);  // keeps the table alive
  long error = 0;
  // Opens the live table a second time by name, which gives the test a view that it can write to
  // directly.
  auto mapping = platform::FileMapping::create(kTableName, sizeof(SharedTable), &error);
  ASSERT_TRUE(mapping);
  platform::MappedView view = mapping->map();
  static_cast<SharedTable*>(view.data())->version = 4;
  // The forked child inherits the namespace, so its instance attaches to the altered table and
  // finds version 4 instead of 3.
  EXPECT_EXIT({ Instance second(to_stderr, 0); }, ::testing::ExitedWithCode(251), "Resource Manager \\(ir6/0\\)\\.");
  // Put back before the first instance ends, so that it finishes on a table with the layout it
  // knows.
  static_cast<SharedTable*>(view.data())->version = kLayoutVersion;
  first.end();
}

}  // namespace
}  // namespace kmrres

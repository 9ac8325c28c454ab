// File and directory checks, wildcard listings, and blank texts.
#include "foundation/base/file_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/base/blank_text.h"
#include "foundation/base/memory.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// Runs the file checks and wildcard listings on real files in a scratch directory, and the
// blank-text checks on literals. A listing is one block of names laid end to end and closed by an
// empty name; this helper copies the names out and frees the block with mem_free, so a listing
// passed through it must not be used again. Drive C: is expected to lead to the drive_c directory
// made in the scratch area.
std::vector<std::string> names_of(char* block) {
  std::vector<std::string> names;
  if (block == nullptr) return names;
  for (const char* at = block; *at != '\0'; at += std::string(at).size() + 1) names.emplace_back(at);
  mem_free(block);
  return names;
}

TEST(FileChecks, ExistsWhenTheFileOpensForReading) {
  ScratchFiles scratch;
  scratch.write("present.txt", "x");
  EXPECT_EQ(fio_exists(scratch.path("present.txt").c_str()), 1);
  EXPECT_EQ(fio_exists(scratch.path("absent.txt").c_str()), 0);
  EXPECT_EQ(fio_exists(""), 0);
  EXPECT_EQ(fio_exists(nullptr), 0);
  // Root can open a file whatever its mode, so the refusal can only be tested as another user.
  if (geteuid() != 0) {
    chmod(scratch.path("present.txt").c_str(), 0);
    EXPECT_EQ(fio_exists(scratch.path("present.txt").c_str()), 0);
  }
}

TEST(FileChecks, DirectoriesAndDriveRoots) {
  ScratchFiles scratch;
  ASSERT_EQ(mkdir(scratch.path("drive_c").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(scratch.path("drive_c/DATA").c_str(), 0755), 0);
  scratch.write("drive_c/file.txt", "x");
  // Kept for comparison at the end: checking a directory must not change the working directory of
  // the process.
  char cwd_before[4096];
  ASSERT_NE(getcwd(cwd_before, sizeof cwd_before), nullptr);

  char full[4096];
  EXPECT_EQ(fio_dir_exists("C:\\DATA", 0, full, sizeof full), 1);
  char expected[4096];
  ASSERT_NE(realpath(scratch.path("drive_c/DATA").c_str(), expected), nullptr);
  EXPECT_STREQ(full, expected);
  EXPECT_EQ(fio_dir_exists("C:", 0, nullptr, 0), 1) << "a drive alone is its root";
  EXPECT_EQ(fio_dir_exists("C:\\file.txt", 0, nullptr, 0), 0);
  EXPECT_EQ(fio_dir_exists("C:\\NOTHERE", 0, nullptr, 0), 0);
  EXPECT_EQ(fio_dir_exists("", 0, nullptr, 0), 0);

  char small[8];
  // Eight bytes hold seven characters of the path and the terminator; cutting the path does not
  // change the answer.
  EXPECT_EQ(fio_dir_exists("C:\\DATA", 0, small, sizeof small), 1);
  EXPECT_EQ(std::string(small), std::string(expected).substr(0, 7)) << "cut to the buffer";

  char cwd_after[4096];
  ASSERT_NE(getcwd(cwd_after, sizeof cwd_after), nullptr);
  EXPECT_STREQ(cwd_before, cwd_after);
}

TEST(FileChecks, ListingsByWildcard) {
  ScratchFiles scratch;
  for (const char* name : {"UPSMAXI.FMT", "dhlawb.fmt", "README", "notes.txt", ".hidden.fmt"}) scratch.write(name, "x");
  // A directory whose name fits the pattern, to show that it is listed only on request.
  ASSERT_EQ(mkdir(scratch.path("SUB.FMT").c_str(), 0755), 0);

  // Case counts neither in matching nor in sorting: "dhlawb.fmt" comes before "UPSMAXI.FMT",
  // though byte order would put the capital first.
  EXPECT_EQ(names_of(fio_list_files((scratch.dir() + "/*.FMT").c_str(), 0)),
            (std::vector<std::string>{"dhlawb.fmt", "UPSMAXI.FMT"}));
  // The attribute adds directories to the ordinary files instead of replacing them.
  EXPECT_EQ(names_of(fio_list_files((scratch.dir() + "/*.FMT").c_str(), kFileAttributeDirectory)),
            (std::vector<std::string>{"dhlawb.fmt", "SUB.FMT", "UPSMAXI.FMT"}));
  EXPECT_EQ(names_of(fio_list_files((scratch.dir() + "/*.fmt").c_str(), kFileAttributeHidden)),
            (std::vector<std::string>{".hidden.fmt", "dhlawb.fmt", "UPSMAXI.FMT"}));
  // "*.*" also matches README, which has no period, but still leaves out the hidden file.
  EXPECT_EQ(names_of(fio_list_files((scratch.dir() + "/*.*").c_str(), 0)),
            (std::vector<std::string>{"dhlawb.fmt", "notes.txt", "README", "UPSMAXI.FMT"}));
  // Each question mark stands for one character here, the four of them for "MAXI".
  EXPECT_EQ(names_of(fio_list_files((scratch.dir() + "/UPS????.F?T").c_str(), 0)),
            (std::vector<std::string>{"UPSMAXI.FMT"}));
  // No match and a missing directory both give null, not an empty block.
  EXPECT_EQ(fio_list_files((scratch.dir() + "/*.XYZ").c_str(), 0), nullptr);
  EXPECT_EQ(fio_list_files((scratch.dir() + "/nowhere/*.*").c_str(), 0), nullptr);

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(scratch.dir().c_str()), 0);
  EXPECT_EQ(names_of(fio_list_files(".\\*.FMT", 0)), (std::vector<std::string>{"dhlawb.fmt", "UPSMAXI.FMT"}));
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(BlankText, SpacesOnly) {
  EXPECT_EQ(txt_is_blank(""), 1);
  EXPECT_EQ(txt_is_blank("   "), 1);
  EXPECT_EQ(txt_is_blank(nullptr), 1);
  EXPECT_EQ(txt_is_blank("  x "), 0);
  EXPECT_EQ(txt_is_blank("\t"), 0) << "a tab is no space";

  EXPECT_EQ(txt_is_blank_n("   x", 3), 1);
  // The fourth character is the x, so one more than above changes the answer.
  EXPECT_EQ(txt_is_blank_n("   x", 4), 0);
  EXPECT_EQ(txt_is_blank_n("  ", 10), 1) << "a shorter text counts as a whole";
  EXPECT_EQ(txt_is_blank_n("x", 0), 1);
}

}  // namespace

// File searches: every match in name order with its attributes, the end of the search, and the
// errors of a pattern without matches or a directory that is not there.
#include "foundation/base/file_find.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scratch_files.h"

namespace foundation {
namespace {

// Fills a scratch directory with entries of different kinds and walks them through the first, next
// and close calls of a search, comparing the complete ordered result. The second test checks the
// codes for failed searches and null handles.
TEST(FileFind, WalksEveryMatchWithItsAttributes) {
  ScratchFiles scratch;
  scratch.write("b.dat", "12345");
  scratch.write("A.DAT", "");
  scratch.write(".hidden.dat", "x");
  scratch.write("other.txt", "x");
  mkdir(scratch.path("dir.dat").c_str(), 0755);
  chmod(scratch.path("A.DAT").c_str(), 0444);

  FileSearch* search = nullptr;
  FindData data{};
  std::vector<std::string> seen;
  ASSERT_EQ(fio_find_first((scratch.dir() + "\\*.dat").c_str(), &search, &data), 0u);
  // The first call already delivers a match in data, so it must be recorded before asking for the
  // next.
  do {
    seen.push_back(std::string(data.name) + " " + std::to_string(data.attributes) + " " + std::to_string(data.size));
  } while (fio_find_next(search, &data) == 0);
  EXPECT_EQ(fio_find_next(search, &data), kErrorNoMoreFiles);
  EXPECT_EQ(fio_find_close(search), 0u);
  // The numbers are attributes, then size: 2 for the leading dot, 1 for the file without write
  // permission, 128 for a plain file, 16 for a directory. A.DAT shows that the pattern ignores
  // case.
  EXPECT_EQ(seen, (std::vector<std::string>{".hidden.dat 2 1", "A.DAT 1 0", "b.dat 128 5", "dir.dat 16 0"}));

  uint32_t attributes = 0;
  EXPECT_EQ(find_files((scratch.dir() + "/b.*").c_str(), &attributes), 0u);
  EXPECT_EQ(attributes, kFindNormal);
}

TEST(FileFind, Errors) {
  ScratchFiles scratch;
  // A non-null start value proves that a failed search clears the pointer.
  FileSearch* search = reinterpret_cast<FileSearch*>(1);
  FindData data{};
  EXPECT_EQ(fio_find_first((scratch.dir() + "/*.none").c_str(), &search, &data), 2u) << "ERROR_FILE_NOT_FOUND";
  EXPECT_EQ(search, nullptr);
  EXPECT_EQ(fio_find_first((scratch.dir() + "/missing/*.*").c_str(), &search, &data), 3u) << "ERROR_PATH_NOT_FOUND";
  EXPECT_EQ(fio_find_next(nullptr, &data), 6u);
  EXPECT_EQ(fio_find_close(nullptr), 6u);
  uint32_t attributes = 0;
  EXPECT_EQ(find_files((scratch.dir() + "/*.none").c_str(), &attributes), 2u);
}

}  // namespace
}  // namespace foundation

// Splitting Windows-style paths with either separator.
#include "foundation/base/path_split.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

// Runs tables of paths through path_split, which fetches one part per call, and path_split3, which
// fills three buffers at once. The two cut differently. path_split gives the drive letter without
// its colon and takes the extension after the last dot, while path_split3 leaves the drive in the
// directory and takes the extension after the first dot.
struct SplitCase {
  const char* path;
  const char* drive;
  const char* name;
  const char* extension;
  const char* directory;
};

TEST(PathSplit, EveryPart) {
  const SplitCase cases[] = {
      {"C:\\KESMOOR\\ZONE\\zone.dat", "C", "zone", "dat", "\\KESMOOR\\ZONE\\"},
      {"d:/data/archive.tar.gz", "d", "archive.tar", "gz", "/data/"},
      {"..\\Zones\\chart", "", "chart", "", "..\\Zones\\"},
      {"plain.txt", "", "plain", "txt", ""},
      {"C:file", "C", "file", "", ""},
      {"", "", "", "", ""},
  };
  for (const SplitCase& c : cases) {
    char out[64];
    EXPECT_EQ(path_split(c.path, kPathDrive, out), 1);
    EXPECT_STREQ(out, c.drive) << c.path;
    EXPECT_EQ(path_split(c.path, kPathName, out), 1);
    EXPECT_STREQ(out, c.name) << c.path;
    // Only the extension reports its absence with 0. A missing drive, name or directory still
    // returns 1 with an empty text, as "C:file" shows for the directory.
    EXPECT_EQ(path_split(c.path, kPathExtension, out), c.extension[0] != '\0' ? 1 : 0);
    EXPECT_STREQ(out, c.extension) << c.path;
    EXPECT_EQ(path_split(c.path, kPathDirectory, out), 1);
    EXPECT_STREQ(out, c.directory) << c.path;
  }
  // The old "x" shows that a refused part number still clears the buffer.
  char out[8] = "x";
  EXPECT_EQ(path_split("a.b", 4, out), 0);
  EXPECT_STREQ(out, "");
}

TEST(PathSplit, ThreeParts) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
  };
  const Case cases[] = {
      {"C:\\DIR\\SUB\\name.tar.gz", "C:\\DIR\\SUB\\", "name", "tar.gz"},
      {"C:name.ext", "C:", "name", "ext"},
      {"dir/file", "dir/", "file", ""},
      {"file.", "", "file", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    char directory[64], name[64], extension[64];
    path_split3(c.path, directory, name, extension);
    // "C:name.ext" has no separator, yet its directory is "C:", so the three parts keep the drive.
    EXPECT_STREQ(directory, c.directory) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
  }
}

}  // namespace
}  // namespace foundation

// Windows-style names mapped to this system's paths.
#include "foundation/base/native_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "scratch_files.h"

namespace foundation {
namespace {

// Maps names with backslashes and drive letters to native paths, using a drive's environment
// variable as its root when one is set and leaving native names unchanged.
TEST(NativePath, SeparatorsAndDrives) {
  ScratchFiles files;
  unsetenv("KESMOOR_DRIVE_C");
  setenv("KESMOOR_DRIVE_D", "/srv/cdrom", 1);
  EXPECT_EQ(native_path("..\\Zones\\zone.dat"), "../Zones/zone.dat");
  EXPECT_EQ(native_path("dir/sub\\file"), "dir/sub/file");
  EXPECT_EQ(native_path("d:\\KESMOOR\\ZONE\\x"), "/srv/cdrom/KESMOOR/ZONE/x");
  EXPECT_EQ(native_path("D:relative"), "/srv/cdrom/relative");
  // C has no variable here, so its root is the default drive_c folder under the scratch directory.
  EXPECT_EQ(native_path("C:\\WINDOWS"), files.dir() + "/drive_c/WINDOWS");
  EXPECT_EQ(native_path("/already/native"), "/already/native");
  EXPECT_EQ(native_path(""), "");
  EXPECT_EQ(native_path(nullptr), "");
  unsetenv("KESMOOR_DRIVE_D");
}

}  // namespace
}  // namespace foundation

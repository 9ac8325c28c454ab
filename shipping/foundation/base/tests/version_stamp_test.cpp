// The version stamp: reading it from a file's tail, its numbers, the library's own version
// text, and the build step that stamps deliverables.
#include "foundation/base/version_stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "scratch_files.h"

namespace foundation {
namespace {

// Writes small files whose last 24 bytes may hold the marker KMRVER and a version text, then reads
// them back as text and as numbers. The tests place the marker at different offsets in that tail,
// because only a marker starting at offsets 0 to 15 is found. The last test runs the stamping
// script on a freshly built library and reads the result with the same function.
class VersionStamp : public ::testing::Test {
 protected:
  std::string stamp_of(const std::string& content, size_t n = 31) {
    files_.write("module", content);
    char text[64];
    EXPECT_EQ(ver_read_stamp(files_.path("module").c_str(), text, n), 1);
    return text;
  }
  ScratchFiles files_;
};

TEST_F(VersionStamp, FoundAtEveryStartWithinTheTail) {
  const std::string body(100, '\x7f');
  const std::string stamp("KMRVER3.1.93\0", 13);
  for (size_t start = 0; start < 16; ++start) {
    // The marker takes 6 bytes, so a start at 13 leaves 24 - 13 - 6 = 5 characters and the text
    // reads "3.1.9". Up to 12 the version is whole.
    std::string tail = std::string(start, 'x') + stamp;
    tail.resize(24, '\0');  // a stamp that starts late runs into the end of the file
    EXPECT_EQ(stamp_of(body + tail), std::string("3.1.93").substr(0, std::min<size_t>(6, 24 - start - 6))) << start;
  }
}

TEST_F(VersionStamp, MissingStampReadsAsUnknown) {
  EXPECT_EQ(stamp_of(std::string(200, 'a')), "Unknown");
  EXPECT_EQ(stamp_of(std::string("KMRVER3.1\0", 10)), "Unknown");  // shorter than the tail
  // The literal is added as a C string, so its 7 characters come without the zero. The marker then
  // starts at offset 17 of the tail.
  EXPECT_EQ(stamp_of(std::string(100, 'a') + std::string(16, 'b') + "KMRVER1\0"), "Unknown");  // starts too late
  char text[16] = "";
  // A file that cannot be read returns 0, while a readable one without a stamp returns 1. The text
  // is "Unknown" in both cases.
  EXPECT_EQ(ver_read_stamp(files_.path("missing").c_str(), text, 15), 0);
  EXPECT_STREQ(text, "Unknown");
}

TEST_F(VersionStamp, TextIsCutToTheGivenLength) {
  // 13 stamp bytes and 11 zeros make 24, so the marker stands at the very start of the tail.
  std::string module = std::string(50, 'a') + std::string("KMRVER3.1.93\0", 13) + std::string(11, '\0');
  EXPECT_EQ(stamp_of(module, 3), "3.1");
  EXPECT_EQ(stamp_of(module, 4), "3.1.");
  // The limit does not count the terminator, and it applies to "Unknown" as well.
  EXPECT_EQ(stamp_of(std::string(100, 'a'), 3), "Unk");
}

TEST_F(VersionStamp, Numbers) {
  struct Case {
    const char* text;
    int result;
    int16_t first, second, third;
  };
  // The result is 1 only when three numbers are present. Missing ones are set to 0, and a fourth
  // is ignored.
  const Case cases[] = {
      {"3.1.93", 1, 3, 1, 93}, {"3.1", 0, 3, 1, 0}, {"3.1.", 0, 3, 1, 0}, {"10.20.30.40", 1, 10, 20, 30},
      {"x", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The filling shrinks as the version grows: 6 + length + 1 + (17 - length) is 24, so the
    // marker always opens the tail.
    files_.write("module", std::string(40, 'z') + "KMRVER" + c.text + std::string(1, '\0') +
                               std::string(17 - std::string(c.text).size(), '\0'));
    // Starting at -1 shows that the numbers are written even when the call returns 0.
    int16_t first = -1, second = -1, third = -1;
    EXPECT_EQ(ver_read_numbers(files_.path("module").c_str(), &first, &second, &third), c.result) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
    EXPECT_EQ(third, c.third) << c.text;
  }
  int16_t first = -1, second = -1, third = -1;
  EXPECT_EQ(ver_read_numbers(files_.path("missing").c_str(), &first, &second, &third), 0);
  EXPECT_EQ(first, 0);
}

TEST(LibraryVersion, Texts) {
  // Only 1 selects the three-part text. The other values tried give the short one.
  EXPECT_STREQ(lib_version_text(1), "3.1.93");
  EXPECT_STREQ(lib_version_text(0), "3.1");
  EXPECT_STREQ(lib_version_text(2), "3.1");
}

// The build step that stamps every shipping deliverable after linking.
TEST_F(VersionStamp, BuildStepStampsOnceAndAgainAfterStripping) {
  const std::string script = TEST_SOURCE_DIR "/shipping/foundation/base/version_stamp.sh";
  std::string library = files_.path("lib.so");
  // A real shared library is needed, since strip has to accept the file later on.
  ASSERT_EQ(std::system(("cc -shared -fPIC -x c -o '" + library + "' - <<'EOF'\nint f(void) { return 1; }\nEOF").c_str()), 0);
  std::string stamp = "sh '" + script + "' '" + library + "' 3.1.93";
  ASSERT_EQ(std::system(stamp.c_str()), 0);
  std::string once = files_.read("lib.so");
  ASSERT_EQ(std::system(stamp.c_str()), 0);
  // Stamping a file that already carries this stamp must not change a byte, so repeated builds do
  // not make it grow.
  EXPECT_EQ(files_.read("lib.so"), once);
  char text[32];
  EXPECT_EQ(ver_read_stamp(library.c_str(), text, 31), 1);
  EXPECT_STREQ(text, "3.1.93");
  ASSERT_EQ(std::system(("strip '" + library + "'").c_str()), 0);
  // strip rewrites the library, so the stamp is applied again before it is read.
  ASSERT_EQ(std::system(stamp.c_str()), 0);
  EXPECT_EQ(ver_read_stamp(library.c_str(), text, 31), 1);
  EXPECT_STREQ(text, "3.1.93");
}

}  // namespace
}  // namespace foundation

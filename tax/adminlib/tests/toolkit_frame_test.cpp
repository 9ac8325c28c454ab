// The toolkit library's frame in this process: its directory reader, its open of the nexus files
// and its error records; and the bounded error texts of both libraries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "adminlib/error_text.h"
#include "adminlib/toolkit_directories.h"
#include "adminlib/toolkit_errors.h"
#include "adminlib/toolkit_nexus.h"
#include "loaded_nexbase.h"
#include "nexus_test_env.h"
#include "taxdata/io_error.h"

namespace adminlib {
namespace {

using testing::NexusTest;

// The library keeps its last tax-side I/O error in one record for the whole process, and these
// tests read it back as text after each call. NexusTest supplies the ini file and the directories.
class ToolkitFrame : public NexusTest {
 protected:
  static std::string tax_text() { return toolkit_tax_error().text(); }
};

TEST_F(ToolkitFrame, TheDirectoryReaderEndsEveryDirectoryWithOneSlash) {
  // One directory comes without its slash and two with it, so both adding the slash and not
  // doubling it are covered. QLTOUT is found under QLTTAX, the two toolkit keys under TOOLKIT.
  write_ini("[QLTTAX]\nQLTOUT=/data/out/\n[TOOLKIT]\nTOOLKITOUT=/data/toolkit\nTOOLKITEXE=/opt/toolkit/\n");
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"TOOLKITOUT", "/data/toolkit/"}, {"TOOLKITEXE", "/opt/toolkit/"}, {"QLTOUT", "/data/out/"}};
  for (const auto& c : cases) {
    taxdata::PathBuffer out;
    ASSERT_TRUE(toolkit_read_directory(c.key, out)) << c.key;
    EXPECT_STREQ(out, c.value);
  }
  // Successful reads leave the record in its empty state.
  EXPECT_EQ(tax_text(), "No I/O Error");
}

TEST_F(ToolkitFrame, AMissingKeyIsNamedAndHasNoFallBack) {
  // TOOLKITOUT stands in the wrong section and TOOLKITEXE has an empty value. Both count as not
  // found.
  write_ini("[QLTTAX]\nQLTOUT=/data/out\nTOOLKITOUT=/not/this/section\n[TOOLKIT]\nTOOLKITEXE=\n");
  for (const char* key : {"TOOLKITOUT", "TOOLKITEXE"}) {
    // The buffer starts non-empty, so the empty string below can only come from the failed call.
    taxdata::PathBuffer out = "x";
    EXPECT_FALSE(toolkit_read_directory(key, out)) << key;
    EXPECT_STREQ(out, "");
    const std::string text = tax_text();
    // The match starts after the source line number in the message, which may change freely.
    EXPECT_NE(text.find(" - netio) when reading environment variable '" + std::string(key) + "' - Not Found"),
              std::string::npos)
        << text;
  }
}

TEST_F(ToolkitFrame, ADirectoryWithoutRoomForTheSlash) {
  // The slash and 254 letters make 255 characters, and the closing slash would be the 256th. With
  // 253 letters the result is exactly 255 and fits.
  write_ini("[TOOLKIT]\nTOOLKITOUT=/" + std::string(254, 'd') + "\n");
  taxdata::PathBuffer out;
  EXPECT_FALSE(toolkit_read_directory("TOOLKITOUT", out));
  EXPECT_NE(tax_text().find("'TOOLKITOUT' - File Name Too Long"), std::string::npos) << tax_text();
  write_ini("[TOOLKIT]\nTOOLKITOUT=/" + std::string(253, 'd') + "\n");
  ASSERT_TRUE(toolkit_read_directory("TOOLKITOUT", out));
  EXPECT_EQ(std::strlen(out), 255u);
}

TEST_F(ToolkitFrame, TheNexusOpenReportsInTheTaxRecord) {
  ASSERT_TRUE(toolkit_open_nexus('t')) << tax_text();
  EXPECT_TRUE(std::filesystem::exists(toolkit_out() + "/npcomprf.dt"));
  ASSERT_TRUE(toolkit_close_nexus());
  // Without QLTOUT in the ini the open has no directory to work in, and the lookup error is what
  // the tax record then holds.
  write_ini("[QLTTAX]\nQLTIN=" + in() + "\n");
  EXPECT_FALSE(toolkit_open_nexus('x'));
  EXPECT_NE(tax_text().find("when reading environment variable 'QLTOUT' - Not Found"), std::string::npos)
      << tax_text();
}

TEST_F(ToolkitFrame, UpdateFileFailuresHaveTheirOwnRecord) {
  // The arguments come back in the text as line, module, operation and path, with 28 turned into
  // the system's own message.
  toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::writing, 12, "fcutils", "/in/ACME.nex0.000", 28);
  EXPECT_EQ(std::string(toolkit_update_error().text()),
            "*** Error (line 12 - fcutils) when Writing file /in/ACME.nex0.000 - " + std::string(std::strerror(28)));
  EXPECT_EQ(tax_text(), "No I/O Error");
}

TEST(ErrorText, CopiesAreBoundedByTheBuffer) {
  const std::string long_text(400, 'e');
  char buffer[512];
  std::memset(buffer, 'x', sizeof buffer);
  // The result counts the terminator: 255 characters and the null make 256. The array is larger
  // than the size passed, so byte 256 shows whether the copy kept to that size.
  EXPECT_EQ(copy_error_text(buffer, kErrorTextMax + 1, long_text.c_str()), 256u);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[256], 'x');
  EXPECT_EQ(copy_error_text(buffer, 6, "short"), 6u);
  EXPECT_STREQ(buffer, "short");
  // Room for three bytes gives two characters and the null; room for none gives 0.
  EXPECT_EQ(copy_error_text(buffer, 3, "short"), 3u);
  EXPECT_STREQ(buffer, "sh");
  EXPECT_EQ(copy_error_text(buffer, 0, "short"), 0u);
}

TEST(ErrorText, NexbaseGivesTheBytesItWrote) {
  const testing::Nexbase& nb = testing::fresh_nexbase();
  auto* sized = testing::bind<decltype(NEXBASE_IO_ERR_SIZED)>(testing::loaded_module("NEXBASE.so"),
                                                             "NEXBASE_IO_ERR_SIZED");
  ASSERT_NE(sized, nullptr);
  auto r = taxdata::testing::blank_record<taxdata::stnexus>();
  // Adding to a file that was never opened fails and leaves the error text that the rest of the
  // test reads.
  EXPECT_EQ(nb.add_stnex(&r), 0) << "not open";
  char text[256];
  const std::int32_t n = nb.io_err(text);
  EXPECT_EQ(n, static_cast<std::int32_t>(std::strlen(text)) + 1);
  EXPECT_EQ(std::string(text).substr(std::string(text).rfind(" - ") + 3), "Attempt to access file that is not open");
  char small[10];
  // Ten bytes hold the nine characters of "*** Error" and the null.
  EXPECT_EQ(sized(small, sizeof small), 10);
  EXPECT_STREQ(small, "*** Error");
}

}  // namespace
}  // namespace adminlib

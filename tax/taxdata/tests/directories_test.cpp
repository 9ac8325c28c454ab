// Directory keys, their fall-backs and the full names built on them.
#include <string>

#include "taxdata/directories.h"
#include "test_env.h"

namespace taxdata {
namespace {

using testing::TaxdataTest;

class DirectoriesTest : public TaxdataTest {};

TEST_F(DirectoriesTest, EachIndexNamesItsKey) {
  write_ini("[QLTTAX]\nQLTIN=/in\nQLTOUT=/out\nQLTTEMP=/temp\nQLTAUDIT=/audit\nQLTSTAR=/star\n");
  // Indexes 0 to 4 each have a key. 10 and 7 have none on this side and lead to the temporary
  // directory instead of failing.
  const struct {
    int index;
    const char* expected;
  } cases[] = {{0, "/in/f"}, {1, "/out/f"}, {2, "/temp/f"}, {3, "/audit/f"}, {4, "/star/f"}, {10, "/temp/f"}, {7, "/temp/f"}};
  for (const auto& c : cases) {
    PathBuffer out;
    ASSERT_TRUE(taxio_get_dir("f", out, c.index)) << c.index;
    EXPECT_STREQ(out, c.expected) << c.index;
  }
}

TEST_F(DirectoriesTest, StarFallsBackToAuditThenOut) {
  write_ini("[QLTTAX]\nQLTOUT=/out\nQLTAUDIT=/audit\n");
  PathBuffer out;
  ASSERT_TRUE(taxio_get_dir("staraud", out, 4));
  EXPECT_STREQ(out, "/audit/staraud");

  // Without QLTAUDIT the chain goes one step further, so star and audit files both end up in the
  // output directory.
  write_ini("[QLTTAX]\nQLTOUT=/out\n");
  ASSERT_TRUE(taxio_get_dir("staraud", out, 4));
  EXPECT_STREQ(out, "/out/staraud");
  ASSERT_TRUE(taxio_get_dir("taxaudit", out, 3));
  EXPECT_STREQ(out, "/out/taxaudit");
}

TEST_F(DirectoriesTest, AnAuditChainWithoutValueIsNotFound) {
  write_ini("[QLTTAX]\nQLTIN=/in\n");
  PathBuffer out;
  EXPECT_FALSE(taxio_get_dir("taxaudit", out, 3));
  // On failure the buffer holds an empty name and no half-built path. The error names QLTAUDIT,
  // the key first asked for, and not QLTOUT, where the chain ended.
  EXPECT_STREQ(out, "");
  EXPECT_NE(std::string(taxio_error_text()).find(" - taxio) when reading environment variable 'QLTAUDIT' - Not Found"),
            std::string::npos);
  EXPECT_EQ(taxio_last_error().detail(), setting_detail::not_found);
  EXPECT_STREQ(taxio_last_error().file_name(), "QLTAUDIT");
}

TEST_F(DirectoriesTest, AMissingInputDirectoryMeansTheRoot) {
  write_ini("[QLTTAX]\nQLTOUT=/out\n");
  PathBuffer out;
  ASSERT_TRUE(taxio_get_dir("taxstapd", out, 0));
  // A missing QLTIN counts as an empty directory and not as an error: only the slash and the name
  // remain.
  EXPECT_STREQ(out, "/taxstapd");
  EXPECT_EQ(taxio_last_error().kind(), 0u);
}

TEST_F(DirectoriesTest, NamesStayWithin255Characters) {
  const std::string dir250(250, 'd');
  write_ini("[QLTTAX]\nQLTIN=" + dir250 + "\nQLTOUT=" + std::string(248, 'o') + "\n");
  PathBuffer out;
  EXPECT_FALSE(taxio_get_dir("prdstp", out, 0));  // 250 + 1 + 6 = 257
  EXPECT_EQ(taxio_last_error().kind(), io_kind::setting);
  EXPECT_EQ(taxio_last_error().detail(), setting_detail::too_long);
  EXPECT_NE(std::string(taxio_error_text()).find("'QLTIN' - File Name Too Long"), std::string::npos);

  ASSERT_TRUE(taxio_get_dir("prdstp", out, 1));  // 248 + 1 + 6 = 255
  EXPECT_EQ(std::string(out).size(), 255u);
  // One character more than the call above, 248 + 1 + 7 = 256, is refused, which pins the limit at
  // exactly 255.
  EXPECT_FALSE(taxio_get_dir("prdstpf", out, 1));
}

TEST_F(DirectoriesTest, DirectoriesAreReadOncePerProcess) {
  write_ini("[QLTTAX]\nQLTOUT=/first\n");
  PathBuffer out;
  ASSERT_TRUE(taxio_get_dir("f", out, 1));
  // Written straight to the file, because write_ini also makes the settings be read afresh, as the
  // tests that call it twice rely on. This way the change on disk must go unnoticed.
  std::ofstream(root_ / "QLTTAX.INI") << "[QLTTAX]\nQLTOUT=/second\n";
  ASSERT_TRUE(taxio_get_dir("f", out, 1));
  EXPECT_STREQ(out, "/first/f");
}

TEST_F(DirectoriesTest, SectionAndKeyNamesIgnoreCase) {
  write_ini("[qlttax]\nqltout=/lower\n[toolkit]\ntoolkitout=/tk\n");
  PathBuffer out;
  ASSERT_TRUE(taxio_get_dir("f", out, 1));
  EXPECT_STREQ(out, "/lower/f");
  // On the nexus side index 10 means TOOLKITOUT in the TOOLKIT section, whereas taxio_get_dir
  // sends 10 to the temporary directory.
  ASSERT_TRUE(netio_get_dir("npcomprf", out, 10));
  EXPECT_STREQ(out, "/tk/npcomprf");
}

TEST_F(DirectoriesTest, NexusSideFallsBackToOut) {
  write_ini("[QLTTAX]\nQLTOUT=/out\nQLTIN=/in\n");
  PathBuffer out;
  ASSERT_TRUE(netio_get_dir("npcomprf", out, 10));  // TOOLKITOUT missing in TOOLKIT: QLTOUT
  EXPECT_STREQ(out, "/out/npcomprf");
  // No audit or temporary directory is set here, so indexes 3 and 4 both fall back to QLTOUT,
  // while index 0 still goes to QLTIN.
  ASSERT_TRUE(netio_get_dir("x", out, 3));
  EXPECT_STREQ(out, "/out/x");
  ASSERT_TRUE(netio_get_dir("x", out, 4));  // QLTTEMP
  EXPECT_STREQ(out, "/out/x");
  ASSERT_TRUE(netio_get_dir("txnexadm", out, 0));
  EXPECT_STREQ(out, "/in/txnexadm");
}

TEST_F(DirectoriesTest, NexusSideWithoutOutIsNotFound) {
  write_ini("[QLTTAX]\nQLTIN=/in\n");
  PathBuffer out;
  EXPECT_FALSE(netio_get_dir("npcomprf", out, 1));
  EXPECT_EQ(netio_last_error().kind(), io_kind::setting);
  EXPECT_STREQ(netio_last_error().file_name(), "QLTOUT");
  EXPECT_STREQ(netio_last_error().source(), "netio");
  // The two sides keep separate error records: a failure on the nexus side must not show up as one
  // of the tax side.
  EXPECT_EQ(taxio_last_error().kind(), 0u);
}

TEST_F(DirectoriesTest, ShareModeFollowsTheFirstCharacterOfBtShare) {
  // Only the first character decides, in either case for letters: Y, T and 1 share the files.
  // "No", "0", an empty value and a missing key leave them unshared.
  const struct {
    const char* ini;
    bool shared;
  } cases[] = {{"BT_SHARE=Yes\n", true},  {"BT_SHARE=y\n", true},  {"BT_SHARE=1\n", true}, {"BT_SHARE=True\n", true},
               {"BT_SHARE=t\n", true},    {"BT_SHARE=No\n", false}, {"BT_SHARE=\n", false}, {"", false},
               {"BT_SHARE=0\n", false}};
  for (const auto& c : cases) {
    write_ini(std::string("[QLTTAX]\n") + c.ini);
    EXPECT_EQ(netio_share_mode(), c.shared) << c.ini;
  }
}

}  // namespace
}  // namespace taxdata

// Opening the nexus database and the conversion file: the directories and access of each mode,
// the files created in an empty directory, and the sequential files of QLTIN with their failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "adminlib/nexus_database.h"
#include "adminlib/nexus_records.h"
#include "adminlib/nexus_tables.h"
#include "nexus_test_env.h"
#include "recfile/isam.h"
#include "taxdata/io_error.h"

namespace adminlib {
namespace {

namespace fs = std::filesystem;
using testing::NexusTest;
using testing::set_text;

bool exists(const std::string& path) { return fs::exists(path); }

// The text of an error of the given source naming the file, with any line number.
void expect_error(const std::string& text, const std::string& source, const std::string& operation,
                  const std::string& file, const std::string& hint) {
  // The parentheses and asterisks are escaped to stand for themselves, and the line number may be
  // any digits. The match must cover the whole text, so anything before or after it fails as well.
  const std::regex pattern("\\*\\*\\* Error \\(line [0-9]+ - " + source + "\\) when " + operation + " file " + file +
                           " - " + hint);
  EXPECT_TRUE(std::regex_match(text, pattern)) << text;
}

class NexusOpen : public NexusTest {
 protected:
  // The fixture makes a new directory for each test, not for each round of a loop. Without this,
  // files left by one mode would satisfy the existence checks of the next.
  void remove_record_files() {
    for (const std::string& d : {out(), toolkit_out()})
      for (const auto& entry : fs::directory_iterator(d)) fs::remove(entry.path());
  }
};

TEST_F(NexusOpen, EachModeOpensItsDirectoryWithItsAccess) {
  const struct {
    char mode;
    bool toolkit_dir;
    bool update;
  } cases[] = {{'t', true, true}, {'o', true, false}, {'i', false, false}, {'x', false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(nio_open(c.mode)) << error_text();
    const std::string dir = c.toolkit_dir ? toolkit_out() : out();
    for (const char* name : {"npcomprf", "npstnex", "nplocnex"}) EXPECT_TRUE(exists(dir + "/" + name + ".dt")) << name;
    // Adding a record shows the access: of these modes only 't' accepts it. In the others the add
    // must fail and leave an error of the record file kind.
    EXPECT_EQ(nio_add(taxdata::testing::state_nexus("ACME", "05", "HQ", "01")), c.update) << error_text();
    if (!c.update) {
      EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::record_file);
    }
    // The files are closed before they are removed, and the next round opens an empty directory
    // again.
    ASSERT_TRUE(nio_close());
    remove_record_files();
  }
}

TEST_F(NexusOpen, ConversionFileModes) {
  const struct {
    char mode;
    bool toolkit_dir;
    bool update;
  } cases[] = {{'t', true, true}, {'o', true, false}, {'u', false, true}, {'x', false, false}};
  // Unlike the nexus database, the conversion file has an updating mode, 'u', that works in the
  // output directory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(pcc_open(c.mode)) << error_text();
    EXPECT_TRUE(exists((c.toolkit_dir ? toolkit_out() : out()) + "/prodconv.dt"));
    EXPECT_EQ(nio_add(taxdata::testing::conversion("ACME", "", "A100", "", "12345")), c.update) << error_text();
    ASSERT_TRUE(pcc_close());
    remove_record_files();
  }
}

TEST_F(NexusOpen, ReadOnlyOpenOfAnEmptyDirectoryCreatesEmptyFiles) {
  ASSERT_TRUE(nio_open('o')) << error_text();
  auto profile = taxdata::testing::blank_record<merchant_profile>();
  // The flag starts at a value that is neither 0 nor 1, so the 1 checked below must come from the
  // call.
  std::uint8_t end = 7;
  EXPECT_FALSE(nio_read(profile, true, end));
  EXPECT_EQ(end, 1);
  auto state = taxdata::testing::blank_record<stnexus>();
  EXPECT_FALSE(nio_read_along(state, true, kForward, end, 1));
  EXPECT_EQ(end, 1);
  // Reaching the end, by key or along one, returns false like a failure but records no error. The
  // flag and the error record together tell the two apart.
  EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::none);
}

TEST_F(NexusOpen, LoadsTheTablesOfQltin) {
  // The first line ends in CR LF and the second in LF alone, with a code but no text. Neither line
  // end may reach the table: "No nexus" is 8 characters, followed by 248 blanks to fill 256.
  write("in/nexdesc", "00No nexus\r\n01\n");
  ASSERT_TRUE(nio_open('t')) << error_text();
  const NexusTables& t = nexus_tables();
  EXPECT_EQ(std::string(t.descriptions[0].code, 2), "00");
  EXPECT_EQ(std::string(t.descriptions[0].text, 256), "No nexus" + std::string(248, ' '));
  EXPECT_EQ(std::string(t.descriptions[1].text, 256), std::string(256, ' '));
  // The entry after the last one read starts with a NUL, which marks the end of the list.
  EXPECT_EQ(t.descriptions[2].code[0], '\0');
  // The single line of four characters is filled with blanks to 100.
  EXPECT_EQ(std::string(t.txlocadm, 100), "0405" + std::string(96, ' '));
  ASSERT_EQ(t.txnexadm.size(), 2u);
  // The second line, 06042DENVER, splits into 06, 04, the kind 2 and the name, which is filled
  // with blanks to 26.
  EXPECT_EQ(std::string(t.txnexadm[1].code_1, 2), "06");
  EXPECT_EQ(std::string(t.txnexadm[1].code_2, 2), "04");
  EXPECT_EQ(t.txnexadm[1].kind, '2');
  EXPECT_EQ(std::string(t.txnexadm[1].name, 26), "DENVER" + std::string(20, ' '));
  ASSERT_TRUE(nio_close());
  // Closing empties the txnexadm list but leaves the descriptions readable.
  EXPECT_TRUE(nexus_tables().txnexadm.empty());
  EXPECT_EQ(std::string(nexus_tables().descriptions[0].code, 2), "00");
}

TEST_F(NexusOpen, ModeIDoesWithoutTxnexadm) {
  fs::remove(in() + "/txnexadm");
  EXPECT_TRUE(nio_open('i')) << error_text();
  EXPECT_TRUE(nexus_tables().txnexadm.empty());
  ASSERT_TRUE(nio_close());
  // The same directory that mode 'i' accepted is refused in mode 'o', with an error naming the
  // file.
  EXPECT_FALSE(nio_open('o'));
  expect_error(error_text(), "netioseq", "Opening", in() + "/txnexadm", "Possibly missing file");
}

TEST_F(NexusOpen, AnEmptyTxnexadmIsAnEmptyList) {
  // An empty file differs from a missing one here, and also from an empty txlocadm, which is an
  // error.
  write("in/txnexadm", "");
  ASSERT_TRUE(nio_open('t')) << error_text();
  EXPECT_TRUE(nexus_tables().txnexadm.empty());
}

TEST_F(NexusOpen, FailuresOfTheSequentialFiles) {
  const struct {
    const char* file;
    const char* content;  // null: the file is missing
    std::uint32_t kind;
    const char* operation;
    const char* hint;
  } cases[] = {
      {"nexdesc", nullptr, taxdata::io_kind::file, "Opening", "Possibly missing file"},
      {"txlocadm", nullptr, taxdata::io_kind::file, "Opening", "Possibly missing file"},
      {"txlocadm", "", taxdata::io_kind::data, "Reading", "Invalid data"},
      {"taxstapd", nullptr, taxdata::io_kind::file, "Opening", "Possibly missing file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.content ? " empty" : " missing"));
    // Each round starts by writing all the files again, because the one before removed or emptied
    // one of them and the open would otherwise stop at the wrong file.
    write_nexus_setup(*settings_, true);
    if (c.content)
      write(std::string("in/") + c.file, c.content);
    else
      fs::remove(in() + "/" + c.file);
    EXPECT_FALSE(nio_open('t'));
    EXPECT_EQ(taxdata::netio_last_error().kind(), c.kind);
    expect_error(error_text(), "netioseq", c.operation, in() + "/" + c.file, c.hint);
    // A failed open leaves no txnexadm lines behind, whichever file caused it.
    EXPECT_TRUE(nexus_tables().txnexadm.empty());
  }
}

TEST_F(NexusOpen, AFailedTableLeavesNoRecordFileCreated) {
  fs::remove(in() + "/nexdesc");
  EXPECT_FALSE(nio_open('t'));
  // The tables are read before the record files are created, so a missing table leaves the
  // directory as it was.
  EXPECT_FALSE(exists(toolkit_out() + "/npcomprf.dt"));
}

TEST_F(NexusOpen, TwentyDescriptionsAtMost) {
  std::string lines;
  // Builds the codes 00 to 19, which fill the table exactly.
  for (int i = 0; i < 20; ++i) lines += (i < 10 ? "0" : "") + std::to_string(i) + "Description\n";
  write("in/nexdesc", lines + "\n   \n");
  ASSERT_TRUE(nio_open('t')) << "blank lines beyond the table are no loss: " << error_text();
  ASSERT_TRUE(nio_close());
  // The twenty-first line with content is refused, where the blank lines above were passed over.
  write("in/nexdesc", lines + "20One too many\n");
  EXPECT_FALSE(nio_open('t'));
  expect_error(error_text(), "netioseq", "Reading", in() + "/nexdesc", "Array bounds exceeded");
}

TEST_F(NexusOpen, ARecordFileOfAnotherLengthIsRefusedByItsStructureName) {
  // One key is enough for a file to be created. The entry with -1 ends the list.
  const recfile::KeyDescEntry keys[] = {{0, 20, 1}, {-1, 0, 0}};
  const struct {
    const char* file;
    bool conversion;
    const char* structure;
  } cases[] = {{"prodconv", true, "userprod_data"}, {"npstnex", false, "stnexus"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = toolkit_out() + "/" + c.file;
    // A record length of 90 fits neither structure, so the open finds an existing file it must
    // refuse.
    ASSERT_EQ(recfile::isam_create(path.c_str(), 90, keys), 0);
    EXPECT_FALSE(c.conversion ? pcc_open('t') : nio_open('t'));
    // The message names the data structure, which for prodconv is not the name of the file.
    EXPECT_NE(error_text().find("'" + path + "' with the length of the data structure '" + c.structure + "'."),
              std::string::npos)
        << error_text();
    recfile::isam_delete_files(path.c_str());
  }
}

}  // namespace
}  // namespace adminlib

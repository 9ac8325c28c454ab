// Stored scripts in memory and on disk: the sealed form as an independent reader sees it, an
// older unsealed file sealed on its first read, numbering, deletion, and the report's pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "hub_fixture.h"
#include "memory_resources.h"
#include "script_report.h"
#include "shiphub/tables/hub_data.h"
#include "shiphub/tables/script_files.h"
#include "shiphub/tables/script_store.h"

namespace shiphub {
namespace {

class ScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("shiphub-scripts-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    ASSERT_TRUE(hub_data().scripts.load(resources_));
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  std::string file_text(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The independent reader's view of a file: its JSON, or "" when it refused the file.
  std::string read_sealed(const std::string& name) {
    std::string output;
    if (shiphub_test::run({"/usr/bin/python3", SHIPHUB_TEST_DIR "/script_reader.py", (root_ / name).string()},
                           &output) != 0) {
      return "";
    }
    return output;
  }

  std::filesystem::path root_, previous_;
  MemoryResources resources_;
};

TEST_F(ScriptsTest, StoresSealedFilesTheReaderOpens) {
  const ScriptText script{"SHIPPING", "STATION1", "Daily close", "line one\r\nline \xe9two\r\n"};
  ASSERT_EQ(store_script(script), 0);
  const std::string raw = file_text("00000001.SCR");
  EXPECT_EQ(raw.find("line one"), std::string::npos);
  EXPECT_EQ(read_sealed("00000001.SCR"),
            "{\"application\": \"SHIPPING\", \"machine\": \"STATION1\", \"name\": \"Daily close\", \"body\": \"line "
            "one\\r\\nline \\u00e9two\\r\\n\"}\n");

  ScriptText back;
  ASSERT_EQ(load_script("shipping", "station1", "DAILY CLOSE", &back), 0);
  EXPECT_EQ(back.body, script.body);
  // The same names again rewrite the same file; new names take the lowest free number.
  ASSERT_EQ(store_script(ScriptText{"SHIPPING", "STATION1", "Daily close", "changed"}), 0);
  std::ofstream(root_ / "00000002.SCR") << "taken";
  ASSERT_EQ(store_script(ScriptText{"SHIPPING", "STATION2", "Other", "x"}), 0);
  EXPECT_TRUE(std::filesystem::exists(root_ / "00000003.SCR"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "SCRIPT.TMP"));
  EXPECT_EQ(hub_data().scripts.entries().size(), 2u);
  ASSERT_EQ(load_script("SHIPPING", "STATION1", "Daily close", &back), 0);
  EXPECT_EQ(back.body, "changed");
}

// The body of an older file is a text: it ends at a NUL byte, as every text of a sealed file does,
// so that the sealed file it becomes reads back.
TEST_F(ScriptsTest, SealsAnOlderFileOnItsFirstRead) {
  struct Case {
    const char* name;
    std::string stored;
    std::string body;
    uint16_t file;
  } cases[] = {
      {"Old", "ship it\r\n~done", "ship it\r\n~done", 4},
      {"Old with a NUL", std::string("ship it\0then bytes", 18), "ship it", 5},
  };
  for (const Case& c : cases) {
    std::string inverted;
    for (char ch : c.stored) {
      auto byte = static_cast<uint8_t>(ch);
      inverted.push_back(static_cast<char>(byte >= 32 && byte <= 223 ? static_cast<uint8_t>(~byte) : byte));
    }
    std::ofstream(root_ / script_file_name(c.file), std::ios::binary) << inverted;
    ASSERT_TRUE(hub_data().scripts.store(ScriptEntry{"APP", "M1", c.name, c.file, 0}));
    EXPECT_EQ(read_sealed(script_file_name(c.file)), "") << c.name;

    ScriptText script;
    ASSERT_EQ(load_script("APP", "M1", c.name, &script), 0) << c.name;
    EXPECT_EQ(script.body, c.body) << c.name;
    EXPECT_NE(read_sealed(script_file_name(c.file)), "") << c.name;
    EXPECT_EQ(hub_data().scripts.find("APP", "M1", c.name)->flags & kScriptSealed, kScriptSealed) << c.name;
    ASSERT_EQ(load_script("APP", "M1", c.name, &script), 0) << c.name;
    EXPECT_EQ(script.body, c.body) << c.name;
  }
}

TEST_F(ScriptsTest, RefusesMissingScriptsAndFilesNamingOthers) {
  ScriptText script;
  EXPECT_EQ(load_script("APP", "M1", "None", &script), kStatusNoScript);
  ASSERT_EQ(store_script(ScriptText{"APP", "M1", "One", "1"}), 0);
  ASSERT_EQ(store_script(ScriptText{"APP", "M1", "Two", "2"}), 0);
  std::filesystem::copy_file(root_ / "00000001.SCR", root_ / "00000002.SCR",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(load_script("APP", "M1", "Two", &script), kStatusNoScript);
  std::filesystem::remove(root_ / "00000001.SCR");
  EXPECT_EQ(load_script("APP", "M1", "One", &script), kStatusOpenFailure);

  EXPECT_EQ(delete_script("APP", "M1", "Two"), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "00000002.SCR"));
  EXPECT_EQ(delete_script("APP", "M1", "Two"), kStatusNoScript);
}

TEST_F(ScriptsTest, AFailedWriteKeepsTheIndexAsItWas) {
  std::filesystem::create_directory(root_ / "SCRIPT.TMP");
  EXPECT_EQ(store_script(ScriptText{"APP", "M1", "One", "1"}), kStatusCreateFailure);
  EXPECT_TRUE(hub_data().scripts.entries().empty());
  std::filesystem::remove(root_ / "SCRIPT.TMP");
  resources_.fail_writes = true;
  EXPECT_EQ(store_script(ScriptText{"APP", "M1", "One", "1"}), kStatusWriteFailure);
  EXPECT_TRUE(hub_data().scripts.entries().empty());
}

TEST(ScriptReport, PagesCarryTheirHeadsAndNumbers) {
  std::string body;
  for (int i = 1; i <= 8; ++i) body += "line " + std::to_string(i) + "\r\n";
  body += std::string(75, 'x');
  const ScriptText script{"SHIPPING", "STATION1", "Daily", body};
  std::vector<ReportPage> pages = script_report_pages(script, 12, 40, "12/31/26");
  ASSERT_EQ(pages.size(), 2u);  // six lines a page: 8 lines and a long one cut in two
  const std::vector<std::string>& first = pages[0].lines;
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[0], "Application: SHIPPING                  Machine:  STATION1     12/31/26");  // the date at the right
  EXPECT_EQ(first[1], "Script:      Daily                     Argument: ");
  EXPECT_EQ(first[2], std::string(70, '-'));
  EXPECT_EQ(first[4], "line 1");
  EXPECT_EQ(first[11], std::string(32, ' ') + "Page 1");
  EXPECT_EQ(pages[1].lines[6], std::string(70, 'x'));
  EXPECT_EQ(pages[1].lines[7], "xxxxx");
  EXPECT_EQ(pages[1].lines[8], "");
  ASSERT_EQ(pages[1].lines.size(), 12u);
  EXPECT_EQ(pages[1].lines.back(), std::string(32, ' ') + "Page 2");
}

}  // namespace
}  // namespace shiphub

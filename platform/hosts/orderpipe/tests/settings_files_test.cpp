// The host's settings files: configuration lines read and written, files written privately over
// whatever was there, failures leaving the old file, and the dictionary's keys listed in order.
#include "orderpipe/settings_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/com/bstr.h"
#include "platform/os.h"

namespace orderpipe {
namespace {

// Gives each test a fresh directory of its own and removes it afterwards, so stray files can be
// counted without interference from other tests.
class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/orderpipe_files_XXXXXX";
    root_ = mkdtemp(name);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  std::string file(const char* name) const { return root_ + "/" + name; }
  static std::string content_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static unsigned mode_of(const std::string& path) {
    struct stat st {};
    // 01000 lies outside the 0777 mask, so a missing file can never compare equal to a real mode.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
  }
  // Counts what is in the directory beyond the two known files. With "settings" and one leftover
  // temporary, the total is 2, the known count 1 and the result 1. The -A option includes names
  // that begin with a dot.
  int entries() const {
    int count = 0;
    for (const char* name : {"settings", "settings.cfg"}) count += access(file(name).c_str(), F_OK) == 0 ? 1 : 0;
    // Anything else left in the directory is a stray temporary.
    const std::string command = "ls -A '" + root_ + "' | wc -l";
    FILE* pipe = popen(command.c_str(), "r");
    int total = 0;
    if (pipe != nullptr && fscanf(pipe, "%d", &total) != 1) total = -1;
    if (pipe != nullptr) pclose(pipe);
    return total - count;
  }

  std::string root_;
};

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(SettingsFilesTest, WrittenFilesAreTheOwnersOnly) {
  // With no umask in force, nothing but WritePrivateFile itself can keep the group and other bits
  // off.
  const mode_t old_mask = umask(0);
  std::string error;
  ASSERT_TRUE(WritePrivateFile(file("settings"), bytes("MerchantKey=K\n"), &error)) << error;
  umask(old_mask);
  EXPECT_EQ(mode_of(file("settings")), 0600u);
  EXPECT_EQ(content_of(file("settings")), "MerchantKey=K\n");

  // A readable file in its place becomes private too.
  std::ofstream(file("settings.cfg")) << "old";
  // The old file is made readable to others on purpose. The result is 0600 because the rename puts
  // a new file in its place, so the old file's mode does not carry over.
  chmod(file("settings.cfg").c_str(), 0644);
  ASSERT_TRUE(WritePrivateFile(file("settings.cfg"), bytes("new"), &error)) << error;
  EXPECT_EQ(mode_of(file("settings.cfg")), 0600u);
  EXPECT_EQ(content_of(file("settings.cfg")), "new");
  EXPECT_EQ(entries(), 0);
}

// The injector is a plain function pointer, so the lambdas given for it cannot capture anything.
struct Fault {
  const char* name;
  void (*inject)(platform::OsCalls& os);
};

TEST_F(SettingsFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  // The faults strike in the order the steps run: filling the temporary, syncing it, and finally
  // renaming it. In each case the temporary already exists and has to be removed.
  const Fault faults[] = {
      {"write", [](platform::OsCalls& os) {
         os.write = [](int, const void*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"fsync", [](platform::OsCalls& os) {
         os.fsync = [](int) {
           errno = EIO;
           return -1;
         };
       }},
      {"rename", [](platform::OsCalls& os) {
         os.rename = [](const char*, const char*) {
           errno = EXDEV;
           return -1;
         };
       }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    std::ofstream(file("settings")) << "old";
    std::string error;
    {
      // Lives for this one write only, so its destructor has run before the checks below and
      // before the next fault is injected.
      platform::OsOverride restore;
      fault.inject(platform::os());
      EXPECT_FALSE(WritePrivateFile(file("settings"), bytes("new"), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(content_of(file("settings")), "old");
    EXPECT_EQ(entries(), 0);
  }
  std::string error;
  // With no parent directory even the temporary cannot be created. That error is not EEXIST, so it
  // fails at once without trying further names.
  EXPECT_FALSE(WritePrivateFile(root_ + "/missing/settings", bytes("x"), &error));
  std::vector<std::uint8_t> read;
  EXPECT_FALSE(ReadWholeFile(root_ + "/missing/settings", &read, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// The values are compared only when parses is true; refused cases leave them empty.
struct ConfigCase {
  const char* text;
  bool parses;
  TextPairs values;
};

TEST(ConfigText, LinesAreNameAndValueKeptExactly) {
  const ConfigCase cases[] = {
      {"QVID=acct\nTimeout=60\n", true, {{"QVID", "acct"}, {"Timeout", "60"}}},
      {"# comment\n\nServerPassword= spaced \r\n", true, {{"ServerPassword", " spaced "}}},
      {"HostLocation=http://h/?a=b", true, {{"HostLocation", "http://h/?a=b"}}},
      {"Method=\n", true, {{"Method", ""}}},
      {"no equals sign\n", false, {}},
      {"=value\n", false, {}},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextPairs values;
    std::string error;
    EXPECT_EQ(ParseConfigText(c.text, &values, &error), c.parses);
    if (c.parses) {
      EXPECT_EQ(values, c.values);
      // The round trip compares pairs, not text: comments, blank lines and "\r" endings are
      // dropped by the first parse and do not come back.
      std::string text;
      ASSERT_TRUE(FormatConfigText(values, &text, &error));
      TextPairs again;
      ASSERT_TRUE(ParseConfigText(text, &again, &error));
      EXPECT_EQ(again, values);
    } else {
      // Both refused texts have their fault in the first line.
      EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
  }
  std::string text, error;
  // Written out, these would not read back the same: the first would spill onto a second line,
  // "a=b" would become the name "a", the empty name would be refused, and "#note" would be skipped
  // as a comment.
  for (const TextPairs& refused : {TextPairs{{"Key", "two\nlines"}}, TextPairs{{"a=b", "c"}}, TextPairs{{"", "c"}},
                                   TextPairs{{"#note", "c"}}}) {
    EXPECT_FALSE(FormatConfigText(refused, &text, &error)) << refused[0].first;
  }
}

TEST(DictionaryKeys, AreListedInTheirOrder) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  dictionary->set_text("b", "1");
  dictionary->set_text("a", "2");
  dictionary->set_text("b", "3");  // keeps its place
  IDictionary* as_host_sees_it = dictionary.get();
  // Neither alphabetical order nor the latest write decides: "b" was set first, so it stays first.
  const char* expected[] = {"b", "a"};
  for (LONG i = 0; i < 2; ++i) {
    Bstr name;
    ASSERT_EQ(as_host_sees_it->get_Key(i, name.out()), S_OK);
    EXPECT_EQ(name.ansi(), expected[i]);
  }
  // A marker that is never followed as a pointer. It shows that get_Key sets the output to null
  // even when it refuses the index; 2 is the first index past the end.
  BSTR name = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(as_host_sees_it->get_Key(2, &name), E_INVALIDARG);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(as_host_sees_it->get_Key(-1, &name), E_INVALIDARG);
  EXPECT_EQ(as_host_sees_it->get_Key(0, nullptr), E_POINTER);
}

}  // namespace
}  // namespace orderpipe

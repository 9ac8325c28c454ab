// Private-profile files: reading with the buffer rules, case-blind names, trimming and quotes,
// comments, writing and deleting, where files live, failures that leave a file whole, and
// concurrent writers in several processes.
#include "platform/ini.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os.h"

namespace {

using namespace platform;

// Runs the profile calls against real files in a temporary directory made for the test, with
// WINDIR pointed at a subdirectory that does not exist until something makes it. A test lays down
// exact bytes or starts from nothing, calls the read or write functions and compares what they
// return. Tests of writing also look at the raw bytes and the directory listing, as a read alone
// would not show altered line ends or a temporary file left behind.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Steps over each item and its NUL until it meets an empty one, so the buffer must end in two
// NULs. For "a\0B\0\0" p moves from 0 to 2 to 4 and stops there with a and B.
std::vector<std::string> split_list(const char* buffer) {
  std::vector<std::string> items;
  for (const char* p = buffer; *p; p += items.back().size() + 1) items.emplace_back(p);
  return items;
}

class Ini : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/ini_test_XXXXXX";
    root_ = mkdtemp(name);
    // The directory is named here but not made: the tests of a missing file and of a first write
    // depend on its absence.
    windir_ = root_ + "/windows";
    setenv("WINDIR", windir_.c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }

  // Looks up one value. size must stay between 1 and 256: more would overrun buffer, and with 0
  // nothing is written into it. A null section or key does not belong here, since a list holds
  // NULs inside and would fail the length check.
  std::string read(const char* section, const char* key, const char* def = "dflt", uint32_t size = 256,
                   const char* file = "TEST.INI") {
    char buffer[256];
    uint32_t n = get_private_profile_string(section, key, def, buffer, size, file);
    EXPECT_EQ(n, std::string(buffer).size());
    return buffer;
  }
  void make_ini(const std::string& text, const std::string& name = "TEST.INI") {
    std::system(("mkdir -p " + windir_).c_str());
    spit(windir_ + "/" + name, text);
  }
  // Shows whether a write left an extra file. Temporary files from settings_file start with the
  // target's name, as in TEST.INI.~812.0, so skipping names with a leading dot does not hide them.
  // readdir gives no fixed order, so compare against one name at most.
  std::vector<std::string> leftovers() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(windir_.c_str())) {
      while (dirent* e = readdir(dir)) {
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      }
      closedir(dir);
    }
    return names;
  }

  std::string root_, windir_;
};

TEST_F(Ini, ValuesAreTrimmedAndLoseMatchingQuotes) {
  make_ini(
      "[S]\r\n"
      "plain=value\r\n"
      "  spaced   =   a b c   \r\n"
      "tabbed\t=\tx\t\r\n"
      "double=\"quoted text\"\r\n"
      "single=' kept blanks '\r\n"
      "mismatched=\"half'\r\n"
      "lonequote=\"\r\n"
      "empty=\r\n"
      "equals=a=b\r\n");
  // Blanks are trimmed before quotes are removed, so those inside the quotes survive. Quotes go as
  // a matching pair or not at all, which keeps "half' and the single " whole. The first equals
  // sign ends the key and leaves a=b as the value.
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"plain", "value"},         {"spaced", "a b c"},     {"tabbed", "x"},  {"double", "quoted text"},
      {"single", " kept blanks "}, {"mismatched", "\"half'"}, {"lonequote", "\""}, {"empty", ""},
      {"equals", "a=b"},
  };
  for (const Case& c : cases) EXPECT_EQ(read("S", c.key), c.value) << c.key;
}

TEST_F(Ini, NamesMatchWithoutRegardToCase) {
  make_ini("[QltTax]\nQltIn=/data/in\n", "QLTTAX.INI");
  char buffer[64];
  // The file on disk is QLTTAX.INI, so the lookup has to find another spelling even where the file
  // system tells case apart.
  EXPECT_EQ(get_private_profile_string("QLTTAX", "qltin", "", buffer, sizeof buffer, "qlttax.ini"), 8u);
  EXPECT_STREQ(buffer, "/data/in");
  EXPECT_EQ(profile_path("qlttax.ini"), windir_ + "/QLTTAX.INI");
  EXPECT_EQ(profile_path("other.ini"), windir_ + "/other.ini");
}

TEST_F(Ini, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(read("S", "k", "from default"), "from default");  // no file yet
  make_ini("[S]\nk=v\n");
  EXPECT_EQ(read("T", "k", "no section"), "no section");
  EXPECT_EQ(read("S", "j", "no key"), "no key");
  EXPECT_EQ(read("S", "j", "trailing   "), "trailing");
  EXPECT_EQ(read("S", "j", nullptr), "");
  EXPECT_EQ(read("S", "k", "unused"), "v");
}

TEST_F(Ini, CommentLinesAreNotEntries) {
  make_ini("; heading comment\n[S]\n;k=commented\n  ; indented=comment\nk=real\n");
  EXPECT_EQ(read("S", "k"), "real");
  EXPECT_EQ(read("S", ";k"), "dflt");
  char buffer[64];
  get_private_profile_string("S", nullptr, "", buffer, sizeof buffer, "TEST.INI");
  EXPECT_EQ(split_list(buffer), std::vector<std::string>{"k"});
}

TEST_F(Ini, ValuesAreCutToTheBuffer) {
  make_ini("[S]\nk=abcdefgh\n");
  struct Case {
    uint32_t size;
    const char* text;
  } cases[] = {{64, "abcdefgh"}, {9, "abcdefgh"}, {8, "abcdefg"}, {2, "a"}, {1, ""}};
  // size counts the closing NUL, so 9 is the exact fit for eight letters, 8 leaves seven and 1
  // leaves just the NUL. The default is cut by the same rule as a stored value.
  for (const Case& c : cases) {
    EXPECT_EQ(read("S", "k", "", c.size), c.text) << c.size;
    EXPECT_EQ(read("S", "missing", "abcdefgh", c.size), c.text) << "default, " << c.size;
  }
  char untouched[] = "xyz";
  EXPECT_EQ(get_private_profile_string("S", "k", "", untouched, 0, "TEST.INI"), 0u);
  EXPECT_STREQ(untouched, "xyz");
}

TEST_F(Ini, EnumeratesSectionsAndKeys) {
  make_ini("[One]\na=1\nB=2\na=again\n[Two]\n[one]\nc=3\n");
  char buffer[64];
  // The count includes the NUL after each name but not the extra one that ends the list: One and
  // Two take 4 bytes each, which gives 8 while 9 bytes are written.
  EXPECT_EQ(get_private_profile_string(nullptr, nullptr, "", buffer, sizeof buffer, "TEST.INI"), 8u);
  EXPECT_EQ(std::string(buffer, 9), std::string("One\0Two\0\0", 9));
  EXPECT_EQ(get_private_profile_section_names(buffer, sizeof buffer, "TEST.INI"), 8u);

  // The first of repeated sections and keys counts.
  EXPECT_EQ(get_private_profile_string("ONE", nullptr, "", buffer, sizeof buffer, "TEST.INI"), 4u);
  EXPECT_EQ(std::string(buffer, 5), std::string("a\0B\0\0", 5));
  EXPECT_EQ(read("one", "a"), "1");

  // An empty section lists nothing; a missing one gives the default.
  EXPECT_EQ(get_private_profile_string("Two", nullptr, "dflt", buffer, sizeof buffer, "TEST.INI"), 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
  EXPECT_EQ(get_private_profile_string("Three", nullptr, "dflt", buffer, sizeof buffer, "TEST.INI"), 4u);
  EXPECT_STREQ(buffer, "dflt");
}

TEST_F(Ini, ListsThatDoNotFitEndWithTwoNuls) {
  make_ini("[alpha]\n[beta]\n");  // "alpha\0beta\0\0" needs 12
  // A list that is cut returns size - 2, as two bytes go to the closing NULs: 11 leaves 9, enough
  // for alpha, its NUL and bet. At 12 the list fits and the count is 11. Size 1 is the exception,
  // with room for a single NUL and a count of 0.
  struct Case {
    uint32_t size;
    uint32_t returned;
    std::string bytes;
  } cases[] = {
      {12, 11, std::string("alpha\0beta\0\0", 12)}, {11, 9, std::string("alpha\0bet\0\0", 11)},
      {10, 8, std::string("alpha\0be\0\0", 10)},    {7, 5, std::string("alpha\0\0", 7)},
      {2, 0, std::string("\0\0", 2)},                {1, 0, std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    char buffer[16];
    EXPECT_EQ(get_private_profile_section_names(buffer, c.size, "TEST.INI"), c.returned) << c.size;
    EXPECT_EQ(std::string(buffer, c.size), c.bytes) << c.size;
  }
}

TEST_F(Ini, SectionEntries) {
  make_ini("[S]\n a = 1 \n; note\nb=\"two\"\n[T]\nc=3\n");
  char buffer[64];
  // Quotes stay here, unlike in a read of a single value, while blanks around key and value go.
  // a=1 with its NUL is 4 bytes and b="two" with its NUL is 8, which makes 12.
  EXPECT_EQ(get_private_profile_section("s", buffer, sizeof buffer, "TEST.INI"), 12u);
  EXPECT_EQ(std::string(buffer, 13), std::string("a=1\0b=\"two\"\0\0", 13));
  EXPECT_EQ(get_private_profile_section("missing", buffer, sizeof buffer, "TEST.INI"), 0u);
  // Size 6 leaves 4 bytes beside the closing NULs, just the first entry with its own NUL. One byte
  // more lets in the b of the second: a cut may fall inside an entry.
  EXPECT_EQ(get_private_profile_section("S", buffer, 6, "TEST.INI"), 4u);
  EXPECT_EQ(std::string(buffer, 6), std::string("a=1\0\0\0", 6));
  EXPECT_EQ(get_private_profile_section("S", buffer, 7, "TEST.INI"), 5u);
  EXPECT_EQ(std::string(buffer, 7), std::string("a=1\0b\0\0", 7));
}

TEST_F(Ini, Numbers) {
  make_ini("[S]\nplain=42\nsigned=-7\nplus=+9\ntrailing=12abc\nword=abc\nempty=\nquoted=\"5\"\nspaced=  8  \n");
  // Digits are read up to the first other character, so 12abc gives 12, and abc gives 0 rather
  // than the default. An empty value does give the default. A minus sign wraps into the unsigned
  // result: -7 comes back as 4294967289.
  struct Case {
    const char* key;
    uint32_t value;
  } cases[] = {{"plain", 42},  {"signed", static_cast<uint32_t>(-7)}, {"plus", 9},   {"trailing", 12},
               {"word", 0},    {"empty", 99},                          {"quoted", 5}, {"spaced", 8},
               {"missing", 99}};
  for (const Case& c : cases) EXPECT_EQ(get_private_profile_int("S", c.key, 99, "TEST.INI"), c.value) << c.key;
  EXPECT_EQ(get_private_profile_int("S", "plain", 99, "NOFILE.INI"), 99u);
}

TEST_F(Ini, WritingCreatesTheDirectoryFileAndSection) {
  ASSERT_TRUE(write_private_profile_string("QLTTAX", "QLTIN", "/data/in", "QLTTAX.INI"));
  ASSERT_TRUE(write_private_profile_string("QLTTAX", "QLTOUT", "/data/out", "QLTTAX.INI"));
  ASSERT_TRUE(write_private_profile_string("TOOLKIT", "TOOLKITOUT", "/data/tk", "QLTTAX.INI"));
  EXPECT_EQ(slurp(windir_ + "/QLTTAX.INI"),
            "[QLTTAX]\r\nQLTIN=/data/in\r\nQLTOUT=/data/out\r\n[TOOLKIT]\r\nTOOLKITOUT=/data/tk\r\n");
  EXPECT_EQ(read("qlttax", "qltout", "", 256, "qlttax.ini"), "/data/out");
  EXPECT_EQ(leftovers(), std::vector<std::string>{"QLTTAX.INI"});
}

TEST_F(Ini, WritingChangesOnlyItsOwnLines) {
  make_ini("; settings\n[S]\nKey=old ; not a comment\n\n[T]\nx=1\n");
  // The line keeps the file's spelling Key although the caller wrote KEY, and the semicolon
  // belongs to the old value, so it is replaced with it.
  ASSERT_TRUE(write_private_profile_string("s", "KEY", "new", "test.ini"));
  // The new key goes after the last entry and before the blank line, so the gap ahead of [T]
  // stays.
  ASSERT_TRUE(write_private_profile_string("S", "added", "2", "TEST.INI"));
  EXPECT_EQ(slurp(windir_ + "/TEST.INI"), "; settings\n[S]\nKey=new\nadded=2\n\n[T]\nx=1\n");
}

TEST_F(Ini, LineEndsKeepTheirBytesAcrossARewrite) {
  struct Case {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"LF", "[S]\nk=v\nx=1\n", "[S]\nk=new\nx=1\n"},
      {"CR LF", "[S]\r\nk=v\r\nx=1\r\n", "[S]\r\nk=new\r\nx=1\r\n"},
      {"CR CR LF", "[S]\r\r\nk=v\r\r\nx=1\r\r\n", "[S]\r\r\nk=new\r\r\nx=1\r\r\n"},
      {"no last break", "[S]\r\r\nk=v\r\r\nx=1", "[S]\r\r\nk=new\r\r\nx=1"},
  };
  for (const Case& c : cases) {
    make_ini(c.before);
    EXPECT_EQ(read("S", "x"), "1") << c.what;
    ASSERT_TRUE(write_private_profile_string("S", "k", "new", "TEST.INI")) << c.what;
    EXPECT_EQ(slurp(windir_ + "/TEST.INI"), c.after) << c.what;
    EXPECT_EQ(read("S", "k"), "new") << c.what;
  }
}

TEST_F(Ini, DeletingKeysAndSections) {
  make_ini("[S]\na=1\nb=2\n[T]\n; about t\nc=3\n[U]\nd=4\n");
  ASSERT_TRUE(write_private_profile_string("S", "A", nullptr, "TEST.INI"));
  ASSERT_TRUE(write_private_profile_string("t", nullptr, nullptr, "TEST.INI"));
  ASSERT_TRUE(write_private_profile_string("S", "absent", nullptr, "TEST.INI"));
  ASSERT_TRUE(write_private_profile_string("absent", nullptr, nullptr, "TEST.INI"));
  EXPECT_EQ(slurp(windir_ + "/TEST.INI"), "[S]\nb=2\n[U]\nd=4\n");

  // Deleting from a file that does not exist leaves it missing.
  ASSERT_TRUE(write_private_profile_string("S", "a", nullptr, "NEW.INI"));
  ASSERT_TRUE(write_private_profile_string("S", nullptr, nullptr, "NEW.INI"));
  EXPECT_EQ(access((windir_ + "/NEW.INI").c_str(), F_OK), -1);
}

TEST_F(Ini, RefusesNamesAndValuesThatWouldBreakTheFile) {
  make_ini("[S]\nk=v\n");
  // Written as they stand, these would read back as something else: a line break starts a new
  // line, a=b would split at its own equals sign, [k would look like a header and ;k like a
  // comment.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "k", "two\nlines"}, {"S", "k", "cr\rhere"}, {"S", "a=b", "v"},  {"S", "[k", "v"},
      {"S", ";k", "v"},         {"S", " ", "v"},        {"S]", "k", "v"},   {"", "k", "v"},
      {"S\n[T", "k", "v"},      {nullptr, "k", "v"},
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_FALSE(write_private_profile_string(c.section, c.key, c.value, "TEST.INI")) << c.key;
    EXPECT_EQ(errno, EINVAL);
  }
  EXPECT_EQ(slurp(windir_ + "/TEST.INI"), "[S]\nk=v\n");
}

TEST_F(Ini, PathsWithASlashAreUsedAsGiven) {
  std::string path = root_ + "/elsewhere.ini";
  ASSERT_TRUE(write_private_profile_string("S", "k", "v", path.c_str()));
  EXPECT_EQ(slurp(path), "[S]\r\nk=v\r\n");
  std::string other_case = root_ + "/ELSEWHERE.INI";
  EXPECT_EQ(read("S", "k", "", 256, other_case.c_str()), "v");
  EXPECT_EQ(access(windir_.c_str(), F_OK), -1);  // the Windows directory was never needed
}

TEST_F(Ini, TheWindowsDirectoryFallsBackToTheConfigHome) {
  // Copied into strings because the setenv calls below may invalidate the pointers from getenv;
  // xdg itself is later just tested for null.
  std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string saved_xdg = xdg ? xdg : "";
  EXPECT_EQ(windows_directory(), windir_);
  setenv("WINDIR", (windir_ + "/").c_str(), 1);
  EXPECT_EQ(windows_directory(), windir_);
  unsetenv("WINDIR");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(windows_directory(), "/cfg/winroot");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(windows_directory(), "/home/someone/.config/winroot");
  setenv("HOME", saved_home.c_str(), 1);
  if (xdg) setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
}

TEST_F(Ini, FailedWritesLeaveTheFileAsItWas) {
  make_ini("[S]\nk=v\n");
  struct Fault {
    const char* what;
    void (*inject)(OsCalls&);
  } faults[] = {
      {"write", [](OsCalls& c) { c.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; }; }},
      {"fsync", [](OsCalls& c) { c.fsync = [](int) { errno = EIO; return -1; }; }},
      {"rename", [](OsCalls& c) { c.rename = [](const char*, const char*) { errno = EACCES; return -1; }; }},
      {"lock", [](OsCalls& c) { c.lock = [](int, int, struct flock*) { errno = ENOLCK; return -1; }; }},
  };
  for (const Fault& fault : faults) {
    // TEST.INI must keep its content. FRESH.INI does not exist, so an update first creates it
    // empty to have something to lock, and must remove it again when the write fails.
    for (const char* file : {"TEST.INI", "FRESH.INI"}) {
      OsOverride restore;
      fault.inject(os());
      errno = 0;
      EXPECT_FALSE(write_private_profile_string("S", "k", "changed", file)) << fault.what << " " << file;
      EXPECT_NE(errno, 0) << fault.what;
    }
    EXPECT_EQ(slurp(windir_ + "/TEST.INI"), "[S]\nk=v\n") << fault.what;
    EXPECT_EQ(leftovers(), std::vector<std::string>{"TEST.INI"}) << fault.what;
  }
}

TEST_F(Ini, ConcurrentWritersInSeveralProcessesLoseNothing) {
  constexpr int kProcesses = 6;
  constexpr int kKeys = 15;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
        ok &= write_private_profile_string(p % 2 ? "Odd" : "Even", key.c_str(), key.c_str(), "SHARED.INI");
      }
      // _exit leaves without returning from the test body; otherwise the child would run TearDown
      // and remove the directory under its siblings.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p) {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
      EXPECT_EQ(read(p % 2 ? "odd" : "even", key.c_str(), "", 256, "SHARED.INI"), key);
    }
  }
  EXPECT_EQ(leftovers(), std::vector<std::string>{"SHARED.INI"});
}

}  // namespace

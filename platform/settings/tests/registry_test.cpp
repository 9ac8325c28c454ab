// The registry: keys and typed values with the original's size rules and error numbers, the
// classes alias, the hive text on disk (escaping, damage), I/O failures, and several processes
// writing at once.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os.h"

namespace {

using namespace platform;

// Drives RegKey handles against hive files in a temporary directory and checks the outcome through
// other handles and in the text on disk. SetUp points WINDIR and REGISTRY_DIR into that directory
// before the test body runs. A handle acts as a place in the hive, not as a copy of its content: a
// change made through one shows up in another opened earlier, and a handle left on a deleted key
// reports that. For this reason several tests hold two or more handles on the same keys.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/registry_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }

  std::string machine_file() const { return root_ + "/registry/HKEY_LOCAL_MACHINE.txt"; }
  void write_machine_file(const std::string& text) {
    std::system(("mkdir -p " + root_ + "/registry").c_str());
    std::ofstream(machine_file(), std::ios::binary) << text;
  }
  // Counts up until the first result that is not ERROR_SUCCESS, so a failure looks the same as the
  // end of the list. A test that cares about the difference has to call enum_key itself.
  static std::vector<std::string> subkeys(const RegKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (uint32_t i = 0; key.enum_key(i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }
  static std::vector<std::string> value_names(const RegKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (uint32_t i = 0; key.enum_value(i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  std::string root_;
};

TEST_F(Registry, KeysAreCreatedOpenedAndMatchedWithoutRegardToCase) {
  RegKey key;
  bool created = false;
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "Software\\Dravenport\\PKGQUOTE", &created), ERROR_SUCCESS);
  EXPECT_TRUE(created);
  // The same path in other case finds the key made above, so created must be set back to false and
  // not merely left alone.
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "SOFTWARE\\dravenport\\pkgquote", &created), ERROR_SUCCESS);
  EXPECT_FALSE(created);

  RegKey opened;
  // One backslash at the end is accepted, while the loop below refuses a leading, a doubled and a
  // lone one.
  EXPECT_EQ(opened.open(HKEY_LOCAL_MACHINE, "software\\DRAVENPORT\\"), ERROR_SUCCESS);
  // The name comes back as it was spelled when the key was made, not as in the later create or
  // open.
  EXPECT_EQ(subkeys(opened), std::vector<std::string>{"PKGQUOTE"});
  RegKey software;
  ASSERT_EQ(software.open(HKEY_LOCAL_MACHINE, "Software"), ERROR_SUCCESS);
  EXPECT_EQ(subkeys(software), std::vector<std::string>{"Dravenport"});

  EXPECT_EQ(opened.open(HKEY_LOCAL_MACHINE, "Software\\Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(opened.open(HKEY_CURRENT_USER, "Software"), ERROR_FILE_NOT_FOUND);
  for (const char* bad : {"\\Software", "Software\\\\Dravenport", "\\"}) {
    EXPECT_EQ(opened.open(HKEY_LOCAL_MACHINE, bad), ERROR_BAD_PATHNAME) << bad;
    EXPECT_EQ(opened.create(HKEY_LOCAL_MACHINE, bad), ERROR_BAD_PATHNAME) << bad;
  }

  // A key opened from another one, and a path relative to it.
  RegKey child;
  ASSERT_EQ(child.create(software, "Dravenport\\SHIPHUB"), ERROR_SUCCESS);
  // opened still lists the Dravenport key although the open and create calls since then failed on
  // it: a failed call leaves the handle where it was. It also sees SHIPHUB, which was added
  // through another handle.
  EXPECT_EQ(subkeys(opened), (std::vector<std::string>{"PKGQUOTE", "SHIPHUB"}));
}

TEST_F(Registry, TypedValues) {
  RegKey key;
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "Software\\Dravenport"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("IPC", "N"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_dword("Port", 5000), ERROR_SUCCESS);
  const uint8_t blob[] = {0, 1, 2, 0xff};
  ASSERT_EQ(key.set_value("Blob", REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("", "default text"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("Path", "%WINDIR%\\x", REG_EXPAND_SZ), ERROR_SUCCESS);
  // The length is passed because the data holds NULs: a, NUL, b, NUL and the NUL that ends the
  // list make 5 bytes.
  ASSERT_EQ(key.set_value("List", REG_MULTI_SZ, "a\0b\0\0", 5), ERROR_SUCCESS);

  RegKey again;
  ASSERT_EQ(again.open(HKEY_LOCAL_MACHINE, "software\\dravenport"), ERROR_SUCCESS);
  std::string text;
  uint32_t number = 0;
  EXPECT_EQ(again.query_string("ipc", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "N");
  EXPECT_EQ(again.query_dword("PORT", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 5000u);
  EXPECT_EQ(again.query_string("", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "default text");
  EXPECT_EQ(again.query_string("Path", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "%WINDIR%\\x");  // stored, not expanded

  uint32_t type = 0;
  uint8_t bytes[8];
  uint32_t size = sizeof bytes;
  EXPECT_EQ(again.query_value("blob", &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), std::vector<uint8_t>(blob, blob + 4));
  // size is the room on the way in and the length on the way out. The call above left 4 in it, too
  // little for the 5 bytes of List, so it has to be set again.
  size = sizeof bytes;
  EXPECT_EQ(again.query_value("List", &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), std::string("a\0b\0\0", 5));

  // Wrong types for the conveniences; setting again replaces value and type.
  EXPECT_EQ(again.query_dword("IPC", &number), ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(again.query_string("Port", &text), ERROR_UNSUPPORTED_TYPE);
  // Replaces the string under the same name in other case. The list of names below shows that the
  // entry keeps its first spelling, IPC, and its first place, although its type is now a number.
  ASSERT_EQ(key.set_dword("ipc", 7), ERROR_SUCCESS);
  EXPECT_EQ(again.query_dword("IPC", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 7u);

  EXPECT_EQ(value_names(again), (std::vector<std::string>{"IPC", "Port", "Blob", "", "Path", "List"}));
  EXPECT_EQ(key.delete_value("BLOB"), ERROR_SUCCESS);
  EXPECT_EQ(key.delete_value("Blob"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(again.query_value("Blob", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(again.query_string("Missing", &text), ERROR_FILE_NOT_FOUND);
  // Null data is refused when a length is claimed, but with length 0 it stores an empty value.
  EXPECT_EQ(key.set_value("x", REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.set_value("empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
}

TEST_F(Registry, QuerySizeRules) {
  RegKey key;
  ASSERT_EQ(key.create(HKEY_CURRENT_USER, "Software\\Test"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("Name", "abcde"), ERROR_SUCCESS);  // 6 bytes with its NUL

  struct Case {
    bool with_data;
    uint32_t size_in;
    long result;
    uint32_t size_out;
  } cases[] = {
      {false, 0, ERROR_SUCCESS, 6},    // size query
      {true, 6, ERROR_SUCCESS, 6},     // exact fit
      {true, 64, ERROR_SUCCESS, 6},    // room to spare
      {true, 5, ERROR_MORE_DATA, 6},   // one short
      {true, 0, ERROR_MORE_DATA, 6},
  };
  // size ends up as the 6 bytes needed whether or not the data fitted, so a caller can ask without
  // a buffer, or retry after ERROR_MORE_DATA with the right room. The type is filled in even when
  // the data is too long.
  for (const Case& c : cases) {
    char data[64] = {};
    uint32_t type = 0;
    uint32_t size = c.size_in;
    EXPECT_EQ(key.query_value("name", &type, c.with_data ? data : nullptr, &size), c.result) << c.size_in;
    EXPECT_EQ(size, c.size_out) << c.size_in;
    EXPECT_EQ(type, REG_SZ);
    if (c.result == ERROR_SUCCESS && c.with_data) {
      EXPECT_STREQ(data, "abcde");
    }
  }
  char data[8];
  // A buffer without a size is refused, as its room is unknown; asking for the type alone needs
  // neither.
  EXPECT_EQ(key.query_value("Name", nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
  uint32_t type = 0;
  EXPECT_EQ(key.query_value("Name", &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
}

TEST_F(Registry, EnumerationOrderAndEnd) {
  RegKey key;
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "Software\\List"), ERROR_SUCCESS);
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"}) {
    RegKey sub;
    ASSERT_EQ(sub.create(key, name), ERROR_SUCCESS);
  }
  for (const char* name : {"z", "a", "M"}) ASSERT_EQ(key.set_dword(name, 1), ERROR_SUCCESS);
  // Subkeys come sorted without regard to case, which puts Alpha before ALPHA2; by byte value the
  // capital L would come first. Values keep the order in which they were set.
  EXPECT_EQ(subkeys(key), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
  EXPECT_EQ(value_names(key), (std::vector<std::string>{"z", "a", "M"}));

  std::string name;
  // Indexes start at 0, so the count itself, 4 for the keys and 3 for the values, is the first
  // index past the end.
  EXPECT_EQ(key.enum_key(4, &name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(key.enum_value(3, &name), ERROR_NO_MORE_ITEMS);
  uint32_t type = 0;
  std::vector<uint8_t> data;
  EXPECT_EQ(key.enum_value(1, &name, &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(name, "a");
  EXPECT_EQ(type, REG_DWORD);
  // The number 1 is stored low byte first.
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST_F(Registry, DeletingKeys) {
  RegKey top, leaf;
  ASSERT_EQ(top.create(HKEY_LOCAL_MACHINE, "Software\\Top"), ERROR_SUCCESS);
  ASSERT_EQ(leaf.create(top, "Leaf"), ERROR_SUCCESS);
  ASSERT_EQ(leaf.set_dword("v", 1), ERROR_SUCCESS);

  // Despite its name this handle stands on the root of the machine hive, which is why the paths
  // below start with Software.
  RegKey software(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(software.delete_key("Software\\Top"), ERROR_ACCESS_DENIED);  // still has a subkey
  EXPECT_EQ(software.delete_key("Software\\Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(software.delete_key("Nowhere\\Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(software.delete_key(""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegKey(HKEY_CLASSES_ROOT).delete_key(""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(top.delete_key("LEAF"), ERROR_SUCCESS);
  EXPECT_EQ(subkeys(top), std::vector<std::string>{});

  // The handle on the deleted key now finds it gone.
  std::string name;
  uint32_t value = 0;
  // A handle on a removed key gets its own error, so a caller can tell this from a missing value.
  // Creating below it fails as well, so an old handle cannot bring the deleted key back.
  EXPECT_EQ(leaf.query_dword("v", &value), ERROR_KEY_DELETED);
  EXPECT_EQ(leaf.set_dword("v", 2), ERROR_KEY_DELETED);
  EXPECT_EQ(leaf.enum_value(0, &name), ERROR_KEY_DELETED);
  EXPECT_EQ(leaf.delete_value("v"), ERROR_KEY_DELETED);
  RegKey under;
  EXPECT_EQ(under.create(leaf, "Below"), ERROR_KEY_DELETED);
  EXPECT_EQ(under.open(leaf, ""), ERROR_KEY_DELETED);

  // A key can delete itself through an empty path.
  EXPECT_EQ(top.delete_key(""), ERROR_SUCCESS);
  EXPECT_EQ(top.open(HKEY_LOCAL_MACHINE, "Software\\Top"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, ClassesRootIsTheMachineClassesKey) {
  RegKey classes(HKEY_CLASSES_ROOT);
  std::string name;
  // The root counts as open although Software\Classes does not exist yet, so it lists nothing
  // instead of reporting a deleted key.
  EXPECT_EQ(classes.enum_key(0, &name), ERROR_NO_MORE_ITEMS);  // nothing registered yet
  EXPECT_EQ(classes.query_value("", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

  RegKey clsid;
  ASSERT_EQ(clsid.create(HKEY_CLASSES_ROOT, "Dravenport.NameAddress\\CLSID"), ERROR_SUCCESS);
  ASSERT_EQ(clsid.set_string("", "{00000000-0000-0000-0000-000000000001}"), ERROR_SUCCESS);
  RegKey via_machine;
  ASSERT_EQ(via_machine.open(HKEY_LOCAL_MACHINE, "Software\\Classes\\Dravenport.NameAddress\\CLSID"), ERROR_SUCCESS);
  std::string text;
  EXPECT_EQ(via_machine.query_string("", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "{00000000-0000-0000-0000-000000000001}");
  EXPECT_EQ(classes.enum_key(0, &name), ERROR_SUCCESS);
  EXPECT_EQ(name, "Dravenport.NameAddress");

  // A value on the root itself, before and after the classes key exists.
  std::system(("rm -rf " + root_ + "/registry").c_str());
  ASSERT_EQ(classes.set_string("Root", "r"), ERROR_SUCCESS);
  ASSERT_EQ(via_machine.open(HKEY_LOCAL_MACHINE, "software\\classes"), ERROR_SUCCESS);
  EXPECT_EQ(via_machine.query_string("root", &text), ERROR_SUCCESS);

  // The user's hive is apart.
  RegKey user;
  ASSERT_EQ(user.create(HKEY_CURRENT_USER, "Software\\Classes\\X"), ERROR_SUCCESS);
  // X was made under the same path in the user's hive, and must not show through the classes root.
  EXPECT_EQ(via_machine.open(HKEY_CLASSES_ROOT, "X"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, KeysThatAreNotOpenGiveInvalidHandle) {
  RegKey none;
  RegKey closed;
  ASSERT_EQ(closed.create(HKEY_LOCAL_MACHINE, "Software"), ERROR_SUCCESS);
  closed.close();
  for (RegKey* key : {&none, &closed}) {
    std::string text;
    std::vector<uint8_t> data;
    uint32_t value;
    RegKey out;
    EXPECT_FALSE(key->is_open());
    EXPECT_EQ(key->query_value("v", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->query_string("v", &text), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->query_dword("v", &value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->set_dword("v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->delete_value("v"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->delete_key("v"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->enum_key(0, &text), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key->enum_value(0, &text), ERROR_INVALID_HANDLE);
    // out itself was never opened; the error has to come from the base key, and the same holds for
    // create.
    EXPECT_EQ(out.open(*key, "x"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(out.create(*key, "x"), ERROR_INVALID_HANDLE);
  }
}

TEST_F(Registry, TheHiveTextOnDisk) {
  RegKey key;
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "Software\\Dravenport"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("IPC", "N"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_dword("CD", 3), ERROR_SUCCESS);
  // A type without a name in the text is written as its number. The empty value name leaves
  // nothing before the first equals sign, and in the data = stays as it is while % becomes %25.
  ASSERT_EQ(key.set_value("", 9, "=%", 2), ERROR_SUCCESS);
  // The handle is base and target at once, so the base must be used before the handle moves to the
  // new key.
  ASSERT_EQ(key.create(key, "Empty [key]"), ERROR_SUCCESS);
  // Parents stand before their subkeys and each header carries the full path. Brackets in a name
  // are escaped because they would end the header early; the blank is not. The string keeps its
  // closing NUL as %00.
  EXPECT_EQ(slurp(machine_file()),
            "[Software]\n"
            "[Software\\Dravenport]\n"
            "IPC=sz:N%00\n"
            "CD=dword:%03%00%00%00\n"
            "=9:=%25\n"
            "[Software\\Dravenport\\Empty %5Bkey%5D]\n");
}

TEST_F(Registry, EveryByteSurvivesTheText) {
  std::string key_name, value_name, data;
  // The backslash is left out because it would split the name into two keys. Value names have no
  // such separator and take all 256 bytes, NUL included.
  for (int b = 1; b < 256; ++b) {
    if (b != '\\') key_name += static_cast<char>(b);
  }
  for (int b = 0; b < 256; ++b) value_name += static_cast<char>(b);
  for (int b = 255; b >= 0; --b) data += static_cast<char>(b);
  {
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, key_name), ERROR_SUCCESS);
    ASSERT_EQ(key.set_value(value_name, REG_BINARY, data.data(), static_cast<uint32_t>(data.size())), ERROR_SUCCESS);
  }
  std::string text = slurp(root_ + "/registry/HKEY_CURRENT_USER.txt");
  // Bytes from 0x80 up fail this test whether char is signed or not: they are negative in one case
  // and above 0x7e in the other.
  for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(c);

  RegKey key;
  ASSERT_EQ(key.open(HKEY_CURRENT_USER, key_name), ERROR_SUCCESS);
  std::string name;
  ASSERT_EQ(RegKey(HKEY_CURRENT_USER).enum_key(0, &name), ERROR_SUCCESS);
  EXPECT_EQ(name, key_name);
  uint32_t type = 0;
  std::vector<uint8_t> back;
  ASSERT_EQ(key.enum_value(0, &name, &type, &back), ERROR_SUCCESS);
  EXPECT_EQ(name, value_name);
  EXPECT_EQ(std::string(back.begin(), back.end()), data);
}

TEST_F(Registry, DamagedLinesAreSkipped) {
  // Each damaged line costs just itself, with one exception: a broken header also drops the
  // entries after it, so G must not slip into Software\Good, the last key read properly. E has a
  // type number too large for 32 bits. The second [Software\Good] header adds to the first, which
  // leaves A, H and I. CR LF line ends are accepted, as is a last line without a break.
  write_machine_file(
      "orphan=sz:before any key%00\n"
      "[Software\\Good]\r\n"
      "A=sz:kept%00\r\n"
      "B=sz:bad escape %G1\n"
      "C=sz:cut escape %4\n"
      "D=unknowntype:x\n"
      "E=99999999999:x\n"
      "no equals sign\n"
      "F without colon=\n"
      "[Software\\Unclosed\n"
      "G=sz:lost with its broken key%00\n"
      "[Software\\\\Empty name]\n"
      "[Bad%ZZ]\n"
      "\x01\x02\xff garbage\n"
      "[Software\\Good]\n"
      "H=dword:%01%00%00%00\n"
      "I=sz:last line without a break");
  RegKey key;
  ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Good"), ERROR_SUCCESS);
  EXPECT_EQ(value_names(key), (std::vector<std::string>{"A", "H", "I"}));
  EXPECT_EQ(subkeys(RegKey(HKEY_LOCAL_MACHINE)), std::vector<std::string>{"Software"});

  // A change rewrites the hive with what could be read.
  ASSERT_EQ(key.set_dword("J", 2), ERROR_SUCCESS);
  // The rewrite drops the damaged lines for good, joins the two parts of Software\Good, writes LF
  // line ends and gives the parent Software a header of its own.
  EXPECT_EQ(slurp(machine_file()),
            "[Software]\n[Software\\Good]\nA=sz:kept%00\nH=dword:%01%00%00%00\nI=sz:last line without a break\n"
            "J=dword:%02%00%00%00\n");
}

TEST_F(Registry, FailedIoIsReportedAndLosesNothing) {
  RegKey key;
  ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, "Software\\Io"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_dword("v", 1), ERROR_SUCCESS);
  const std::string before = slurp(machine_file());
  {
    OsOverride restore;
    // By the time rename is called the new text is already in a temporary file, so this checks
    // that a failure at the last step leaves the old hive in place.
    os().rename = [](const char*, const char*) {
      errno = EXDEV;
      return -1;
    };
    EXPECT_EQ(key.set_dword("v", 2), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(key.create(key, "New"), ERROR_REGISTRY_IO_FAILED);
  }
  EXPECT_EQ(slurp(machine_file()), before);
  {
    OsOverride restore;
    os().read = [](int, void*, size_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    uint32_t value = 0;
    // The key is open and v was set through it, yet the query fails: the value is read from the
    // file at the time of the call and not served from memory.
    EXPECT_EQ(key.query_dword("v", &value), ERROR_REGISTRY_IO_FAILED);
  }
  uint32_t value = 0;
  // Reads 1 and not 2, so the failed write left no trace in the handle either.
  EXPECT_EQ(key.query_dword("v", &value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
}

TEST_F(Registry, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kProcesses = 6;
  constexpr int kValues = 12;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      RegKey shared, own;
      // All six processes may try to make this key at once. Finding it already there is a success
      // too, so the result does not depend on who comes first.
      ok &= shared.create(HKEY_LOCAL_MACHINE, "Software\\Shared") == ERROR_SUCCESS;
      // Keys of their own do not keep the processes apart: both keys live in the one machine hive
      // file, which a change rewrites as a whole, so these writes compete with the others as well.
      ok &= own.create(HKEY_LOCAL_MACHINE, "Software\\Process" + std::to_string(p)) == ERROR_SUCCESS;
      for (int v = 0; v < kValues; ++v) {
        std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
        // v stays below 100, so each number belongs to one process and one value: p3v7 holds 307.
        ok &= shared.set_dword(name, static_cast<uint32_t>(p * 100 + v)) == ERROR_SUCCESS;
        ok &= own.set_string(name, name) == ERROR_SUCCESS;
      }
      // Ends the child without returning into the test framework, where TearDown would delete the
      // hive while others still write.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  RegKey shared;
  ASSERT_EQ(shared.open(HKEY_LOCAL_MACHINE, "Software\\Shared"), ERROR_SUCCESS);
  for (int p = 0; p < kProcesses; ++p) {
    RegKey own;
    ASSERT_EQ(own.open(HKEY_LOCAL_MACHINE, "Software\\Process" + std::to_string(p)), ERROR_SUCCESS);
    for (int v = 0; v < kValues; ++v) {
      std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
      uint32_t value = 0;
      std::string text;
      EXPECT_EQ(shared.query_dword(name, &value), ERROR_SUCCESS) << name;
      EXPECT_EQ(value, static_cast<uint32_t>(p * 100 + v));
      EXPECT_EQ(own.query_string(name, &text), ERROR_SUCCESS) << name;
      EXPECT_EQ(text, name);
    }
  }
}

TEST_F(Registry, TheDirectoryDefaultsToTheWindowsDirectory) {
  EXPECT_EQ(registry_directory(), root_ + "/registry");
  // With this gone the path is built from WINDIR; SetUp sets both variables again for the next
  // test.
  unsetenv("REGISTRY_DIR");
  EXPECT_EQ(registry_directory(), root_ + "/windows/registry");
}

}  // namespace

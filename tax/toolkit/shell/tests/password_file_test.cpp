/*
 * Checks the password file from both sides: records laid out by hand are loaded into the user
 * table of a ShellState, and tables that were written are examined as bytes, loaded again and
 * tried with FindUser. The file is an eight-character magic followed by records of fixed size, in
 * the directory that TOOLKITEXE names. Loading and saving answer with a status and leave their
 * text and style in the same state. Saving goes through a temporary file renamed over the old one,
 * and replaced system calls make single steps of that fail. Hashes are salted, so they are tested
 * by verifying a password, not by comparing strings.
 */
#include "shell/password_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os.h"
#include "shell/user_lookup.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// A record laid out by hand, byte by byte, independently of the program's encoder.
std::string Record(int16_t admin, int16_t user, int16_t use_passwords, const std::string& name,
                   const std::string& hash, std::initializer_list<int16_t> rights = {}) {
  // Starting from zeros makes everything not set below, such as absent rights or the space after a
  // short hash, read as 0.
  std::string bytes(kPasswordRecordSize, '\0');
  // Stores the low byte first: 1 becomes 01 00 and -1 becomes FF FF. The cast to uint16_t keeps
  // the sign out of the shift.
  auto put = [&](std::size_t offset, int16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
  };
  put(0, 1);
  put(2, admin);
  put(4, user);
  put(6, use_passwords);
  std::string padded = name;
  // Names fill exactly eight bytes: "temp" gains four blanks, and a longer name would be cut.
  padded.resize(8, ' ');
  bytes.replace(8, 8, padded);
  // Replacing as many bytes as the hash has keeps the record's size. The rights begin at 144, so a
  // hash has room for 128 bytes.
  bytes.replace(16, hash.size(), hash);
  int i = 0;
  for (int16_t right : rights) put(144 + 2 * i++, right);
  return bytes;
}

class PasswordFileTest : public ShellTest {
 protected:
  PasswordFileTest() {
    ConfigureAll();
    exe_ = dirs_["TOOLKITEXE"];
    path_ = exe_ + "/tkofnisu";
  }

  static const std::string& Hash(const char* password) {
    // Hashing is slow on purpose; each password is hashed once per test program.
    static std::map<std::string, std::string> hashes;
    // A first lookup inserts an empty string, which stands for "not hashed yet". Entries of a
    // std::map stay where they are when others are added, so references returned earlier remain
    // valid.
    auto& hash = hashes[password];
    if (hash.empty()) hash = HashPassword(password).value();
    return hash;
  }

  void WritePasswords(const std::string& records) { WriteFile(path_, std::string(kPasswordFileMagic) + records); }

  // Flags follow the file's convention of -1 for true and 0 for false, and exactly one of the two
  // roles is set.
  static UserRec User(const char* name, bool admin, const char* password) {
    UserRec user;
    user.InUse = 1;
    user.IsAdministrator = admin ? -1 : 0;
    user.IsUser = admin ? 0 : -1;
    user.UserName = name;
    user.PasswordHash = Hash(password);
    return user;
  }

  std::string exe_;
  std::string path_;
};

TEST_F(PasswordFileTest, LoadsWholeRecordsAndIgnoresATrailingRemainder) {
  const std::string records = Record(-1, 0, 1, "ADMIN", Hash("Secret1"), {1, 1, 0, 1}) +
                              Record(0, -1, 0, "clerk", Hash("pw2"), {1, 0, 1, 0}) +
                              Record(0, -1, 0, "temp", Hash("pw3"));
  // Both tails are shorter than a record, so the count must stay at three. The same state is
  // loaded on each pass, which also shows that a load replaces the table; adding to it would give
  // six on the second pass.
  for (const std::string& tail : {std::string(), std::string(20, 'x'), std::string(kPasswordRecordSize - 1, 'y')}) {
    WritePasswords(records + tail);
    ASSERT_EQ(LoadPasswordFile(state_), kSuccess) << state_.ErrorMessage;
    ASSERT_EQ(state_.UserRecs.size(), 3u);
    const UserRec& admin = state_.UserRecs[0];
    EXPECT_EQ(admin.InUse, 1);
    EXPECT_EQ(admin.IsAdministrator, -1);
    EXPECT_EQ(admin.UsePasswords, 1);
    // The name keeps its padding in memory, so comparisons have to allow for trailing blanks.
    EXPECT_EQ(admin.UserName.view(), "ADMIN   ");
    EXPECT_EQ((std::array<int16_t, 4>{admin.Rights[0], admin.Rights[1], admin.Rights[2], admin.Rights[3]}),
              (std::array<int16_t, 4>{1, 1, 0, 1}));
    EXPECT_EQ(state_.UserRecs[1].IsUser, -1);
    EXPECT_EQ(state_.UserRecs[2].UserName.view(), "temp    ");
  }
}

TEST_F(PasswordFileTest, RightsPastTheStoredOnesAreIgnored) {
  std::string record = Record(-1, 0, 0, "ADMIN", Hash("Secret1"), {1, 0, 0, 0});
  // Fills everything after the four stored rights with ones. A loader that read a fifth right from
  // there would get 0x0101, or 257, instead of 0.
  for (std::size_t offset = 144 + 8; offset < kPasswordRecordSize; ++offset) record[offset] = 1;
  WritePasswords(record);
  ASSERT_EQ(LoadPasswordFile(state_), kSuccess);
  for (int i = kStoredRightCount; i < kRightCount; ++i) EXPECT_EQ(state_.UserRecs[0].Rights[i], 0) << i;
}

TEST_F(PasswordFileTest, EmptyFiles) {
  // A zero-length file, the magic alone, and the magic with one byte less than a record all hold
  // no whole record, so they count as empty and not as malformed.
  for (const std::string& bytes : {std::string(), std::string(kPasswordFileMagic),
                                   std::string(kPasswordFileMagic) + std::string(kPasswordRecordSize - 1, 'z')}) {
    WriteFile(path_, bytes);
    ASSERT_EQ(LoadPasswordFile(state_), kPasswordFileEmpty) << bytes.size();
    EXPECT_EQ(state_.ErrorMessage,
              "Password file is empty. \r\n"
              "Select the Security option and create at least an administrator record.\r\n"
              "Save it then exit and restart the Toolkit.");
    EXPECT_EQ(state_.MessageStyle, 16);
    // The table is left with one element after an empty file, not with none.
    EXPECT_EQ(state_.UserRecs.size(), 1u);
  }
}

TEST_F(PasswordFileTest, FilesOfAnotherFormatAreRefused) {
  // The old 58-byte layout, a truncated header and text all fail alike.
  for (const std::string& bytes : {Record(-1, 0, 0, "ADMIN", "").substr(0, 58), std::string("TKOF"),
                                   std::string("TKOFNSU1") + Record(-1, 0, 0, "ADMIN", Hash("Secret1"))}) {
    // Four bytes of the magic are not enough, and a magic ending in 1 instead of 2 is refused even
    // though a well-formed record follows it.
    WriteFile(path_, bytes);
    ASSERT_EQ(LoadPasswordFile(state_), kFailure) << bytes.size();
    EXPECT_EQ(state_.ErrorMessage, "ERROR: 321 Invalid file format");
  }
}

TEST_F(PasswordFileTest, NoFile) {
  ASSERT_EQ(LoadPasswordFile(state_), kNoPasswordFile);
  EXPECT_EQ(state_.ErrorMessage,
            "Password file does not exist. \r\n"
            "Select the Security option and add at least an administrator record.\r\n"
            "Save the record then exit and restart the Toolkit.");
  EXPECT_EQ(state_.MessageStyle, 16);
}

TEST_F(PasswordFileTest, UnreadableTOOLKITEXEKeepsTheReadersMessage) {
  WriteConfiguration({{"TOOLKITEXE", ""}});
  ASSERT_EQ(LoadPasswordFile(state_), kFailure);
  // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
  // test.
  EXPECT_EQ(state_.ErrorMessage.rfind("Environment variable TOOLKITEXE has not been set.", 0), 0u);
}

TEST_F(PasswordFileTest, OldFileIsRenamedAndLoaded) {
  // The old name lies in the same directory and its contents already have the current format; the
  // load changes the name and then reads the file as usual.
  WriteFile(exe_ + "/userinfo", std::string(kPasswordFileMagic) + Record(-1, 0, 0, "ADMIN", Hash("Secret1")));
  ASSERT_EQ(LoadPasswordFile(state_), kSuccess) << state_.ErrorMessage;
  EXPECT_NE(access((exe_ + "/userinfo").c_str(), F_OK), 0);
  EXPECT_EQ(access(path_.c_str(), F_OK), 0);
}

TEST_F(PasswordFileTest, OldFileBesideACurrentOneIsAnError) {
  const std::string current = std::string(kPasswordFileMagic) + Record(-1, 0, 0, "ADMIN", Hash("Secret1"));
  WriteFile(path_, current);
  WriteFile(exe_ + "/userinfo", "old");
  // The clash is reported instead of renaming over the current file, and both files must keep
  // their contents.
  ASSERT_EQ(LoadPasswordFile(state_), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "ERROR: 58 File already exists");
  EXPECT_EQ(ReadFile(path_), current);
  EXPECT_EQ(ReadFile(exe_ + "/userinfo"), "old");
}

TEST_F(PasswordFileTest, ABlankNameIsTakenOverByTheNextRecord) {
  // ADMIN takes slot 0 from the first blank record, and clerk takes slot 1 from the second. Four
  // records thus give two users, and a position in the table need not match the one in the file.
  WritePasswords(Record(0, -1, 0, "", Hash("pw2")) + Record(-1, 0, 0, "ADMIN", Hash("Secret1")) +
                 Record(0, -1, 0, "", Hash("pw2")) + Record(0, -1, 0, "clerk", Hash("pw2")));
  ASSERT_EQ(LoadPasswordFile(state_), kSuccess);
  ASSERT_EQ(state_.UserRecs.size(), 2u);
  EXPECT_EQ(state_.UserRecs[0].UserName.view(), "ADMIN   ");
  EXPECT_EQ(state_.UserRecs[1].UserName.view(), "clerk   ");
}

TEST_F(PasswordFileTest, AdministratorChecks) {
  // An administrator flag on a nameless record does not count. That lone record and a file of
  // ordinary users both fail, each with its own text.
  struct Case {
    const char* name;
    std::string records;
    const char* message_start;
  } cases[] = {
      {"one blank administrator", Record(-1, 0, 0, "", Hash("pw2")),
       "Required Toolkit administrator record does not exist in the password file.\r\n"
       "Select the security option to add it."},
      {"users only", Record(0, -1, 0, "clerk", Hash("pw2")) + Record(0, -1, 0, "temp", Hash("pw2")),
       "Unable to find required Toolkit administrator record in password file.\r\n"
       "You must add at least a Toolkit administrator record to use the Toolkit."},
  };
  for (const Case& c : cases) {
    WritePasswords(c.records);
    ASSERT_EQ(LoadPasswordFile(state_), kFailure) << c.name;
    EXPECT_EQ(state_.ErrorMessage, c.message_start) << c.name;
    EXPECT_EQ(state_.MessageStyle, 16);
  }
}

TEST_F(PasswordFileTest, MoreRecordsThanTheTableCanCountOverflow) {
  std::string records;
  const std::string blank = Record(0, -1, 0, "", "");
  // 32768 is one more than an int16_t can hold. Since each blank record is taken over by the next,
  // the table itself would stay tiny; the limit applies to the records read.
  for (int i = 0; i < 32768; ++i) records += blank;
  WritePasswords(records);
  ASSERT_EQ(LoadPasswordFile(state_), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "ERROR: 6 Overflow");
}

TEST_F(PasswordFileTest, WrittenFileHasTheLayoutAndLoadsBack) {
  state_.UserRecs = {User("ADMIN", true, "Secret1"), User("clerk", false, "pw2")};
  state_.UserRecs[0].UsePasswords = 1;
  // Six rights go in but four are stored, so the fifth comes back as 0 below although it was 1
  // here.
  state_.UserRecs[0].Rights = {1, 0, 1, 1, 1, 7};
  state_.RecordChanged = true;
  ASSERT_EQ(WritePasswordFile(state_), kSuccess) << state_.ErrorMessage;
  // A successful save clears the changed flag.
  EXPECT_FALSE(state_.RecordChanged);

  const std::string bytes = ReadFile(path_);
  ASSERT_EQ(bytes.size(), kPasswordFileMagic.size() + 2 * kPasswordRecordSize);
  EXPECT_EQ(bytes.substr(0, 8), "TKOFNSU2");
  EXPECT_EQ(bytes.substr(8 + kNameOffset, 8), "ADMIN   ");
  EXPECT_EQ(bytes.substr(8 + kHashOffset, 10), "$argon2id$");
  EXPECT_EQ(bytes.find("Secret1"), std::string::npos);
  EXPECT_EQ(bytes.substr(8 + kPasswordRecordSize + kNameOffset, 8), "clerk   ");

  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(access((path_ + ".tmp").c_str(), F_OK), 0);

  // A fresh state ensures that what is checked came from the file and not from the table just
  // written.
  ShellState loaded;
  ASSERT_EQ(LoadPasswordFile(loaded), kSuccess) << loaded.ErrorMessage;
  ASSERT_EQ(loaded.UserRecs.size(), 2u);
  EXPECT_EQ(loaded.UserRecs[0].UsePasswords, 1);
  EXPECT_EQ((std::array<int16_t, 5>{loaded.UserRecs[0].Rights[0], loaded.UserRecs[0].Rights[1],
                                    loaded.UserRecs[0].Rights[2], loaded.UserRecs[0].Rights[3],
                                    loaded.UserRecs[0].Rights[4]}),
            (std::array<int16_t, 5>{1, 0, 1, 1, 0}));
  // FindUser answers with the position in the table, so 0 is a hit and a negative value means no
  // match.
  EXPECT_EQ(FindUser(loaded, "ADMIN", 0, "Secret1"), 0);
  EXPECT_EQ(FindUser(loaded, "clerk", 0, "pw2"), 1);
}

// Whatever the umask, and whatever a killed save left as the temporary file (another mode, or a
// link to some other file), the saved file is its owner's alone and nothing else is written.
TEST_F(PasswordFileTest, TheSavedFileIsPrivateWhateverTheUmaskOrALeftOverTemporary) {
  const std::string temporary = path_ + ".tmp";
  const std::string victim = exe_ + "/victim";
  struct Case {
    const char* name;
    mode_t umask;
    enum { kNone, kOpenFile, kLinkToVictim } left_over;
  } cases[] = {
      {"open umask", 0, Case::kNone},
      {"left-over file open to all", 022, Case::kOpenFile},
      {"left-over link to another file", 0, Case::kLinkToVictim},
  };
  state_.UserRecs = {User("ADMIN", true, "Secret1")};
  for (const Case& c : cases) {
    // Rewritten on each pass, so that damage from one case can't show up in another.
    WriteFile(victim, "keep me");
    if (c.left_over == Case::kOpenFile) {
      WriteFile(temporary, "half a save");
      ASSERT_EQ(chmod(temporary.c_str(), 0666), 0);
    } else if (c.left_over == Case::kLinkToVictim) {
      // A hard link makes both names the same file. Opening the left-over temporary and truncating
      // it would empty the victim, so the save has to start from a new file.
      ASSERT_EQ(link(victim.c_str(), temporary.c_str()), 0);
    }
    // The umask belongs to the whole process. It is put back before the assertion, because a
    // failed ASSERT leaves the test at once.
    const mode_t saved_umask = umask(c.umask);
    const Status written = WritePasswordFile(state_);
    umask(saved_umask);
    ASSERT_EQ(written, kSuccess) << c.name << ": " << state_.ErrorMessage;

    struct stat st;
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    // One link proves that the saved file is not the victim under a second name.
    EXPECT_EQ(st.st_nlink, 1u) << c.name;
    EXPECT_NE(access(temporary.c_str(), F_OK), 0) << c.name;
    EXPECT_EQ(ReadFile(victim), "keep me") << c.name;
    ShellState loaded;
    ASSERT_EQ(LoadPasswordFile(loaded), kSuccess) << c.name;
    EXPECT_EQ(FindUser(loaded, "ADMIN", 0, "Secret1"), 0) << c.name;
  }
}

TEST_F(PasswordFileTest, OnlyRecordsInUseAreWritten) {
  state_.UserRecs = {User("ADMIN", true, "Secret1"), User("gone", false, "pw2"), User("clerk", false, "pw2")};
  // InUse 0 marks a record as removed while it still sits in the table; the writer leaves it out,
  // so two of three records reach the file.
  state_.UserRecs[1].InUse = 0;
  ASSERT_EQ(WritePasswordFile(state_), kSuccess);
  EXPECT_EQ(ReadFile(path_).size(), kPasswordFileMagic.size() + 2 * kPasswordRecordSize);

  // With no record in use the save still succeeds and writes the magic alone, which the loader
  // then reports as empty, not as a failure.
  for (UserRec& user : state_.UserRecs) user.InUse = 0;
  ASSERT_EQ(WritePasswordFile(state_), kSuccess);
  EXPECT_EQ(ReadFile(path_), std::string(kPasswordFileMagic));
  EXPECT_EQ(LoadPasswordFile(state_), kPasswordFileEmpty);
}

TEST_F(PasswordFileTest, WriterNeedsTOOLKITEXE) {
  state_.UserRecs = {User("ADMIN", true, "Secret1")};
  // A blank value gives the writer's own message and status, whereas the missing INI file below
  // gives a plain failure with the reader's message.
  WriteConfiguration({{"TOOLKITEXE", ""}});
  ASSERT_EQ(WritePasswordFile(state_), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage,
            "No path has been set to the environment variable TOOLKITEXE.\r\n"
            "Go to the environment option and assign a path to the variable.");
  EXPECT_NE(access(path_.c_str(), F_OK), 0);

  unlink((windir_ + "/QLTTAX.INI").c_str());
  EXPECT_EQ(WritePasswordFile(state_), kFailure);
  EXPECT_EQ(state_.ErrorMessage.rfind("Unable to locate INI file: ", 0), 0u);
}

// Each fault strikes after the temporary file was opened and before it took the file's name.
TEST_F(PasswordFileTest, AFailedWriteLeavesTheOldFileWhole) {
  state_.UserRecs = {User("ADMIN", true, "Secret1")};
  ASSERT_EQ(WritePasswordFile(state_), kSuccess);
  const std::string old_file = ReadFile(path_);

  // The install member is a plain function pointer, so the lambdas can't capture anything. The
  // error number chosen decides the message: ENOSPC leads to 61 and EIO to 57.
  struct Fault {
    const char* name;
    void (*install)(platform::OsCalls&);
    const char* message;
  } faults[] = {
      {"write", [](platform::OsCalls& os) { os.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; }; },
       "Toolkit ERROR: 61 Disk full"},
      {"fsync", [](platform::OsCalls& os) { os.fsync = [](int) { errno = EIO; return -1; }; },
       "Toolkit ERROR: 57 Device I/O error"},
      {"rename", [](platform::OsCalls& os) { os.rename = [](const char*, const char*) { errno = EIO; return -1; }; },
       "Toolkit ERROR: 57 Device I/O error"},
  };
  // The second user makes the new contents differ from the old, so one record after reloading
  // proves that the old file survived.
  state_.UserRecs.push_back(User("clerk", false, "pw2"));
  for (const Fault& fault : faults) {
    {
      // Leaving the block puts the real calls back, also when the ASSERT returns early. Otherwise
      // a fault would carry over into the next case.
      platform::OsOverride restore;
      fault.install(platform::os());
      ASSERT_EQ(WritePasswordFile(state_), kFailure) << fault.name;
    }
    EXPECT_EQ(state_.ErrorMessage, fault.message) << fault.name;
    EXPECT_EQ(state_.MessageStyle, 16);
    EXPECT_EQ(ReadFile(path_), old_file) << fault.name;
    EXPECT_NE(access((path_ + ".tmp").c_str(), F_OK), 0) << fault.name;
    ShellState loaded;
    ASSERT_EQ(LoadPasswordFile(loaded), kSuccess) << fault.name;
    EXPECT_EQ(loaded.UserRecs.size(), 1u);
  }
}

TEST_F(PasswordFileTest, HashesAreSaltedAndVerifyOnlyTheirPassword) {
  const std::string first = HashPassword("Secret1").value();
  // Blanks around a password are dropped both when hashing and when matching, while case and
  // length still count. The two hashes differ because each gets its own salt.
  const std::string second = HashPassword("  Secret1 ").value();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(PasswordMatches(first, "Secret1"));
  EXPECT_TRUE(PasswordMatches(second, "Secret1"));
  EXPECT_TRUE(PasswordMatches(first, " Secret1  "));
  EXPECT_FALSE(PasswordMatches(first, "secret1"));
  EXPECT_FALSE(PasswordMatches(first, "Secret"));
  // An empty or malformed hash simply matches nothing; it is not an error.
  EXPECT_FALSE(PasswordMatches("", "Secret1"));
  EXPECT_FALSE(PasswordMatches("$argon2id$garbage", "Secret1"));
}

// The stored hash checked by libsodium's own verifier outside this code.
TEST_F(PasswordFileTest, StoredHashVerifiesInAnIndependentChecker) {
  state_.UserRecs = {User("ADMIN", true, "Secret1"), User("clerk", false, "pw2")};
  ASSERT_EQ(WritePasswordFile(state_), kSuccess);
  const std::string script = std::string(TEST_SOURCE_DIR) + "/tax/toolkit/shell/tests/verify_password_file.py";
  auto run = [&](const char* name, const char* password) {
    const std::string command = "python3 '" + script + "' '" + path_ + "' " + name + " '" + password + "' >/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. -1 marks a run that did not exit
    // normally, and a missing python3 yields 127, so neither passes for the script's 0 (match) or
    // 1 (no match).
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("ADMIN", "Secret1"), 0);
  EXPECT_EQ(run("clerk", "pw2"), 0);
  EXPECT_EQ(run("ADMIN", "secret1"), 1);
  EXPECT_EQ(run("clerk", "Secret1"), 1);
}

}  // namespace
}  // namespace shell

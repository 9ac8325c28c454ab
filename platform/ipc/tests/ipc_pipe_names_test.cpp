// Pipe names onto socket files, and the pipe directory's creation and ownership rules.
#include <sys/stat.h>
#include <unistd.h>

#include "ipc_test_support.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace {

using namespace platform;
using ipc_test::PipeDirFixture;

// Checks how a pipe name becomes a path under the pipe directory, where that directory is looked
// for, and whose directory is accepted. The fixture gives a root directory and a pipe_dir() below
// it that does not exist yet, so the tests let pipe_create make it or make it themselves. They
// steer the lookup by changing PIPE_DIR and XDG_RUNTIME_DIR.
class PipeNames : public PipeDirFixture {};

std::string host_name() {
  char host[256] = {};
  // The last byte is left out of the size and stays zero, so the text ends properly even if the
  // name is cut.
  gethostname(host, sizeof host - 1);
  return host;
}

TEST_F(PipeNames, LocalNamesMapToTheirFileAndOthersAreRefused) {
  struct Case {
    std::string name;
    uint32_t error;
    std::string file;
  };
  // Accepted names are lowered, and what follows the pipe prefix becomes the file name, backslash
  // included: "a\b" is one file. The name with a zero byte needs its size of 9 spelled out, or the
  // string would stop after "a".
  const Case cases[] = {
      {"\\\\.\\pipe\\PKGQUOTE", 0, "pkgquote"},
      {"\\pipe\\PkgQuote", 0, "pkgquote"},
      {"\\\\localhost\\pipe\\vxm", 0, "vxm"},
      {"\\\\" + host_name() + "\\pipe\\SHIPHUB", 0, "shiphub"},
      {"\\\\.\\PIPE\\a\\b", 0, "a\\b"},
      {"\\\\SRV1\\pipe\\SHIPHUB", win::ERROR_BAD_NETPATH, ""},
      {"\\\\.\\mailslot\\x", win::ERROR_INVALID_NAME, ""},
      {"pipe\\x", win::ERROR_INVALID_NAME, ""},
      {"\\pipe\\", win::ERROR_INVALID_NAME, ""},
      {"\\pipe\\..", win::ERROR_INVALID_NAME, ""},
      {"\\pipe\\a/../../etc", win::ERROR_INVALID_NAME, ""},
      {"\\\\\\pipe\\x", win::ERROR_INVALID_NAME, ""},
      {std::string("\\pipe\\a\0b", 9), win::ERROR_INVALID_NAME, ""},
      {"\\pipe\\" + std::string(200, 'n'), win::ERROR_FILENAME_EXCED_RANGE, ""},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(pipe_socket_path(c.name, &path), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(path, pipe_dir() + "/" + c.file) << c.name;
    }
    // Being local depends on the form of the name alone, so the 200-letter name counts as local
    // although its path is too long for a socket.
    EXPECT_EQ(pipe_name_is_local(c.name), c.error == 0 || c.error == win::ERROR_FILENAME_EXCED_RANGE)
        << c.name;
  }
}

TEST_F(PipeNames, DirectoryComesFromTheEnvironment) {
  EXPECT_EQ(pipe_directory(), pipe_dir());
  // The three sources are removed one after another to show their order: PIPE_DIR, then
  // XDG_RUNTIME_DIR, then a directory in /tmp that carries the effective user id.
  unsetenv("PIPE_DIR");
  setenv("XDG_RUNTIME_DIR", root().c_str(), 1);
  EXPECT_EQ(pipe_directory(), root() + "/pipes");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(pipe_directory(), "/tmp/pipes-" + std::to_string(geteuid()));
}

TEST_F(PipeNames, ServerCreatesAPrivateDirectoryAndGroupSocketFiles) {
  Pipe instance;
  ASSERT_EQ(pipe_create("\\pipe\\modes", 0, instance.receive()), 0u);
  struct stat st;
  ASSERT_EQ(stat(pipe_dir().c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((pipe_dir() + "/modes").c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // pipe_create sets this mode with chmod after the bind, so the umask of the process does not
  // change it.
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(PipeNames, MissingDirectoryMeansNoServerForClientsAndNoParentForServers) {
  Pipe handle;
  EXPECT_EQ(pipe_open("\\pipe\\absent", handle.receive()), win::ERROR_FILE_NOT_FOUND);
  // With no directory there is no server to wait for, so the answer is not a time-out.
  EXPECT_EQ(pipe_wait("\\pipe\\absent", 10), win::ERROR_FILE_NOT_FOUND);
  // The server creates the pipe directory itself, but not the missing levels above it.
  setenv("PIPE_DIR", (root() + "/no/such/parent").c_str(), 1);
  EXPECT_EQ(pipe_create("\\pipe\\x", 0, handle.receive()), win::ERROR_PATH_NOT_FOUND);
}

// Ownership needs a second user: only root can hand a directory to one.
TEST_F(PipeNames, DirectoryOfAnotherUserIsRefusedUnlessItIsOurServiceGroups) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a directory to another user";
  const uid_t other = 65534;
  ASSERT_EQ(mkdir(pipe_dir().c_str(), 0700), 0);

  // The default directory of another user (as someone could plant in /tmp) is refused...
  ASSERT_EQ(chown(pipe_dir().c_str(), other, other), 0);
  Pipe handle;
  // Without PIPE_DIR the lookup falls to root() + "/pipes", which is judged by the rule for
  // default directories.
  unsetenv("PIPE_DIR");
  setenv("XDG_RUNTIME_DIR", root().c_str(), 1);
  EXPECT_EQ(pipe_create("\\pipe\\x", 0, handle.receive()), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(pipe_open("\\pipe\\x", handle.receive()), win::ERROR_ACCESS_DENIED);
  unsetenv("XDG_RUNTIME_DIR");

  // ...and so is a named one that is not in our group.
  setenv("PIPE_DIR", pipe_dir().c_str(), 1);
  EXPECT_EQ(pipe_create("\\pipe\\x", 0, handle.receive()), win::ERROR_ACCESS_DENIED);

  // A service installation's directory: another owner, our group, closed to others.
  ASSERT_EQ(chown(pipe_dir().c_str(), other, getegid()), 0);
  ASSERT_EQ(chmod(pipe_dir().c_str(), 0770), 0);
  // Accepted although the owner is someone else, because the group is ours and the mode 0770 shuts
  // out all others.
  EXPECT_EQ(pipe_create("\\pipe\\x", 0, handle.receive()), 0u);
  handle.reset();

  // Writable by everyone, anyone could have put sockets there.
  ASSERT_EQ(chmod(pipe_dir().c_str(), 0777), 0);
  EXPECT_EQ(pipe_create("\\pipe\\x", 0, handle.receive()), win::ERROR_ACCESS_DENIED);
}

TEST_F(PipeNames, RemotePipesCannotBeReached) {
  Pipe handle;
  // All three calls refuse the name itself. The pipe directory is missing here too, so
  // ERROR_FILE_NOT_FOUND would mean that the host part had been ignored.
  EXPECT_EQ(pipe_open("\\\\SRV1\\pipe\\SHIPHUB", handle.receive()), win::ERROR_BAD_NETPATH);
  EXPECT_EQ(pipe_wait("\\\\SRV1\\pipe\\SHIPHUB", 10), win::ERROR_BAD_NETPATH);
  EXPECT_EQ(pipe_create("\\\\SRV1\\pipe\\SHIPHUB", 0, handle.receive()), win::ERROR_BAD_NETPATH);
}

}  // namespace

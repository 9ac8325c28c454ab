// Processes sharing one table: the next instance id and the same table in another process, a
// process killed while it holds the lock, and entries left by a process that ended without
// freeing its instance.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "instance.h"
#include "platform/mutex.h"
#include "platform/shared_memory.h"
#include "resource_files.h"
#include "shared_table.h"

namespace kmrres {
namespace {

void to_stderr(const char* text) { std::fprintf(stderr, "%s\n", text); }

class SharedResources : public ::testing::Test {
 protected:
  SharedResources() {
    static int serial = 0;
    std::string space = "kmrres-shared-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    setenv("OBJECT_NAMESPACE", space.c_str(), 1);
    EXPECT_EQ(::pipe(pipe_), 0);
  }
  ~SharedResources() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

  // The table as another process sees it.
  SharedTable table() {
    long error = 0;
    auto mapping = platform::FileMapping::open(kTableName, &error);
    EXPECT_TRUE(mapping) << error;
    SharedTable copy = {};
    if (mapping) copy = *static_cast<const SharedTable*>(mapping->map().data());
    return copy;
  }
  void send(uint32_t value) { EXPECT_EQ(::write(pipe_[1], &value, sizeof value), static_cast<ssize_t>(sizeof value)); }
  uint32_t receive() {
    uint32_t value = 0;
    EXPECT_EQ(::read(pipe_[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
    return value;
  }
  int wait_for(pid_t child) {
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
  }

  ScratchDir scratch_;
  int pipe_[2] = {-1, -1};
};

TEST_F(SharedResources, SecondProcessGetsTheNextIdAndSeesTheTable) {
  std::string first_path = scratch_.write("first.res", record(1, "first"));
  std::string second_path = scratch_.write("second.res", record(1, "second"));
  Instance first(to_stderr, 0);
  first.log(first_path.c_str());

  pid_t child = ::fork();
  if (child == 0) {
    Instance second(to_stderr, 0);
    send(second.id());
    send(table().file_count);
    second.log(second_path.c_str());
    auto* data = static_cast<const char*>(second.get(1));
    send(data != nullptr && std::string(data, 6) == "second" ? 1 : 0);
    send(second.exists(1) ? 1 : 0);
    ::_exit(0);  // leaves its file in the table
  }
  EXPECT_EQ(receive(), first.id() + 1);
  EXPECT_EQ(receive(), 1u) << "the first process's file";
  EXPECT_EQ(receive(), 1u) << "its own file's record";
  EXPECT_EQ(receive(), 1u);
  EXPECT_EQ(wait_for(child), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(first.get(1)), 5), "first");
  first.end();
}

TEST_F(SharedResources, KilledLockHolderIsRecoveredByTheNextProcess) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  Instance survivor(to_stderr, 0);
  pid_t child = ::fork();
  if (child == 0) {
    Instance holder(to_stderr, 0);
    holder.log(path.c_str());
    long error = 0;
    auto mutex = platform::Mutex::open_named(kMutexName, &error);
    if (!mutex || mutex->wait(1000) != platform::WAIT_OBJECT_0) ::_exit(3);
    send(1);
    for (;;) ::pause();
  }
  ASSERT_EQ(receive(), 1u);
  EXPECT_EQ(table().file_count, 1);
  ::kill(child, SIGKILL);
  int status = wait_for(child);
  EXPECT_TRUE(WIFSIGNALED(status));

  // The lock is taken over, the holder's file is gone from the table, so the same path logs.
  uint32_t file = survivor.log(path.c_str());
  EXPECT_NE(file, 0u);
  SharedTable now = table();
  EXPECT_EQ(now.file_count, 1);
  EXPECT_EQ(now.files[0].owner, survivor.id());
  EXPECT_TRUE(survivor.exists(1));
  survivor.end();
}

TEST_F(SharedResources, EntriesOfAnEndedProcessAreSweptWhenAnotherAttaches) {
  std::string path = scratch_.write("a.res", record(1, "x"));
  Instance keeper(to_stderr, kResourceCountUses);
  pid_t child = ::fork();
  if (child == 0) {
    Instance ended(to_stderr, kResourceCountUses);
    ended.log(path.c_str());
    ended.get(1);
    ::_exit(0);
  }
  EXPECT_EQ(wait_for(child), 0);
  SharedTable before = table();
  EXPECT_EQ(before.file_count, 1);
  EXPECT_EQ(before.loaded_count, 1);

  Instance restarted(to_stderr, kResourceCountUses);
  SharedTable after = table();
  EXPECT_EQ(after.file_count, 0);
  EXPECT_EQ(after.loaded_count, 0);
  EXPECT_NE(restarted.log(path.c_str()), 0u) << "the same path logs again after a restart";
  restarted.end();
  keeper.end();
}

TEST_F(SharedResources, TableGoesWithTheLastProcess) {
  {
    Instance only(to_stderr, 0);
    only.end();
  }
  long error = 0;
  EXPECT_FALSE(platform::FileMapping::open(kTableName, &error));
  Instance next(to_stderr, 0);
  EXPECT_EQ(next.id(), 1u) << "a new table starts counting again";
  next.end();
}

}  // namespace
}  // namespace kmrres

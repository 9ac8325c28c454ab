// The shipper loader and LOCK over a real connection to the fake shipping server (a Python peer
// written apart from this code), on the local manager's pipe "vxm".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "ups_shipper_fixture.h"

namespace {

using ups_test::Tokens;

// Runs the shipper load and LOCK through a real pipe connection instead of the in-process
// exchange. SetUp forks the Python peer, waits for its ready file, opens the pipe and hands the
// connection to the server state; TearDown undoes this before the base fixture clears that state.
// The base SetUp has already loaded shippers 7 and 9 from the in-process exchange, so a test must
// free the table and load again to see the peer's shippers.
class ShipperHub : public ups_test::ShipperServerTest {
 protected:
  void SetUp() override {
    ShipperServerTest::SetUp();
    if (HasFatalFailure()) return;
    char dir[] = "/tmp/upshub_XXXXXX";
    dir_ = ::mkdtemp(dir);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
    const std::string hub = std::string(TEST_SOURCE_DIR) + "/shipping/client/dravenpo/tests/fake_hub.py";
    const std::string ready = dir_ + "/hub.ready";
    std::vector<std::string> args = {"python3", hub, "--pipe-dir", dir_ + "/pipes", "--pipe", "vxm", "--ready",
                                     ready, "--log", dir_ + "/hub.log", "--shipper", "7:Acme Hub", "--shipper",
                                     "12:Crane Works"};
    child_ = ::fork();
    if (child_ == 0) {
      std::vector<char*> argv;
      // The pointers borrow the strings in args, which therefore have to live until execvp; the
      // null pointer after them ends the list.
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    // Up to 500 tries of 10 ms, about 5 seconds. A ready file that exists but is still empty
    // yields no number and counts as not started.
    bool started = false;
    for (int i = 0; i < 500 && !started; ++i) {
      std::ifstream in(ready);
      int port = -1;
      started = static_cast<bool>(in >> port);
      if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(started) << "the fake hub did not start";
    ASSERT_EQ(foundation::ipc_open(foundation::kIpcNamedPipe, "\\pipe\\vxm", 0, &connection_, 2000), 0u);
    ups::ups_server().hub = &connection_;
    foundation::shp_set_server_exchange(nullptr);  // the token library's transfers
  }
  void TearDown() override {
    // The server state holds the address of a fixture member, so it is cleared before the
    // connection closes and the fixture goes away.
    ups::ups_server().hub = nullptr;
    foundation::ipc_close(&connection_);
    if (child_ > 0) {
      ::kill(child_, SIGTERM);
      int status = 0;
      ::waitpid(child_, &status, 0);
    }
    std::filesystem::remove_all(dir_);
    unsetenv("PIPE_DIR");
    ShipperServerTest::TearDown();
  }
  std::vector<std::string> hub_requests() {
    std::ifstream in(dir_ + "/hub.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string dir_;
  pid_t child_ = -1;
  IpcConnection connection_ = {};
};

TEST_F(ShipperHub, TheTableFollowsTheServersShippersAndLockMarksOneInUse) {
  ups::ups_free_shippers();
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  ups::UpsServer& server = ups::ups_server();
  ASSERT_EQ(server.shippers.count(), 2u);
  EXPECT_STREQ(record(7).head.company, "Acme Hub");
  EXPECT_STREQ(record(12).head.company, "Crane Works");
  // The base load never reached the peer, so its log begins with this reload.
  EXPECT_EQ(hub_requests().front(), "[[72, \"\"], [220, \"\"]]");

  Tokens lock{{267}, {220, int32_t{12}}};
  ASSERT_EQ(foundation::shp_lock(lock, *resources_, &server.shippers, &connection_, ups::kUpsProgram), 0);
  EXPECT_EQ(+record(12).head.in_use, 1);
  EXPECT_EQ(+stored_record(12).head.in_use, 1);
  const std::string last = hub_requests().back();
  // rfind from position 0 is a prefix test; the value after 230 is left open.
  EXPECT_EQ(last.rfind("[[267, \"\"], [220, \"12\"], [296, \"2\"], [230, ", 0), 0u) << last;

  // A reload keeps what LOCK set.
  ups::ups_free_shippers();
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  EXPECT_EQ(+record(12).head.in_use, 1);
}

}  // namespace

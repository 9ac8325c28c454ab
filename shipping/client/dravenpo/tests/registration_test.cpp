// Registration against a fake shipping server (a Python peer) and the stand-in local manager:
// the roads by switch and by search, the request sent, every failure and its message, and
// nothing left open after a failure.
#include "registration.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dravenpo/client_access.h"
#include "foundation/ipc/ipc_connection.h"
#include "machine_name.h"
#include "dravenpo/program_table.h"
#include "platform/module.h"

namespace dravenpo {
namespace {

std::string bin_path(const char* file) {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/" + file;
}

// The count includes the entries "." and ".." and the descriptor that reading the directory itself
// opens. These extras are the same on each call, so only the difference between two counts means
// something. A directory that cannot be opened counts as 0.
int open_descriptors() {
  int count = 0;
  DIR* dir = ::opendir("/proc/self/fd");
  while (dir != nullptr && ::readdir(dir) != nullptr) ++count;
  if (dir != nullptr) ::closedir(dir);
  return count;
}

// Each test gets a directory of its own under /tmp, and the environment points the registry, the
// pipes and WINDIR into it. The start functions launch peers that inherit this environment, run()
// makes one registration attempt and keeps its message and connection in the fixture, and
// hub_requests() shows what reached the hub. The destructor ends the peers before it removes the
// directory they write to.
class Registering : public ::testing::Test {
 protected:
  // The variables have to be set before spawn(), because a child takes its environment at the
  // fork. NETWORK_SERVERS is removed here because SearchFailures sets it, and the setting would
  // otherwise last into later tests of the same process.
  Registering() {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/registration_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
    unsetenv("NETWORK_SERVERS");
    // Tests that expect no server have to sit through these waits, so the times are fractions of a
    // second.
    times_.passes = 2;
    times_.pass_pause_ms = 10;
    times_.answer_wait_ms = 200;
    times_.open_ms = 300;
    times_.first_form_server_open_ms = 300;
    char name[kMachineNameSize];
    EXPECT_TRUE(machine_name(name));
    machine_ = name;
  }
  ~Registering() override {
    for (pid_t child : children_) {
      ::kill(child, SIGTERM);
      // Waiting for each child reaps it and makes sure it has stopped writing before the directory
      // goes.
      int status = 0;
      ::waitpid(child, &status, 0);
    }
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Starts the fake hub; gives its TCP port (0 without one).
  int start_hub(const std::vector<std::string>& options) {
    std::string ready = dir_ + "/hub.ready";
    std::vector<std::string> args = {"python3", FAKE_HUB, "--pipe-dir", dir_ + "/pipes", "--ready", ready,
                                     "--log",   dir_ + "/hub.log"};
    // The caller's options go last, after the fixed ones for the pipes, the ready file and the
    // log.
    args.insert(args.end(), options.begin(), options.end());
    spawn(args);
    // The hub writes its port into the ready file. Reading a number fails while the file is absent
    // or still empty, so the loop tries again, up to 500 times 10 ms, about 5 seconds. After that
    // the test is marked as failed and -1 is returned.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(ready);
      int port = -1;
      if (in >> port) return port;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the fake hub did not start";
    return -1;
  }
  void start_local_manager() {
    spawn({bin_path("manager_standin"), "--local-manager"});
    // The manager counts as started once its pipe's file exists. After about 5 seconds the wait
    // simply ends without a failure of its own, and the registration that follows shows the
    // problem.
    for (int i = 0; i < 500 && ::access((dir_ + "/pipes/vxm").c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Forks and runs args[0], looked up on the PATH when it has no slash. If that fails, the child
  // leaves with _exit(127), which skips the exit handlers and buffered output it copied from the
  // test process. The parent keeps the pid so that the destructor can stop the child.
  void spawn(const std::vector<std::string>& args) {
    pid_t child = ::fork();
    if (child == 0) {
      std::vector<char*> argv;
      // The pointers borrow the strings of args, which stay alive until the exec replaces the
      // process. The null that follows marks the end of the list for execvp.
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    children_.push_back(child);
  }
  // The requests the hub received, one line of JSON each.
  std::vector<std::string> hub_requests() {
    std::ifstream in(dir_ + "/hub.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Version 7 and port 6001 are the values the tests look for in the request, as [90, "7"] and
  // [323, "6001"]. The message starts as "untouched" so that a test can tell a text that was
  // written from one left alone. The connection of an earlier run is overwritten, not closed, so a
  // test that still needs it must close or copy it first.
  int run(int16_t id, const std::vector<std::string>& arguments, bool first_form = false) {
    Registration registration;
    registration.program_id = id;
    registration.version = 7;
    registration.port = 6001;
    registration.first_form = first_form;
    std::strcpy(message_, "untouched");
    connection_ = {};
    return register_program(registration, arguments, times_, message_, &connection_);
  }
  // A test that registered calls this itself, since neither run() nor the destructor closes the
  // connection.
  void close_connection() { foundation::ipc_close(&connection_); }

  std::string dir_;
  std::string machine_;
  std::vector<pid_t> children_;
  RegistrationTimes times_;
  char message_[kRegistrationMessageSize];
  IpcConnection connection_ = {};
};

TEST_F(Registering, ReceiverNamesThisMachineWithABlankServer) {
  start_hub({});
  // The server argument is a pair of quote characters with nothing between them, which must count
  // as a blank name and lead to the hub's pipe on this machine.
  ASSERT_EQ(run(kReceiverProgram, {"-s", "\"\""}), 1) << message_;
  EXPECT_EQ(connection_.kind, foundation::kIpcNamedPipe);
  EXPECT_STREQ(message_, "untouched");
  std::vector<std::string> requests = hub_requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], "[[297, \"\"], [296, \"\"], [118, \"64\"], [230, \"" + machine_ + "\"]]")
      << "the receiver has no pipe of its own";
  close_connection();
}

TEST_F(Registering, NamedServerIsReachedByItsPipe) {
  // No hub runs in this test, so the open fails and the message reveals the pipe path that was
  // built. The name may be attached to the switch or follow as the next argument, the switch may
  // be in either case, and quotes around the name are dropped.
  ASSERT_EQ(run(kReceiverProgram, {"-sSRV1"}), 0);
  EXPECT_STREQ(message_, "Problem registering with the Dravenport Server/Manager.  Unable to open \"\\\\SRV1\\pipe\\SHIPHUB\".");
  ASSERT_EQ(run(kReceiverProgram, {"-S", "\"SRV2\""}), 0);
  EXPECT_STREQ(message_, "Problem registering with the Dravenport Server/Manager.  Unable to open \"\\\\SRV2\\pipe\\SHIPHUB\".");
}

TEST_F(Registering, ManagerFindsTheOneServerAndDescribesItself) {
  start_hub({});
  ASSERT_EQ(run(kManagerProgram, {}), 1) << message_;
  std::vector<std::string> requests = hub_requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& request = requests[0];
  // rfind with position 0 only matches at the start, so this compares a prefix. What follows the
  // second 218 is left out of the comparison.
  EXPECT_EQ(request.rfind("[[297, \"\"], [296, \"\"], [118, \"52\"], [230, \"" + machine_ + "\"], [90, \"7\"], [218, \"True\"], [218, \"", 0), 0u)
      << request;
  EXPECT_NE(request.find("[242, \""), std::string::npos) << "this machine's addresses";
  EXPECT_NE(request.find("[323, \"6001\"]"), std::string::npos);
  close_connection();
}

TEST_F(Registering, FirstFormSendsVersionOneWithoutAddressesAndPort) {
  start_hub({});
  ASSERT_EQ(run(kManagerProgram, {"-a", "127.0.0.1:1"}, true), 1) << "the first form looks at -s only";
  std::vector<std::string> requests = hub_requests();
  ASSERT_EQ(requests.size(), 1u);
  // run() asks for version 7, yet a request of the first form must carry 1.
  EXPECT_NE(requests[0].find("[90, \"1\"]"), std::string::npos);
  EXPECT_EQ(requests[0].find("[242,"), std::string::npos);
  EXPECT_EQ(requests[0].find("[323,"), std::string::npos);
  close_connection();
}

TEST_F(Registering, SearchFailures) {
  ASSERT_EQ(run(kManagerProgram, {}), 0);
  EXPECT_STREQ(message_, "The Dravenport Server could not be found.");

  start_hub({});
  // Both names lead to the one hub started above. The search counts answers by name, so a single
  // server reached twice is already more than one.
  setenv("NETWORK_SERVERS", ("localhost " + machine_).c_str(), 1);
  ASSERT_EQ(run(kManagerProgram, {}), 0);
  EXPECT_STREQ(message_, "More than one Dravenport Server was found.") << "this machine and localhost answer";
  // The search has to fail before a registration is sent, so the hub must have logged nothing.
  EXPECT_TRUE(hub_requests().empty());
}

TEST_F(Registering, SocketAddressWhenNoPipeAnswers) {
  // The hub offers only its socket here. The address below needs the port it reported in the ready
  // file, so a result of 0 or -1 stops the test.
  int port = start_hub({"--no-pipe", "--port", "0"});
  ASSERT_GT(port, 0);
  ASSERT_EQ(run(kManagerProgram, {"-a", "127.0.0.1:" + std::to_string(port)}), 1) << message_;
  EXPECT_EQ(connection_.kind, foundation::kIpcSocket);
  EXPECT_EQ(hub_requests().size(), 1u);
  close_connection();
}

TEST_F(Registering, SocketPortsAreUnsigned16BitNumbers) {
  // The port in the message shows how the text after the colon was read. 70000 is above 65535 and
  // is reported as written, not wrapped to 4464; "4x" gives 0 and not 4; an address without a port
  // gets 5000. For 40001, which is in range, nothing may be listening on the test machine.
  const struct {
    const char* address;
    const char* message;
  } kCases[] = {
      {"127.0.0.1:70000", "Unable to open \"127.0.0.1\", Port # 70000."},
      {"127.0.0.1:0", "Unable to open \"127.0.0.1\", Port # 0."},
      {"127.0.0.1:4x", "Unable to open \"127.0.0.1\", Port # 0."},
      {"127.0.0.1:40001", "Unable to open \"127.0.0.1\", Port # 40001."},
      {"127.0.0.1", "Unable to open \"127.0.0.1\", Port # 5000."},
  };
  for (const auto& c : kCases) {
    ASSERT_EQ(run(kManagerProgram, {"-a" + std::string(c.address)}), 0) << c.address;
    EXPECT_EQ(std::string(message_), std::string("Problem registering with the Dravenport Server/Manager.  ") + c.message);
  }
}

TEST_F(Registering, AnswersOfTheServer) {
  // Codes 335 and 334 have texts of their own, another code such as 7 ends as problem 11, and an
  // answer without a code as problem 8.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } kCases[] = {
      {{"--register-code", "335"}, "The Dravenport Server disallowed registry.  The program is already running."},
      {{"--register-code", "334"},
       "The Dravenport Server disallowed registry.  The registering program (ID 52) is unknown."},
      {{"--register-code", "7"}, "Problem 11 registering with the Dravenport Server/Manager."},
      {{"--no-code"}, "Problem 8 registering with the Dravenport Server/Manager."},
  };
  for (const auto& c : kCases) {
    start_hub(c.options);
    // Counted once the hub is up, so that a difference afterwards can only come from what run()
    // opened.
    int before = open_descriptors();
    ASSERT_EQ(run(kManagerProgram, {"-s", "\"\""}), 0);
    EXPECT_EQ(std::string(message_), c.message);
    EXPECT_EQ(open_descriptors(), before) << "the connection is closed";
    ::kill(children_.back(), SIGTERM);
    ::waitpid(children_.back(), nullptr, 0);
    // The child is already reaped. Left in the list, its pid would be signalled again by the
    // destructor, when the system may have given it to another process.
    children_.pop_back();
    // Without this, the next start_hub() would read the port of the hub that has just ended and
    // return too early.
    std::remove((dir_ + "/hub.ready").c_str());
  }
}

TEST_F(Registering, OtherProgramsRegisterWithTheLocalManager) {
  ASSERT_EQ(run(2, {}), 0);
  EXPECT_STREQ(message_, "The Dravenport Manager on this machine is not running.");

  start_local_manager();
  // The server switch has no effect for this program: the connection must still be a local one.
  ASSERT_EQ(run(2, {"-sIGNORED"}), 1) << message_;
  EXPECT_EQ(connection_.kind, foundation::kIpcLocal);
  // run() resets connection_, so this copy is what keeps the first registration open while the
  // second is refused.
  IpcConnection first = connection_;
  const std::string refused = "The Dravenport Server disallowed registry.  The program is already running.";
  ASSERT_EQ(run(2, {}), 0);
  EXPECT_EQ(message_, refused);
  foundation::ipc_close(&first);
  // The manager lets the program in again once it has seen the first connection close.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int registered = 0;
  // Only the "already running" refusal is tried again. A different failure ends the loop at once,
  // and the assertion below then prints its message.
  while ((registered = run(2, {})) == 0 && message_ == refused && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(registered, 1) << message_;
  close_connection();
}

TEST_F(Registering, LongTextsAreCutToTheMessageBuffer) {
  // With a 300-character name the text must fill the buffer up to its last byte, which holds the
  // terminator.
  std::string server(300, 'S');
  ASSERT_EQ(run(kReceiverProgram, {"-s" + server}), 0);
  EXPECT_EQ(std::strlen(message_), kRegistrationMessageSize - 1);
}

TEST_F(Registering, ExportedByOrdinal) {
  // Kept loaded: the library's thread-local texts are destroyed at the thread's end, after an
  // unload would have taken their code away.
  static platform::Module& library = *new platform::Module;
  // The check for a loaded library lets the test run again in the same process without a second
  // load.
  ASSERT_TRUE(library.loaded() || library.load(bin_path("DRAVENPO.so"))) << platform::module_error();
  // The signature comes from the header's declaration and the function from its ordinal. Nothing
  // checks that the two belong together, so they have to be changed together.
  auto* register_new = library.function<decltype(_NEWREGISTERPROG32)>(35);
  auto* register_first = library.function<decltype(_REGISTERPROG)>(14);
  ASSERT_NE(register_new, nullptr);
  ASSERT_NE(register_first, nullptr);
  char message[kRegistrationMessageBuffer] = "";
  IpcConnection connection = {};
  start_local_manager();
  // The two calls use different programs, 3 and 4, because a program that is still connected would
  // be refused.
  EXPECT_EQ(register_new(3, message, &connection, 1, 0), 1) << message;
  uint32_t pipe = 0;
  EXPECT_EQ(register_first(4, message, &pipe), 1) << message;
  // Above 2 rules out the initial 0 and the standard descriptors.
  EXPECT_GT(pipe, 2u) << "a pipe handle";
  auto* close = library.function<decltype(_CLOSEIPC)>(37);
  EXPECT_EQ(close(&connection), 0);
  // The first form hands back only a pipe handle, so a connection is built around it for the close
  // function.
  IpcConnection first = {foundation::kIpcLocal, 0, pipe, 0, 0, {}};
  EXPECT_EQ(close(&first), 0);

  auto* choose = library.function<decltype(_GETIPC)>(39);
  ASSERT_NE(choose, nullptr);
  char target[kIpcTargetBuffer] = "x";
  uint16_t port = 9;
  EXPECT_EQ(choose(nullptr, 0, 1, target, &port), foundation::kIpcLocal);
  // This call also passes null for both results, which must be accepted.
  EXPECT_EQ(choose(nullptr, 0, 0, nullptr, nullptr), foundation::kIpcNamedPipe) << "no setting: named pipes";
}

}  // namespace
}  // namespace dravenpo

// The framework end to end: the echo server (tests/server_echo) started from its command line in
// both threading models, driven by real clients over its pipe and its socket: replies with CODE
// and MESSAGE, status 338, 64 clients at once, clients that leave mid-request, a supervisory
// request that takes the server alone, announcements and the auto-close, the request log, the
// service mode, fatal starts and SIGTERM ending with "Normal Exit" and exit code 0.
#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/server/server_announce.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/atom.h"
#include "platform/ipc.h"
#include "platform/registry.h"
#include "platform/shared_memory.h"
#include "scratch_files.h"
#include "server_process.h"

namespace {

using namespace foundation;
using Clock = std::chrono::steady_clock;

constexpr int16_t kRate = 11;
// This number and kLockResult must equal the echo server's kCommandToken and kLockResultToken.
constexpr int16_t kCommand = 9000;
constexpr int16_t kLockResult = 9001;

using Tokens = std::vector<std::pair<int16_t, std::string>>;

// The start of a frame announcing 100 bytes, of which only 10 come.
constexpr unsigned char kPartFrame[14] = {100, 0, 0, 0, 'R', 'A', 'T', 'E', 0, 0, 0, 0, 0, 0};

// One threading model to run the tests under: the switches that select it and, in port, which of
// the two sets of results to expect.
struct Model {
  const char* name;
  std::vector<std::string> switches;
  bool port;
};

// GoogleTest finds this function by its name and uses it to show the parameter in messages;
// otherwise it would print the object's bytes.
void PrintTo(const Model& model, std::ostream* out) { *out << model.name; }

// Returns the first token with the number. The marker for a missing one differs from an empty text
// and shows up readably when a comparison fails.
std::string text_of(const Tokens& tokens, int16_t id) {
  for (const auto& [token, text] : tokens) {
    if (token == id) return text;
  }
  return "<absent>";
}

// One client connection with its lists.
class Client {
 public:
  Client() : request_(tok_init_instance()), reply_(tok_init_instance()) {}
  ~Client() {
    close();
    tok_dispose_instance(request_);
    tok_dispose_instance(reply_);
  }
  // A copy would close the same connection and dispose of the same two lists a second time.
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Only the socket kind uses the loopback address; for the pipe kind the name is passed instead.
  // open_ is set on success alone, so close leaves a connection that never opened untouched.
  uint32_t open(uint16_t kind, const std::string& pipe, uint16_t port) {
    uint32_t error = ipc_open(kind, kind == kIpcSocket ? "127.0.0.1" : pipe.c_str(), port, &connection_, 5000);
    open_ = error == 0;
    return error;
  }
  void close() {
    if (open_) ipc_close(&connection_);
    // Clearing the flag lets a test close early and the destructor call close again without harm.
    open_ = false;
  }
  bool send(const Tokens& tokens) {
    tok_start_add(request_);
    for (const auto& [id, text] : tokens) tok_add_string(request_, id, text.c_str());
    return tok_ipc_write(request_, &connection_) == 0;
  }
  // 0 and the reply's tokens, or the read's result.
  uint16_t receive(Tokens* tokens) {
    tokens->clear();
    uint16_t result = tok_ipc_read(reply_, &connection_);
    // A failed read skips the loop, which leaves the list empty. Otherwise the walk ends at token
    // number 0, and the texts are copied so that they do not depend on reply_.
    for (uint32_t occurrence = 0; result == 0; ++occurrence) {
      const char* text = nullptr;
      int16_t id = tok_get_string(reply_, 0, occurrence, &text);
      if (id == 0) break;
      tokens->emplace_back(id, text);
    }
    return result;
  }
  // A failed send or read gives an empty list, so text_of then answers "<absent>" and the caller's
  // comparison fails without a check of its own.
  Tokens call(const Tokens& tokens) {
    Tokens reply;
    if (!send(tokens) || receive(&reply) != 0) reply.clear();
    return reply;
  }
  IpcConnection& connection() { return connection_; }

 private:
  IpcConnection connection_{};
  bool open_ = false;
  TokenList* request_;
  TokenList* reply_;
};

// Waits until the other end of a pipe connection has read every byte written to it (the
// kernel's count of the connection's bytes still queued for the peer reaches 0).
bool all_read_by_peer(IpcConnection& connection) {
  // The limit turns a server that never reads into a false result instead of an endless loop.
  const auto give_up = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    int queued = 0;
    if (::ioctl(static_cast<int>(connection.handle), SIOCOUTQ, &queued) != 0) return false;
    if (queued == 0) return true;
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class EchoServerTest : public ::testing::TestWithParam<Model> {
 protected:
  void SetUp() override {
    // The process id and this counter give each test its own namespace and pipe name. In process
    // 100 the first test gets echo-100-1 and a pipe ending in ECHO100_1, so servers of different
    // tests do not meet.
    static int serial = 0;
    space_ = "echo-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    ::setenv("OBJECT_NAMESPACE", space_.c_str(), 1);
    pipe_ = "\\pipe\\ECHO" + std::to_string(::getpid()) + "_" + std::to_string(serial);
    // The test process is a socket client itself and needs its own start-up, matched by the
    // clean-up in TearDown.
    ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u);
  }
  void TearDown() override {
    ipc_cleanup(kIpcSocket);
    ::unsetenv("OBJECT_NAMESPACE");
  }

  bool start(std::vector<std::string> switches = {}, std::vector<std::string> environment = {},
             bool wait_ready = true) {
    // The first of a switch counts: the test's own come before the defaults.
    std::vector<std::string> arguments = {ECHO_SERVER};
    // With {"-d", "4"} the line reads -d 4 -d 2, and level 4 holds. A test that ends its switches
    // with -l or -w gets -d as the next word, so that switch stays without a value.
    for (const std::string& s : switches) arguments.push_back(s);
    arguments.push_back("-d");
    arguments.push_back("2");
    for (const std::string& s : GetParam().switches) arguments.push_back(s);
    environment.push_back("ECHO_PIPE=" + pipe_);
    if (!server_.start(arguments, environment)) return false;
    // Tests whose server fails to start, or whose lines do not reach the console, return here;
    // port_ is then still 0 and has to be found another way if a socket is wanted.
    if (!wait_ready) return true;
    if (!server_.wait_for("Ready...")) return false;
    for (const std::string& line : server_.lines(0)) {
      // The port is learned from the server's own line. The 28 added below is the length of the
      // searched text, so the number is read from just behind it.
      size_t at = line.find("Supports Socket IPC: Port # ");
      if (at != std::string::npos) port_ = static_cast<uint16_t>(std::atoi(line.c_str() + at + 28));
    }
    // A port still at 0 means that the line was not found, and the start counts as failed.
    return port_ != 0;
  }

  // SIGTERM and the orderly end.
  void stop_normally() {
    // A clean end is exit code 0 with one "Normal Exit" and one call of the program's stop
    // function, which logs "Echo stopped".
    server_.signal(SIGTERM);
    EXPECT_EQ(server_.wait_exit(), 0);
    EXPECT_EQ(server_.count("Normal Exit", 0), 1);
    EXPECT_EQ(server_.count("Echo stopped", 0), 1);
  }

  // The ASSERT needs a function returning void, and its failure leaves this helper only, not the
  // calling test.
  void open(Client& client, uint16_t kind) { ASSERT_EQ(client.open(kind, pipe_, port_), 0u) << kind; }

  // Announces to every server of the pipe directory, the text in shared memory `number`.
  void announce(uint32_t kind, uint32_t number, const char* text) {
    long error = 0;
    if (text != nullptr) {
      // The mapping is kept until the fixture goes, because the server opens it by its number at a
      // time of its own after the datagram arrives.
      mappings_.push_back(platform::FileMapping::create(announce_mapping_name(number), kAnnounceTextSize, &error));
      ASSERT_TRUE(mappings_.back());
      std::strcpy(static_cast<char*>(mappings_.back()->map().data()), text);
    }
    // The atom is looked up and not created, so it has to exist already: call this only after
    // start has succeeded.
    platform::ATOM atom = platform::global_find_atom(kAnnounceAtomName);
    ASSERT_NE(atom, 0);
    // The same three fields of 4 bytes that the receiver expects, 12 bytes in all. Number 0 says
    // that there is no text.
    uint32_t fields[3] = {atom, kind, text != nullptr ? number : 0};
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The path is made from the server's process id, so the datagram goes to this test's server
    // alone.
    std::string path = announce_socket_path(server_.pid());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(::sendto(fd, fields, sizeof fields, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              static_cast<ssize_t>(sizeof fields));
    ::close(fd);
  }

  ScratchFiles scratch_;
  std::string space_;
  std::string pipe_;
  uint16_t port_ = 0;
  ServerProcess server_;
  std::vector<std::unique_ptr<platform::FileMapping>> mappings_;
};

TEST_P(EchoServerTest, ServesPipeAndSocketAndEndsOnSigterm) {
  ASSERT_TRUE(start());
  EXPECT_TRUE(server_.wait_for("Version 3.1.93"));
  EXPECT_TRUE(server_.wait_for("Supports Named Pipe IPC: " + pipe_));
  if (GetParam().port) {
    // -w 4 gives 4 workers, and the I/O threads are half of that.
    EXPECT_TRUE(server_.wait_for("Starting 2 I/O threads"));
    EXPECT_TRUE(server_.wait_for("Starting 4 worker threads"));
  } else {
    EXPECT_EQ(server_.count("worker threads"), 0);
  }
  for (uint16_t kind : {kIpcNamedPipe, kIpcSocket}) {
    Client client;
    open(client, kind);
    Tokens reply = client.call({{kRate, "GROUND"}, {kRate, "2DAY"}});
    // Two echoed rates plus CODE and MESSAGE, which the framework adds behind the program's
    // tokens.
    ASSERT_EQ(reply.size(), 4u) << kind;
    EXPECT_EQ(reply[0], std::make_pair(kRate, std::string("GROUND")));
    EXPECT_EQ(reply[1], std::make_pair(kRate, std::string("2DAY")));
    EXPECT_EQ(text_of(reply, kTokenCode), "0");
    EXPECT_EQ(text_of(reply, kTokenMessage), "No error");
    // A second request on the same connection.
    EXPECT_EQ(text_of(client.call({{kCommand, "status 44"}}), kTokenCode), "44");
  }
  EXPECT_TRUE(server_.wait_for("Client Connected: Thread"));
  EXPECT_TRUE(server_.wait_for("Named Pipe IPC"));
  EXPECT_TRUE(server_.wait_for("Socket IPC"));
  EXPECT_TRUE(server_.wait_for("Read:  Thread"));
  EXPECT_TRUE(server_.wait_for("Write: Thread"));
  EXPECT_TRUE(server_.wait_for("Client Disconnected: Thread"));
  stop_normally();
  EXPECT_EQ(server_.lines(0).back(), "Normal Exit");
}

TEST_P(EchoServerTest, Status338) {
  ASSERT_TRUE(start());
  Client client;
  open(client, kIpcSocket);
  if (GetParam().port) {
    // No reply: the next reply the client gets answers its next request.
    ASSERT_TRUE(client.send({{kCommand, "status 338"}, {kRate, "first"}}));
    Tokens reply = client.call({{kRate, "second"}});
    EXPECT_EQ(text_of(reply, kRate), "second");
    EXPECT_EQ(text_of(reply, kTokenCode), "0");
  } else {
    Tokens reply = client.call({{kCommand, "status 338"}, {kRate, "first"}});
    EXPECT_EQ(text_of(reply, kRate), "first");
    EXPECT_EQ(text_of(reply, kTokenCode), "338");
    // In this model the status is passed on like any other, with the echoed tokens in front of it.
    EXPECT_EQ(text_of(reply, kTokenMessage), "No response from server");
  }
  client.close();
  stop_normally();
}

TEST_P(EchoServerTest, SixtyFourClientsAtOnce) {
  ASSERT_TRUE(start());
  std::atomic<int> good{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 64; ++i) {
    clients.emplace_back([&, i] {
      Client client;
      // Even numbers use the pipe and odd ones the socket, 32 clients each.
      uint32_t error = client.open(i % 2 == 0 ? kIpcNamedPipe : kIpcSocket, pipe_, port_);
      if (error != 0) {
        // The failure is recorded and the thread left by hand, so this client does not count as
        // good while the others go on.
        ADD_FAILURE() << "client " << i << " open: " << error;
        return;
      }
      for (int round = 0; round < 5; ++round) {
        // The text is different for each client and round, so a reply that went to the wrong
        // client or came a round late is noticed.
        std::string text = "client " + std::to_string(i) + " round " + std::to_string(round);
        // The short sleep keeps a request in progress long enough for others to overlap with it.
        Tokens reply = client.call({{kRate, text}, {kCommand, "sleep 5"}});
        if (text_of(reply, kRate) != text || text_of(reply, kTokenCode) != "0") {
          ADD_FAILURE() << "client " << i << " round " << round << ": " << reply.size() << " tokens";
          return;
        }
      }
      ++good;
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(good.load(), 64);
  stop_normally();
}

TEST_P(EchoServerTest, ClientsThatLeaveMidRequestCostOnlyThemselves) {
  ASSERT_TRUE(start());
  {
    Client silent;  // connects and leaves without a word: no "Read:" line
    open(silent, kIpcNamedPipe);
  }
  // Waiting for the disconnect first makes the count below meaningful: by then the server has
  // finished with the silent client.
  EXPECT_TRUE(server_.wait_for("Client Disconnected"));
  EXPECT_EQ(server_.count("Read:"), 0);
  {
    Client partial;
    open(partial, kIpcSocket);
    // The frame promises 100 bytes and 10 arrive before the block's end closes the connection, so
    // the server meets the end in the middle of a request.
    ASSERT_EQ(ipc_write(&partial.connection(), kPartFrame, sizeof kPartFrame), 0u);
  }
  // A client process killed in the middle of its request: it has written part of a frame and the
  // server has taken those bytes (nothing of them is left unread on the pipe) when it dies.
  int told[2];
  // Through this pipe the child tells the parent when the server has taken its bytes.
  ASSERT_EQ(::pipe(told), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(told[0]);
    Client doomed;
    // The value is 1 only if the connection opened, the part was written and the server read all
    // of it; the first failure ends the chain and gives 0.
    char taken = doomed.open(kIpcNamedPipe, pipe_, port_) == 0 &&
                 ipc_write(&doomed.connection(), kPartFrame, sizeof kPartFrame) == 0 &&
                 all_read_by_peer(doomed.connection());
    // After reporting, the child pauses with its connection open, so that the kill and not an
    // orderly close ends it. It leaves by _exit, which keeps it from running the parent's
    // remaining tests or exit handlers.
    if (::write(told[1], &taken, 1) != 1) _exit(1);
    ::pause();
    _exit(0);
  }
  ::close(told[1]);
  char taken = 0;
  // The wait has a limit, so a child that neither reports nor ends cannot hold up the test for
  // good.
  pollfd from_child{told[0], POLLIN, 0};
  EXPECT_EQ(::poll(&from_child, 1, 30000), 1);
  EXPECT_EQ(::read(told[0], &taken, 1), 1);
  EXPECT_TRUE(taken) << "the server never took the part the client wrote";
  ::close(told[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The server ends that conversation as it ended the other two.
  EXPECT_TRUE(server_.wait_for_count("Client Disconnected", 3));

  // The three broken conversations must not have stopped the server from taking a new client.
  Client next;
  open(next, kIpcNamedPipe);
  EXPECT_EQ(text_of(next.call({{kRate, "still here"}}), kRate), "still here");
  next.close();
  stop_normally();
}

TEST_P(EchoServerTest, ASupervisoryRequestTakesTheServerAlone) {
  ASSERT_TRUE(start());
  Client supervisor, other;
  open(supervisor, kIpcSocket);
  open(other, kIpcNamedPipe);
  auto began = Clock::now();
  ASSERT_TRUE(supervisor.send({{kCommand, "lock"}}));
  // Without this wait the other client's request could be handled before the lock is taken, and
  // nothing would have to wait.
  ASSERT_TRUE(server_.wait_for("Echo locked"));
  Tokens answer = other.call({{kRate, "waited"}});
  auto other_done = Clock::now();
  Tokens locked;
  // The supervisor's reply may have arrived long before; it stays queued on its connection until
  // it is read here.
  ASSERT_EQ(supervisor.receive(&locked), 0);
  EXPECT_EQ(text_of(locked, kLockResult), "0");
  EXPECT_EQ(text_of(locked, kTokenCode), "0");
  EXPECT_EQ(text_of(answer, kRate), "waited");
  // The ordinary request waited at the closed gate until the task reopened it.
  EXPECT_GE(other_done - began, std::chrono::milliseconds(350));
  supervisor.close();
  other.close();
  stop_normally();
}

TEST_P(EchoServerTest, AnEmptyRequestIsAnEmptyList) {
  ASSERT_TRUE(start());
  Client client;
  open(client, kIpcNamedPipe);
  // A frame is a length of 4 bytes followed by that many bytes. Length 0 is a complete request
  // without tokens.
  unsigned char empty[4] = {0, 0, 0, 0};
  ASSERT_EQ(ipc_write(&client.connection(), empty, sizeof empty), 0u);
  Tokens reply;
  ASSERT_EQ(client.receive(&reply), 0);
  // With nothing to echo, only CODE and MESSAGE come back.
  ASSERT_EQ(reply.size(), 2u);
  EXPECT_EQ(text_of(reply, kTokenCode), "0");
  client.close();
  stop_normally();
}

TEST_P(EchoServerTest, MalformedFramesAreRefusedWithoutAReply) {
  ASSERT_TRUE(start());
  // The strings are built with explicit sizes because they contain NULs. The length in front is
  // right in all three, so it is the items that are refused: 7 is a token number of 2 bytes and 5
  // letters, 9 adds a NUL and one more byte, and 2 is the number alone.
  const std::string frames[] = {
      std::string("\x07\0\0\0" "\x64\x00hello", 11),         // the last item without its NUL
      std::string("\x09\0\0\0" "\x64\x00hello\0x", 13),     // a stray byte after it
      std::string("\x02\0\0\0" "\x64\x00", 6),               // too short for an item
  };
  for (uint16_t kind : {kIpcNamedPipe, kIpcSocket}) {
    for (const std::string& frame : frames) {
      Client client;
      open(client, kind);
      ASSERT_EQ(ipc_write(&client.connection(), frame.data(), static_cast<uint32_t>(frame.size())), 0u);
      Tokens reply;
      // The client's read has to fail, which tells a refusal apart from a reply carrying an error
      // code.
      EXPECT_NE(client.receive(&reply), 0) << kind << " " << frame.size();
      EXPECT_TRUE(reply.empty()) << kind << " " << frame.size();
    }
  }
  EXPECT_EQ(server_.count("Read:  Thread"), 0) << "no request ran";
  // Two kinds of connection times three frames.
  EXPECT_EQ(server_.count("Unable to Read"), 6);
  Client next;
  open(next, kIpcNamedPipe);
  EXPECT_EQ(text_of(next.call({{kRate, "still here"}}), kRate), "still here");
  next.close();
  stop_normally();
}

TEST_P(EchoServerTest, AnnouncementsReachTheProgramAndCloseWithinTheirSeconds) {
  ASSERT_TRUE(start());
  announce(1, 41, "rates reloaded");
  EXPECT_TRUE(server_.wait_for("Announcement 1: rates reloaded"));
  // This client stays connected to the end, so it is the time limit and not the last client's
  // leaving that closes the server.
  Client staying;
  open(staying, kIpcSocket);
  EXPECT_EQ(text_of(staying.call({{kRate, "x"}}), kTokenCode), "0");
  int seconds = GetParam().port ? 2 : 5;
  auto began = Clock::now();
  announce(kAnnounceCloseServers, 42, std::to_string(seconds).c_str());
  EXPECT_TRUE(server_.wait_for("Auto-Close within " + std::to_string(seconds) + " second(s)"));
  EXPECT_TRUE(server_.wait_for("There are 1 client(s) still attached to the server"));
  EXPECT_EQ(server_.wait_exit(), 0);
  // The lower bound is a little under the announced time: 1780 milliseconds for 2 seconds and 4750
  // for 5.
  EXPECT_GE(Clock::now() - began, std::chrono::milliseconds(990 * seconds - 200));
  // The line is written once, not again for each second that the server waits.
  EXPECT_EQ(server_.count("There are 1 client(s) still attached", 0), 1);
  EXPECT_EQ(server_.count("Normal Exit", 0), 1);
}

TEST_P(EchoServerTest, AnAnnouncedCloseWithoutTextWaitsForTheLastClient) {
  ASSERT_TRUE(start());
  // Held by pointer so that the test can end the connection at a chosen moment.
  auto staying = std::make_unique<Client>();
  open(*staying, kIpcNamedPipe);
  EXPECT_EQ(text_of(staying->call({{kRate, "x"}}), kTokenCode), "0");
  announce(kAnnounceCloseServers, 0, nullptr);
  EXPECT_TRUE(server_.wait_for("Auto-Close"));
  EXPECT_TRUE(server_.wait_for("There are 1 client(s) still attached to the server"));
  // Still serving its client well past a second (a request that takes one and a half), then
  // waiting on.
  EXPECT_EQ(text_of(staying->call({{kRate, "later"}, {kCommand, "sleep 1500"}}), kRate), "later");
  // -1 is the answer while the server has not ended.
  EXPECT_EQ(server_.wait_exit(10), -1);
  // Destroying the last client closes its connection, and this is what lets the server end.
  staying.reset();
  EXPECT_EQ(server_.wait_exit(), 0);
}

TEST_P(EchoServerTest, LevelFourLogsTokensWithSecretsMasked) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\echo_server"), 0);
  // The directory is set before the start. The bare -l names no file, so the log appears there as
  // echo_server.log.
  ASSERT_EQ(key.set_string("LOGDIR", scratch_.dir()), 0);
  ASSERT_TRUE(start({"-d", "4", "-b", "8", "-l"}));
  Client client;
  open(client, kIpcSocket);
  Tokens reply = client.call({{302, "secret"}, {301, "bob"}, {30, "123456"}, {kRate, "RATE-LONG-VALUE"},
                              {kCommand, "status 0"}});
  EXPECT_EQ(text_of(reply, 302), "secret");  // the reply itself is the program's business
  client.close();
  // The server has ended before the file is read, so the log is complete.
  stop_normally();
  std::string log = scratch_.read("echo_server.log");
  EXPECT_NE(log.find("  PWD             \"****\"\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  USER            \"****\"\r\n"), std::string::npos);
  EXPECT_NE(log.find("  ACCOUNT         \"****\"\r\n"), std::string::npos);
  // -b 8 cuts the text to its first 8 characters, while "status 0" below is exactly 8 long and
  // stays whole.
  EXPECT_NE(log.find("  RATE            \"RATE-LON\"\r\n"), std::string::npos);
  // This token is logged under its number where the others show a name.
  EXPECT_NE(log.find("  9000            \"status 0\"\r\n"), std::string::npos);
  EXPECT_NE(log.find("  CODE            \"0\"\r\n"), std::string::npos);
  // The echo puts these values in the reply as well, so their absence from the whole file covers
  // both the read and the written tokens.
  EXPECT_EQ(log.find("secret"), std::string::npos);
  EXPECT_EQ(log.find("bob"), std::string::npos);
  EXPECT_EQ(log.find("123456"), std::string::npos);
  EXPECT_NE(log.find("Normal Exit\r\n"), std::string::npos);
  struct stat info;
  ASSERT_EQ(::stat(scratch_.path("echo_server.log").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_P(EchoServerTest, AFailedStartEndsWithCodeOne) {
  // "Ready..." does not come from a server that refuses to start, so start must not wait for it.
  ASSERT_TRUE(start({}, {"ECHO_FAIL_START=1"}, false));
  EXPECT_EQ(server_.wait_exit(), 1);
  EXPECT_EQ(server_.count("Fatal Error: Code 128, Msg \"Server not ready due to invalid configuration\"", 0), 1);
  // The program's stop function is called only after a start that succeeded.
  EXPECT_EQ(server_.count("Echo stopped", 0), 0);
  EXPECT_EQ(server_.count("Ready...", 0), 0);
}

TEST_P(EchoServerTest, NoIpcKindIsFatal) {
  ASSERT_TRUE(start({}, {"ECHO_KINDS=0"}, false));
  EXPECT_EQ(server_.wait_exit(), 1);
  EXPECT_EQ(server_.count("Fatal Error: Code 0, Msg \"No server IPC available.\"", 0), 1);
}

TEST_P(EchoServerTest, AHandlerThatThrowsEndsTheServer) {
  ASSERT_TRUE(start());
  Client client;
  open(client, kIpcNamedPipe);
  // Only sent, not called: the server ends in place of replying.
  client.send({{kCommand, "throw"}});
  EXPECT_EQ(server_.wait_exit(), 1);
  // The two models catch the exception in different threads, and the logged name tells which.
  EXPECT_GE(server_.count(GetParam().port ? "Exception (threadw)" : "Exception (thread)", 0), 1);
  EXPECT_GE(server_.count("Exception \"the handler failed\" occurred.", 0), 1);
  // The program had started, so its stop function still runs although the end is a fatal one.
  EXPECT_EQ(server_.count("Echo stopped", 0), 1);
}

TEST_P(EchoServerTest, ExemptAndReleasedRequestsGoOnServing) {
  ASSERT_TRUE(start());
  Client client;
  open(client, kIpcSocket);
  // The exempt status does not reach the client as such; the reply carries code 0.
  EXPECT_EQ(text_of(client.call({{kCommand, "exempt"}}), kTokenCode), "0");
  // Six releases are more than the port model's 4 workers. If each one cost a worker for good,
  // none would be left for the later requests.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(text_of(client.call({{kCommand, "release"}}), kTokenCode), "0");
  EXPECT_EQ(text_of(client.call({{kRate, "after"}}), kRate), "after");
  client.close();
  stop_normally();
}

TEST_P(EchoServerTest, RunsAsAServiceUntilSigterm) {
  std::string notify = scratch_.path("notify");
  int manager = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, notify.c_str(), notify.size() + 1);
  // The socket is bound before the server starts, so that the first notification finds a receiver.
  ASSERT_EQ(::bind(manager, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::string log_file = scratch_.path("service.log");
  // A service does not write its lines to the console, so readiness is taken from the notification
  // and the port from the log file.
  ASSERT_TRUE(start({"-n", "-l", log_file}, {"NOTIFY_SOCKET=" + notify}, false));

  // Ready once the manager is told so.
  std::string told;
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (told.find("READY=1") == std::string::npos && Clock::now() < deadline) {
    char bytes[256];
    ssize_t n = ::recv(manager, bytes, sizeof bytes, MSG_DONTWAIT);
    if (n > 0) {
      // Notifications may come in several datagrams; they are gathered with a line break between
      // them and searched together.
      told.append(bytes, static_cast<size_t>(n)).append("\n");
    } else {
      // The receive does not block, so the loop pauses briefly between tries and can keep to its
      // deadline of ten seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  EXPECT_NE(told.find("READY=1"), std::string::npos) << told;
  std::string log = scratch_.read("service.log");
  size_t at = log.find("Supports Socket IPC: Port # ");
  ASSERT_NE(at, std::string::npos) << log;
  port_ = static_cast<uint16_t>(std::atoi(log.c_str() + at + 28));
  Client client;
  open(client, kIpcSocket);
  EXPECT_EQ(text_of(client.call({{kRate, "service"}}), kRate), "service");
  client.close();

  server_.signal(SIGTERM);
  EXPECT_EQ(server_.wait_exit(), 0);
  log = scratch_.read("service.log");
  EXPECT_NE(log.find("Ready...\r\n"), std::string::npos);
  EXPECT_NE(log.find("Normal Exit\r\n"), std::string::npos);
  EXPECT_EQ(server_.count("Ready...", 0), 0);  // a service's lines stay out of the console
  // What the server sent before it ended is still queued on this socket, so it is collected after
  // the exit until nothing more is there.
  char bytes[256];
  ssize_t n;
  while ((n = ::recv(manager, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) told.append(bytes, static_cast<size_t>(n));
  EXPECT_NE(told.find("STOPPING=1"), std::string::npos) << told;
  ::close(manager);
}

TEST_P(EchoServerTest, TheSocketListensWhereTheSettingSays) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  // The value has to be in place before the start, when the listening socket is made. The client
  // connects to the same loopback address.
  ASSERT_EQ(key.set_string("LISTENADDR", "127.0.0.1"), 0);
  ASSERT_TRUE(start());
  Client client;
  open(client, kIpcSocket);
  EXPECT_EQ(text_of(client.call({{kRate, "loopback"}}), kRate), "loopback");
  client.close();
  stop_normally();
}

TEST_P(EchoServerTest, AListenAddressThatIsNoneStopsTheStart) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  // The text is no address, and the server must end with an error and not fall back to some other
  // one.
  ASSERT_EQ(key.set_string("LISTENADDR", "every"), 0);
  ASSERT_TRUE(start({}, {}, false));
  EXPECT_EQ(server_.wait_exit(), 1);
  EXPECT_EQ(server_.count("Msg \"Unable to create Socket connection.\"", 0), 1);
}

// Wait until the file holds the text.
bool file_shows(const ScratchFiles& scratch, const std::string& name, const std::string& text) {
  // 500 tries with 20 milliseconds between them give about ten seconds before the answer is false.
  for (int i = 0; i < 500; ++i) {
    if (scratch.read(name).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_P(EchoServerTest, RunsWithItsLogWindowOnADisplay) {
  std::string log_file = scratch_.path("window.log");
  // Qt's offscreen platform lets the window exist on a machine without a screen. The log file is
  // added because the test cannot read the lines from the window.
  ASSERT_TRUE(start({"-l", log_file}, {"QT_QPA_PLATFORM=offscreen"}, false));
  ASSERT_TRUE(file_shows(scratch_, "window.log", "Ready...\r\n"));
  std::string log = scratch_.read("window.log");
  size_t at = log.find("Supports Socket IPC: Port # ");
  ASSERT_NE(at, std::string::npos);
  port_ = static_cast<uint16_t>(std::atoi(log.c_str() + at + 28));
  Client client;
  open(client, kIpcNamedPipe);
  EXPECT_EQ(text_of(client.call({{kRate, "windowed"}}), kRate), "windowed");
  client.close();
  server_.signal(SIGTERM);
  EXPECT_EQ(server_.wait_exit(), 0);
  EXPECT_TRUE(file_shows(scratch_, "window.log", "Normal Exit\r\n"));
  EXPECT_EQ(server_.count("Ready...", 0), 0);  // the lines went to the window, not the console
  platform::RegKey key;
  uint32_t size = 0;
  ASSERT_EQ(key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\echo_server"), 0);
  // Without a buffer the query returns only the value's size. It is made after the server's exit,
  // so the placement must have been stored by then.
  EXPECT_EQ(key.query_value("PLACEMENT", nullptr, nullptr, &size), 0);
  EXPECT_EQ(size, 20u);
}

// Each EchoServerTest case runs once for each of the two models, and the function at the end puts
// the model's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Models, EchoServerTest,
                         ::testing::Values(Model{"ThreadPerClient", {}, false}, Model{"CompletionPort", {"-w", "4"}, true}),
                         [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

// A fixture of its own, so that these tests can be instantiated for the port model alone.
class EchoServerPortTest : public EchoServerTest {};

TEST_P(EchoServerPortTest, AWorkerThatRefusesToStartEndsTheServer) {
  ASSERT_TRUE(start({"-w", "4"}, {"ECHO_FAIL_WORKER=1"}, false));
  // The worker callback's refusal while starting is fatal for the whole server, and its message is
  // logged.
  EXPECT_EQ(server_.wait_exit(), 1);
  EXPECT_EQ(server_.count("No worker today", 0), 1);
}

TEST_P(EchoServerPortTest, WithoutACountTheWorkersAreTwiceTheProcessors) {
  // start puts -d behind this -w, so the switch has no count and the number comes from the
  // processors: with 8 of them, 16 workers and 8 I/O threads.
  ASSERT_TRUE(start({"-w"}));
  unsigned processors = std::thread::hardware_concurrency();
  EXPECT_TRUE(server_.wait_for("Starting " + std::to_string(2 * processors) + " worker threads"));
  EXPECT_TRUE(server_.wait_for("Starting " + std::to_string(processors) + " I/O threads"));
  stop_normally();
}

// The model brings no switches because the tests above pass -w themselves.
INSTANTIATE_TEST_SUITE_P(Models, EchoServerPortTest, ::testing::Values(Model{"CompletionPort", {}, true}),
                         [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

}  // namespace

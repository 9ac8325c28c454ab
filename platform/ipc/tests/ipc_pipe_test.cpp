// Named pipes end to end: message boundaries, instances and busy pipes, waiting, closing and
// disconnecting, transactions, peer processes, and running out of descriptors.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ipc_test_support.h"
#include "platform/ipc.h"
#include "platform/os.h"
#include "platform/win_errors.h"

namespace {

using namespace platform;
using ipc_test::PipeDirFixture;
using Clock = std::chrono::steady_clock;

// The tests can share one name because the fixture points PIPE_DIR at a new directory for each
// test, so the socket file of one is not found by the next.
constexpr const char* kName = "\\pipe\\TESTPIPE";

// Uses the steady clock, so a change of the system time cannot disturb a measurement. The cast
// drops fractions: 149.9 ms counts as 149.
long elapsed_ms(Clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The helpers that use ASSERT return void, as gtest requires. A failed ASSERT in them leaves the
// helper, not the test that called it.
class Pipes : public PipeDirFixture {
 protected:
  // A server instance with one client taken into it.
  void connect_pair(Pipe* server, Pipe* client) {
    // The order lets one thread do it all: the client's open does not wait for the server to take
    // it, and pipe_connect then finds it waiting and gives 0 instead of ERROR_PIPE_LISTENING.
    ASSERT_EQ(pipe_create(kName, 0, server->receive()), 0u);
    ASSERT_EQ(pipe_open(kName, client->receive()), 0u);
    ASSERT_EQ(pipe_connect(server->get()), 0u);
  }

  static void write_text(PipeHandle handle, const std::string& text) {
    uint32_t written = 0;
    ASSERT_EQ(pipe_write(handle, text.data(), static_cast<uint32_t>(text.size()), &written), 0u);
    ASSERT_EQ(written, text.size());
  }

  // Cuts the buffer to the count the read reported, so a failed read that brings nothing gives an
  // empty string, while ERROR_MORE_DATA still gives the bytes that fitted. It uses EXPECT because
  // ASSERT cannot stand in a function that returns a value.
  static std::string read_text(PipeHandle handle, uint32_t size, uint32_t expected_error = 0) {
    std::string buffer(size, '\0');
    uint32_t read = 0;
    EXPECT_EQ(pipe_read(handle, buffer.data(), size, &read), expected_error);
    buffer.resize(read);
    return buffer;
  }
};

TEST_F(Pipes, EveryReadReturnsOneMessage) {
  Pipe server, client;
  connect_pair(&server, &client);
  write_text(client.get(), "first");
  write_text(client.get(), "second message");
  write_text(client.get(), "3");
  // All three messages are queued before the first read. A byte stream could hand out 5 + 14 + 1 =
  // 20 bytes at once here; the pipe has to keep them apart.
  EXPECT_EQ(read_text(server.get(), 100), "first");
  EXPECT_EQ(read_text(server.get(), 100), "second message");
  EXPECT_EQ(read_text(server.get(), 100), "3");
  // And the other way.
  write_text(server.get(), "reply");
  EXPECT_EQ(read_text(client.get(), 100), "reply");
}

TEST_F(Pipes, ShortBufferGetsMoreDataAndTheRestStaysForTheNextRead) {
  Pipe server, client;
  connect_pair(&server, &client);
  // A frame written as one message: 4-byte length, then the payload.
  std::string frame("\x05\x00\x00\x00hello", 9);
  write_text(client.get(), frame);
  write_text(client.get(), "next");
  // The 9-byte message is taken as 4 + 2 + 3. ERROR_MORE_DATA comes with valid bytes, so a caller
  // can read the length first and then the payload.
  EXPECT_EQ(read_text(server.get(), 4, win::ERROR_MORE_DATA), std::string("\x05\x00\x00\x00", 4));
  EXPECT_EQ(read_text(server.get(), 2, win::ERROR_MORE_DATA), "he");
  // Three bytes are left and three are asked for. An exact fit ends the message and gives 0, not
  // ERROR_MORE_DATA.
  EXPECT_EQ(read_text(server.get(), 3), "llo");
  EXPECT_EQ(read_text(server.get(), 100), "next");
}

TEST_F(Pipes, LongMessageReadInBufferSizedChunks) {
  Pipe server, client;
  connect_pair(&server, &client);
  std::string payload(10000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  write_text(client.get(), payload);
  std::string got = read_text(server.get(), 4096, win::ERROR_MORE_DATA);
  got += read_text(server.get(), 4096, win::ERROR_MORE_DATA);
  std::string last = read_text(server.get(), 4096);
  // Two full reads take 8192 of the 10000 bytes, which leaves 1808 for the third.
  EXPECT_EQ(last.size(), 1808u);
  EXPECT_EQ(got + last, payload);
}

TEST_F(Pipes, MessagesAboveTheRecordLimitArriveWhole) {
  Pipe server, client;
  connect_pair(&server, &client);
  std::string payload(200000, '\0');
  // 251 is prime, so the pattern does not line up with blocks sized by powers of two, and a lost
  // or swapped block shows in the comparison.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i % 251);
  // The write has a thread of its own because it may have to wait until the reader makes room; on
  // one thread the test could then stand still.
  std::thread writer([&] { write_text(client.get(), payload); });
  std::string got;
  // Counts bytes, not reads, and takes both 0 and ERROR_MORE_DATA, so the test does not depend on
  // where a long message is divided.
  while (got.size() < payload.size()) {
    std::string buffer(payload.size(), '\0');
    uint32_t read = 0;
    uint32_t error = pipe_read(server.get(), buffer.data(), static_cast<uint32_t>(buffer.size()), &read);
    ASSERT_TRUE(error == 0 || error == win::ERROR_MORE_DATA) << error;
    // A successful read of nothing would keep the loop turning for ever.
    ASSERT_GT(read, 0u);
    got.append(buffer.data(), read);
  }
  writer.join();
  EXPECT_EQ(got, payload);
}

TEST_F(Pipes, ConnectReportsListeningUntilAClientComes) {
  Pipe server, client;
  ASSERT_EQ(pipe_create(kName, 0, server.receive()), 0u);
  // The handle is a descriptor, as the raw send() on one further down shows, and must not be one
  // of the standard streams 0 to 2.
  EXPECT_GT(server.get(), 2);
  EXPECT_EQ(pipe_connect(server.get()), win::ERROR_PIPE_LISTENING);
  // Reading before a client has come reports the listening state at once instead of blocking.
  EXPECT_EQ(read_text(server.get(), 10, win::ERROR_PIPE_LISTENING), "");
  ASSERT_EQ(pipe_open(kName, client.receive()), 0u);
  EXPECT_EQ(pipe_connect(server.get()), 0u);
  // The client is taken once. A repeated call gets its own code, so 0 marks the moment a new
  // client was accepted.
  EXPECT_EQ(pipe_connect(server.get()), win::ERROR_PIPE_CONNECTED);
}

TEST_F(Pipes, NoServerOrALeftOverSocketFileIsFileNotFound) {
  Pipe handle;
  // The fixture only names the directory. No server has made it yet, and the bind below needs it
  // to exist.
  ASSERT_EQ(mkdir(pipe_dir().c_str(), 0700), 0);
  EXPECT_EQ(pipe_open(kName, handle.receive()), win::ERROR_FILE_NOT_FOUND);
  // A server that ended without cleaning up leaves its socket file behind.
  std::string path;
  ASSERT_EQ(pipe_socket_path(kName, &path), 0u);
  int stale = socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a bound Unix socket does not remove its file, so the path now exists with nobody
  // behind it.
  close(stale);
  EXPECT_EQ(pipe_open(kName, handle.receive()), win::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(pipe_wait(kName, 10), win::ERROR_FILE_NOT_FOUND);
  // A new server takes the name over.
  Pipe server;
  // The old file has to go first, because bind fails on a path that already exists.
  ASSERT_EQ(pipe_create(kName, 0, server.receive()), 0u);
  EXPECT_EQ(pipe_open(kName, handle.receive()), 0u);
}

TEST_F(Pipes, PipeOfAnotherRunningServerIsRefused) {
  ASSERT_EQ(mkdir(pipe_dir().c_str(), 0700), 0);
  std::string path;
  ASSERT_EQ(pipe_socket_path(kName, &path), 0u);
  int other = socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Listening is what sets this socket apart from the left-over one in the test before: a
  // connection to it succeeds, so its name counts as taken.
  ASSERT_EQ(listen(other, 5), 0);
  Pipe instance;
  EXPECT_EQ(pipe_create(kName, 0, instance.receive()), win::ERROR_PIPE_BUSY);
  close(other);
  EXPECT_EQ(access(path.c_str(), F_OK), 0) << "the other server's socket file stays";
  // A file that is no socket is never taken for a left-over one.
  ASSERT_EQ(unlink(path.c_str()), 0);
  FILE* file = fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  fclose(file);
  EXPECT_EQ(pipe_create(kName, 0, instance.receive()), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

TEST_F(Pipes, ClientsFindThePipeBusyWhenEveryInstanceIsTaken) {
  Pipe one, two;
  ASSERT_EQ(pipe_create(kName, 0, one.receive()), 0u);
  ASSERT_EQ(pipe_create(kName, 0, two.receive()), 0u);
  Pipe a, b, c;
  // Both opens succeed before the server has called pipe_connect: each listening instance has room
  // for one client. The third finds none left.
  EXPECT_EQ(pipe_open(kName, a.receive()), 0u);
  EXPECT_EQ(pipe_open(kName, b.receive()), 0u);
  EXPECT_EQ(pipe_open(kName, c.receive()), win::ERROR_PIPE_BUSY);

  auto start = Clock::now();
  EXPECT_EQ(pipe_wait(kName, 150), win::ERROR_SEM_TIMEOUT);
  // The limit is 140 and not 150 to leave some room for rounding and timer differences.
  EXPECT_GE(elapsed_ms(start), 140);

  // Once the server has taken the waiting clients, the wait ends and the next open gets its turn.
  std::thread server([&] {
    // The pause makes it likely that the main thread is already inside pipe_wait when the clients
    // are taken. The expected result is the same if it is not.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pipe_connect(one.get()), 0u);
    EXPECT_EQ(pipe_connect(two.get()), 0u);
  });
  EXPECT_EQ(pipe_wait(kName, 60000), 0u) << "ended by the server, not the time-out";
  server.join();
  // Both instances are taken by now and the third is not made yet. The open still succeeds, and
  // the connection and its message wait for the next instance.
  EXPECT_EQ(pipe_open(kName, c.receive()), 0u);
  write_text(c.get(), "third");
  // The framework's next instance takes it.
  Pipe three;
  ASSERT_EQ(pipe_create(kName, 0, three.receive()), 0u);
  EXPECT_EQ(pipe_connect(three.get()), 0u);
  EXPECT_EQ(read_text(three.get(), 10), "third");
}

TEST_F(Pipes, WaitIsLetGoWhenTheThreadOpensSomethingElse) {
  Pipe server, other_server;
  ASSERT_EQ(pipe_create(kName, 0, server.receive()), 0u);
  ASSERT_EQ(pipe_create("\\pipe\\other", 0, other_server.receive()), 0u);
  // An instance is free, so the wait ends at once. It keeps a connection for this thread's next
  // open, and that takes up the server's one place.
  EXPECT_EQ(pipe_wait(kName, 100), 0u);
  Pipe other;
  // Opening another name must give that kept connection up; otherwise the first server would be
  // left with a client that never speaks.
  EXPECT_EQ(pipe_open("\\pipe\\other", other.receive()), 0u);
  // The waited-for connection was closed: the server sees a client that has gone.
  ASSERT_EQ(pipe_connect(server.get()), 0u);
  EXPECT_EQ(read_text(server.get(), 10, win::ERROR_BROKEN_PIPE), "");
}

TEST_F(Pipes, ClosingOneEndBreaksThePipeForTheOther) {
  Pipe server, client;
  connect_pair(&server, &client);
  write_text(client.get(), "last words");
  // The client goes while its message is still unread. What was sent before the close must remain
  // readable.
  client.reset();
  uint32_t available = 0;
  EXPECT_EQ(pipe_peek(server.get(), &available), 0u);
  EXPECT_EQ(available, 10u);
  EXPECT_EQ(read_text(server.get(), 100), "last words");
  // The break is reported only after the queue is empty, so a server that peeks first does not
  // lose the last message.
  EXPECT_EQ(pipe_peek(server.get(), &available), win::ERROR_BROKEN_PIPE);
  EXPECT_EQ(read_text(server.get(), 100, win::ERROR_BROKEN_PIPE), "");
  uint32_t written = 0;
  EXPECT_EQ(pipe_write(server.get(), "x", 1, &written), win::ERROR_BROKEN_PIPE);
}

TEST_F(Pipes, PeekCountsEveryWaitingByteButNotWhatWasRead) {
  Pipe server, client;
  connect_pair(&server, &client);
  // Starts at 99 so that the 0 expected below must have been written by the call.
  uint32_t available = 99;
  EXPECT_EQ(pipe_peek(server.get(), &available), 0u);
  EXPECT_EQ(available, 0u);
  write_text(client.get(), "0123456789");
  write_text(client.get(), "abc");
  EXPECT_EQ(pipe_peek(server.get(), &available), 0u);
  // The count runs over message boundaries: 10 + 3 = 13.
  EXPECT_EQ(available, 13u);
  read_text(server.get(), 4, win::ERROR_MORE_DATA);
  EXPECT_EQ(pipe_peek(server.get(), &available), 0u);
  // Reading 4 bytes leaves 6 of the first message and 3 of the second. The unread rest of a partly
  // read message still counts.
  EXPECT_EQ(available, 9u);
}

TEST_F(Pipes, DisconnectEndsTheClientAndListensAgain) {
  Pipe server, client;
  connect_pair(&server, &client);
  write_text(client.get(), "dropped");
  // The server has not read the message yet, and disconnecting throws it away. The read of "fresh"
  // below shows that nothing of it reaches the next client.
  EXPECT_EQ(pipe_disconnect(server.get()), 0u);
  EXPECT_EQ(read_text(client.get(), 10, win::ERROR_BROKEN_PIPE), "");
  // The same handle is back in the listening state, so an instance can serve one client after
  // another without being made anew.
  EXPECT_EQ(pipe_connect(server.get()), win::ERROR_PIPE_LISTENING);
  Pipe next;
  ASSERT_EQ(pipe_open(kName, next.receive()), 0u);
  ASSERT_EQ(pipe_connect(server.get()), 0u);
  write_text(next.get(), "fresh");
  EXPECT_EQ(read_text(server.get(), 10), "fresh");
  // Disconnecting belongs to the server's end; a client handle is turned down.
  EXPECT_EQ(pipe_disconnect(client.get()), win::ERROR_INVALID_FUNCTION);
}

TEST_F(Pipes, LastInstanceTakesTheSocketFileAway) {
  std::string path;
  // The path follows from the name alone, so it can be asked for before the pipe exists.
  ASSERT_EQ(pipe_socket_path(kName, &path), 0u);
  Pipe server, client;
  connect_pair(&server, &client);
  Pipe listening;
  ASSERT_EQ(pipe_create(kName, 0, listening.receive()), 0u);
  // This closes the one instance that was still listening. The file must stay as long as another
  // instance lives, even one that is busy with a client.
  listening.reset();
  EXPECT_EQ(access(path.c_str(), F_OK), 0) << "a connected instance still holds the pipe";
  server.reset();
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  Pipe again;
  EXPECT_EQ(pipe_open(kName, again.receive()), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(Pipes, NonBlockingReadsSayNoData) {
  Pipe server, client;
  connect_pair(&server, &client);
  // In blocking mode the next read would wait, as the client has written nothing yet.
  ASSERT_EQ(pipe_set_blocking(server.get(), false), 0u);
  EXPECT_EQ(read_text(server.get(), 10, win::ERROR_NO_DATA), "");
  write_text(client.get(), "now");
  EXPECT_EQ(read_text(server.get(), 10), "now");
  ASSERT_EQ(pipe_set_blocking(server.get(), true), 0u);
}

TEST_F(Pipes, BufferSizesOfInstancesAndClients) {
  Pipe server, client, sized;
  connect_pair(&server, &client);
  // A second instance under the same name, with a size of its own: sizes belong to the instance
  // and not to the pipe.
  ASSERT_EQ(pipe_create(kName, 1000, sized.receive()), 0u);
  uint32_t out = 0, in = 0;
  EXPECT_EQ(pipe_get_info(server.get(), &out, &in), 0u);
  EXPECT_EQ(out, kDefaultPipeBufferSize);
  EXPECT_EQ(in, kDefaultPipeBufferSize);
  // Either output may be null when the caller wants just the other one.
  EXPECT_EQ(pipe_get_info(sized.get(), nullptr, &in), 0u);
  EXPECT_EQ(in, 1000u);
  EXPECT_EQ(pipe_get_info(client.get(), &out, nullptr), 0u);
  EXPECT_EQ(out, kDefaultPipeBufferSize);
  EXPECT_EQ(pipe_get_info(9999, &out, &in), win::ERROR_INVALID_HANDLE);
}

// A server in the framework's manner: a new instance after each accepted client, one thread each.
// Made, it has its first instance up.
class EchoServer {
 public:
  // Waiting for the promise means a test can open the pipe as soon as the constructor returns. The
  // promise is also set when creating failed.
  explicit EchoServer(int clients) : thread_([this, clients] { run(clients); }) { listening_.get_future().wait(); }
  // Returns once the given number of clients has been served and their conversations are over, so
  // a test must bring that many clients and close their ends.
  ~EchoServer() { thread_.join(); }

 private:
  void run(int clients) {
    std::vector<std::thread> conversations;
    Pipe listening;
    const uint32_t created = pipe_create(kName, 0, listening.receive());
    // Set before the check below: a failed ASSERT leaves run, and the constructor would then wait
    // for ever.
    listening_.set_value();
    ASSERT_EQ(created, 0u);
    for (int served = 0; served < clients;) {
      uint32_t result = pipe_connect(listening.get());
      if (result == win::ERROR_PIPE_LISTENING) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      ASSERT_EQ(result, 0u);
      // release hands the descriptor to the conversation's thread and leaves the local Pipe empty,
      // ready to receive the next instance.
      conversations.emplace_back(echo, listening.release());
      // Also made after the last client, so n clients use n + 1 instances. The spare one closes
      // when run returns.
      ASSERT_EQ(pipe_create(kName, 0, listening.receive()), 0u);
      ++served;
    }
    for (auto& conversation : conversations) conversation.join();
  }
  static void echo(PipeHandle handle) {
    // Takes over the handle released by run, so it is closed when the conversation ends.
    Pipe pipe(handle);
    char buffer[256];
    uint32_t read = 0;
    // Any result but 0 ends the loop, ERROR_MORE_DATA too, so messages to this server must fit in
    // 256 bytes.
    while (pipe_read(handle, buffer, sizeof buffer, &read) == 0) {
      uint32_t written = 0;
      // A client that has gone ends the loop at the next read.
      (void)pipe_write(handle, buffer, read, &written);
    }
  }

  // Declared before thread_ because members are built in this order: the thread starts in the
  // constructor and uses the promise at once.
  std::promise<void> listening_;
  std::thread thread_;
};

// Opens as the transports do: retry while the server is not there or busy. A loaded machine may
// take long to offer the next instance, so only a generous deadline ends the retries.
uint32_t open_retrying(PipeHandle* handle) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    uint32_t error = pipe_open(kName, handle);
    // The wait's result is not looked at. Whether an instance came free or 1000 ms went by, the
    // loop tries to open again, since another client may have been quicker.
    if (error == win::ERROR_PIPE_BUSY) error = pipe_wait(kName, 1000);
    else if (error == win::ERROR_FILE_NOT_FOUND) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    else return error;
  }
  // Reached when the deadline has passed, whichever of the two retried errors came last.
  return win::ERROR_FILE_NOT_FOUND;
}

TEST_F(Pipes, ManyClientsEachGetTheirOwnInstance) {
  constexpr int kClients = 24;
  EchoServer server(kClients);
  std::atomic<int> good{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      Pipe pipe;
      if (open_retrying(pipe.receive()) != 0) return;
      for (int round = 0; round < 5; ++round) {
        // The text is different for each client and round, so a reply that went to the wrong
        // client or came late is noticed.
        std::string text = "client " + std::to_string(i) + " round " + std::to_string(round);
        char reply[256];
        uint32_t read = 0;
        if (pipe_transact(pipe.get(), text.data(), static_cast<uint32_t>(text.size()), reply, sizeof reply,
                          &read) != 0 ||
            std::string(reply, read) != text) {
          return;
        }
      }
      // Reached only after five right replies. A client that fails returns early and is missing
      // from the count.
      ++good;
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(good, kClients);
}

TEST_F(Pipes, CallOpensTransactsAndCloses) {
  // Two clients, because only the first two calls below reach this server; the third asks for a
  // name nobody serves.
  EchoServer server(2);
  char reply[64];
  uint32_t read = 0;
  ASSERT_EQ(pipe_call(kName, "ping", 4, reply, sizeof reply, &read, 1000), 0u);
  EXPECT_EQ(std::string(reply, read), "ping");
  // The 12-byte reply meets a 6-byte buffer: the first six bytes arrive, and the rest is lost as
  // the call closes its pipe.
  EXPECT_EQ(pipe_call(kName, "longer reply", 12, reply, 6, &read, 1000), win::ERROR_MORE_DATA);
  EXPECT_EQ(std::string(reply, read), "longer");
  EXPECT_EQ(pipe_call("\\pipe\\nobody", "x", 1, reply, sizeof reply, &read, 1000), win::ERROR_FILE_NOT_FOUND);
}

// A peer written apart from this code: Python's own sockets, one record per send.
TEST_F(Pipes, PeerProcessSpeaksRecordsOfItsOwn) {
  Pipe server;
  ASSERT_EQ(pipe_create(kName, 0, server.receive()), 0u);
  std::string path;
  ASSERT_EQ(pipe_socket_path(kName, &path), 0u);
  // The script lies in the test's own directory and is removed along with it.
  const std::string script = root() + "/peer.py";
  FILE* file = fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // The doubled backslashes leave the escapes for Python to read, so the script stays plain text
  // without zero bytes.
  fputs(
      "import socket, sys\n"
      "s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)\n"
      "s.connect(sys.argv[1])\n"
      "s.send(b'\\x05\\x00\\x00\\x00hello')\n"
      "a = s.recv(100)\n"
      "b = s.recv(100)\n"
      "print(a.decode(), b.decode())\n",
      file);
  fclose(file);
  const std::string command = "python3 " + script + " " + path;
  FILE* peer = popen(command.c_str(), "r");
  ASSERT_NE(peer, nullptr);
  uint32_t result;
  auto start = Clock::now();
  // The interpreter needs time to start and connect, so the server asks again for up to 5 seconds.
  while ((result = pipe_connect(server.get())) == win::ERROR_PIPE_LISTENING && elapsed_ms(start) < 5000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(result, 0u);
  EXPECT_EQ(read_text(server.get(), 4, win::ERROR_MORE_DATA), std::string("\x05\x00\x00\x00", 4));
  EXPECT_EQ(read_text(server.get(), 5), "hello");
  // Two writes must arrive as two records. If they were joined, the peer's first recv would hold
  // both and its second would find nothing.
  write_text(server.get(), "two");
  write_text(server.get(), "records");
  char line[100] = {};
  ASSERT_NE(fgets(line, sizeof line, peer), nullptr);
  EXPECT_STREQ(line, "two records\n");
  // pclose waits for the peer and gives its exit status; 0 means the script ran through without an
  // exception.
  EXPECT_EQ(pclose(peer), 0);
}

TEST_F(Pipes, RunningOutOfDescriptorsIsTooManyOpenFiles) {
  // The limit is set in a child process so that the test program keeps its own descriptors.
  pid_t child = fork();
  if (child == 0) {
    rlimit limit{64, 64};
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<PipeHandle> instances;
    uint32_t error = 0;
    // With at most 64 descriptors, 100 instances cannot all be made, so the loop ends on an error.
    for (int i = 0; i < 100 && error == 0; ++i) {
      // A plain handle and not a Pipe, which would close at the end of each round and give the
      // descriptor back.
      PipeHandle handle;
      error = pipe_create(kName, 0, &handle);
      if (error == 0) instances.push_back(handle);
    }
    // _exit leaves without exit handlers or a second flush of output buffers copied from the
    // parent. The verdict travels in the exit code.
    _exit(error == win::ERROR_TOO_MANY_OPEN_FILES ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

int g_failed_sends = 0;
// Fails the way send does when the peer is gone, and counts its calls so that the test can see
// whether the write was tried again.
ssize_t broken_send(int, const void*, size_t, int) {
  ++g_failed_sends;
  errno = EPIPE;
  return -1;
}
// Only the first call fails with EINTR; later ones go to the real recv, so a repeated receive
// succeeds.
ssize_t interrupted_recv(int fd, void* buffer, size_t size, int flags) {
  static bool interrupted = false;
  if (!interrupted) {
    interrupted = true;
    errno = EINTR;
    return -1;
  }
  return ::recv(fd, buffer, size, flags);
}

TEST_F(Pipes, TransferFaultsGiveTheirWindowsErrors) {
  Pipe server, client;
  connect_pair(&server, &client);
  {
    OsOverride restore;
    os().send = broken_send;
    uint32_t written = 0;
    // The client is in fact still connected, so the error can come only from the EPIPE of the
    // replaced send.
    EXPECT_EQ(pipe_write(client.get(), "x", 1, &written), win::ERROR_BROKEN_PIPE);
    // One call: a broken pipe is final and must not be retried.
    EXPECT_EQ(g_failed_sends, 1);
  }
  write_text(client.get(), "after");
  OsOverride restore;
  os().recv = interrupted_recv;
  // An interruption is not an error to the caller. The receive has to be repeated, and the message
  // arrives complete.
  EXPECT_EQ(read_text(server.get(), 10), "after");
}

// Counts recv and recvmsg together, so the test holds whichever of them a whole read uses.
int g_receives = 0;
ssize_t counted_recv(int fd, void* buffer, size_t size, int flags) {
  ++g_receives;
  return ::recv(fd, buffer, size, flags);
}
ssize_t counted_recvmsg(int fd, msghdr* message, int flags) {
  ++g_receives;
  return ::recvmsg(fd, message, flags);
}

TEST_F(Pipes, WholeReadsTakeEachMessageInOneReceive) {
  Pipe server, client;
  connect_pair(&server, &client);
  const std::string longest(kMaxPipeMessage, 'L');
  // Written from a second thread because the longest message may have to wait for the reader to
  // make room.
  std::thread writer([&] {
    for (const std::string& text : {std::string("first"), longest, std::string("3")}) write_text(client.get(), text);
  });
  std::string buffer(kMaxPipeMessage, '\0');
  std::vector<std::string> got;
  {
    OsOverride restore;
    os().recv = counted_recv;
    os().recvmsg = counted_recvmsg;
    g_receives = 0;
    for (int n = 0; n < 3; ++n) {
      uint32_t read = 0;
      EXPECT_EQ(pipe_read_whole(server.get(), buffer.data(), kMaxPipeMessage, &read), 0u);
      got.emplace_back(buffer.data(), read);
    }
    // One receive for each message. Looking at the size first, or fetching the rest in a second
    // step, would raise the count above 3.
    EXPECT_EQ(g_receives, 3);
  }
  writer.join();
  EXPECT_EQ(got, (std::vector<std::string>{"first", longest, "3"}));

  uint32_t read = 0;
  write_text(client.get(), "eleven byte");
  // 11 bytes do not fit in 10. Unlike pipe_read, which would give a part and ERROR_MORE_DATA, the
  // whole read refuses the message and reports 0 bytes.
  EXPECT_EQ(pipe_read_whole(server.get(), buffer.data(), 10, &read), win::ERROR_INVALID_DATA)
      << "a message longer than the buffer";
  EXPECT_EQ(read, 0u);
  // A writer of its own that sends a record longer than this layer ever does.
  const std::string too_long(kMaxPipeMessage + 1, 'T');
  // Sent on the descriptor itself, past pipe_write, so that one record of kMaxPipeMessage + 1
  // bytes reaches the reader.
  ASSERT_EQ(::send(client.get(), too_long.data(), too_long.size(), 0), static_cast<ssize_t>(too_long.size()));
  EXPECT_EQ(pipe_read_whole(server.get(), buffer.data(), kMaxPipeMessage, &read), win::ERROR_INVALID_DATA);
  write_text(client.get(), "after");
  EXPECT_EQ(pipe_read_whole(server.get(), buffer.data(), kMaxPipeMessage, &read), 0u);
  EXPECT_EQ(std::string(buffer.data(), read), "after") << "the refused messages are gone, the next one comes whole";

  client.reset();
  EXPECT_EQ(pipe_read_whole(server.get(), buffer.data(), kMaxPipeMessage, &read), win::ERROR_BROKEN_PIPE);
  EXPECT_EQ(read, 0u);
}

// Every second receive is interrupted first, as a signal would.
ssize_t sometimes_interrupted_recvmsg(int fd, msghdr* message, int flags) {
  // Odd calls fail and even calls pass, so one retry is enough for each receive.
  static int calls = 0;
  if (++calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return ::recvmsg(fd, message, flags);
}

TEST_F(Pipes, SplitWholeReadsFillTheBufferThenTheOverflow) {
  Pipe server, client;
  connect_pair(&server, &client);
  struct Case {
    std::string message;
    uint32_t size, overflow_size;
    uint32_t error;
    std::string in_buffer, in_overflow;
  };
  // With a buffer of 4 the message is longer, an exact fit, then shorter. Next, everything fits
  // and the overflow has size 0. The last two are the edge: 10 bytes fill 4 + 6 exactly, but are
  // refused with 4 + 5 = 9.
  const std::vector<Case> cases = {
      {"0123456789", 4, 16, 0, "0123", "456789"},
      {"0123", 4, 16, 0, "0123", ""},
      {"01", 4, 16, 0, "01", ""},
      {"0123456789", 16, 0, 0, "0123456789", ""},
      {"0123456789", 4, 6, 0, "0123", "456789"},
      {"0123456789", 4, 5, win::ERROR_INVALID_DATA, "", ""},
  };
  // Stays in force to the end of the test, so the read after the client has closed is interrupted
  // too.
  OsOverride restore;
  os().recvmsg = sometimes_interrupted_recvmsg;
  for (const Case& c : cases) {
    write_text(client.get(), c.message);
    // No message contains a dot, so a dot still in place shows a byte that was not written.
    std::string buffer(c.size, '.'), overflow(c.overflow_size, '.');
    uint32_t read = 99;
    EXPECT_EQ(pipe_read_whole_split(server.get(), buffer.data(), c.size, overflow.data(), c.overflow_size, &read),
              c.error)
        << c.message << " " << c.size;
    if (c.error != 0) {
      EXPECT_EQ(read, 0u);
      continue;
    }
    EXPECT_EQ(read, c.message.size());
    EXPECT_EQ(buffer.substr(0, c.in_buffer.size()), c.in_buffer);
    EXPECT_EQ(overflow.substr(0, c.in_overflow.size()), c.in_overflow);
    // Searches behind the expected part: in the first case bytes 6 to 15 of the overflow must
    // still be dots.
    EXPECT_EQ(overflow.find_first_not_of('.', c.in_overflow.size()), std::string::npos) << "nothing past the message";
  }
  client.reset();
  uint32_t read = 0;
  char buffer[4], overflow[4];
  EXPECT_EQ(pipe_read_whole_split(server.get(), buffer, 4, overflow, 4, &read), win::ERROR_BROKEN_PIPE);
}

}  // namespace

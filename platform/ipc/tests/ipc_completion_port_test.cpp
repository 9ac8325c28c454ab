// The completion port: posted packets and time-outs, closing, and overlapped transfers on pipes
// and sockets that finish at once, later, in pieces, or on a close.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ipc_test_support.h"
#include "platform/completion_port.h"
#include "platform/sync.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// The tests tie a handle to the fixture's port with associate, which also binds one Overlapped
// block and a key to it, then start transfers with read_overlapped or write_overlapped and collect
// the outcome with get. A start that returns 0 and one that returns ERROR_IO_PENDING both lead to
// a packet, so a caller has to take one for either; a start that fails with another error posts
// nothing. The block, its buffer and the handle are in use until that packet comes.
constexpr const char* kName = "\\pipe\\PORTTEST";

class Port : public ipc_test::PipeDirFixture {
 protected:
  // The base goes first, as it sets up the pipe directory that later calls rely on. A fatal
  // failure here keeps the test body from running, so the tests use port_ without checking it.
  void SetUp() override {
    PipeDirFixture::SetUp();
    ASSERT_EQ(CompletionPort::create(&port_), 0u);
  }

  // The order matters because all three calls run on one thread. pipe_create makes the listening
  // socket that pipe_open has to find, and pipe_connect does not wait: with no client queued yet
  // it would return ERROR_PIPE_LISTENING.
  void connect_pair(Pipe* server, Pipe* client) {
    ASSERT_EQ(pipe_create(kName, 0, server->receive()), 0u);
    ASSERT_EQ(pipe_open(kName, client->receive()), 0u);
    ASSERT_EQ(pipe_connect(server->get()), 0u);
  }

  // The bounded wait turns a lost packet into a failed expectation instead of a hang. After a
  // time-out the caller still gets a packet, but one that get did not report as delivered.
  CompletionPacket next(uint32_t timeout_ms = 2000) {
    CompletionPacket packet;
    EXPECT_EQ(port_.get(&packet, timeout_ms), 0u);
    return packet;
  }

  static void write_text(PipeHandle handle, const std::string& text) {
    uint32_t written = 0;
    ASSERT_EQ(pipe_write(handle, text.data(), static_cast<uint32_t>(text.size()), &written), 0u);
  }

  CompletionPort port_;
};

TEST_F(Port, PostedPacketsComeOutInOrderAndAnEmptyPortTimesOut) {
  Overlapped a{}, b{};
  ASSERT_EQ(port_.post(1, 10, &a), 0u);
  ASSERT_EQ(port_.post(2, 20, &b), 0u);
  ASSERT_EQ(port_.post(3, 30, nullptr), 0u);
  // The first element fixes the tuple type for the whole list, so the nullptr of the third becomes
  // an Overlapped pointer. That case shows that a posted packet needs no block: bytes, key and
  // pointer come out as they were put in.
  for (auto [bytes, key, block] : {std::tuple{1u, 10u, &a}, {2u, 20u, &b}, {3u, 30u, nullptr}}) {
    CompletionPacket packet = next();
    EXPECT_EQ(packet.error, 0u);
    EXPECT_EQ(packet.bytes, bytes);
    EXPECT_EQ(packet.key, key);
    EXPECT_EQ(packet.overlapped, block);
  }
  CompletionPacket packet;
  auto start = Clock::now();
  EXPECT_EQ(port_.get(&packet, 60), WAIT_TIMEOUT);
  // The limit is 5 ms under the 60 ms asked for, which leaves room for timer rounding while still
  // catching a get that returns early.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(55));
  EXPECT_EQ(port_.get(&packet, 0), WAIT_TIMEOUT);
}

TEST_F(Port, ClosingReleasesEveryWaitingThread) {
  std::atomic<int> abandoned{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([this, &abandoned] {
      CompletionPacket packet;
      if (port_.get(&packet, kWaitForever) == win::ERROR_ABANDONED_WAIT_0) ++abandoned;
    });
  }
  // Gives the four threads time to be inside get, so that the close has waiters to release.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Copies share one port: closing this copy must also close port_, which the checks after the
  // join confirm.
  CompletionPort copy = port_;
  copy.close();
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(abandoned, 4);
  EXPECT_FALSE(port_.is_open());
  EXPECT_EQ(port_.post(0, 0, nullptr), win::ERROR_INVALID_HANDLE);
}

TEST_F(Port, FrameReadAsLengthThenPayloadFromOneMessage) {
  Pipe server, client;
  connect_pair(&server, &client);
  Overlapped block{};
  ASSERT_EQ(port_.associate(server.get(), 0x1234, &block), 0u);

  // done starts at 99 so that the check for 0 proves the pending read wrote it.
  uint32_t length = 0, done = 99;
  EXPECT_EQ(read_overlapped(server.get(), &block, &length, 4, &done), win::ERROR_IO_PENDING);
  EXPECT_EQ(done, 0u);
  // The explicit size 9 is needed because the text holds zero bytes: 4 bytes of length with the
  // low byte first, here 5, then the 5 bytes of "hello". The pending read takes just the first 4.
  write_text(client.get(), std::string("\x05\x00\x00\x00hello", 9));
  CompletionPacket packet = next();
  EXPECT_EQ(packet.error, 0u);
  EXPECT_EQ(packet.bytes, 4u);
  EXPECT_EQ(packet.key, 0x1234u);
  EXPECT_EQ(packet.overlapped, &block);
  EXPECT_EQ(length, 5u);

  // The rest of the message is there already: the read finishes at once and still posts.
  char payload[5];
  EXPECT_EQ(read_overlapped(server.get(), &block, payload, 5, &done), 0u);
  EXPECT_EQ(done, 5u);
  packet = next();
  EXPECT_EQ(packet.bytes, 5u);
  EXPECT_EQ(std::string(payload, 5), "hello");
}

TEST_F(Port, ReadFinishesOnlyWhenAllBytesCame) {
  Pipe server, client;
  connect_pair(&server, &client);
  Overlapped block{};
  ASSERT_EQ(port_.associate(server.get(), 1, &block), 0u);
  std::string payload(10000, '\0');
  // Neighbouring bytes differ by 13, so a piece that lands a few bytes off makes the comparison
  // fail.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 13);
  std::string got(payload.size(), '\0');
  uint32_t done = 0;
  ASSERT_EQ(read_overlapped(server.get(), &block, got.data(), 10000, &done), win::ERROR_IO_PENDING);
  std::thread writer([&] {
    // The pieces are 4096 + 4096 + 1808 = 10000 bytes. Each is a message of its own, so the read
    // has to go on across message borders, and the pauses make it resume rather than find
    // everything at once.
    for (size_t at : {0, 4096, 8192}) {
      write_text(client.get(), payload.substr(at, at == 8192 ? 1808 : 4096));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  CompletionPacket packet = next();
  writer.join();
  EXPECT_EQ(packet.error, 0u);
  EXPECT_EQ(packet.bytes, 10000u);
  EXPECT_EQ(got, payload);
  EXPECT_EQ(block.status, 0u);
}

TEST_F(Port, ClosedPipeFailsTheReadAsABrokenPipe) {
  Pipe server, client;
  connect_pair(&server, &client);
  Overlapped block{};
  ASSERT_EQ(port_.associate(server.get(), 7, &block), 0u);
  char buffer[4];
  uint32_t done = 0;
  ASSERT_EQ(read_overlapped(server.get(), &block, buffer, 4, &done), win::ERROR_IO_PENDING);
  // The read is already pending, so the broken pipe can reach the caller only through a packet,
  // not through a return value.
  client.reset();
  CompletionPacket packet = next();
  EXPECT_EQ(packet.error, win::ERROR_BROKEN_PIPE);
  EXPECT_EQ(packet.bytes, 0u);
  // Once broken, a new read fails at once and posts nothing.
  EXPECT_EQ(read_overlapped(server.get(), &block, buffer, 4, &done), win::ERROR_BROKEN_PIPE);
  EXPECT_EQ(port_.get(&packet, 20), WAIT_TIMEOUT);
}

TEST_F(Port, WholeFrameWrittenAsOneMessage) {
  Pipe server, client;
  connect_pair(&server, &client);
  Overlapped block{};
  ASSERT_EQ(port_.associate(server.get(), 3, &block), 0u);
  // The literal is split before "abc" because a, b and c are hex digits and would otherwise be
  // taken into the \x00 escape.
  const std::string frame("\x03\x00\x00\x00" "abc", 7);
  uint32_t done = 0;
  EXPECT_EQ(write_overlapped(server.get(), &block, frame.data(), 7, &done), 0u);
  EXPECT_EQ(done, 7u);
  CompletionPacket packet = next();
  EXPECT_EQ(packet.bytes, 7u);
  char buffer[16];
  uint32_t read = 0;
  // The buffer has room for 16 bytes, so getting exactly these 7 in one read shows that the frame
  // went out as a single message.
  EXPECT_EQ(pipe_read(client.get(), buffer, sizeof buffer, &read), 0u);
  EXPECT_EQ(std::string(buffer, read), frame);
}

TEST_F(Port, SocketTransfersFinishInPiecesAndOnClose) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  Overlapped block{};
  ASSERT_EQ(port_.associate(pair[0], 5, &block), 0u);

  // A write larger than the socket buffers goes on while the peer reads.
  std::string big(4 << 20, 'x');
  uint32_t done = 0;
  // Nobody reads the other end yet, so the 4194304 bytes cannot all fit and the write must stay
  // pending. big has to stay unchanged until the packet comes.
  ASSERT_EQ(write_overlapped(pair[0], &block, big.data(), static_cast<uint32_t>(big.size()), &done),
            win::ERROR_IO_PENDING);
  // A plain variable is enough: only the reader thread touches it until the join, and the test
  // looks at it afterwards.
  size_t drained = 0;
  std::thread reader([&] {
    std::vector<char> buffer(65536);
    while (drained < big.size()) {
      ssize_t n = recv(pair[1], buffer.data(), buffer.size(), 0);
      if (n <= 0) break;
      drained += static_cast<size_t>(n);
    }
  });
  CompletionPacket packet = next(5000);
  reader.join();
  EXPECT_EQ(packet.error, 0u);
  EXPECT_EQ(packet.bytes, big.size());
  EXPECT_EQ(drained, big.size());

  // A read of 6 bytes that come as 2 and 4.
  char buffer[6];
  ASSERT_EQ(read_overlapped(pair[0], &block, buffer, 6, &done), win::ERROR_IO_PENDING);
  ASSERT_EQ(send(pair[1], "ab", 2, 0), 2);
  CompletionPacket none;
  // Two of the six bytes have arrived by now; a packet here would mean that a partial read was
  // reported as finished.
  EXPECT_EQ(port_.get(&none, 30), WAIT_TIMEOUT);
  ASSERT_EQ(send(pair[1], "cdef", 4, 0), 4);
  packet = next();
  EXPECT_EQ(packet.bytes, 6u);
  EXPECT_EQ(std::string(buffer, 6), "abcdef");

  // A peer that has closed: the read finishes at once with 0 bytes and posts its packet.
  close(pair[1]);
  // A closed stream socket ends the read with error 0 and 0 bytes, where a closed pipe gives
  // ERROR_BROKEN_PIPE. Callers that use both must check the byte count as well as the error.
  EXPECT_EQ(read_overlapped(pair[0], &block, buffer, 6, &done), 0u);
  EXPECT_EQ(done, 0u);
  packet = next();
  EXPECT_EQ(packet.error, 0u);
  EXPECT_EQ(packet.bytes, 0u);
  close(pair[0]);
}

TEST_F(Port, MisusedBlocksAreRefused) {
  Pipe server, client;
  connect_pair(&server, &client);
  Overlapped loose{};
  char buffer[4];
  uint32_t done = 0;
  // This block was never given to associate, so there is no port for its packet to go to.
  EXPECT_EQ(read_overlapped(server.get(), &loose, buffer, 4, &done), win::ERROR_INVALID_PARAMETER);
  Overlapped block{};
  ASSERT_EQ(port_.associate(server.get(), 1, &block), 0u);
  EXPECT_EQ(port_.associate(server.get(), 1, &block), win::ERROR_INVALID_PARAMETER);
  ASSERT_EQ(read_overlapped(server.get(), &block, buffer, 4, &done), win::ERROR_IO_PENDING);
  // A block carries one transfer at a time; the read started just before still holds it.
  EXPECT_EQ(read_overlapped(server.get(), &block, buffer, 4, &done), win::ERROR_INVALID_PARAMETER);
  // The unfinished read goes with the port.
}

// The completion-port server's cycle: length, payload, reply, over many pipe clients at once.
TEST_F(Port, WorkersServeManyConnections) {
  constexpr int kClients = 16;
  // Held through unique_ptr so that its address stays fixed: running transfers point into block,
  // length and payload. Only one transfer runs per connection, so a single worker at a time
  // handles it and these fields need no lock.
  struct Connection {
    Pipe pipe;
    Overlapped block{};
    uint32_t length = 0;
    std::string payload;
    int phase = 0;  // 0 length due, 1 payload due, 2 reply written
  };
  std::mutex mutex;
  std::map<uintptr_t, std::unique_ptr<Connection>> connections;
  std::atomic<int> finished{0};

  // Returns whether a packet will follow. phase is set before the read starts, because another
  // worker may take the packet before read_overlapped has even returned.
  auto issue_length = [](Connection& c) {
    uint32_t done = 0;
    c.phase = 0;
    uint32_t error = read_overlapped(c.pipe.get(), &c.block, &c.length, 4, &done);
    return error == 0 || error == win::ERROR_IO_PENDING;
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      CompletionPacket packet;
      // get returns a non-zero code once the port is closed, which is what ends the workers.
      while (port_.get(&packet, kWaitForever) == 0) {
        Connection* c;
        {
          // The lock covers the map only, since the main thread is still adding connections while
          // the workers look theirs up.
          std::lock_guard lock(mutex);
          c = connections.at(packet.key).get();
        }
        uint32_t done = 0;
        // The client is gone. No new read is started, so this connection yields no further packets
        // and is counted once.
        if (packet.error || packet.bytes == 0) {
          ++finished;
          continue;
        }
        if (c->phase == 0) {
          c->phase = 1;
          // For "request 3/7" the length is 11, so payload becomes 11 bytes and the next read
          // fills exactly those. The reply is then 4 + 11 = 15 bytes.
          c->payload.assign(c->length, '\0');
          // A transfer that cannot start shows as the client's missing reply.
          (void)read_overlapped(c->pipe.get(), &c->block, c->payload.data(), c->length, &done);
        } else if (c->phase == 1) {
          c->phase = 2;
          std::string reply = std::string(reinterpret_cast<char*>(&c->length), 4) + c->payload;
          // The reply must outlive this loop pass while the write runs, so it moves into the
          // connection instead of staying in the local string.
          c->payload = reply;
          (void)write_overlapped(c->pipe.get(), &c->block, c->payload.data(),
                                 static_cast<uint32_t>(c->payload.size()), &done);
        } else if (!issue_length(*c)) {
          // A client that has gone already fails the read at once: no completion will come.
          ++finished;
        }
      }
    });
  }

  std::vector<Pipe> clients(kClients);
  for (int i = 0; i < kClients; ++i) {
    auto c = std::make_unique<Connection>();
    ASSERT_EQ(pipe_create(kName, 0, c->pipe.receive()), 0u);
    ASSERT_EQ(pipe_open(kName, clients[static_cast<size_t>(i)].receive()), 0u);
    ASSERT_EQ(pipe_connect(c->pipe.get()), 0u);
    ASSERT_EQ(port_.associate(c->pipe.get(), static_cast<uintptr_t>(i), &c->block), 0u);
    // c is empty after the move below, but the object itself stays where it is, so this reference
    // remains valid.
    Connection& ref = *c;
    {
      std::lock_guard lock(mutex);
      // The entry must be in the map before the first read starts; otherwise a worker could get
      // the packet first and at() would throw.
      connections[static_cast<uintptr_t>(i)] = std::move(c);
    }
    ASSERT_TRUE(issue_length(ref));
  }
  std::vector<std::thread> talkers;
  std::atomic<int> good{0};
  for (int i = 0; i < kClients; ++i) {
    talkers.emplace_back([&, i] {
      PipeHandle pipe = clients[static_cast<size_t>(i)].get();
      for (int round = 0; round < 10; ++round) {
        std::string text = "request " + std::to_string(i) + "/" + std::to_string(round);
        uint32_t n = static_cast<uint32_t>(text.size()), written = 0, read = 0;
        // The blocking writer's way: the length and the payload as two messages.
        if (pipe_write(pipe, &n, 4, &written) != 0 || pipe_write(pipe, text.data(), n, &written) != 0) return;
        char reply[64];
        uint32_t length = 0;
        // The reply is one message, so taking just its 4 length bytes leaves the text behind and
        // gives ERROR_MORE_DATA. The next read gets the rest and returns 0.
        if (pipe_read(pipe, &length, 4, &read) != win::ERROR_MORE_DATA || length != n) return;
        if (pipe_read(pipe, reply, sizeof reply, &read) != 0 || std::string(reply, read) != text) return;
      }
      ++good;
    });
  }
  for (auto& talker : talkers) talker.join();
  EXPECT_EQ(good, kClients);
  // Closing the clients makes each connection end, either through the packet of its waiting length
  // read or through a length read that fails to start. Both paths raise finished.
  clients.clear();
  auto start = Clock::now();
  while (finished < kClients && Clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(finished, kClients);
  // Closed only after the count has been checked, so that the workers are still there to take the
  // last packets.
  port_.close();
  for (auto& worker : workers) worker.join();
}

}  // namespace

// A server in another process (the peer program, echoing token lists over its named pipe and
// its socket) and clients here: lists exchanged over every kind, then malformed, oversized and
// broken frames, after each of which the server still serves the next client. A Python client
// written apart from the C++ code speaks the frame to the same server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_frame.h"
#include "foundation/ipc/token_stubs.h"
#include "ipc_peer_process.h"
#include "platform/registry.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

constexpr const char* kPipe = "\\pipe\\ECHOTEST";

// Each test calls start_server itself, so that it can change the registry before the server
// starts.
class EchoServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u); }
  void TearDown() override {
    // Finished before the socket cleanup. The status 0 also shows that the server outlived
    // whatever frames the test sent.
    EXPECT_EQ(peer_.finish(), 0) << "the server ends normally";
    ipc_cleanup(kIpcSocket);
  }

  // Must run before open(), which needs the port. Reading the line waits until the server has
  // announced itself; the digits start at index 6, so "ready 40123" gives port 40123.
  void start_server() {
    ASSERT_TRUE(peer_.start({std::string(IPC_PEER_DIR) + "/ipc_peer", "serve", kPipe}));
    std::string ready = peer_.read_line();
    ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
    port_ = static_cast<uint16_t>(std::atoi(ready.c_str() + 6));
  }

  // A socket goes to loopback, every other kind to the pipe name, so kIpcLocal shares kPipe with
  // kIpcNamedPipe.
  uint32_t open(uint16_t kind, IpcConnection* connection) {
    return ipc_open(kind, kind == kIpcSocket ? "127.0.0.1" : kPipe, port_, connection, 2000);
  }

  // Sends a list of count items of the given size and checks the echo.
  void exchange(uint16_t kind, int count, size_t text_size) {
    IpcConnection connection;
    ASSERT_EQ(open(kind, &connection), 0u) << kind;
    TokenList* request = tok_init_instance();
    TokenList* reply = tok_init_instance();
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
      // The index at the end makes each text different although the letters repeat after 26 items;
      // it also adds to the length: size 10 gives "aaaaaaaaaa0" for item 0, 11 characters.
      texts.push_back(std::string(text_size, static_cast<char>('a' + i % 26)) + std::to_string(i));
      tok_add_string(request, static_cast<int16_t>(100 + i), texts.back().c_str());
    }
    // The second round shows that the server keeps the connection after a reply, and that both
    // lists can be used again.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(tok_ipc_write(request, &connection), 0) << kind;
      ASSERT_EQ(tok_ipc_read(reply, &connection), 0) << kind;
      for (int i = 0; i < count; ++i) {
        const char* text = nullptr;
        EXPECT_EQ(tok_get_string(reply, static_cast<int16_t>(100 + i), 0, &text), 100 + i);
        EXPECT_EQ(std::string(text), texts[static_cast<size_t>(i)]);
      }
      // Token 1 of the reply carries the number of items the server received. For an empty list
      // this is the only check made on the reply's contents, and -1 cannot pass for a count.
      int32_t echoed = -1;
      EXPECT_EQ(tok_get_long(reply, 1, 0, 0, 1, &echoed), 1);
      EXPECT_EQ(echoed, count);
    }
    tok_dispose_instance(request);
    tok_dispose_instance(reply);
    EXPECT_EQ(ipc_close(&connection), 0u);
  }

  // Sends raw bytes, then reads what the server answers: 2 when it closed the connection.
  uint16_t send_raw(uint16_t kind, const std::string& bytes, bool close_after) {
    IpcConnection connection;
    EXPECT_EQ(open(kind, &connection), 0u);
    EXPECT_EQ(ipc_write(&connection, bytes.data(), static_cast<uint32_t>(bytes.size())), 0u);
    // With close_after nothing is read and 2 is returned as it stands, so for those frames the
    // proof is the exchange that the caller makes next.
    uint16_t result = 2;
    if (!close_after) {
      TokenList* reply = tok_init_instance();
      result = tok_ipc_read(reply, &connection);
      tok_dispose_instance(reply);
    }
    ipc_close(&connection);
    return result;
  }

  // Declared before peer_, hence built before it and destroyed after it: the scratch directory is
  // there for the server's whole life.
  ScratchFiles scratch_;
  PeerProcess peer_;
  uint16_t port_ = 0;
};

// The length is written as given and not checked against the payload, which lets a test build
// frames that lie about their size.
std::string frame(uint32_t length, const std::string& payload) {
  unsigned char bytes[4];
  frame_put_length(length, bytes);
  return std::string(reinterpret_cast<char*>(bytes), 4) + payload;
}

TEST_F(EchoServer, ListsOverEveryKind) {
  start_server();
  for (uint16_t kind : {kIpcNamedPipe, kIpcLocal, kIpcSocket}) {
    exchange(kind, 0, 0);
    exchange(kind, 3, 10);
    // More than 40,000 bytes of text in one list, against about 30 in the call before.
    exchange(kind, 40, 1000) ;
  }
}

TEST_F(EchoServer, ClientsAtOnce) {
  start_server();
  std::vector<std::thread> clients;
  // Four clients on the pipe and four on the socket. Each has its own connection and lists and
  // only reads port_; i is captured by value because the loop goes on changing it.
  for (int i = 0; i < 8; ++i) clients.emplace_back([this, i] { exchange(i % 2 ? kIpcSocket : kIpcNamedPipe, 20, 50); });
  for (std::thread& client : clients) client.join();
}

TEST_F(EchoServer, BadFramesCloseOnlyTheirConnection) {
  start_server();
  // Token 100 as two bytes, low byte first, then the text and its NUL: 2 + 5 + 1 = 8. The size is
  // given because the literal has zeros inside.
  const std::string item("\x64\x00hello\x00", 8);
  // The item without its NUL has an honest length of 7, so only its contents are wrong. The last
  // two cases send at most one byte after the length: the server has to refuse on the length
  // alone, not wait for the payload.
  struct Case {
    const char* name;
    std::string bytes;
    bool close_after;
  } cases[] = {
      {"payload cut short by a close", frame(100, std::string(60, 'x')), true},
      {"length cut short by a close", std::string("\x10\x00", 2), true},
      {"an item without its NUL", frame(7, item.substr(0, 7)), false},
      {"a length above the limit", frame(static_cast<uint32_t>(kDefaultFramePayloadLimit + 1), "x"), false},
      {"the largest length there is", frame(0xFFFFFFFF, ""), false},
  };
  for (const Case& c : cases) {
    for (uint16_t kind : {kIpcNamedPipe, kIpcSocket}) {
      EXPECT_EQ(send_raw(kind, c.bytes, c.close_after), 2) << c.name << " on kind " << kind;
      // A fresh client right after each bad frame shows that the server itself is unharmed.
      exchange(kind, 2, 5);
    }
  }
  // The same item sent whole gets a reply, so the refusal above is due to the missing NUL and not
  // to the raw sending.
  EXPECT_EQ(send_raw(kIpcSocket, frame(8, item), false), 0) << "a well-formed raw frame is answered";
}

TEST_F(EchoServer, TheLimitComesFromTheRegistry) {
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), platform::ERROR_SUCCESS);
  // Set before the server starts, so it finds the value whenever it reads its limit.
  ASSERT_EQ(key.set_dword("MAXPAYLOAD", 3000), platform::ERROR_SUCCESS);
  start_server();
  // Each item takes 2 + 1401 + 1 bytes, together 2808: under the 3000 allowed.
  exchange(kIpcSocket, 2, 1400);
  std::string items;
  // Three items of 2 + 1100 + 1 bytes make 3309, over the 3000 but far below the default limit, so
  // only the registry value can refuse them.
  for (int i = 0; i < 3; ++i) items += std::string("\x64\x00", 2) + std::string(1100, 'z') + '\0';
  EXPECT_EQ(send_raw(kIpcSocket, frame(static_cast<uint32_t>(items.size()), items), false), 2);
  EXPECT_EQ(send_raw(kIpcNamedPipe, frame(static_cast<uint32_t>(items.size()), items), false), 2);
  exchange(kIpcNamedPipe, 2, 1400);
}

TEST_F(EchoServer, APythonClientSpeaksTheFrame) {
  start_server();
  // The Python client opens the pipe by its path in the scratch directory, where the name is in
  // lower case.
  std::string command = std::string("python3 ") + TEST_SOURCE_DIR + "/shipping/foundation/ipc/tests/ipc_frame_client.py '" +
                        scratch_.dir() + "/pipes/echotest' " + std::to_string(port_);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[256];
  // Read to the end before pclose, so that the client can write all its output and its exit status
  // is its own.
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output, "pipe ok\nsocket ok\n");
}

}  // namespace

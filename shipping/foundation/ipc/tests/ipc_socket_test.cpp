// The socket kind of the connection layer over loopback, through WSOCK32 bound by ordinal:
// listening on a chosen port, taking clients, exact reads, refused connects, address lists,
// this machine's addresses and the start count.
#include "foundation/ipc/ipc_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_retry.h"
#include "platform/win_errors.h"
#include "scratch_files.h"

namespace {

using namespace foundation;
namespace win = platform::win;

// SetUp takes one start of the socket library and TearDown gives it back, so each test begins with
// a start count it can rely on. listen() opens the listener on a free port, and accept() polls it
// until a client made by ipc_open has arrived.
class SocketConnection : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u) << "WSOCK32 must load by name"; }
  void TearDown() override { ipc_cleanup(kIpcSocket); }

  void listen() {
    // Port 0 asks the system for a free one, and the call overwrites it with the port chosen,
    // which the clients then connect to.
    port_ = 0;
    ASSERT_EQ(ipc_listen(kIpcSocket, &listener_, nullptr, &port_, 0), 0u);
    EXPECT_NE(port_, 0) << "the port the system chose is written back";
    EXPECT_EQ(listener_.server_end, 1);
  }
  // Accepting polls, as the server's accept loop does.
  uint32_t accept(IpcConnection* accepted) {
    // Up to 200 tries, 5 ms apart, give a client about a second. Only WSAEWOULDBLOCK is tried
    // again; success or another error is returned at once.
    for (int i = 0; i < 200; ++i) {
      uint32_t error = ipc_accept(&listener_, accepted);
      if (error != win::WSAEWOULDBLOCK) return error;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return win::WSAEWOULDBLOCK;
  }

  ScratchFiles scratch_;
  IpcConnection listener_{};
  uint16_t port_ = 0;
};

TEST_F(SocketConnection, ExactReadsBothWays) {
  listen();
  IpcConnection nobody;
  EXPECT_EQ(ipc_accept(&listener_, &nobody), win::WSAEWOULDBLOCK) << "nobody waits";
  IpcConnection client{}, server{};
  // The system completes a loopback connect while the client still waits in the listener's queue,
  // so opening and then accepting works on one thread.
  ASSERT_EQ(ipc_open(kIpcSocket, "127.0.0.1", port_, &client, 1000), 0u);
  EXPECT_EQ(client.server_end, 0);
  ASSERT_EQ(accept(&server), 0u);
  EXPECT_EQ(server.kind, kIpcSocket);
  EXPECT_EQ(server.server_end, 1);
  // A pipe listener gives its handle to the accepted client, but a socket listener keeps its own,
  // so here all three records are closed at the end.
  EXPECT_NE(server.handle, listener_.handle) << "the listener stays";

  EXPECT_EQ(ipc_peek(&server), 0u);
  // Written in pieces, read at once: a socket read waits for the whole count.
  std::thread writer([&] {
    // The 20 ms between the two writes make it likely that the reader finds only 3 of its 7 bytes
    // at first and has to wait for the other 4.
    EXPECT_EQ(ipc_write(&client, "abc", 3), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ipc_write(&client, "defg", 4), 0u);
  });
  char buffer[16] = {};
  uint32_t count = 7;
  EXPECT_EQ(ipc_read(&server, buffer, &count), 0u) << "the accepted socket blocks";
  writer.join();
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(std::string(buffer, 7), "abcdefg");

  ASSERT_EQ(ipc_write(&client, "hij", 3), 0u);
  count = sizeof buffer;
  EXPECT_EQ(ipc_socket_read_some(server.handle, buffer, &count), 0u) << "one receive, whatever came";
  EXPECT_GE(count, 1u);
  EXPECT_LE(count, 3u);
  // TCP keeps no message borders, so the three bytes may come in parts. Each further receive asks
  // only for what is still missing and appends it after the bytes already there.
  while (count < 3) {
    uint32_t more = 3 - count;
    ASSERT_EQ(ipc_socket_read_some(server.handle, buffer + count, &more), 0u);
    count += more;
  }
  EXPECT_EQ(std::string(buffer, 3), "hij");

  uint16_t output = 0, input = 0;
  EXPECT_EQ(ipc_get_buffer_sizes(&server, &output, &input), 0u);
  EXPECT_EQ(output, kSocketOutputBufferSize);
  EXPECT_GT(input, 0);

  ASSERT_EQ(ipc_write(&server, "xy", 2), 0u);
  EXPECT_EQ(ipc_close(&server), 0u);
  // The client asks for 4 bytes, but only "xy" was sent before the close. The read returns 0 with
  // a count of 0, so the two bytes that did arrive are not reported.
  count = 4;
  EXPECT_EQ(ipc_read(&client, buffer, &count), 0u);
  EXPECT_EQ(count, 0u) << "a close by the peer after part of the count reads as 0";
  EXPECT_EQ(ipc_peek(&client), 1u) << "a closed peer is readable";
  EXPECT_EQ(ipc_close(&client), 0u);
  EXPECT_EQ(ipc_close(&listener_), 0u);
}

TEST_F(SocketConnection, ListsAndNames) {
  listen();
  // A host name, a list of addresses split by a space and a single address must all lead to the
  // same listener.
  for (const char* host : {"localhost", "127.0.0.1 127.0.0.2", "127.0.0.1"}) {
    IpcConnection client{}, server{};
    ASSERT_EQ(ipc_open(kIpcSocket, host, port_, &client, 1000), 0u) << host;
    // Every pass takes its own client out of the queue, so the next pass cannot accept a leftover
    // one.
    ASSERT_EQ(accept(&server), 0u) << host;
    EXPECT_EQ(ipc_close(&client), 0u);
    EXPECT_EQ(ipc_close(&server), 0u);
  }
  EXPECT_EQ(ipc_close(&listener_), 0u);
}

TEST_F(SocketConnection, ARefusedConnectIsRetriedWithinTheTimeOut) {
  listen();
  // A port that was just listened on and then closed is one where a connect can be expected to be
  // refused.
  uint16_t closed_port = port_;
  ASSERT_EQ(ipc_close(&listener_), 0u);
  IpcConnection client;
  // How many attempts a time-out gives is the retry rule's, tested on its own.
  EXPECT_EQ(ipc_open(kIpcSocket, "127.0.0.1", closed_port, &client, 2100), win::WSAECONNREFUSED);
  EXPECT_EQ(client.handle, 0u);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ipc_open(kIpcSocket, "127.0.0.1", closed_port, &client, 4300), win::WSAECONNREFUSED);
  // Three attempts have two pauses between them, so at least 2 * 95 = 190 ms must pass. Only a
  // lower bound is checked, as the connects themselves take time too.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * kSocketConnectPauseMs))
      << "4300 ms gives three attempts, 95 ms apart";
}

TEST_F(SocketConnection, ThisMachinesAddresses) {
  char text[256];
  ASSERT_EQ(ipc_local_tcp_address(text, sizeof text), 0u);
  ASSERT_NE(text[0], '\0');
  // Single spaces between the addresses and none at the end is the form that ipc_is_address_list
  // accepts.
  EXPECT_EQ(std::string(text).find("  "), std::string::npos);
  // The index relies on the check above that the text is not empty; a length of 0 would wrap
  // around.
  EXPECT_NE(text[std::strlen(text) - 1], ' ');
  EXPECT_EQ(ipc_has_tcp(), 1);
  EXPECT_EQ(ipc_has_tcp_2(), 1);

  char cut[5];
  // Room for 5 holds 4 characters and the terminator. The call still returns 0, so a caller is not
  // told that the text was cut.
  ASSERT_EQ(ipc_local_tcp_address(cut, sizeof cut), 0u);
  EXPECT_EQ(std::string(cut), std::string(text).substr(0, 4));
  char none[1] = {'x'};
  EXPECT_EQ(ipc_local_tcp_address(none, 0), 0u);
  EXPECT_EQ(none[0], 'x') << "a size of 0 writes nothing";

  EXPECT_EQ(ipc_socket_ping("127.0.0.1", 1000), 1);
}

TEST_F(SocketConnection, TheStartCountGuardsTheServerCalls) {
  // SetUp already counted one start, so this makes two. The first cleanup leaves one and the
  // library stays ready; the second leaves none.
  ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u);
  ipc_cleanup(kIpcSocket);
  EXPECT_EQ(ipc_socket_ready(1), 1) << "one start is still counted";
  ipc_cleanup(kIpcSocket);
  EXPECT_EQ(ipc_socket_ready(1), 0);
  EXPECT_EQ(ipc_socket_ready(2), 0) << "a loaded library is not started again by readiness";
  uint16_t port = 0;
  IpcConnection listener;
  EXPECT_EQ(ipc_listen(kIpcSocket, &listener, nullptr, &port, 0), kIpcUnavailable);
  EXPECT_EQ(ipc_socket_peek(0), 1u) << "an unstarted library peeks as readable";
  EXPECT_EQ(ipc_socket_close(0), kIpcUnavailable);
  // The count is already 0. If this release took it to -1, the start below would only bring it
  // back to 0 and the listen after it would be refused.
  ipc_cleanup(kIpcSocket);
  EXPECT_EQ(ipc_socket_ready(1), 0) << "releases below 0 are not counted";
  // This start also balances the cleanup that TearDown still makes.
  ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u);
  EXPECT_EQ(ipc_listen(kIpcSocket, &listener, nullptr, &port, 0), 0u);
  EXPECT_EQ(ipc_close(&listener), 0u);
}

}  // namespace

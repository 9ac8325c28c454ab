// WSOCK32 as the socket transport reaches it: loaded from bin/, every export bound by its
// ordinal, and used over loopback with the original's records, modes and error numbers.
#include <dlfcn.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "ipc_test_support.h"
#include "platform/module_tables.h"
#include "platform/win_errors.h"
#include "platform/winsock.h"

namespace {

using namespace platform::winsock;
namespace win = platform::win;

// The module, loaded once, and its exports bound by ordinal.
struct Wsock32 {
  // Also tells the test suite whether the module is already loaded.
  void* handle = nullptr;
  // This and the pointers below stay null when the module's table lacks their ordinal. Loading
  // does not fail for that; the first test reports it.
  AcceptFunction* accept = nullptr;
  BindFunction* bind = nullptr;
  CloseSocketFunction* closesocket = nullptr;
  ConnectFunction* connect = nullptr;
  GetSockNameFunction* getsockname = nullptr;
  GetSockOptFunction* getsockopt = nullptr;
  // Not called htons, and its counterpart not ntohs, because the system headers may define those
  // names as macros that would rewrite a call through this struct.
  HtonsFunction* host_to_network = nullptr;
  InetAddrFunction* inet_addr = nullptr;
  InetNtoaFunction* inet_ntoa = nullptr;
  IoctlSocketFunction* ioctlsocket = nullptr;
  ListenFunction* listen = nullptr;
  NtohsFunction* network_to_host = nullptr;
  RecvFunction* recv = nullptr;
  SelectFunction* select = nullptr;
  SendFunction* send = nullptr;
  SetSockOptFunction* setsockopt = nullptr;
  SocketFunction* socket = nullptr;
  GetHostByNameFunction* gethostbyname = nullptr;
  GetProtoByNameFunction* getprotobyname = nullptr;
  GetHostNameFunction* gethostname = nullptr;
  WsaGetLastErrorFunction* last_error = nullptr;
  WsaStartupFunction* startup = nullptr;
  WsaCleanupFunction* cleanup = nullptr;

  template <typename Function>
  void bind_ordinal(const ModuleOrdinal* table, uint32_t ordinal, Function** out) {
    // An entry with ordinal 0 ends the table. The entry's symbol name is what dlsym looks up;
    // without a matching ordinal, *out is left as it was.
    for (const ModuleOrdinal* entry = table; entry->ordinal; ++entry) {
      if (entry->ordinal == ordinal) *out = reinterpret_cast<Function*>(dlsym(handle, entry->symbol));
    }
  }

  bool load() {
    const char* bin = std::getenv("BIN_DIR");
    if (!bin) return false;
    // RTLD_NOW makes an unresolved function fail here and not in the middle of a test. RTLD_LOCAL
    // keeps the module's symbols from being used to resolve those of libraries loaded later.
    handle = dlopen((std::string(bin) + "/WSOCK32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    // The symbol is the table itself, not a function that returns it, so its address is used
    // directly.
    auto* table = static_cast<const ModuleOrdinal*>(dlsym(handle, "module_ordinals"));
    if (!table) return false;
    // Inside this struct accept, bind and the like mean the members, which hide the C library
    // functions of the same names.
    bind_ordinal(table, kOrdinalAccept, &accept);
    bind_ordinal(table, kOrdinalBind, &bind);
    bind_ordinal(table, kOrdinalCloseSocket, &closesocket);
    bind_ordinal(table, kOrdinalConnect, &connect);
    bind_ordinal(table, kOrdinalGetSockName, &getsockname);
    bind_ordinal(table, kOrdinalGetSockOpt, &getsockopt);
    bind_ordinal(table, kOrdinalHtons, &host_to_network);
    bind_ordinal(table, kOrdinalInetAddr, &inet_addr);
    bind_ordinal(table, kOrdinalInetNtoa, &inet_ntoa);
    bind_ordinal(table, kOrdinalIoctlSocket, &ioctlsocket);
    bind_ordinal(table, kOrdinalListen, &listen);
    bind_ordinal(table, kOrdinalNtohs, &network_to_host);
    bind_ordinal(table, kOrdinalRecv, &recv);
    bind_ordinal(table, kOrdinalSelect, &select);
    bind_ordinal(table, kOrdinalSend, &send);
    bind_ordinal(table, kOrdinalSetSockOpt, &setsockopt);
    bind_ordinal(table, kOrdinalSocket, &socket);
    bind_ordinal(table, kOrdinalGetHostByName, &gethostbyname);
    bind_ordinal(table, kOrdinalGetProtoByName, &getprotobyname);
    bind_ordinal(table, kOrdinalGetHostName, &gethostname);
    bind_ordinal(table, kOrdinalWsaGetLastError, &last_error);
    bind_ordinal(table, kOrdinalWsaStartup, &startup);
    bind_ordinal(table, kOrdinalWsaCleanup, &cleanup);
    return true;
  }
};

class Sockets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // ws_ is static, so the module stays loaded from one test to the next, and a repeated run of
    // the suite finds the handle already set.
    if (!ws_.handle) {
      ASSERT_TRUE(ws_.load()) << dlerror();
    }
  }
  void SetUp() override {
    WsaData data;
    // One start-up for each test, paired with the clean-up in TearDown. A test that changes the
    // count must bring it back to one.
    ASSERT_EQ(ws_.startup(kVersion11, &data), 0);
  }
  void TearDown() override { ws_.cleanup(); }

  // Takes the port in host order and converts it. The address needs no conversion, since inet_addr
  // already gives network order.
  static SockAddrIn loopback(uint16_t port) {
    SockAddrIn address{};
    address.sin_family = kAfInet;
    address.sin_port = ws_.host_to_network(port);
    address.sin_addr.s_addr = ws_.inet_addr("127.0.0.1");
    return address;
  }
  static const SockAddr* as_address(const SockAddrIn& in) { return reinterpret_cast<const SockAddr*>(&in); }

  // A listener on a port the system chose, non-blocking as the transport makes it.
  SOCKET listen_any(uint16_t* port) {
    SOCKET s = ws_.socket(kAfInet, kSockStream, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    // Port 0 asks the system for a free port, so tests running side by side do not compete for a
    // fixed one.
    SockAddrIn any = loopback(0);
    any.sin_addr.s_addr = kInaddrAny;
    EXPECT_EQ(ws_.bind(s, as_address(any), sizeof any), 0);
    SockAddrIn bound{};
    int length = sizeof bound;
    // Only after the bind is the chosen port known. It comes back in network order and is
    // converted for the caller.
    EXPECT_EQ(ws_.getsockname(s, reinterpret_cast<SockAddr*>(&bound), &length), 0);
    *port = ws_.network_to_host(bound.sin_port);
    EXPECT_EQ(ws_.listen(s, 5), 0);
    uint32_t on = 1;
    // Without this, accept would block when no client is there, and the polling in accept_waiting
    // would not work.
    EXPECT_EQ(ws_.ioctlsocket(s, kFionbio, &on), 0);
    return s;
  }

  SOCKET connect_to(uint16_t port) {
    SOCKET s = ws_.socket(kAfInet, kSockStream, kIpProtoTcp);
    SockAddrIn address = loopback(port);
    // The connection is complete once the system has queued it at the listener, so a test can
    // connect first and accept afterwards on the same thread.
    EXPECT_EQ(ws_.connect(s, as_address(address), sizeof address), 0) << ws_.last_error();
    return s;
  }

  SOCKET accept_waiting(SOCKET listener) {
    // Polls for at least a second in all before giving up. An error other than "would block" is
    // recorded as a failure, but the loop goes on.
    for (int i = 0; i < 1000; ++i) {
      SOCKET s = ws_.accept(listener, nullptr, nullptr);
      if (s != INVALID_SOCKET) return s;
      EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEWOULDBLOCK));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return INVALID_SOCKET;
  }

  bool readable(SOCKET s) {
    FdSet set;
    fd_zero(set);
    fd_add(s, set);
    // A zero time-out makes select look once and return instead of waiting.
    TimeVal zero{0, 0};
    // The first argument is 0, so the module must find the sockets in the set itself. Both the
    // count and the remaining member are checked.
    return ws_.select(0, &set, nullptr, nullptr, &zero) == 1 && fd_is_set(s, set);
  }

  static Wsock32 ws_;
};

Wsock32 Sockets::ws_;

TEST_F(Sockets, EveryOrdinalTheTransportBindsIsThere) {
  // The pointers are turned into void* so that functions of different types can go through one
  // loop.
  for (void* function : {reinterpret_cast<void*>(ws_.accept), reinterpret_cast<void*>(ws_.bind),
                         reinterpret_cast<void*>(ws_.closesocket), reinterpret_cast<void*>(ws_.connect),
                         reinterpret_cast<void*>(ws_.getsockname), reinterpret_cast<void*>(ws_.getsockopt),
                         reinterpret_cast<void*>(ws_.host_to_network), reinterpret_cast<void*>(ws_.inet_addr),
                         reinterpret_cast<void*>(ws_.inet_ntoa), reinterpret_cast<void*>(ws_.ioctlsocket),
                         reinterpret_cast<void*>(ws_.listen), reinterpret_cast<void*>(ws_.network_to_host),
                         reinterpret_cast<void*>(ws_.recv), reinterpret_cast<void*>(ws_.select),
                         reinterpret_cast<void*>(ws_.send), reinterpret_cast<void*>(ws_.setsockopt),
                         reinterpret_cast<void*>(ws_.socket), reinterpret_cast<void*>(ws_.gethostbyname),
                         reinterpret_cast<void*>(ws_.getprotobyname), reinterpret_cast<void*>(ws_.gethostname),
                         reinterpret_cast<void*>(ws_.last_error), reinterpret_cast<void*>(ws_.startup),
                         reinterpret_cast<void*>(ws_.cleanup)}) {
    EXPECT_NE(function, nullptr);
  }
  // The module does not stand in for the C library's own socket calls.
  EXPECT_EQ(dlsym(ws_.handle, "socket"), dlsym(RTLD_DEFAULT, "socket"));
}

TEST_F(Sockets, StartUpIsCountedAndRequiredAndVersionChecked) {
  WsaData data;
  // Asks for version 2.2 and succeeds, but the record says 1.1: the module answers with the
  // version it offers, not the one requested.
  EXPECT_EQ(ws_.startup(0x0202, &data), 0);
  EXPECT_EQ(data.wVersion, kVersion11);
  EXPECT_EQ(data.wHighVersion, kVersion11);
  // Version 1.0 is below what the module offers and is refused. This call and the next fail and
  // are not counted, as the two clean-ups below show.
  EXPECT_EQ(ws_.startup(0x0100, &data), static_cast<int>(win::WSAVERNOTSUPPORTED));
  EXPECT_EQ(ws_.startup(kVersion11, nullptr), static_cast<int>(win::WSAEFAULT));
  // Two start-ups (SetUp's and this one) need two clean-ups.
  EXPECT_EQ(ws_.cleanup(), 0);
  // One start-up is still open after the first clean-up, so sockets can still be made.
  EXPECT_NE(ws_.socket(kAfInet, kSockStream, 0), INVALID_SOCKET);
  EXPECT_EQ(ws_.cleanup(), 0);
  EXPECT_EQ(ws_.socket(kAfInet, kSockStream, 0), INVALID_SOCKET);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSANOTINITIALISED));
  // A clean-up without a start-up is an error and does not take the count below zero.
  EXPECT_EQ(ws_.cleanup(), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSANOTINITIALISED));
  EXPECT_EQ(ws_.startup(kVersion11, &data), 0);  // for TearDown
}

TEST_F(Sockets, ListenAcceptAndExchangeOverLoopback) {
  uint16_t port = 0;
  SOCKET listener = listen_any(&port);
  EXPECT_NE(port, 0);
  // Nobody has connected yet, and the listener is non-blocking, so accept returns at once with
  // WSAEWOULDBLOCK.
  EXPECT_EQ(ws_.accept(listener, nullptr, nullptr), INVALID_SOCKET);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEWOULDBLOCK));
  EXPECT_FALSE(readable(listener));

  SOCKET client = connect_to(port);
  SOCKET served = accept_waiting(listener);
  ASSERT_NE(served, INVALID_SOCKET);
  uint32_t off = 0;
  // Sets the accepted socket to blocking whatever mode it came with. The reader thread below
  // relies on that: it stops at the first recv that gives no data.
  EXPECT_EQ(ws_.ioctlsocket(served, kFionbio, &off), 0);

  EXPECT_FALSE(readable(served));
  EXPECT_EQ(ws_.send(client, "frame", 5, 0), 5);
  EXPECT_TRUE(readable(served));
  char buffer[16];
  // recv gives what is there, 5 bytes, and does not wait to fill all 16.
  EXPECT_EQ(ws_.recv(served, buffer, sizeof buffer, 0), 5);
  EXPECT_EQ(std::string(buffer, 5), "frame");

  // A large send goes out whole even with the transport's zero send buffer.
  int zero = 0;
  EXPECT_EQ(ws_.setsockopt(client, kSolSocket, kSoSndBuf, reinterpret_cast<char*>(&zero), sizeof zero), 0);
  std::string big(1 << 20, 'b');
  // The megabyte must be read while it is sent, because a blocking send waits once the
  // connection's buffers are full.
  std::thread reader([&] {
    size_t got = 0;
    char chunk[65536];
    while (got < big.size()) {
      int n = ws_.recv(served, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    EXPECT_EQ(got, big.size());
  });
  // One call must report all 1048576 bytes; a partial count would fail here.
  EXPECT_EQ(ws_.send(client, big.data(), static_cast<int>(big.size()), 0), static_cast<int>(big.size()));
  reader.join();

  // A close by the peer reads as 0 bytes and makes the socket readable.
  EXPECT_EQ(ws_.closesocket(client), 0);
  EXPECT_TRUE(readable(served));
  // 0 marks the orderly end of the connection, unlike the reset in the next test, which gives
  // SOCKET_ERROR.
  EXPECT_EQ(ws_.recv(served, buffer, sizeof buffer, 0), 0);
  EXPECT_EQ(ws_.closesocket(served), 0);
  EXPECT_EQ(ws_.closesocket(listener), 0);
}

TEST_F(Sockets, RefusedResetAndGonePeersGiveTheirErrors) {
  uint16_t port = 0;
  SOCKET listener = listen_any(&port);
  // Opening and closing a listener yields a port that was free a moment ago and has nobody
  // listening, so the connect below is refused.
  ws_.closesocket(listener);
  SOCKET s = ws_.socket(kAfInet, kSockStream, 0);
  SockAddrIn address = loopback(port);
  EXPECT_EQ(ws_.connect(s, as_address(address), sizeof address), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAECONNREFUSED));
  ws_.closesocket(s);

  listener = listen_any(&port);
  SOCKET client = connect_to(port);
  SOCKET served = accept_waiting(listener);
  // Linger on with no time: the close resets the connection.
  Linger abort{1, 0};
  ASSERT_EQ(ws_.setsockopt(served, kSolSocket, kSoLinger, reinterpret_cast<char*>(&abort), sizeof abort), 0);
  ws_.closesocket(served);
  char buffer[4];
  // After a reset the reader gets an error and not the 0 of a normal close.
  EXPECT_EQ(ws_.recv(client, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAECONNRESET));
  // Sending to the gone peer fails without raising SIGPIPE.
  int result = 0;
  // Up to three tries, as an early send may still be accepted; the loop stops at the first
  // failure.
  for (int i = 0; i < 3 && result != SOCKET_ERROR; ++i) result = ws_.send(client, "x", 1, 0);
  EXPECT_EQ(result, SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAECONNRESET));
  ws_.closesocket(client);
  ws_.closesocket(listener);

  // 9999 is not an open socket here, so the call must fail with an error code.
  EXPECT_EQ(ws_.recv(static_cast<SOCKET>(9999), buffer, 4, 0), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAENOTSOCK));
  // With no set at all there is nothing to wait for. The null time-out would otherwise mean
  // waiting without end.
  EXPECT_EQ(ws_.select(0, nullptr, nullptr, nullptr, nullptr), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEINVAL));
}

TEST_F(Sockets, OptionsInTheOriginalsRecords) {
  SOCKET s = ws_.socket(kAfInet, kSockStream, 0);
  Linger linger{1, 1};
  EXPECT_EQ(ws_.setsockopt(s, kSolSocket, kSoLinger, reinterpret_cast<char*>(&linger), sizeof linger), 0);
  Linger back{};
  int length = sizeof back;
  // Reads the values back through the module's own Linger record, so a wrong conversion in either
  // direction shows up.
  EXPECT_EQ(ws_.getsockopt(s, kSolSocket, kSoLinger, reinterpret_cast<char*>(&back), &length), 0);
  EXPECT_EQ(back.l_onoff, 1);
  EXPECT_EQ(back.l_linger, 1);
  int on = 1;
  EXPECT_EQ(ws_.setsockopt(s, kIpProtoTcp, kTcpNoDelay, reinterpret_cast<char*>(&on), sizeof on), 0);
  int size = 0;
  length = sizeof size;
  EXPECT_EQ(ws_.getsockopt(s, kSolSocket, kSoRcvBuf, reinterpret_cast<char*>(&size), &length), 0);
  EXPECT_GT(size, 0);
  // An option number the module does not know is an error, not silently accepted.
  EXPECT_EQ(ws_.setsockopt(s, kSolSocket, 0x7777, reinterpret_cast<char*>(&on), sizeof on), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAENOPROTOOPT));
  // Two bytes are too few for a Linger record, so the length is checked before the value is used.
  EXPECT_EQ(ws_.setsockopt(s, kSolSocket, kSoLinger, reinterpret_cast<char*>(&on), 2), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEFAULT));
  EXPECT_EQ(ws_.ioctlsocket(s, 0x1234, reinterpret_cast<uint32_t*>(&on)), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEINVAL));
  ws_.closesocket(s);
}

TEST_F(Sockets, AddressesNamesAndProtocols) {
  struct Case {
    const char* text;
    uint32_t expected;  // network order
  };
  const Case cases[] = {
      {"10.1.1.5", htonl(0x0A010105)}, {"127.0.0.1", htonl(0x7F000001)}, {"1.2.3", htonl(0x01020003)},
      {"", kInaddrNone},               {"abc", kInaddrNone},             {"1-2", kInaddrNone},
      {"256.1.1.1", kInaddrNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ws_.inet_addr(c.text), c.expected) << c.text;
  EXPECT_EQ(ws_.inet_addr(nullptr), kInaddrNone);
  EXPECT_STREQ(ws_.inet_ntoa(InAddr{htonl(0x0A010105)}), "10.1.1.5");
  // The expected values hold on a little-endian machine, where network order swaps the two bytes.
  EXPECT_EQ(ws_.host_to_network(0x1234), 0x3412);
  EXPECT_EQ(ws_.network_to_host(0x3412), 0x1234);

  char host[256];
  ASSERT_EQ(ws_.gethostname(host, sizeof host), 0);
  char expected[256] = {};
  // This is the C library's function, called for comparison. The array starts zeroed and the last
  // byte is held back, so the name is terminated.
  gethostname(expected, sizeof expected - 1);
  EXPECT_STREQ(host, expected);
  // One byte cannot hold a name and its terminator. The call must fail rather than cut the name
  // short.
  EXPECT_EQ(ws_.gethostname(host, 1), SOCKET_ERROR);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAEFAULT));

  for (const char* name : {"localhost", "127.0.0.1"}) {
    HostEnt* entry = ws_.gethostbyname(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->h_addrtype, kAfInet);
    EXPECT_EQ(entry->h_length, 4);
    ASSERT_NE(entry->h_addr_list[0], nullptr);
    uint32_t first;
    // The list holds char pointers, so the four bytes are copied out instead of being read through
    // a cast that might be misaligned.
    std::memcpy(&first, entry->h_addr_list[0], 4);
    // A dotted address goes through the name lookup too and gives the same result as "localhost",
    // in network order.
    EXPECT_EQ(first, htonl(0x7F000001)) << name;
  }
  // A name that cannot be looked up without asking any server.
  EXPECT_EQ(ws_.gethostbyname("a..b"), nullptr);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSAHOST_NOT_FOUND));

  ProtoEnt* tcp = ws_.getprotobyname("tcp");
  ASSERT_NE(tcp, nullptr);
  // 6 is the assigned protocol number of TCP, given in host order.
  EXPECT_EQ(tcp->p_proto, 6);
  EXPECT_EQ(ws_.getprotobyname("no-such-protocol"), nullptr);
  EXPECT_EQ(ws_.last_error(), static_cast<int>(win::WSANO_DATA));
}

}  // namespace

// The IPC kind settings and choices: the registry value, the kinds this machine and a server
// offer, the two choice tables row by row, and a client's choice from a registration reply
// (built with KMRTOKEN, bound by name).
#include "foundation/ipc/ipc_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_socket.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/registry.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// The registry value IPC and the reply list are all that the tests here vary; each test starts
// with no value and no list.
class IpcKind : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ipc_startup(kIpcSocket, 0), 0u); }
  void TearDown() override {
    // Tests that never call reply() have no list to dispose of.
    if (reply_ != nullptr) tok_dispose_instance(reply_);
    ipc_cleanup(kIpcSocket);
  }

  void set_ipc(const char* value) {
    platform::RegKey key;
    ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.set_string("IPC", value), platform::ERROR_SUCCESS);
  }

  // Made at the first call and the same list from then on, so tokens add up over a test until
  // tok_start_add begins it anew.
  TokenList* reply() {
    if (reply_ == nullptr) reply_ = tok_init_instance();
    return reply_;
  }

  ScratchFiles scratch_;
  TokenList* reply_ = nullptr;
};

// The first word is the server's preference and the second the client's; a single word serves
// both. Only the first letter counts, in either case, with 1 for N and 2 for S. An unknown word
// gives 0 for its own side alone: "X S" is 0 and 2.
TEST_F(IpcKind, RegistryPreferences) {
  struct Case {
    const char* value;
    uint16_t server;
    uint16_t client;
  } cases[] = {
      {"N", 1, 1},         {"S", 2, 2},      {"N S", 1, 2},       {"s n", 2, 1},  {"Socket Named", 2, 1},
      {"  Named\tSock", 1, 2}, {"X S", 0, 2}, {"", 0, 0},          {"LOCAL", 0, 0},
  };
  // Starts at 9, which is no result, so an output left unset would fail the checks.
  uint16_t server = 9, client = 9;
  EXPECT_EQ(reg_read_ipc(&server, &client), platform::ERROR_SUCCESS);
  EXPECT_EQ(server, 0) << "no value";
  EXPECT_EQ(client, 0);
  for (const Case& c : cases) {
    set_ipc(c.value);
    EXPECT_EQ(reg_read_ipc(&server, &client), platform::ERROR_SUCCESS);
    EXPECT_EQ(server, c.server) << c.value;
    EXPECT_EQ(client, c.client) << c.value;
  }
  // The S is the 80th character, so the value takes 81 bytes with its NUL and the S is not seen.
  // The null pointer below shows that a caller may ask for one side only.
  set_ipc((std::string(79, ' ') + "S").c_str());
  EXPECT_EQ(reg_read_ipc(&server, nullptr), platform::ERROR_SUCCESS);
  EXPECT_EQ(server, 0) << "only 80 bytes of the value are read";
}

TEST_F(IpcKind, WhatTheMachineAndAServerOffer) {
  ASSERT_EQ(ipc_has_tcp(), 1) << "loopback counts as TCP/IP";
  // The kinds are added up as bits: 4 is in every result here, 1 goes with N and 2 with S. So "S"
  // gives 4 + 2 = 6, and "N S", whose first word is the server's, gives 4 + 1 = 5. An argument of
  // 1 leaves the 4 alone.
  EXPECT_EQ(ipc_available_kinds(), 7);
  EXPECT_EQ(ipc_server_kinds(1), 4);
  EXPECT_EQ(ipc_server_kinds(0), 7) << "no preference";
  set_ipc("S");
  EXPECT_EQ(ipc_server_kinds(0), 6);
  set_ipc("N S");
  EXPECT_EQ(ipc_server_kinds(0), 5);
}

// The preference only decides between kinds that have both their transport and their target. In
// {1, 1, 2, 1, 0} sockets are preferred but there is no socket target, so the pipe is taken; {1,
// 0, 0, 0, 1} has a target only for the missing transport and gives 0.
TEST(IpcKindTables, EveryRowOfTheReplyTable) {
  struct Row {
    IpcChoiceFacts facts;
    uint16_t kind;
  } rows[] = {
      {{1, 1, 1, 1, 1}, 1}, {{1, 1, 1, 1, 0}, 1}, {{1, 1, 1, 0, 1}, 2}, {{1, 1, 2, 1, 1}, 2},
      {{1, 1, 2, 1, 0}, 1}, {{1, 1, 2, 0, 1}, 2}, {{1, 1, 0, 1, 1}, 1}, {{1, 1, 0, 1, 0}, 1},
      {{1, 1, 0, 0, 1}, 2}, {{1, 0, 1, 1, 1}, 1}, {{1, 0, 1, 1, 0}, 1}, {{1, 0, 2, 1, 1}, 1},
      {{1, 0, 2, 1, 0}, 1}, {{1, 0, 0, 1, 1}, 1}, {{1, 0, 0, 1, 0}, 1}, {{0, 1, 1, 1, 1}, 2},
      {{0, 1, 1, 0, 1}, 2}, {{0, 1, 2, 1, 1}, 2}, {{0, 1, 2, 0, 1}, 2}, {{0, 1, 0, 1, 1}, 2},
      {{0, 1, 0, 0, 1}, 2},
      // No row: neither target, or only a pipe target without pipes.
      {{1, 1, 0, 0, 0}, 0}, {{1, 1, 2, 0, 0}, 0}, {{1, 0, 0, 0, 1}, 0}, {{0, 1, 0, 1, 0}, 0},
  };
  for (const Row& row : rows) {
    const IpcChoiceFacts& f = row.facts;
    EXPECT_EQ(ipc_kind_from_reply_table(f), row.kind)
        << f.pipes << f.sockets << f.preference << f.pipe_target << f.socket_target;
  }
}

// No targets are weighed here, so they are passed as 0. The preference counts only when both
// transports exist: {1, 0, 2} still gives the pipe. Without a preference the pipe wins.
TEST(IpcKindTables, EveryRowOfThePlainTable) {
  struct Row {
    uint16_t pipes, sockets, preference, kind;
  } rows[] = {
      {1, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 2, 1},
      {1, 0, 0, 1}, {0, 1, 1, 2}, {0, 1, 2, 2}, {0, 1, 0, 2}, {0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ipc_kind_from_plain_table({row.pipes, row.sockets, row.preference, 0, 0}), row.kind)
        << row.pipes << row.sockets << row.preference;
  }
}

TEST_F(IpcKind, AClientWithoutReply) {
  EXPECT_EQ(ipc_choose_kind(nullptr, 0, 0, nullptr, 0, nullptr), kIpcNamedPipe);
  // The third argument asks for the local kind.
  EXPECT_EQ(ipc_choose_kind(nullptr, 0, 1, nullptr, 0, nullptr), kIpcLocal);
  set_ipc("N S");
  // The choice is a client's, so the second word counts and not the N.
  EXPECT_EQ(ipc_choose_kind(nullptr, 0, 0, nullptr, 0, nullptr), kIpcSocket);
}

TEST_F(IpcKind, AClientFromARegistrationReply) {
  ASSERT_NE(reply(), nullptr) << "KMRTOKEN must bind by name";
  tok_add_string(reply(), kTokenFileName, "\\pipe\\PKGQUOTE");
  tok_add_string(reply(), kTokenAddress, "127.0.0.1 10.1.2.3");
  tok_add_long(reply(), kTokenPort, 0, 40000);
  char text[64];
  uint16_t port = 9;

  // Both targets are usable and nothing is preferred, so the pipe is chosen.
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, &port), kIpcNamedPipe);
  EXPECT_STREQ(text, "\\pipe\\PKGQUOTE");
  EXPECT_EQ(port, 0) << "the port is filled only for sockets";

  // Changing the registry alone changes the next choice: the preference is read anew at each call.
  set_ipc("S");
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, &port), kIpcSocket);
  EXPECT_STREQ(text, "127.0.0.1 10.1.2.3");
  EXPECT_EQ(port, 40000);

  // Nine characters and the NUL fill the ten bytes exactly, so the first address survives whole.
  // The port pointer may be null.
  char small[10];
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, small, sizeof small, nullptr), kIpcSocket);
  EXPECT_STREQ(small, "127.0.0.1") << "cut to the caller's buffer";
}

// A target in the wrong form counts as absent, so the other one is taken, or 0 when neither is
// left. Port 0 and 70000 are no ports, but -25536 is accepted: it is 40000 as a signed 16-bit
// number, 40000 - 65536.
TEST_F(IpcKind, TargetsCountOnlyInTheirProperForm) {
  struct Case {
    const char* pipe;
    const char* addresses;
    int32_t port;
    uint16_t kind;
    const char* text;
  } cases[] = {
      // A pipe on another machine cannot be reached: the socket target is taken instead.
      {"\\\\faraway-host\\pipe\\PKGQUOTE", "10.1.2.3", 2525, kIpcSocket, "10.1.2.3"},
      {"\\\\faraway-host\\pipe\\PKGQUOTE", "", 0, 0, ""},
      {"\\pipe\\PKGQUOTE", "10.1.2.3;reboot", 2525, kIpcNamedPipe, "\\pipe\\PKGQUOTE"},
      {"..\\..\\etc", "10.1.2.3", 2525, kIpcSocket, "10.1.2.3"},
      {"   ", "10.1.2.3", 0, 0, ""},
      {"", "10.1.2.3", 70000, 0, ""},
      {"", "server.example", -25536, kIpcSocket, "server.example"},
  };
  for (const Case& c : cases) {
    // Begins the list anew, or the first occurrence of each token would still be that of an
    // earlier row.
    tok_start_add(reply());
    tok_add_string(reply(), kTokenFileName, c.pipe);
    tok_add_string(reply(), kTokenAddress, c.addresses);
    tok_add_long(reply(), kTokenPort, 0, c.port);
    // The old text shows that the buffer is emptied when no kind is chosen.
    char text[64] = "stale";
    EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, nullptr), c.kind) << c.pipe << " " << c.addresses;
    EXPECT_STREQ(text, c.text) << c.pipe << " " << c.addresses;
  }
}

// The second argument picks the server by occurrence, counted from 0: with 1, the second zone
// token and the second pipe name are used together. Its zone value of 1 makes the kind local,
// though the name looks like the first one's.
TEST_F(IpcKind, TheZoneTokenMeansLocalAndOccurrencesPickTheServer) {
  tok_add_short(reply(), kTokenZone, 0, 0);
  tok_add_string(reply(), kTokenFileName, "\\pipe\\FIRST");
  tok_add_short(reply(), kTokenZone, 0, 1);
  tok_add_string(reply(), kTokenFileName, "\\pipe\\SECOND");
  char text[64];
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, nullptr), kIpcNamedPipe);
  EXPECT_STREQ(text, "\\pipe\\FIRST");
  EXPECT_EQ(ipc_choose_kind(reply(), 1, 0, text, sizeof text, nullptr), kIpcLocal);
  EXPECT_STREQ(text, "\\pipe\\SECOND");

  tok_start_add(reply());
  // Only the zone token is in the list now: local needs no target, and the preference for sockets
  // does not override it.
  tok_add_short(reply(), kTokenZone, 0, 1);
  set_ipc("S");
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, nullptr), kIpcLocal) << "whatever the tables say";
  // Without the zone token the tables decide again, and with no target they find no kind.
  tok_start_add(reply());
  EXPECT_EQ(ipc_choose_kind(reply(), 0, 0, text, sizeof text, nullptr), 0) << "TCP/IP present, no target";
}

}  // namespace

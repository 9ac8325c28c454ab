// EXPQUOTE as a process: start-up from the seed data with the fake shipping server on the local
// manager's pipe, requests from another process, the reload an announcement asks for, refused
// starts and the orderly end.
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "expquote_fixture.h"
#include "foundation/server/server_announce.h"
#include "kmrtoken/token_ids.h"
#include "platform/atom.h"
#include "platform/shared_memory.h"

namespace {

using expquote_test::code_of;
using expquote_test::ExpquoteProcess;
using expquote_test::Reply;
using expquote_test::Request;
using expquote_test::value_of;

class ExpquoteServer : public ExpquoteProcess {
 protected:
  // Sends one announcement to the running server. The text goes into shared memory named after the
  // number, and a datagram with atom, kind and number then tells the server about it. The mapping
  // must be filled before the datagram leaves, or the server could look for a text that is not
  // there yet.
  void announce(uint32_t kind, uint32_t number, const char* text) {
    long error = 0;
    mappings_.push_back(platform::FileMapping::create(foundation::announce_mapping_name(number),
                                                      foundation::kAnnounceTextSize, &error));
    ASSERT_TRUE(mappings_.back());
    std::strcpy(static_cast<char*>(mappings_.back()->map().data()), text);
    // The atom is only looked up, not added. Zero means that no process has registered the name,
    // so announce has to come after the server's start.
    const platform::ATOM atom = platform::global_find_atom(foundation::kAnnounceAtomName);
    ASSERT_NE(atom, 0);
    const uint32_t fields[3] = {atom, kind, number};
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const std::string path = foundation::announce_socket_path(server_->pid());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Strictly less, because the copy below takes size() + 1 bytes and the terminator needs its
    // place in sun_path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A datagram goes out whole or not at all, so success is the full size: three 32-bit fields,
    // 12 bytes.
    EXPECT_EQ(::sendto(fd, fields, sizeof fields, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              static_cast<ssize_t>(sizeof fields));
    ::close(fd);
  }

  // Keeps the mappings alive until the fixture goes. The server reads the text some time after
  // sendto returns, when a local mapping would already be closed.
  std::vector<std::unique_ptr<platform::FileMapping>> mappings_;
};

TEST_F(ExpquoteServer, RegistersAsProgramNineAndLogsItsShippers) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  const std::string log = hub_log();
  const std::string registration = log.substr(0, log.find('\n'));
  // rfind with position 0 tests for a prefix: the hub's first logged line must be the
  // registration, ahead of other traffic.
  EXPECT_EQ(registration.rfind("[[297, ", 0), 0u) << log;
  EXPECT_NE(registration.find("[118, \"9\"]"), std::string::npos) << log;
  EXPECT_EQ(server_->count("    DHL Account Number:             123356789", 0), 2);
  EXPECT_EQ(server_->count("    DHL System Number:              AB12", 0), 2);
  // Account and system number are logged for both shippers, but only one of them prints the USA
  // label, hence 1 beside the 2s.
  EXPECT_EQ(server_->count("    Print USA Domestic Label:       Yes", 0), 1);
  EXPECT_EQ(server_->count("    Auto-Generate Airbill Numbers:  Off", 0), 2);

  const Reply locked = ask_one({{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}});
  EXPECT_EQ(code_of(locked), 0);
  // The hub's log is read again, since the string taken above holds only what was written before
  // the LOCK.
  EXPECT_NE(hub_log().find("[[267, \"\"]"), std::string::npos);

  server_->signal(SIGTERM);
  // SIGTERM has to lead to an orderly end: exit status 0 within 15 seconds, with the closing line
  // in the log.
  EXPECT_EQ(server_->wait_exit(15000), 0);
  EXPECT_EQ(server_->count("Normal Exit", 0), 1);
}

TEST_F(ExpquoteServer, AnnouncementFiftyOneReloadsTheShippers) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  // The start itself logs the shippers once. Without this baseline the count of 2 below would not
  // prove a reload.
  ASSERT_EQ(server_->count("Shipper Information:", 0), 1);
  announce(2, 51, "51");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls until the second listing appears or 20 seconds are over. Running into the deadline is
  // not reported here; the final count then fails.
  while (server_->count("Shipper Information:", 200) < 2 && std::chrono::steady_clock::now() < deadline) {
  }
  announce(2, 52, "52");  // another text is not the reload
  const Reply reply = ask_one({{TOKEN_CANCEL, ""}});
  EXPECT_EQ(code_of(reply), 0);
  // The exact count checks both announcements: 1 would mean that text 51 reloaded nothing, 3 that
  // text 52 reloaded too.
  EXPECT_EQ(server_->count("Shipper Information:", 0), 2);
}

TEST_F(ExpquoteServer, RequestsNotServedOrRefusedAnswerTheirStatus) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  struct Case {
    const char* what;
    Request request;
    int code;
  };
  // An unknown verb, a verb with an object it does not serve and a request without a needed field
  // share status 3, but MODIFY answers 58 for an object it does not keep. For QUERY RECORD a path
  // and an overlong name, here 18 characters, both give 2.
  const Case cases[] = {
      {"an unknown verb", {{TOKEN_AIRBILL_NUM, ""}}, 3},
      {"REFRESH of another object", {{TOKEN_REFRESH, ""}, {TOKEN_ORIGIN, ""}}, 3},
      {"LOCK of another object", {{TOKEN_LOCK, ""}, {TOKEN_ORIGIN, ""}}, 3},
      {"CANCEL", {{TOKEN_CANCEL, ""}}, 0},
      {"CONTENTS", {{TOKEN_CONTENTS, ""}}, 0},
      {"REFRESH SHIPPER", {{TOKEN_REFRESH, ""}, {TOKEN_SHIPPER, ""}}, 0},
      {"LIST BAND of a shipper not in use", {{TOKEN_LIST, ""}, {TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}}, 183},
      {"QUERY RECORD without FILENAME", {{TOKEN_QUERY, ""}, {TOKEN_RECORD, ""}}, 3},
      {"airbill numbers from the range for a shipper printing USA labels",
       {{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "2"}, {TOKEN_AUTOTRK, "True"}}, 342},
      {"MODIFY of an object not kept", {{TOKEN_MODIFY, ""}, {TOKEN_ORIGIN, ""}}, 58},
      {"ENUM of an object not kept", {{TOKEN_ENUM, ""}, {TOKEN_ORIGIN, ""}}, 3},
      {"QUERY RECORD of a path", {{TOKEN_QUERY, ""}, {TOKEN_RECORD, ""}, {TOKEN_FILENAME, "../x.SHP"}}, 2},
      {"QUERY RECORD of a name too long",
       {{TOKEN_QUERY, ""}, {TOKEN_RECORD, ""}, {TOKEN_FILENAME, "ABCDEFGHIJKLMN.SHP"}}, 2},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) requests.push_back(c.request);
  const std::vector<Reply> replies = ask(requests);
  // Replies are matched to cases by position, so the sizes must agree before the loop indexes
  // both.
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t n = 0; n < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), cases[n].code) << cases[n].what;
  EXPECT_EQ(value_of(replies[0], expquote_test::kMessage), "Invalid command");
  EXPECT_EQ(server_->count("Auto-generating airbill numbers incompatible with USA Domestic Labels"), 1);
  const Reply shippers = ask_one({{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}});
  // Occurrence 1 is the second shipper in the ENUM reply, the one that the refused MODIFY was
  // aimed at.
  EXPECT_EQ(value_of(shippers, TOKEN_AUTOTRK, 1), "False") << "the refused change was not stored";
  EXPECT_EQ(value_of(shippers, TOKEN_PRINT, 1), "True");
}

TEST_F(ExpquoteServer, RefusedStartsNameTheirStep) {
  struct Case {
    const char* what;
    std::vector<std::string> seed;
    const char* line;
  };
  const Case cases[] = {
      {"no layout version", {"--omit", "2"}, "Incompatible resource version."},
      {"no service information", {"--omit", "-1"}, ""},
  };
  // Each case runs a full cycle of seed, hub and server in the same root_, so what one round
  // leaves behind has to be cleared before the next.
  for (const Case& c : cases) {
    seed(c.seed);
    start_hub();
    EXPECT_FALSE(start_server()) << c.what;
    // The server has to be gone before its output is counted, or the fatal line might not have
    // been written yet.
    server_->wait_exit(15000);
    EXPECT_EQ(server_->count("Fatal Error", 0), 1) << c.what;
    if (*c.line != '\0') {
      EXPECT_GE(server_->count(c.line, 0), 1) << c.what;
    }
    hub_.signal(SIGTERM);
    hub_.wait_exit(5000);
    // The next round starts another hub, and a leftover hub.ready would still speak for the one
    // just ended.
    std::filesystem::remove(root_ / "hub.ready");
  }
}

TEST_F(ExpquoteServer, AnOlderLayoutIsUpgradedAtStart) {
  // The seed tool writes the current tables and only stores 19 as their layout number, so that
  // number alone sets off the upgrade. The hub is given the same shipper as the seed.
  seed({"--shipper", "1:ACME:8", "--version", "19"});
  start_hub({"--shipper", "1:ACME"});
  ASSERT_TRUE(start_server());
  EXPECT_EQ(server_->count("  Removing incompatible custom rates (ACME)...", 0), 1);
}

}  // namespace

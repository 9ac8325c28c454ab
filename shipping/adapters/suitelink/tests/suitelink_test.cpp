// suitelink through the suite stand-in: picking items out of a reply, the argument counts, its
// settings, and the queries to the DMCGI stand-in (and to nc, which shows the request exactly).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "suite_fixture.h"

namespace {

using suitelink_test::Peer;
using suitelink_test::SuiteResult;
using suitelink_test::SuiteTest;

// A loopback port nobody listens on (bound, then released).
int free_port() {
  // The zeroed address leaves the port at 0, which lets the kernel pick an unused one. getsockname
  // then reads back which port that was, and closing the socket releases it again.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping occurrences would count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// For tests that need settings but no server: the .invalid domain is reserved and never resolves,
// so nothing here can depend on a reply from the network.
class Suitelink : public SuiteTest {
 protected:
  void SetUp() override {
    SuiteTest::SetUp();
    configure("dmcgi.invalid");
  }
};

TEST_F(Suitelink, ItemsAreFoundWhereALineBegins) {
  // The 250 characters of LONG exceed what progetitem hands back: its value comes out cut to 199.
  const std::string reply = "A=1\r\nNAME=Joe\r\nORDERID=77\r\nLONG=" + std::string(250, 'v') + "\r\n";
  struct Case {
    const char* name;
    std::string value;
  } cases[] = {
      {"NAME", "Joe"}, {"A", "1"},  {"AME", ""}, {"ID", ""},
      {"X", ""},       {"ORDERID", "77"}, {"LONG", std::string(199, 'v')},
  };
  // AME and ID occur in the reply only as the tails of NAME and ORDERID, and X not as a name at
  // all. All three give an empty text with status 0, so an item that is not found is no error.
  for (const Case& c : cases) {
    const SuiteResult r = call("progetitem", {reply, c.name});
    EXPECT_EQ(r.returned, 0) << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.type, 2) << c.name;
    EXPECT_EQ(r.text, c.value) << c.name;
  }
  // The last item needs no line end: its value runs to the end of the reply.
  EXPECT_EQ(call("progetitem", {"LAST=end", "LAST"}).text, "end");
  EXPECT_NE(read(debug_file()).find("Parameter requested: [LAST]\n"), std::string::npos);
}

TEST_F(Suitelink, WrongArgumentCountsFail) {
  // The two functions word this failure differently: only propmi's text names DMCGI.
  const SuiteResult query = call("propmi", {"a", "b"});
  EXPECT_EQ(query.returned, -1);
  EXPECT_EQ(query.status, -1);
  EXPECT_EQ(query.type, -7);  // the result's type and text are not set on failure
  EXPECT_EQ(query.text, "Wrong number of parameters to DMCGI, expected 1, got 2");
  EXPECT_EQ(call("progetitem", {"A=1"}).text, "Wrong number of parameters, expected 2, got 1");
}

TEST_F(Suitelink, MissingSettingsFailEveryCallClearly) {
  auto key = dravlink();
  // The settings are removed one after the other and stay removed, so each later call sees all the
  // earlier deletions.
  ASSERT_EQ(key.delete_value("Debug File Name"), 0);
  EXPECT_EQ(call("propmi", {"Q"}).text, "Dravlink setting \"Debug File Name\" missing");
  ASSERT_EQ(key.delete_value("Dravenport Merchant Web Server"), 0);
  // Both settings are gone by now and the server's is the one reported, so it is checked before
  // the debug file's. The call fails although picking an item out of a text needs no server.
  const SuiteResult r = call("progetitem", {"A=1", "A"});
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.text, "Dravlink setting \"Dravenport Merchant Web Server\" missing");
  // Points the settings at a key that does not exist, which gives a message about the whole key
  // instead of a single value.
  setenv("SUITE_EXTENSION_KEY", "Software\\OtherSuite", 1);
  EXPECT_EQ(call("propmi", {"Q"}).text,
            "Dravlink settings missing: no key HKEY_LOCAL_MACHINE\\Software\\OtherSuite\\Dravlink");
}

class Queries : public SuiteTest {
 protected:
  void SetUp() override {
    SuiteTest::SetUp();
    dmcgi_ = std::make_unique<Peer>(std::vector<std::string>{PYTHON, DMCGI_SCRIPT});
    server_ = "http://127.0.0.1:" + dmcgi_->first_line();
    configure(server_);
  }
  std::unique_ptr<Peer> dmcgi_;
  std::string server_;
};

TEST_F(Queries, TheReplyComesBackWhole) {
  const SuiteResult r = call("propmi", {"ACTION=RATE&ZIP=60601"});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.text, "STATUS=OK\r\nQUERY=ACTION=RATE&ZIP=60601\r\nORDERID=1021\r\n");
  EXPECT_EQ(call("progetitem", {r.text, "ORDERID"}).text, "1021");
  // Read after the progetitem call, yet the log must still begin with the query's own entries:
  // picking out an item does not discard them.
  const std::string log = read(debug_file());
  EXPECT_EQ(log.find("\n\nConnecting to Dravenport.Merchant through DMCGI @ " + server_ + ":\r\n"), 0u) << log;
  EXPECT_NE(log.find("Posting query string: ACTION=RATE&ZIP=60601\n"), std::string::npos);
  EXPECT_NE(log.find("Query was successful...\r\n"), std::string::npos);
  EXPECT_NE(log.find("Read 54 bytes from DMCGI: [" + r.text + "]\r\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(debug_file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds the queries' addresses
}

// A read that fills its 2000 bytes does not end the reply; only a shorter one does. So 1999 bytes
// take one read, while 2000 take a second, empty one and one expansion of the buffer. 4001 bytes
// arrive as 2000, 2000 and 1: three reads and two expansions.
TEST_F(Queries, ReadsInPiecesOf2000) {
  struct Case {
    int size;
    size_t reads, expansions;
  } cases[] = {{0, 1, 0}, {1999, 1, 0}, {2000, 2, 1}, {4000, 3, 2}, {4001, 3, 2}};
  for (const Case& c : cases) {
    const SuiteResult r = call("propmi", {"REPLYSIZE=" + std::to_string(c.size)});
    EXPECT_EQ(r.status, 0) << c.size;
    EXPECT_EQ(r.text, std::string(static_cast<size_t>(c.size), 'x')) << c.size;
    const std::string log = read(debug_file());  // created anew by each call
    EXPECT_EQ(count(log, "About to read data...\r\n"), c.reads) << c.size;
    EXPECT_EQ(count(log, "Expanding the return buffer...\r\n"), c.expansions) << c.size;
  }
}

TEST_F(Queries, FailuresOfTheExchange) {
  const SuiteResult page = call("propmi", {"HTTPSTATUS=500"});
  EXPECT_EQ(page.returned, -1);
  EXPECT_EQ(page.text, "DMCGI returned HTTP status 500");
  // Status 200 is not the only success: 204 passes as well.
  EXPECT_EQ(call("propmi", {"HTTPSTATUS=204"}).status, 0);
  // The limit is 16 << 20 = 16777216 bytes. One byte more fails, and exactly the limit must still
  // come back whole.
  const SuiteResult large = call("propmi", {"REPLYSIZE=" + std::to_string((16 << 20) + 1)});
  EXPECT_EQ(large.status, -1);
  // The expected text has 26 characters, fewer than the 40 kept, so any further text after it
  // would fail the comparison.
  EXPECT_EQ(large.text.substr(0, 40), "Reply from DMCGI too large");
  const SuiteResult largest = call("propmi", {"REPLYSIZE=" + std::to_string(16 << 20)});
  EXPECT_EQ(largest.status, 0);
  EXPECT_EQ(largest.text.size(), 16u << 20);

  const std::string closed = "http://127.0.0.1:" + std::to_string(free_port());
  configure(closed, false);
  const SuiteResult unreachable = call("propmi", {"Q"});
  EXPECT_EQ(unreachable.returned, -1);
  EXPECT_EQ(unreachable.text, "Error connecting to DMCGI @ " + closed);
}

TEST_F(SuiteTest, MessagesAreCutToTheirField) {
  const std::string suite_key = "Software\\" + std::string(300, 'k');
  setenv("SUITE_EXTENSION_KEY", suite_key.c_str(), 1);
  const SuiteResult r = call("propmi", {"Q"});
  EXPECT_EQ(r.status, -1);
  // The text before the k's takes 62 characters, so 193 of the 300 k's fit into the 255, and the
  // closing \Dravlink is lost entirely.
  EXPECT_EQ(r.text, ("Dravlink settings missing: no key HKEY_LOCAL_MACHINE\\" + suite_key).substr(0, 255));
}

TEST_F(SuiteTest, AnHttpsServerMustHaveATrustedCertificate) {
  const std::string cert = root_ + "/cert.pem", key = root_ + "/key.pem";
  const auto made = platform::run_program({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                           "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert});
  ASSERT_EQ(made.exit_code, 0);
  Peer dmcgi({PYTHON, DMCGI_SCRIPT, "--tls", cert, key});
  const std::string server = "https://127.0.0.1:" + dmcgi.first_line();
  configure(server, false);
  const SuiteResult r = call("propmi", {"Q"});
  EXPECT_EQ(r.status, -1);
  // A failed TLS handshake gives the same text as an unreachable server.
  EXPECT_EQ(r.text, "Error connecting to DMCGI @ " + server);  // a self-signed certificate is refused
}

TEST_F(SuiteTest, TheRequestIsExactlyThePost) {
  // The port is chosen up front because both the settings and nc's command line must name it.
  const int port = free_port();
  configure("http://127.0.0.1:" + std::to_string(port), false);
  const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nA=1\n";
  // nc prints "ready" on its own line first, so the query goes out only once it listens.
  Peer nc({"sh", "-c",
           "echo ready; printf '" + std::string("HTTP/1.0 200 OK\\r\\nContent-Length: 4\\r\\n\\r\\nA=1\\n") +
               "' | timeout 20 nc -N -l 127.0.0.1 " + std::to_string(port)});
  ASSERT_EQ(nc.first_line(), "ready");
  SuiteResult r;
  // The ready line is printed before nc starts, so the first attempts may find no listener. Up to
  // 200 attempts with pauses of 20 ms give nc about 4 seconds, and the first success ends the
  // loop.
  for (int attempt = 0; attempt < 200; ++attempt) {  // until nc listens
    r = call("propmi", {"ZIP=60601"});
    if (r.status == 0) break;
    usleep(20000);
  }
  ASSERT_EQ(r.status, 0) << r.text;
  EXPECT_EQ(r.text, "A=1\n");
  const std::string request = nc.finish();
  EXPECT_EQ(request.find("POST /Dravenport/Merchant/Bin/DMCGI.exe HTTP/1.1\r\n"), 0u) << request;
  // The 9 characters of ZIP=60601 are followed by a newline and a NUL, both counted in the 11.
  EXPECT_NE(request.find("\r\nContent-Length: 11\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.find("Content-Type"), std::string::npos) << request;
  // The last 15 bytes are the blank line's 4 and the body's 11. The explicit length keeps the
  // final NUL, at which a plain C string would end.
  EXPECT_EQ(request.substr(request.size() - 15), std::string("\r\n\r\nZIP=60601\n\0", 15));
}

}  // namespace

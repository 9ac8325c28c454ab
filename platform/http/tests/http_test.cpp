// The http facility against a real peer on loopback (peers/http_peer.py, Python's http.server and
// ssl with certificates made by the openssl command): requests, headers, statuses, redirects,
// credentials, proxy, failures with their error numbers, and certificate checks with relaxations.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace platform::http;
namespace fs = std::filesystem;

// The peer process and the ports it listens on.
class Peer {
 public:
  Peer() {
    char name[] = "/tmp/http_test_XXXXXX";
    if (!mkdtemp(name)) return;
    dir_ = name;
    const char* source = TEST_SOURCE_DIR;
    fs::path script = source ? fs::path(source) / "platform/http/tests/peers/http_peer.py"
                             : fs::path(__FILE__).parent_path() / "peers/http_peer.py";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string script_text = script.string();
    char* argv[] = {const_cast<char*>("python3"), script_text.data(), dir_.data(), nullptr};
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    read_ready_line(out[0]);
    ::close(out[0]);
  }

  ~Peer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool ready() const { return plain > 0 && tls > 0 && expired > 0; }
  std::string file(const char* name) const { return dir_ + "/" + name; }

  std::uint16_t plain = 0, tls = 0, expired = 0;

 private:
  void read_ready_line(int fd) {
    std::string line;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1 && ::read(fd, &c, 1) == 1) line += c;
    unsigned a = 0, b = 0, e = 0;
    if (std::sscanf(line.c_str(), "ready %u %u %u", &a, &b, &e) == 3) {
      plain = static_cast<std::uint16_t>(a);
      tls = static_cast<std::uint16_t>(b);
      expired = static_cast<std::uint16_t>(e);
    }
  }

  std::string dir_;
  pid_t pid_ = -1;
};

std::string read_body(Request& request, std::size_t piece, std::uint32_t* error = nullptr) {
  std::string body;
  std::vector<char> buffer(piece);
  for (;;) {
    std::size_t got = 0;
    std::uint32_t e = request.read(buffer.data(), buffer.size(), got);
    if (error) *error = e;
    if (e != 0 || got == 0) return body;
    body.append(buffer.data(), got);
  }
}

int status_of(const Request& request) {
  int code = 0;
  EXPECT_EQ(request.query_status(code), 0u);
  return code;
}

class HttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { peer_ = new Peer; }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(peer_->ready()) << "the loopback peer did not start"; }

  // A session and a request on the peer's plain listener.
  std::uint32_t open(Request& request, std::string_view verb, std::string_view object, std::uint32_t flags = 0) {
    if (std::uint32_t e = session_.open({})) return e;
    return request.open(session_, "127.0.0.1", peer_->plain, verb, object, flags);
  }

  static Peer* peer_;
  Session session_;
};

Peer* HttpTest::peer_ = nullptr;

TEST_F(HttpTest, PostCarriesTheCallersHeadersAndBodyAndNothingElse) {
  std::vector<std::uint32_t> statuses;
  session_.set_status_callback([&](std::uint32_t status) { statuses.push_back(status); });
  Request request;
  ASSERT_EQ(open(request, "POST", "/echo", kFlagNoAutoRedirect | kFlagKeepConnection), 0u);
  ASSERT_EQ(request.add_headers("User-Agent: TGXKIT.SO-2.1.0.7\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"),
            0u);
  // Added if new: the first User-Agent stays; the length always follows the body.
  ASSERT_EQ(request.add_headers("user-agent: other\r\nContent-length: 99\r\nX-Empty:\r\n"), 0u);
  // A malformed line adds nothing of its text.
  EXPECT_EQ(request.add_headers("X-Good: 1\r\nno colon here\r\n"), kErrorInvalidHeader);
  EXPECT_EQ(request.add_headers("Bad Name: 1"), kErrorInvalidHeader);

  ASSERT_EQ(request.send("a=1&b=two"), 0u);
  EXPECT_EQ(status_of(request), 200);
  EXPECT_EQ(request.header("x-PEER"), "echo");
  std::string raw;
  ASSERT_EQ(request.query_raw_headers(raw), 0u);
  EXPECT_EQ(raw.rfind("HTTP/1.1 200 ", 0), 0u) << raw;
  EXPECT_EQ(raw.substr(raw.size() - 4), "\r\n\r\n");

  std::string echo = read_body(request, 7);
  EXPECT_EQ(echo.rfind("POST /echo HTTP/1.1\r\n", 0), 0u) << echo;
  EXPECT_NE(echo.find("\r\nUser-Agent: TGXKIT.SO-2.1.0.7\r\n"), std::string::npos) << echo;
  EXPECT_NE(echo.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  EXPECT_NE(echo.find("\r\nContent-Length: 9\r\n"), std::string::npos);
  EXPECT_NE(echo.find("\r\nX-Empty: \r\n"), std::string::npos) << echo;
  for (const char* absent : {"other", "Content-length: 99", "X-Good", "Expect", "Accept"})
    EXPECT_EQ(echo.find(absent), std::string::npos) << absent << " in\n" << echo;
  EXPECT_EQ(echo.substr(echo.size() - 9), "a=1&b=two");

  EXPECT_EQ(statuses, (std::vector<std::uint32_t>{kStatusResolvingName, kStatusNameResolved,
                                                  kStatusConnectingToServer, kStatusConnectedToServer,
                                                  kStatusSendingRequest, kStatusRequestSent,
                                                  kStatusReceivingResponse, kStatusResponseReceived}));
}

TEST_F(HttpTest, StatusCodesAndBodiesOfAnyStatus) {
  struct Case {
    const char* verb;
    const char* object;
    int status;
    std::string body;
  } cases[] = {
      {"POST", "/status/500", 500, "status 500"},
      {"GET", "/status/404", 404, "status 404"},
      {"GET", "/size/1024", 200, std::string(1024, 'x')},
      {"POST", "/size/5000", 200, std::string(5000, 'x')},
      {"GET", "/size/0", 200, ""},
  };
  ASSERT_EQ(session_.open({}), 0u);
  for (const Case& c : cases) {
    Request request;
    ASSERT_EQ(request.open(session_, "localhost", peer_->plain, c.verb, c.object, kFlagNoAutoRedirect), 0u);
    ASSERT_EQ(request.send(""), 0u) << c.object;
    EXPECT_EQ(status_of(request), c.status) << c.object;
    EXPECT_EQ(read_body(request, 1024), c.body) << c.object;
  }
}

TEST_F(HttpTest, ResponseLimitStopsALongerBodyAfterWhatFits) {
  constexpr std::size_t kLimit = 4096;
  struct Case {
    const char* object;
    std::size_t kept;
    std::uint32_t error;
  } cases[] = {
      {"/size/4095", 4095, 0},
      {"/size/4096", 4096, 0},
      {"/size/4097", 4096, kErrorResponseTooLarge},
      {"/size/3000000", 4096, kErrorResponseTooLarge},
  };
  SessionOptions options;
  options.response_limit = kLimit;
  ASSERT_EQ(session_.open(options), 0u);
  for (const Case& c : cases) {
    Request request;
    ASSERT_EQ(request.open(session_, "127.0.0.1", peer_->plain, "GET", c.object, kFlagNoAutoRedirect), 0u);
    ASSERT_EQ(request.send(""), 0u) << c.object;
    EXPECT_EQ(status_of(request), 200) << c.object;
    std::uint32_t error = 0;
    EXPECT_EQ(read_body(request, 1000, &error), std::string(c.kept, 'x')) << c.object;
    EXPECT_EQ(error, c.error) << c.object;
  }
}

TEST_F(HttpTest, RedirectsAreTheCallersUnlessTheRequestAsksToFollowThem) {
  const std::string target = "http://127.0.0.1:" + std::to_string(peer_->plain) + "/echo";
  const std::string object = "/redirect?to=" + target;
  {
    Request request;
    ASSERT_EQ(open(request, "POST", object, kFlagNoAutoRedirect), 0u);
    ASSERT_EQ(request.send("x=1"), 0u);
    EXPECT_EQ(status_of(request), 302);
    EXPECT_EQ(request.header("location"), target);
    EXPECT_EQ(read_body(request, 100), "moved");
  }
  Request followed;
  ASSERT_EQ(followed.open(session_, "127.0.0.1", peer_->plain, "POST", object, 0), 0u);
  ASSERT_EQ(followed.send("x=1"), 0u);
  EXPECT_EQ(status_of(followed), 200);
  EXPECT_EQ(read_body(followed, 100).rfind("GET /echo HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HttpTest, ServerCredentialsAnswerTheChallengeOnTheNextSend) {
  Request request;
  ASSERT_EQ(open(request, "POST", "/auth", kFlagNoAutoRedirect), 0u);
  ASSERT_EQ(request.send("q"), 0u);
  EXPECT_EQ(status_of(request), 401);
  EXPECT_EQ(request.header("WWW-Authenticate"), "Basic realm=\"peer\"");

  ASSERT_EQ(request.set_credentials("user", "wrong"), 0u);
  ASSERT_EQ(request.send("q"), 0u);
  EXPECT_EQ(status_of(request), 401);

  ASSERT_EQ(request.set_credentials("user", "secret"), 0u);
  ASSERT_EQ(request.send("q"), 0u);
  EXPECT_EQ(status_of(request), 200);
  EXPECT_EQ(read_body(request, 64), "welcome");
}

TEST_F(HttpTest, ProxySessionsGoThroughTheProxyAndAnswerItsChallenge) {
  SessionOptions options;
  options.access = Access::proxy;
  options.proxy = "127.0.0.1:" + std::to_string(peer_->plain);
  ASSERT_EQ(session_.open(options), 0u);
  Request request;
  ASSERT_EQ(request.open(session_, "gateway.example", 8080, "POST", "/proxy-auth/pay", kFlagNoAutoRedirect), 0u);
  ASSERT_EQ(request.send("m=1"), 0u);
  EXPECT_EQ(status_of(request), 407);
  EXPECT_EQ(request.header("Proxy-Authenticate"), "Basic realm=\"proxy\"");
  ASSERT_EQ(request.set_proxy_credentials("puser", "ppw"), 0u);
  ASSERT_EQ(request.send("m=1"), 0u);
  EXPECT_EQ(status_of(request), 200);
  EXPECT_EQ(read_body(request, 64), "proxied POST http://gateway.example:8080/proxy-auth/pay");

  // HTTPS goes through a tunnel, which the proxy also refuses until it has the credentials.
  options.ca_file = peer_->file("cert.pem");
  Session secure;
  ASSERT_EQ(secure.open(options), 0u);
  Request tunnelled;
  ASSERT_EQ(tunnelled.open(secure, "localhost", peer_->tls, "POST", "/echo", kFlagSecure | kFlagNoAutoRedirect), 0u);
  ASSERT_EQ(tunnelled.send("m=2"), 0u);
  EXPECT_EQ(status_of(tunnelled), 407);
  EXPECT_EQ(tunnelled.header("Proxy-Authenticate"), "Basic realm=\"proxy\"");
  ASSERT_EQ(tunnelled.set_proxy_credentials("puser", "ppw"), 0u);
  ASSERT_EQ(tunnelled.send("m=2"), 0u);
  EXPECT_EQ(status_of(tunnelled), 200);
  EXPECT_EQ(read_body(tunnelled, 256).rfind("POST /echo HTTP/1.1\r\n", 0), 0u);

  Session bad;
  options.proxy = "127.0.0.1 :80";
  EXPECT_EQ(bad.open(options), kErrorInvalidParameter);
  options.proxy = "";
  EXPECT_EQ(bad.open(options), kErrorInvalidParameter);
}

TEST_F(HttpTest, DirectSessionsIgnoreTheEnvironmentsProxy) {
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  Request request;
  ASSERT_EQ(open(request, "GET", "/status/204"), 0u);
  EXPECT_EQ(request.send(""), 0u);
  unsetenv("http_proxy");
  EXPECT_EQ(status_of(request), 204);
}

std::uint16_t closed_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST_F(HttpTest, FailuresComeBackAsTheirErrorNumbers) {
  ASSERT_EQ(session_.open({}), 0u);
  Request request;
  int code = 0;
  std::size_t got = 0;
  char byte;
  EXPECT_EQ(request.send(""), kErrorIncorrectHandleState);
  EXPECT_EQ(request.open(session_, "bad host", 80, "POST", "/", 0), kErrorInvalidUrl);
  EXPECT_EQ(request.open(session_, "host", 80, "POST", "no-slash", 0), kErrorInvalidUrl);
  EXPECT_EQ(request.open(session_, "host", 80, "POST", "/a b", 0), kErrorInvalidUrl);
  EXPECT_EQ(request.open(session_, "user@host", 80, "POST", "/", 0), kErrorInvalidUrl);
  EXPECT_EQ(request.open(session_, "host", 80, "PUT", "/", 0), kErrorInvalidParameter);

  ASSERT_EQ(request.open(session_, "127.0.0.1", closed_port(), "POST", "/", 0), 0u);
  EXPECT_EQ(request.open(session_, "127.0.0.1", 1, "POST", "/", 0), kErrorIncorrectHandleState);
  EXPECT_EQ(request.query_status(code), kErrorIncorrectHandleState);
  EXPECT_EQ(request.read(&byte, 1, got), kErrorIncorrectHandleState);
  EXPECT_EQ(request.send("x"), kErrorCannotConnect);
  EXPECT_EQ(request.query_status(code), kErrorIncorrectHandleState);

  Request get;
  ASSERT_EQ(get.open(session_, "127.0.0.1", peer_->plain, "GET", "/echo", 0), 0u);
  EXPECT_EQ(get.send("a body"), kErrorInvalidParameter);

  // Announced 100 bytes, sent 10 and hung up: the headers stand, the read fails after the 10.
  Request cut;
  ASSERT_EQ(cut.open(session_, "127.0.0.1", peer_->plain, "GET", "/cut", 0), 0u);
  ASSERT_EQ(cut.send(""), 0u);
  EXPECT_EQ(status_of(cut), 200);
  std::uint32_t error = 0;
  EXPECT_EQ(read_body(cut, 4, &error), std::string(10, 'y'));
  EXPECT_EQ(error, kErrorConnectionAborted);
}

TEST_F(HttpTest, TimeoutsAndCloseEndASendThatWaits) {
  SessionOptions options;
  options.timeout_ms = 1000;
  ASSERT_EQ(session_.open(options), 0u);
  auto start = std::chrono::steady_clock::now();
  Request silent;
  ASSERT_EQ(silent.open(session_, "127.0.0.1", peer_->plain, "POST", "/silent", 0), 0u);
  EXPECT_EQ(silent.send("x"), kErrorTimeout);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(900));

  // The body stops half way: the time-out shows when the read reaches the gap.
  Request stalled;
  ASSERT_EQ(stalled.open(session_, "127.0.0.1", peer_->plain, "GET", "/stall", 0), 0u);
  ASSERT_EQ(stalled.send(""), 0u);
  std::uint32_t error = 0;
  EXPECT_EQ(read_body(stalled, 64, &error), "yyyyy");
  EXPECT_EQ(error, kErrorTimeout);

  // Without a limit, a close from another thread is what ends the wait.
  Session unlimited;
  ASSERT_EQ(unlimited.open({}), 0u);
  Request waiting;
  ASSERT_EQ(waiting.open(unlimited, "127.0.0.1", peer_->plain, "POST", "/silent", 0), 0u);
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    unlimited.close();
  });
  EXPECT_EQ(waiting.send("x"), kErrorOperationCancelled);
  closer.join();
  Request after;
  EXPECT_EQ(after.open(unlimited, "127.0.0.1", peer_->plain, "POST", "/echo", 0), kErrorOperationCancelled);
}

// Each certificate problem has its own number, and its own flag relaxes just that check, so a
// caller that adds one flag per failure meets the next problem on the next send.
TEST_F(HttpTest, CertificateProblemsAndTheirRelaxations) {
  struct Case {
    const char* name;
    bool expired_listener;
    const char* ca_file;  // "" for the system's roots
    const char* server;
    std::vector<std::uint32_t> errors;  // of the sends before the one that passes
    std::vector<std::uint32_t> flags;   // added after each of them
  } cases[] = {
      {"trusted", false, "cert.pem", "localhost", {}, {}},
      {"self-signed", false, "", "localhost", {kErrorInvalidCa}, {kSecurityIgnoreUnknownCa}},
      {"wrong name", false, "cert.pem", "127.0.0.1", {kErrorCertNameInvalid}, {kSecurityIgnoreCertNameInvalid}},
      {"expired", true, "expired.pem", "localhost", {kErrorCertDateInvalid}, {kSecurityIgnoreCertDateInvalid}},
      {"self-signed, wrong name", false, "", "127.0.0.1", {kErrorInvalidCa, kErrorCertNameInvalid},
       {kSecurityIgnoreUnknownCa, kSecurityIgnoreCertNameInvalid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    SessionOptions options;
    if (*c.ca_file) options.ca_file = peer_->file(c.ca_file);
    ASSERT_EQ(session.open(options), 0u);
    Request request;
    ASSERT_EQ(request.open(session, c.server, c.expired_listener ? peer_->expired : peer_->tls, "POST", "/echo",
                           kFlagSecure | kFlagNoAutoRedirect | kFlagKeepConnection),
              0u);
    std::uint32_t flags = 0;
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      EXPECT_EQ(request.send("s=1"), c.errors[i]);
      flags |= c.flags[i];
      ASSERT_EQ(request.set_security_flags(flags), 0u);
    }
    ASSERT_EQ(request.send("s=1"), 0u);
    EXPECT_EQ(status_of(request), 200);
    EXPECT_EQ(read_body(request, 256).rfind("POST /echo HTTP/1.1\r\n", 0), 0u);
  }
}

TEST(HttpUrl, SplitsSchemeServerPortAndObject) {
  struct Case {
    const char* text;
    Scheme scheme;
    const char* server;
    std::uint16_t port;
    const char* object;
  } cases[] = {
      {"https://pay.example/cgi-bin/cardin.cgi?x=1", Scheme::https, "pay.example", 443, "/cgi-bin/cardin.cgi?x=1"},
      {"http://pay.example:8080", Scheme::http, "pay.example", 8080, "/"},
      {"HTTP://Pay.Example/a", Scheme::http, "Pay.Example", 80, "/a"},
      {" http://h/next\r\n", Scheme::http, "h", 80, "/next"},
      {"http://[::1]:81/x#part", Scheme::http, "[::1]", 81, "/x"},
      {"ftp://files.example/x", Scheme::other, "files.example", 21, "/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Url> url = split_url(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->server, c.server);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->object, c.object);
  }
  for (const char* bad : {"", "pay.example/cgi-bin/", "http://", "http://h:99999/", "http://a b/"})
    EXPECT_FALSE(split_url(bad)) << bad;
}

}  // namespace

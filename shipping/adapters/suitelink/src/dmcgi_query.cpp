// The HTTP exchange with the merchant CGI.
#include "dmcgi_query.h"

#include <cstdio>

#include "platform/http.h"

namespace suitelink {
namespace {

namespace http = platform::http;

constexpr const char* kObject = "/Dravenport/Merchant/Bin/DMCGI.exe";

struct Target {
  std::string host;
  std::uint16_t port = 80;
  bool secure = false;
};

bool target_of(const std::string& server, Target* target) {
  if (server.find("://") == std::string::npos) {
    target->host = server;
    return true;
  }
  const auto url = http::split_url(server);
  if (!url || url->scheme == http::Scheme::other || url->object != "/") return false;
  target->host = url->server;
  target->port = url->port;
  target->secure = url->scheme == http::Scheme::https;
  return true;
}

std::string text(const char* format, const std::string& value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value.c_str());
  return buffer;
}

}  // namespace

bool query_dmcgi(const std::string& server, const std::string& query, const DebugFile& debug, std::string* reply,
                 std::string* message) {
  const std::string connect_error = text("Error connecting to DMCGI @ %s", server);
  Target target;
  if (!target_of(server, &target)) {
    *message = connect_error;
    return false;
  }
  http::Session session;
  http::SessionOptions options;
  options.access = http::Access::preconfigured;
  options.response_limit = kReplyLimit + 1;  // one byte past the limit tells a longer reply
  http::Request request;
  std::string body = query + "\n";
  body.push_back('\0');
  int status = 0;
  if (session.open(options) != 0 ||
      request.open(session, target.host, target.port, "POST", kObject, target.secure ? http::kFlagSecure : 0) != 0) {
    *message = connect_error;
    return false;
  }
  debug.line("Posting query string: %s", body.c_str());
  if (request.send(body) != 0 || request.query_status(status) != 0) {
    *message = connect_error;
    return false;
  }
  if (status == 200) debug.line("Query was successful...\r\n");
  if (status < 200 || status > 299) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "DMCGI returned HTTP status %d", status);
    *message = buffer;
    return false;
  }
  std::string bytes;
  for (;;) {
    debug.line("About to read data...\r\n");
    const std::size_t start = bytes.size();
    bytes.resize(start + kReadPiece);
    std::size_t got = 0;
    const std::uint32_t error = request.read(bytes.data() + start, kReadPiece, got);
    bytes.resize(start + got);
    if (error == http::kErrorResponseTooLarge || bytes.size() > kReplyLimit) {
      *message = "Reply from DMCGI too large";
      return false;
    }
    if (error != 0) {
      *message = text("Error reading reply from DMCGI @ %s", server);
      return false;
    }
    if (got < kReadPiece) break;
    debug.line("Expanding the return buffer...\r\n");
  }
  *reply = bytes.substr(0, bytes.find('\0'));
  return true;
}

}  // namespace suitelink

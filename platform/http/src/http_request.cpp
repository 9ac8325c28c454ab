// One request over libcurl: the exchange state behind a Request, the checks on what callers put
// into a request line and its headers, libcurl's callbacks (statuses, response headers, body),
// the mapping of libcurl's results to the internet library's error numbers, and the members.
//
// A send runs on a multi handle of its own, polled in short slices so that Session::close() from
// another thread ends it promptly. The whole body, up to the session's limit, is gathered during
// the send; read() hands it out.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/http.h"

namespace platform::http {

namespace detail {

// Callbacks get a pointer to this object, so it must stay at one address from open() on. Handles,
// caller's headers, credentials and security flags carry over from send to send, while send()
// resets the response fields.
struct Exchange {
  // Borrowed, like the status callback below, which lies inside the session: the session must
  // outlive the request.
  Session* session = nullptr;
  const StatusCallback* status_callback = nullptr;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* header_list = nullptr;
  bool post = false;

  std::vector<std::pair<std::string, std::string>> headers;  // the caller's, in order
  bool has_credentials = false;
  bool has_proxy_credentials = false;
  std::string user, password, proxy_user, proxy_password;
  std::uint32_t security_flags = 0;
  std::string body;  // kept alive while libcurl sends it

  // The response being gathered; a new status line starts it again (interim and proxy answers).
  std::string raw_headers;
  // Stays 0 until a status line with three digits has been read.
  int status = 0;
  bool headers_complete = false;
  std::string response_body;
  bool out_of_memory = false;
  bool too_large = false;  // the body passed the session's limit; the transfer was stopped

  // The last response, as queries and read() see it.
  bool have_response = false;
  // An error that struck after the headers were complete. send() still succeeds then, and read()
  // reports it after the bytes that did arrive.
  std::uint32_t body_error = 0;
  std::size_t read_offset = 0;

  // What the statuses reported so far: ever, and in the current send.
  bool ever_connected = false;
  // Cleared by each send, unlike ever_connected, so a send on a reused connection reports no new
  // connecting steps.
  bool socket_opened = false;
  bool response_started = false;

  // The easy handle goes first, since it still points at the header list. run_transfer has already
  // taken it off the multi handle, and curl_slist_free_all accepts null.
  ~Exchange() {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(header_list);
  }
};

}  // namespace detail

namespace {

using detail::Exchange;

// Called from inside libcurl, so nothing may escape: an observer's failure changes no exchange.
void notify(const Exchange& x, std::uint32_t status) {
  if (!*x.status_callback) return;
  try {
    (*x.status_callback)(status);
  } catch (...) {
  }
}

// The longest single wait in run_transfer, so a close from another thread is noticed after about
// 20 ms even when the network is silent.
constexpr int kCancelCheckMs = 20;

// ---- What callers may put into a request ----------------------------------------------------------

bool is_host_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// With no colon, slash or @ among the plain host characters, the server text cannot bring its own
// port, path or user into the URL that open() builds. An IPv6 address must come in brackets, as
// "[::1]", and "[]" is refused as too short.
bool valid_server(std::string_view server) {
  if (server.empty()) return false;
  if (server.front() == '[') {
    if (server.size() < 3 || server.back() != ']') return false;
    for (char c : server.substr(1, server.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  return std::all_of(server.begin(), server.end(), is_host_char);
}

bool valid_object(std::string_view object) {
  // An empty object is allowed, and open() turns it into "/".
  if (!object.empty() && object.front() != '/') return false;
  return std::all_of(object.begin(), object.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    // Blanks, control characters and bytes from 0x7F up must arrive percent-encoded. A "#" is
    // refused because it would start a fragment, which is not sent to the server.
    return u > ' ' && u < 0x7F && c != '#';
  });
}

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool equal_names(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char other than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Splits "Name: value" lines; false on a line without a token name and a colon, or with control
// characters in its value.
bool parse_header_lines(std::string_view lines, std::vector<std::pair<std::string, std::string>>& out) {
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    // Without a newline, end is npos and substr takes all that is left, so the last line needs no
    // line end.
    std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::size_t colon = line.find(':');
    // A line that starts with its colon has no name. On any refusal, out may already hold earlier
    // lines, so the caller must discard it.
    if (colon == 0 || colon == std::string_view::npos) return false;
    std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), is_token_char)) return false;
    std::string_view value = trim_blanks(line.substr(colon + 1));
    for (char c : value)
      if (static_cast<unsigned char>(c) < ' ' && c != '\t') return false;
    out.emplace_back(name, value);
  }
  return true;
}

// The value of every header of that name in a raw header block.
std::vector<std::string_view> header_values(std::string_view raw, std::string_view name) {
  std::vector<std::string_view> values;
  // In "HTTP/1.1 200 OK\r\nA: 1\r\n\r\n" start is 16, the first newline, and the next is at 22.
  // The line is then 5 characters from 17, "A: 1" and its CR, and trimming leaves "1". The values
  // are views into raw and last no longer than it does.
  std::size_t start = raw.find('\n');  // past the status line
  while (start != std::string_view::npos && start + 1 < raw.size()) {
    std::size_t end = raw.find('\n', start + 1);
    std::string_view line = raw.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && equal_names(line.substr(0, colon), name))
      values.push_back(trim_blanks(line.substr(colon + 1)));
    start = end;
  }
  return values;
}

// The schemes a 401 or 407 challenge offered, as libcurl's mask; any scheme when none is known.
unsigned long auth_mask(std::string_view raw, std::string_view challenge_header) {
  unsigned long mask = 0;
  for (std::string_view value : header_values(raw, challenge_header)) {
    // The first word of each value is the scheme, so separate Digest and NTLM headers set both
    // bits and libcurl chooses between them. An empty header block, as before the first send, also
    // ends in CURLAUTH_ANY.
    std::string_view scheme = value.substr(0, value.find(' '));
    if (equal_names(scheme, "Basic")) mask |= CURLAUTH_BASIC;
    if (equal_names(scheme, "Digest")) mask |= CURLAUTH_DIGEST;
    if (equal_names(scheme, "NTLM")) mask |= CURLAUTH_NTLM;
  }
  return mask ? mask : CURLAUTH_ANY;
}

// ---- libcurl's callbacks ----------------------------------------------------------------------------

int on_socket_ready(void* data, curl_socket_t, curlsocktype) {
  auto* x = static_cast<Exchange*>(data);
  // libcurl calls this once a socket exists but before it connects, so the name must be resolved
  // by now. It may open several sockets for one send, and the flag keeps the two statuses from
  // repeating.
  if (!x->socket_opened) {
    x->socket_opened = true;
    notify(*x, kStatusNameResolved);
    notify(*x, kStatusConnectingToServer);
  }
  return CURL_SOCKOPT_OK;
}

int on_connected(void* data, char*, char*, int, int) {
  auto* x = static_cast<Exchange*>(data);
  // libcurl calls this when the connection is ready and the request is about to go out, on reused
  // connections too. Without a new socket in this send there is no connect to report.
  if (x->socket_opened) notify(*x, kStatusConnectedToServer);
  // Outlives the send, so later sends on this request skip the name resolving status.
  x->ever_connected = true;
  notify(*x, kStatusSendingRequest);
  return CURL_PREREQFUNC_OK;
}

size_t on_header_line(char* text, size_t, size_t length, void* data) {
  auto* x = static_cast<Exchange*>(data);
  std::string_view line(text, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  try {
    // The first header line of a send shows that the request went out and an answer is coming, so
    // both statuses are raised here once.
    if (!x->response_started) {
      x->response_started = true;
      notify(*x, kStatusRequestSent);
      notify(*x, kStatusReceivingResponse);
    }
    if (line.substr(0, 5) == "HTTP/") {
      std::size_t blank = line.find(' ');
      x->status = 0;
      // In "HTTP/1.1 200 OK" the blank is at 8, so at least 12 characters are needed and the
      // digits "200" give 2*100 + 0*10 + 0 = 200. A shorter line or a non-digit leaves the status
      // at 0.
      if (blank != std::string_view::npos && line.size() >= blank + 4) {
        std::string_view digits = line.substr(blank + 1, 3);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
          x->status = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
      }
      x->raw_headers.assign(line);
      x->raw_headers += "\r\n";
      x->headers_complete = false;
      // Drops the body of an earlier answer, so what read() hands out belongs to the last status
      // line.
      x->response_body.clear();
    } else if (line.empty()) {
      x->raw_headers += "\r\n";
      // The blank line after an interim answer such as 100 does not count as complete, since the
      // final status line is still to come.
      x->headers_complete = x->status >= 200;
    } else {
      x->raw_headers.append(line);
      x->raw_headers += "\r\n";
    }
  } catch (const std::bad_alloc&) {
    x->out_of_memory = true;
    // Returning less than length makes libcurl abort the transfer. Exceptions must not pass
    // through its C code, so the flag carries the reason to send().
    return 0;
  }
  return length;
}

size_t on_body(char* bytes, size_t, size_t length, void* data) {
  auto* x = static_cast<Exchange*>(data);
  const std::size_t limit = x->session->options().response_limit;
  // Subtracting instead of adding avoids overflow, and the stored size does not pass the limit, so
  // it cannot wrap. With a limit of 10, 8 bytes held and 5 arriving, 5 <= 2 is false: 2 bytes are
  // kept and the transfer stops. A limit of 0 means none.
  const bool fits = limit == 0 || length <= limit - x->response_body.size();
  try {
    // What fits is kept even from a body that does not, so the caller sees where it was cut.
    x->response_body.append(bytes, fits ? length : limit - x->response_body.size());
  } catch (const std::bad_alloc&) {
    x->out_of_memory = true;
    return 0;
  }
  if (!fits) {
    x->too_large = true;  // stops the transfer
    return 0;
  }
  return length;
}

// ---- libcurl's results as error numbers ---------------------------------------------------------------

bool checks_chain(const Exchange& x) {
  // libcurl has one switch for the whole chain check, so either flag turns all of it off. The host
  // name check is set separately in apply_send_options.
  return !(x.security_flags & (kSecurityIgnoreUnknownCa | kSecurityIgnoreCertDateInvalid));
}

// Verification results that tell a certificate problem apart: OpenSSL's (stable numbers of its
// ABI), and libcurl's mark for a name its own check refused.
constexpr long kVerifyNameRefusedByLibcurl = 1;
constexpr long kVerifyNotYetValid = 9;
constexpr long kVerifyExpired = 10;
constexpr long kVerifyHostnameMismatch = 62;
constexpr long kVerifyIpAddressMismatch = 64;

std::uint32_t error_number(CURLcode result, const Exchange& x) {
  switch (result) {
    case CURLE_OK:
      return 0;
    case CURLE_OUT_OF_MEMORY:
      return kErrorNotEnoughMemory;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kErrorUnrecognizedScheme;
    case CURLE_URL_MALFORMAT:
      return kErrorInvalidUrl;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
      return kErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT:
      return kErrorCannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return kErrorTimeout;
    // The connection ended before the announced body length had arrived.
    case CURLE_PARTIAL_FILE:
      return kErrorConnectionAborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return kErrorConnectionReset;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_BAD_CONTENT_ENCODING:
      return kErrorInvalidServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return kErrorRedirectFailed;
    case CURLE_PEER_FAILED_VERIFICATION: {
      // Without the chain check, or with a chain that passed, the name is what failed.
      long verify = 0;
      // Read from the easy handle, so this must run before the handle is used again. A verify
      // result of 10 maps to the date error, 62 to the name error, and one not listed here, such
      // as 20, to kErrorInvalidCa.
      curl_easy_getinfo(x.easy, CURLINFO_SSL_VERIFYRESULT, &verify);
      if (!checks_chain(x) || verify == 0 || verify == kVerifyNameRefusedByLibcurl ||
          verify == kVerifyHostnameMismatch || verify == kVerifyIpAddressMismatch)
        return kErrorCertNameInvalid;
      if (verify == kVerifyNotYetValid || verify == kVerifyExpired) return kErrorCertDateInvalid;
      return kErrorInvalidCa;
    }
    case CURLE_SSL_CACERT_BADFILE:
      return kErrorInvalidCa;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return kErrorSecureChannel;
    default:
      return kErrorInternal;
  }
}

// ---- Setting up the handles ----------------------------------------------------------------------------

bool set_up(Exchange& x, const SessionOptions& options, const std::string& url, std::uint32_t flags) {
  CURL* e = x.easy;
  // Each later call is guarded by ok, so the first failure skips the rest. libcurl copies string
  // options, so url need not outlive this function.
  bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
  // Keeps libcurl from using signals for its timeouts, which would disturb a process with several
  // threads.
  ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK;
  // Sends "/a/../b" as written; libcurl would otherwise shorten it to "/b".
  ok = ok && curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK;
  if (flags & kFlagNoAutoRedirect) {
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
  } else {
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    // Going past ten redirects ends in CURLE_TOO_MANY_REDIRECTS, which becomes
    // kErrorRedirectFailed.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  }
  switch (options.access) {
    case Access::direct:
      // An empty proxy overrides the proxy environment variables; leaving the option unset would
      // let them apply.
      ok = ok && curl_easy_setopt(e, CURLOPT_PROXY, "") == CURLE_OK;
      break;
    case Access::preconfigured:
      break;  // libcurl reads the environment
    case Access::proxy:
      ok = ok && curl_easy_setopt(e, CURLOPT_PROXY, options.proxy.c_str()) == CURLE_OK;
      // Used when the proxy text names no port, in place of libcurl's default of 1080. The empty
      // NOPROXY below overrides the no_proxy variable, so no host bypasses the proxy.
      ok = ok && curl_easy_setopt(e, CURLOPT_PROXYPORT, 80L) == CURLE_OK;
      ok = ok && curl_easy_setopt(e, CURLOPT_NOPROXY, "") == CURLE_OK;
      break;
  }
  if (!options.ca_file.empty()) {
    ok = ok && curl_easy_setopt(e, CURLOPT_CAINFO, options.ca_file.c_str()) == CURLE_OK;
    // Clears the built-in certificate directory so that it adds no authorities to those in
    // ca_file.
    ok = ok && curl_easy_setopt(e, CURLOPT_CAPATH, nullptr) == CURLE_OK;
  }
  if (options.connect_timeout_ms > 0)
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms) == CURLE_OK;
  // A zero is not passed on, which leaves libcurl's default: no limit on the whole transfer.
  if (options.timeout_ms > 0) ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeout_ms) == CURLE_OK;

  ok = ok && curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, on_socket_ready) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SOCKOPTDATA, &x) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, on_connected) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PREREQDATA, &x) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header_line) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_HEADERDATA, &x) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &x) == CURLE_OK;
  return ok;
}

bool has_header(const Exchange& x, std::string_view name) {
  return std::any_of(x.headers.begin(), x.headers.end(), [&](const auto& h) { return equal_names(h.first, name); });
}

// The caller's headers, and empty ones that keep libcurl's defaults off the wire when the caller
// gave none: no Accept, no Content-Type, and never an Expect: 100-continue pause.
bool build_header_list(Exchange& x) {
  // libcurl keeps a pointer to the list and does not copy it, so the list is held in the exchange
  // and rebuilt between transfers, not during one.
  curl_slist_free_all(x.header_list);
  x.header_list = nullptr;
  std::vector<std::string> lines;
  // libcurl reads "Name;" as a header to send with an empty value, and "Name:" as one to leave
  // out. So an empty value from the caller is sent, while the lines added below suppress defaults.
  for (const auto& [name, value] : x.headers) lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  for (const char* name : {"Accept", "Content-Type", "Expect"})
    if (!has_header(x, name)) lines.push_back(std::string(name) + ":");
  for (const std::string& line : lines) {
    curl_slist* longer = curl_slist_append(x.header_list, line.c_str());
    // A failed append leaves the old list intact and still owned by x.
    if (!longer) return false;
    x.header_list = longer;
  }
  return curl_easy_setopt(x.easy, CURLOPT_HTTPHEADER, x.header_list) == CURLE_OK;
}

bool apply_send_options(Exchange& x) {
  CURL* e = x.easy;
  const bool check_name = !(x.security_flags & kSecurityIgnoreCertNameInvalid);
  bool ok = curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, checks_chain(x) ? 1L : 0L) == CURLE_OK;
  // 2 makes libcurl match the certificate against the host name; 0 skips the match.
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, check_name ? 2L : 0L) == CURLE_OK;
  if (x.post) {
    // POSTFIELDS is not copied, so it points into x.body, which must stay unchanged until the
    // transfer ends. The explicit size lets a body contain NUL bytes.
    ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, x.body.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.body.size())) == CURLE_OK;
  }
  // A challenge of the last response picks the scheme; libcurl may take one more round for it.
  if (x.has_credentials) {
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPAUTH, auth_mask(x.raw_headers, "WWW-Authenticate")) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERNAME, x.user.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PASSWORD, x.password.c_str()) == CURLE_OK;
  }
  if (x.has_proxy_credentials) {
    ok = ok && curl_easy_setopt(e, CURLOPT_PROXYAUTH, auth_mask(x.raw_headers, "Proxy-Authenticate")) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, x.proxy_user.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, x.proxy_password.c_str()) == CURLE_OK;
  }
  return ok && build_header_list(x);
}

struct TransferOutcome {
  CURLcode result = CURLE_OK;
  bool cancelled = false;
};

// Runs the transfer on the multi handle, looking at the session between slices of waiting.
TransferOutcome run_transfer(Exchange& x) {
  TransferOutcome outcome;
  if (curl_multi_add_handle(x.multi, x.easy) != CURLM_OK) {
    outcome.result = CURLE_FAILED_INIT;
    return outcome;
  }
  for (;;) {
    int running = 0;
    CURLMcode step = curl_multi_perform(x.multi, &running);
    if (step != CURLM_OK) {
      outcome.result = step == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
      break;
    }
    // Tested before the session, so a transfer that has just finished keeps its result even if the
    // session was closed meanwhile. The result itself comes from the multi handle's message queue,
    // as curl_multi_perform reports only its own errors.
    if (running == 0) {
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(x.multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == x.easy) outcome.result = message->data.result;
      break;
    }
    if (x.session->closed()) {
      outcome.cancelled = true;
      break;
    }
    // Returns early when a socket has something to do, so the slice length does not slow a busy
    // transfer.
    if (curl_multi_poll(x.multi, nullptr, 0, kCancelCheckMs, nullptr) != CURLM_OK) {
      outcome.result = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(x.multi, x.easy);
  return outcome;
}

}  // namespace

// ---- Request ---------------------------------------------------------------------------------------------

Request::Request() = default;
Request::~Request() = default;

std::uint32_t Request::open(Session& session, std::string_view server, std::uint16_t port, std::string_view verb,
                            std::string_view object, std::uint32_t flags) {
  // A request opens once. exchange_ is set at the end of this method, so a failed open leaves the
  // request unopened and it may be tried again.
  if (exchange_ || !session.opened_) return kErrorIncorrectHandleState;
  if (session.closed()) return kErrorOperationCancelled;
  // The verb is compared exactly: "get" is refused.
  if (verb != "GET" && verb != "POST") return kErrorInvalidParameter;
  if (!valid_server(server) || !valid_object(object)) return kErrorInvalidUrl;

  std::string url = (flags & kFlagSecure) ? "https://" : "http://";
  url += server;
  // Port 0 leaves the port out, so the scheme's default applies: 80 for http and 443 for https.
  if (port != 0) url += ":" + std::to_string(port);
  url += object.empty() ? std::string_view("/") : object;

  auto x = std::make_unique<Exchange>();
  x->session = &session;
  x->status_callback = &session.status_callback_;
  x->post = verb == "POST";
  x->easy = curl_easy_init();
  x->multi = curl_multi_init();
  // If one handle was created and the other was not, the Exchange destructor frees the one that
  // exists.
  if (!x->easy || !x->multi) return kErrorNotEnoughMemory;
  if (!set_up(*x, session.options(), url, flags)) return kErrorInternal;
  if (!x->post && curl_easy_setopt(x->easy, CURLOPT_HTTPGET, 1L) != CURLE_OK) return kErrorInternal;
  session_ = &session;
  // Moves ownership, not the object, so the callback pointers registered in set_up stay valid.
  exchange_ = std::move(x);
  return 0;
}

std::uint32_t Request::add_headers(std::string_view lines) {
  if (!exchange_) return kErrorIncorrectHandleState;
  std::vector<std::pair<std::string, std::string>> parsed;
  // Parsed into a local list first, so one bad line adds none of the headers in the call.
  if (!parse_header_lines(lines, parsed)) return kErrorInvalidHeader;
  for (auto& header : parsed) {
    // Content-Length is left to libcurl, which derives it from the body size. For a repeated name
    // the first value wins, also within a single call, because each accepted header is in the list
    // before the next is checked.
    if (equal_names(header.first, "Content-Length") || has_header(*exchange_, header.first)) continue;
    exchange_->headers.push_back(std::move(header));
  }
  return 0;
}

std::uint32_t Request::set_credentials(std::string_view user, std::string_view password) {
  if (!exchange_) return kErrorIncorrectHandleState;
  exchange_->user = user;
  exchange_->password = password;
  // Takes effect at the next send. The separate flag means that an empty user name still counts as
  // credentials.
  exchange_->has_credentials = true;
  return 0;
}

std::uint32_t Request::set_proxy_credentials(std::string_view user, std::string_view password) {
  if (!exchange_) return kErrorIncorrectHandleState;
  exchange_->proxy_user = user;
  exchange_->proxy_password = password;
  exchange_->has_proxy_credentials = true;
  return 0;
}

std::uint32_t Request::set_security_flags(std::uint32_t flags) {
  if (!exchange_) return kErrorIncorrectHandleState;
  // Replaces the earlier flags and does not add to them.
  exchange_->security_flags = flags;
  return 0;
}

// May be called again on the same request, for instance after a 401 once credentials have been
// set. Success means that a response with complete headers is there, whatever its status; a body
// that broke off is reported later by read().
std::uint32_t Request::send(std::string_view body) {
  if (!exchange_) return kErrorIncorrectHandleState;
  if (session_->closed()) return kErrorOperationCancelled;
  Exchange& x = *exchange_;
  if (!x.post && !body.empty()) return kErrorInvalidParameter;
  x.body = body;
  // Must come before the resets below: it reads the last response's challenges from raw_headers to
  // choose the authentication scheme.
  if (!apply_send_options(x)) return kErrorInternal;

  x.raw_headers.clear();
  x.response_body.clear();
  x.status = 0;
  x.headers_complete = false;
  x.have_response = false;
  x.body_error = 0;
  x.read_offset = 0;
  x.out_of_memory = false;
  x.too_large = false;
  x.socket_opened = false;
  x.response_started = false;
  if (!x.ever_connected) notify(x, kStatusResolvingName);

  TransferOutcome outcome = run_transfer(x);
  // The order matters: a callback that stopped the transfer shows up in libcurl as a general write
  // error, so the flags that hold the real reason are asked first.
  std::uint32_t error = outcome.cancelled ? kErrorOperationCancelled
                        : x.out_of_memory ? kErrorNotEnoughMemory
                        : x.too_large     ? kErrorResponseTooLarge
                                          : error_number(outcome.result, x);

  // A proxy's tunnel answer (a 200 before TLS) is no response; a tunnel refused (407) is one.
  long code = 0, tunnel_code = 0;
  curl_easy_getinfo(x.easy, CURLINFO_RESPONSE_CODE, &code);
  curl_easy_getinfo(x.easy, CURLINFO_HTTP_CONNECTCODE, &tunnel_code);
  // With a tunnel answer of 200 and then a failed TLS handshake, code is 0 and tunnel_code is 200,
  // so the error is returned below. A tunnel refused with 407 counts as a response.
  if (x.headers_complete && (code != 0 || tunnel_code >= 300)) {
    x.have_response = true;
    x.body_error = error;
    notify(x, kStatusResponseReceived);
    return 0;
  }
  // A transfer that ended without an error but with no complete response still has to fail.
  return error ? error : kErrorInvalidServerResponse;
}

std::uint32_t Request::query_status(int& code) const {
  if (!exchange_ || !exchange_->have_response) return kErrorIncorrectHandleState;
  code = exchange_->status;
  return 0;
}

std::uint32_t Request::query_raw_headers(std::string& headers) const {
  if (!exchange_ || !exchange_->have_response) return kErrorIncorrectHandleState;
  headers = exchange_->raw_headers;
  return 0;
}

std::optional<std::string> Request::header(std::string_view name) const {
  if (!exchange_ || !exchange_->have_response) return std::nullopt;
  // The views point into raw_headers, so the first value is copied before it is returned. Further
  // headers of the same name are not reported.
  std::vector<std::string_view> values = header_values(exchange_->raw_headers, name);
  if (values.empty()) return std::nullopt;
  return std::string(values.front());
}

std::uint32_t Request::read(void* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (!exchange_ || !exchange_->have_response) return kErrorIncorrectHandleState;
  // Closing the session also ends reading, even for bytes already gathered.
  if (session_->closed()) return kErrorOperationCancelled;
  Exchange& x = *exchange_;
  std::size_t left = x.response_body.size() - x.read_offset;
  // Bytes come first and the error after them. With 2 bytes kept of a body over the limit, one
  // read returns both and the next returns kErrorResponseTooLarge. After a complete body it
  // returns 0 with got at 0, which marks the end.
  if (left == 0) return x.body_error;
  // At most what is left is copied, so read_offset cannot pass the body's size and the subtraction
  // above cannot wrap.
  got = std::min(size, left);
  std::memcpy(buffer, x.response_body.data() + x.read_offset, got);
  x.read_offset += got;
  return 0;
}

}  // namespace platform::http

// HTTP and HTTPS exchanges over libcurl, in the shape the callers were written for: a session
// (direct, preconfigured or through a proxy), requests opened on it for one server, headers added,
// a body sent, then the status code, the response headers and the body read in pieces.
//
// Every operation returns an error number, 0 for success, else one of the internet library's
// numbers below, which the callers map to their own texts. Nothing follows a redirect unless the
// request asks for it, and no dialog is ever shown: certificate problems come back as error
// numbers and the caller relaxes them with security flags on the request.
//
// The file holds: error numbers, status codes and flags; URL splitting; the session; the request.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::http {

// ---- Error numbers -------------------------------------------------------------------------------
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
// The system's "data area too small": a response body longer than the session's limit.
inline constexpr std::uint32_t kErrorResponseTooLarge = 122;
inline constexpr std::uint32_t kErrorTimeout = 12002;
inline constexpr std::uint32_t kErrorInternal = 12004;
inline constexpr std::uint32_t kErrorInvalidUrl = 12005;
inline constexpr std::uint32_t kErrorUnrecognizedScheme = 12006;
inline constexpr std::uint32_t kErrorNameNotResolved = 12007;
inline constexpr std::uint32_t kErrorOperationCancelled = 12017;
inline constexpr std::uint32_t kErrorIncorrectHandleState = 12019;
inline constexpr std::uint32_t kErrorCannotConnect = 12029;
inline constexpr std::uint32_t kErrorConnectionAborted = 12030;
inline constexpr std::uint32_t kErrorConnectionReset = 12031;
inline constexpr std::uint32_t kErrorCertDateInvalid = 12037;
inline constexpr std::uint32_t kErrorCertNameInvalid = 12038;
inline constexpr std::uint32_t kErrorInvalidCa = 12045;
inline constexpr std::uint32_t kErrorInvalidServerResponse = 12152;
inline constexpr std::uint32_t kErrorInvalidHeader = 12153;
inline constexpr std::uint32_t kErrorRedirectFailed = 12156;
inline constexpr std::uint32_t kErrorSecureChannel = 12157;

// ---- Status codes given to the session's status callback, in the order they occur ---------------
inline constexpr std::uint32_t kStatusResolvingName = 10;
inline constexpr std::uint32_t kStatusNameResolved = 11;
inline constexpr std::uint32_t kStatusConnectingToServer = 20;
inline constexpr std::uint32_t kStatusConnectedToServer = 21;
inline constexpr std::uint32_t kStatusSendingRequest = 30;
inline constexpr std::uint32_t kStatusRequestSent = 31;
inline constexpr std::uint32_t kStatusReceivingResponse = 40;
inline constexpr std::uint32_t kStatusResponseReceived = 41;

// ---- Request flags (other bits are accepted and change nothing) ---------------------------------
inline constexpr std::uint32_t kFlagNoAutoRedirect = 0x00200000;
inline constexpr std::uint32_t kFlagKeepConnection = 0x00400000;  // connections are always kept
inline constexpr std::uint32_t kFlagSecure = 0x00800000;          // HTTPS

// ---- Security flags: certificate checks a caller chooses to relax (other bits change nothing) ---
inline constexpr std::uint32_t kSecurityIgnoreUnknownCa = 0x00000100;
inline constexpr std::uint32_t kSecurityIgnoreCertNameInvalid = 0x00001000;
// The TLS library cannot skip the date check alone, so this also stops verifying the chain.
inline constexpr std::uint32_t kSecurityIgnoreCertDateInvalid = 0x00002000;

// ---- URLs ----------------------------------------------------------------------------------------
enum class Scheme { http, https, other };

struct Url {
  Scheme scheme = Scheme::other;
  std::string server;      // host name or address; an IPv6 address keeps its brackets
  std::uint16_t port = 0;  // the scheme's default port when the text names none
  std::string object;      // path and query, at least "/"
};

// Splits "scheme://server[:port][/object]"; blanks and line ends around the text are dropped.
// Empty when the text is not such a URL.
std::optional<Url> split_url(std::string_view text);

// ---- Session -------------------------------------------------------------------------------------
enum class Access {
  direct,         // no proxy, whatever the environment says
  preconfigured,  // the proxy of the environment (http_proxy, https_proxy, no_proxy), if any
  proxy,          // the proxy named in SessionOptions::proxy
};

struct SessionOptions {
  Access access = Access::direct;
  std::string proxy;            // "address" or "address:port" (port 80 when none is given)
  std::string ca_file;          // PEM roots trusted in place of the system's; empty: the system's
  long connect_timeout_ms = 0;  // 0: the library's own limit
  long timeout_ms = 0;          // limit of one send, from connecting to the end of the body; 0: none
  // The most body bytes a response may have; 0: no limit. A longer body is not received further:
  // read() gives its first response_limit bytes, then kErrorResponseTooLarge.
  std::size_t response_limit = 0;
};

using StatusCallback = std::function<void(std::uint32_t status)>;

// Requests hold a reference to their session, which therefore outlives them.
class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // kErrorInvalidParameter for a proxy session without a usable proxy text or for a negative
  // time-out; kErrorIncorrectHandleState when already open.
  [[nodiscard]] std::uint32_t open(SessionOptions options);

  // Called on the sending thread with each status; set before requests are sent.
  void set_status_callback(StatusCallback callback) { status_callback_ = std::move(callback); }

  // Safe from any thread: a send in progress on any request of the session ends with
  // kErrorOperationCancelled within a few tens of milliseconds, and later operations fail so too.
  void close() { closed_.store(true); }
  bool closed() const { return closed_.load(); }

  const SessionOptions& options() const { return options_; }

 private:
  friend class Request;

  SessionOptions options_;
  StatusCallback status_callback_;
  bool opened_ = false;
  std::atomic<bool> closed_{false};
};

// ---- Request -------------------------------------------------------------------------------------
namespace detail {
struct Exchange;
}

// One request to one server, sent once or several times (after a 401 or 407 with credentials,
// or with relaxed security flags); the last response is the one queried and read. A request is
// used by one thread at a time.
class Request {
 public:
  Request();
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // verb "GET" or "POST" (else kErrorInvalidParameter); port 0 takes the scheme's default;
  // object a path with an optional query ("" is "/"). A bad server or object: kErrorInvalidUrl.
  [[nodiscard]] std::uint32_t open(Session& session, std::string_view server, std::uint16_t port,
                                   std::string_view verb, std::string_view object, std::uint32_t flags);

  // Header lines "Name: value" separated by CRLF or LF; a name already present is kept as it was
  // (add if new). A malformed line adds nothing of the whole text: kErrorInvalidHeader. The length
  // header always follows the body, so a Content-Length given here is left out.
  [[nodiscard]] std::uint32_t add_headers(std::string_view lines);

  // Credentials answered to the server's (401) or the proxy's (407) challenge on the next send,
  // with the scheme the challenge offered.
  [[nodiscard]] std::uint32_t set_credentials(std::string_view user, std::string_view password);
  [[nodiscard]] std::uint32_t set_proxy_credentials(std::string_view user, std::string_view password);

  // Replaces the security flags (kSecurity...) used from the next send on.
  [[nodiscard]] std::uint32_t set_security_flags(std::uint32_t flags);

  // Sends the request with the body and waits for the response headers and the whole body, which
  // is kept in memory for read(). libcurl's own 401 and 407 rounds (a Digest challenge) stay
  // inside one send; a 401 or 407 is otherwise the caller's to answer. A failure once
  // the headers have come (the body cut short, cancelled, timed out) is reported by read() after
  // the bytes that did come.
  [[nodiscard]] std::uint32_t send(std::string_view body);

  // The last response: kErrorIncorrectHandleState before one.
  [[nodiscard]] std::uint32_t query_status(int& code) const;
  // Status line and header lines, each ended by CRLF, then an empty line.
  [[nodiscard]] std::uint32_t query_raw_headers(std::string& headers) const;
  // The first header of that name (any case), its value without surrounding blanks.
  std::optional<std::string> header(std::string_view name) const;

  // Copies up to size bytes of the body that follow what was read before; got is 0 at its end.
  [[nodiscard]] std::uint32_t read(void* buffer, std::size_t size, std::size_t& got);

 private:
  Session* session_ = nullptr;
  std::unique_ptr<detail::Exchange> exchange_;  // the libcurl handles and the last response
};

}  // namespace platform::http

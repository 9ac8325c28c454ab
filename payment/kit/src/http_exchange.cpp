// The exchange: open and send, answer a proxy's or a server's challenge, follow one redirect,
// read the reply, relax certificate checks when allowed, and describe a failure.
#include "http_exchange.h"

#include <cctype>
#include <memory>
#include <new>
#include <string_view>

#include "kit/diagnostics.h"
#include "kit/service_texts.h"

namespace paykit {
namespace {

namespace http = platform::http;

constexpr std::size_t kReadPiece = 1024;

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// True when the challenges of a raw header block offer Basic and no scheme that keeps the
// password off the wire, so that the answer carries the password readable by anyone on the way.
bool challenge_is_basic_only(std::string_view raw, std::string_view header_name) {
  bool basic = false, other = false;
  while (!raw.empty()) {
    const std::size_t end = raw.find('\n');
    std::string_view line = raw.substr(0, end);
    raw = end == std::string_view::npos ? std::string_view() : raw.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !equal_ignoring_case(line.substr(0, colon), header_name)) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    const std::string_view scheme = value.substr(0, value.find_first_of(" \r"));
    (equal_ignoring_case(scheme, "Basic") ? basic : other) = true;
  }
  return basic && !other;
}

std::uint32_t relaxation_for(std::uint32_t error) {
  switch (error) {
    case http::kErrorCertDateInvalid:
      return http::kSecurityIgnoreCertDateInvalid;
    case http::kErrorCertNameInvalid:
      return http::kSecurityIgnoreCertNameInvalid;
    case http::kErrorInvalidCa:
      return http::kSecurityIgnoreUnknownCa;
    default:
      return 0;
  }
}

class Exchange {
 public:
  explicit Exchange(PostContext& context)
      : c_(context), server_(context.server), port_(context.port), object_(context.object) {
    c_.session.set_status_callback([this](std::uint32_t status) {
      if (callback_on_) last_status_ = status;
    });
  }

  ~Exchange() { c_.session.set_status_callback(nullptr); }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  TgxResult Run() {
    TgxResult result;
    for (;;) {
      result = RunGuarded();
      if (result != TGX_E_INTERNET_EXCEPTION || !RelaxCertificateCheck()) break;
    }
    callback_on_ = false;
    if (result < 0) {
      AppendDiagnosticText(
          &c_.diagnostics,
          FormatText(kTextInternetSessionLine, FormatResultCode(result).c_str(), ExchangeStateText(state_), state_,
                     InternetErrorText(internet_error_), static_cast<unsigned long>(internet_error_),
                     InternetStatusText(last_status_), static_cast<unsigned long>(last_status_),
                     SystemErrorText(system_error_).c_str(), static_cast<unsigned long>(system_error_)));
    }
    state_ = kStateClosingConnection;
    request_.reset();
    return result;
  }

 private:
  TgxResult RunGuarded() {
    try {
      return RunOnce();
    } catch (const std::bad_alloc&) {
      return TGX_E_OUTOFMEMORY;
    } catch (...) {
      return TGX_E_UNKNOWN_EXCEPTION;
    }
  }

  TgxResult RunOnce() {
    state_ = kStateIdle;
    status_ = 200;
    internet_error_ = 0;
    system_error_ = 0;
    last_status_ = http::kStatusResolvingName;
    callback_on_ = true;

    if (const TgxResult failed = OpenAndSend()) return failed;
    if (status_ == 407) {
      WarnIfCredentialsInClear("proxy", c_.proxy_username, "Proxy-Authenticate", true);
      if (const std::uint32_t e = request_->set_proxy_credentials(c_.proxy_username, c_.proxy_password)) {
        return CallFailed(TGX_E_SETTING_PROXY_USERNAME, e);
      }
      if (const TgxResult failed = Send()) return failed;
    }
    if (status_ == 401) {
      WarnIfCredentialsInClear("server", c_.server_username, "WWW-Authenticate", !(c_.flags & http::kFlagSecure));
      if (const std::uint32_t e = request_->set_credentials(c_.server_username, c_.server_password)) {
        return CallFailed(TGX_E_SETTING_USERNAME, e);
      }
      if (const TgxResult failed = Send()) return failed;
    }
    if (status_ == 301 || status_ == 302 || status_ == 303) {
      if (const TgxResult failed = FollowRedirect()) return failed;
    }
    if (const TgxResult failed = ReadResponse()) return failed;
    callback_on_ = false;
    return status_ == 200 ? TGX_S_OK : TGX_S_REQUEST_INCOMPLETE;
  }

  // Opens the request unless one is open (a run after relaxing a check reuses it), then sends.
  TgxResult OpenAndSend() {
    if (!request_) {
      // No state of its own for the connection: the platform connects as the request is sent.
      state_ = kStateOpeningRequest;
      auto request = std::make_unique<http::Request>();
      if (const std::uint32_t e = request->open(c_.session, server_, port_, "POST", object_, c_.flags)) {
        return CallFailed(TGX_E_OPENING_REQUEST, e);
      }
      if (security_flags_ != 0) {
        // Checks relaxed before a redirect stay relaxed for the server redirected to.
        if (const std::uint32_t e = request->set_security_flags(security_flags_)) {
          return CallFailed(TGX_E_OPENING_REQUEST, e);
        }
      }
      state_ = kStateAddingRequestHeaders;
      if (const std::uint32_t e = request->add_headers(c_.headers)) return CallFailed(TGX_E_ADDING_REQUEST_HEADER, e);
      const std::string length = FormatText("Content-length: %d\r\n", static_cast<int>(c_.body.size()));
      if (const std::uint32_t e = request->add_headers(length)) return CallFailed(TGX_E_ADDING_REQUEST_HEADER, e);
      request_ = std::move(request);
    }
    return Send();
  }

  // A failed send is the internet library's exception: its number decides the relaxation.
  TgxResult Send() {
    state_ = kStateSendingRequest;
    if (const std::uint32_t e = request_->send(c_.body)) return InternetFailed(e);
    state_ = kStateQueryingRequestStatus;
    if (const std::uint32_t e = request_->query_status(status_)) return CallFailed(TGX_E_QUERYING_REQUEST_STATUS, e);
    return TGX_S_OK;
  }

  // One redirect, to an http Location, with the same headers, body and flags; its answer is
  // taken as it comes.
  TgxResult FollowRedirect() {
    state_ = kStateRedirectingRequest;
    std::string raw;
    if (const std::uint32_t e = request_->query_raw_headers(raw)) return CallFailed(TGX_E_QUERYING_REQUEST_HEADERS, e);
    const std::optional<std::string> location = request_->header("Location");
    request_.reset();
    if (!location) return InternetFailed(http::kErrorNameNotResolved);
    const std::optional<http::Url> target = http::split_url(*location);
    if (!target) return InternetFailed(http::kErrorNameNotResolved);
    if (target->scheme != http::Scheme::http) return InternetFailed(http::kErrorInvalidUrl);
    server_ = target->server;
    port_ = target->port;
    object_ = target->object;
    return OpenAndSend();
  }

  // The whole reply, up to its first NUL, whatever the status. A reply longer than the session's
  // limit ends the exchange: the platform stopped receiving it at the limit.
  TgxResult ReadResponse() {
    state_ = kStateReceivingResponse;
    if (!request_) return TGX_E_CONNECTION_CLOSED;
    std::string reply;
    char piece[kReadPiece];
    for (;;) {
      std::size_t got = 0;
      if (const std::uint32_t e = request_->read(piece, sizeof piece, got)) {
        if (e == http::kErrorResponseTooLarge) {
          AppendDiagnostic(&c_.diagnostics, kFramePaymentServiceMessage, kTextReplyTooLarge,
                           static_cast<unsigned long>(c_.session.options().response_limit));
        }
        return InternetFailed(e);
      }
      if (got == 0) break;
      reply.append(piece, got);
    }
    const std::size_t nul = reply.find('\0');
    if (nul != std::string::npos) reply.resize(nul);
    c_.response = std::move(reply);
    return TGX_S_OK;
  }

  // After a certificate failure, when checks may be relaxed: adds the failure's flag (once each)
  // and tells whether the exchange is to run again.
  bool RelaxCertificateCheck() {
    if ((c_.ui_flags & kUiKeepCertificateChecks) || !request_) return false;
    const std::uint32_t flag = relaxation_for(internet_error_);
    if (flag == 0 || (security_flags_ & flag)) return false;
    security_flags_ |= flag;
    return request_->set_security_flags(security_flags_) == 0;
  }

  void WarnIfCredentialsInClear(const char* whose, const std::string& username, const char* challenge_header,
                                bool in_clear) {
    std::string raw;
    if (!in_clear || username.empty() || request_->query_raw_headers(raw) != 0) return;
    if (challenge_is_basic_only(raw, challenge_header)) {
      AppendDiagnostic(&c_.diagnostics, kFramePaymentServiceMessage, kTextCredentialsInClear, whose);
    }
  }

  TgxResult InternetFailed(std::uint32_t error) {
    internet_error_ = error;
    system_error_ = error;
    return TGX_E_INTERNET_EXCEPTION;
  }

  TgxResult CallFailed(TgxResult code, std::uint32_t error) {
    system_error_ = error;
    return code;
  }

  PostContext& c_;
  std::unique_ptr<http::Request> request_;
  std::string server_;
  std::uint16_t port_;
  std::string object_;
  unsigned state_ = kStateIdle;
  int status_ = 200;
  std::uint32_t internet_error_ = 0;
  std::uint32_t system_error_ = 0;
  std::uint32_t last_status_ = http::kStatusResolvingName;  // written by the status callback
  bool callback_on_ = false;
  std::uint32_t security_flags_ = 0;  // accumulated over the exchange
};

}  // namespace

void RunExchange(PostContext* context) noexcept {
  TgxResult result;
  try {
    Exchange exchange(*context);
    result = exchange.Run();
  } catch (const std::bad_alloc&) {
    result = TGX_E_OUTOFMEMORY;
  } catch (...) {
    result = TGX_E_UNKNOWN_EXCEPTION;
  }
  context->result = result;
  context->result_ready.set();
  context->worker_done.set();
}

}  // namespace paykit

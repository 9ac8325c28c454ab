// The payment service: settings, their archive form, and Post with its worker thread.
#include "paykit/payment_service.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

#include "http_exchange.h"
#include "paykit/diagnostics.h"
#include "paykit/module_identity.h"
#include "paykit/reply_limit.h"
#include "paykit/service_texts.h"

namespace paykit {
namespace {

namespace http = platform::http;

std::int16_t leading_number(const char* text) {
  return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
}

// The worker of one Post; leaving the scope early closes the session and joins it.
class Worker {
 public:
  explicit Worker(PostContext* context) : context_(context), thread_(RunExchange, context) {}
  ~Worker() {
    if (thread_.joinable()) {
      context_->session.close();
      thread_.join();
    }
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Join() { thread_.join(); }

 private:
  PostContext* context_;
  std::thread thread_;
};

}  // namespace

TgxResult CPaymentService::SetSetting(int index, const char* text) {
  if (text == nullptr) return TGX_E_INVALIDARG;
  PaymentSettings& s = settings_;
  switch (index) {
    case kSettingProxyPassword: s.proxy_password = text; break;
    case kSettingProxyUsername: s.proxy_username = text; break;
    case kSettingServerPassword: s.server_password = text; break;
    case kSettingServerUsername: s.server_username = text; break;
    case kSettingCurrencyCode: s.currency_code = text; break;
    case kSettingCurrencyDigits: s.currency_digits = leading_number(text); break;
    case kSettingHostLocation: s.host_location = text; break;
    case kSettingVersion: s.version = text; break;
    case kSettingProxyAddress: s.proxy_address = text; break;
    case kSettingProxyPort: s.proxy_port = text; break;
    case kSettingTimeout: s.timeout = leading_number(text); break;
    default: return TGX_E_INVALIDARG;
  }
  return TGX_S_OK;
}

TgxResult CPaymentService::SetFlag(int index, std::int32_t value) {
  switch (index) {
    case kSettingVerifyCertificate: settings_.verify_certificate = value; break;
    case kSettingUseProxy: settings_.use_proxy = value; break;
    default: return TGX_E_INVALIDARG;
  }
  return TGX_S_OK;
}

TgxResult CPaymentService::Post(const char* url, const char* request, std::string* response,
                                std::string* diagnostics) const {
  try {
    if (request == nullptr) return TGX_E_INVALIDARG;
    auto context = std::make_unique<PostContext>();
    http::SessionOptions options;
    options.response_limit = ReplyLimit();
    if (settings_.use_proxy != 0) {
      options.access = http::Access::proxy;
      options.proxy = settings_.proxy_address;
      if (!settings_.proxy_port.empty()) options.proxy += ":" + settings_.proxy_port;
    }
    if (const std::uint32_t e = context->session.open(options)) {
      AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextSessionNotInitialized, SystemErrorText(e).c_str(),
                       static_cast<unsigned long>(e));
      return TGX_E_INITIALIZING_WININET;
    }
    const std::optional<http::Url> parts = http::split_url(url == nullptr ? "" : url);
    if (!parts || parts->scheme == http::Scheme::other) return TGX_E_INVALID_URL;

    context->server = parts->server;
    context->port = parts->port;
    context->object = parts->object;
    context->flags = http::kFlagKeepConnection | http::kFlagNoAutoRedirect;
    if (parts->scheme == http::Scheme::https) context->flags |= http::kFlagSecure;
    context->headers = FormatText("User-Agent: %s\r\nContent-Type: application/x-www-form-urlencoded\r\n",
                                  UserAgentText().c_str());
    context->body = request;
    context->ui_flags = settings_.verify_certificate != 0 ? kUiNeverShowDialogs | kUiKeepCertificateChecks
                                                          : kUiNeverShowDialogs;
    context->proxy_username = settings_.proxy_username;
    context->proxy_password = settings_.proxy_password;
    context->server_username = settings_.server_username;
    context->server_password = settings_.server_password;

    // Without time to wait, a request sent now would be reported as timed out although the
    // gateway might still authorise it, and a retry would authorise twice: nothing is sent.
    if (settings_.timeout <= 0) {
      AppendDiagnostic(diagnostics, kFramePaymentServiceMessage, "%s", kTextTimedOut);
      return TGX_E_TIMEOUT;
    }

    Worker worker(context.get());
    const std::uint32_t wait_ms = static_cast<std::uint32_t>(settings_.timeout) * 1000u;
    if (context->result_ready.wait(wait_ms) != platform::WAIT_OBJECT_0) {
      context->session.close();
      (void)context->worker_done.wait(platform::INFINITE);  // an endless wait ends only when it is set
      worker.Join();
      AppendDiagnostic(diagnostics, kFramePaymentServiceMessage, "%s", kTextTimedOut);
      AppendDiagnosticText(diagnostics, context->diagnostics);
      return TGX_E_TIMEOUT;
    }
    worker.Join();
    AppendDiagnosticText(diagnostics, context->diagnostics);
    if (context->result >= 0 && response != nullptr) *response = context->response;
    return context->result;
  } catch (const std::bad_alloc&) {
    return TGX_E_OUTOFMEMORY;
  } catch (...) {
    return TGX_E_UNKNOWN_EXCEPTION;
  }
}

void CPaymentService::Serialize(CArchive& archive) {
  PaymentSettings& s = settings_;
  if (archive.IsStoring()) {
    archive << kClassName << kSchema;
    archive << s.proxy_password << s.proxy_username << s.server_password << s.server_username << s.currency_code
            << s.currency_digits << s.verify_certificate << s.host_location << s.version << s.use_proxy
            << s.proxy_address << s.proxy_port << s.timeout;
    return;
  }
  std::string class_name;
  std::int32_t schema = 0;
  archive >> class_name;
  if (class_name != kClassName) throw ArchiveException(ArchiveException::kBadClass);
  PaymentSettings loaded;
  archive >> schema;
  archive >> loaded.proxy_password >> loaded.proxy_username >> loaded.server_password >> loaded.server_username >>
      loaded.currency_code >> loaded.currency_digits >> loaded.verify_certificate >> loaded.host_location >>
      loaded.version >> loaded.use_proxy >> loaded.proxy_address >> loaded.proxy_port >> loaded.timeout;
  s = std::move(loaded);
}

}  // namespace paykit

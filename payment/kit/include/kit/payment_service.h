// The kit's transport to the payment gateway: thirteen settings (credentials, currency, host,
// proxy, time-out) and Post, one HTTP or HTTPS POST of a request text.
//
// Each Post makes its own session and runs the exchange on a worker thread; the caller waits at
// most Timeout seconds for it, then closes the session (which ends the worker's blocking call)
// and waits for the worker to end before returning. Readable failure descriptions are appended to
// a diagnostics text the caller owns; no dialog is ever shown. Concurrent Posts on one service
// share its settings only.
#pragma once

#include <cstdint>
#include <string>

#include "kit/archive.h"
#include "kit/result_codes.h"

namespace paykit {

// Settings by index, in their stored order.
enum PaymentSetting : int {
  kSettingProxyPassword = 0,
  kSettingProxyUsername = 1,
  kSettingServerPassword = 2,
  kSettingServerUsername = 3,
  kSettingCurrencyCode = 4,
  kSettingCurrencyDigits = 5,
  kSettingVerifyCertificate = 6,  // a flag
  kSettingHostLocation = 7,
  kSettingVersion = 8,
  kSettingUseProxy = 9,  // a flag
  kSettingProxyAddress = 10,
  kSettingProxyPort = 11,
  kSettingTimeout = 12,
};

struct PaymentSettings {
  std::string proxy_password;
  std::string proxy_username;
  std::string server_password;
  std::string server_username;
  std::string currency_code;
  std::int16_t currency_digits = 0;
  std::int32_t verify_certificate = 1;
  std::string host_location;
  std::string version;
  std::int32_t use_proxy = 0;
  std::string proxy_address;
  std::string proxy_port;
  std::int16_t timeout = 120;  // seconds
};

class CPaymentService {
 public:
  static constexpr const char* kClassName = "CPaymentService";
  static constexpr std::int32_t kSchema = 1;

  CPaymentService() = default;
  virtual ~CPaymentService() = default;

  // Text settings store the text; currency digits and the time-out its leading decimal number.
  // The flags and unknown indexes: TGX_E_INVALIDARG.
  TgxResult SetSetting(int index, const char* text);
  // The two flags only; any other index: TGX_E_INVALIDARG.
  TgxResult SetFlag(int index, std::int32_t value);

  // POSTs request to url. 0 for a 200 answer, TGX_S_REQUEST_INCOMPLETE for any other status
  // (its body is the response), else a failure code with its description in diagnostics. The
  // response is written only when the exchange finished in time and did not fail. A reply longer
  // than ReplyLimit() fails with TGX_E_INTERNET_EXCEPTION, no more than the limit having been
  // received.
  [[nodiscard]] TgxResult Post(const char* url, const char* request, std::string* response, std::string* diagnostics) const;

  // The class library's archive form: class name, version, then the settings in index order.
  // Loading another class name raises ArchiveException(kBadClass).
  virtual void Serialize(CArchive& archive);

  const PaymentSettings& settings() const { return settings_; }

 private:
  PaymentSettings settings_;
};

}  // namespace paykit

// The settings of the two payment components, in their declaration order, with their defaults:
// the test account ("test-tgx" and the installation's key, secret and gateway URL), the system's
// currency, no proxy, every order handled.
#pragma once

#include <cstdint>
#include <string>

namespace cardpipe {

// Which orders a component handles.
enum ApplyWhen : std::int16_t {
  kApplyWhenMethodEquals = 0,  // "_payment_method" equals Method exactly
  kApplyWhenAnyMethod = 1,     // "_payment_method" can be read
  kApplyWhenAlways = 2,        // every order; so is any other value
};

constexpr const char* kTestAccountId = "test-tgx";
constexpr std::int16_t kDefaultTimeout = 120;  // seconds

struct DirectSettings {
  std::string qvid;
  std::string merchant_key;
  std::string method;
  std::string host_location;
  std::string proxy_password;
  std::string proxy_username;
  std::string server_password;
  std::string server_username;
  std::string currency_code;
  std::int16_t currency_digits = 0;
  std::int16_t apply_when = kApplyWhenAlways;
  std::int32_t use_proxy = 0;
  std::string proxy_address;
  std::string proxy_port;
  std::int16_t timeout = kDefaultTimeout;
};

struct SslSettings {
  std::string qvid;
  std::string secret;
  std::string method;
  std::string host_location;
  std::string proxy_password;
  std::string proxy_username;
  std::string server_password;
  std::string server_username;
  std::string currency_code;
  std::int16_t currency_digits = 0;
  std::int32_t verify_certificate = 1;
  std::int16_t apply_when = kApplyWhenAlways;
  std::int32_t use_proxy = 0;
  std::string proxy_address;
  std::string proxy_port;
};

// The defaults, read from the system's locale and the installation's configuration.
DirectSettings DefaultDirectSettings();
SslSettings DefaultSslSettings();

}  // namespace cardpipe

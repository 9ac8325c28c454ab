// Defaults of the component settings.
#include "pipeline/settings/component_settings.h"

#include <cctype>
#include <cstdlib>

#include "pipeline/settings/test_account_configuration.h"
#include "platform/locale_info.h"

namespace cardpipe {
namespace {

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string system_currency_code() { return lower_case(platform::system_locale_info(platform::LOCALE_SINTLSYMBOL)); }

std::int16_t system_currency_digits() {
  return static_cast<std::int16_t>(std::atoi(platform::system_locale_info(platform::LOCALE_ICURRDIGITS).c_str()));
}

}  // namespace

DirectSettings DefaultDirectSettings() {
  const TestAccountConfiguration account = ReadTestAccountConfiguration();
  DirectSettings settings;
  settings.qvid = kTestAccountId;
  settings.merchant_key = account.merchant_key;
  settings.host_location = account.host_location;
  settings.currency_code = system_currency_code();
  settings.currency_digits = system_currency_digits();
  return settings;
}

SslSettings DefaultSslSettings() {
  const TestAccountConfiguration account = ReadTestAccountConfiguration();
  SslSettings settings;
  settings.qvid = kTestAccountId;
  settings.secret = account.secret;
  settings.host_location = account.secure_host_location();
  settings.currency_code = system_currency_code();
  settings.currency_digits = system_currency_digits();
  return settings;
}

}  // namespace cardpipe

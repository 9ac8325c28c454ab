// The test account's values from the installation's configuration file.
#include "pipeline/settings/test_account_configuration.h"

#include <strings.h>

#include "platform/ini.h"

namespace cardpipe {
namespace {

constexpr const char* kPlainScheme = "http://";

std::string profile_text(const char* key) {
  char value[1024];
  platform::get_private_profile_string(kTestAccountSection, key, "", value, sizeof value, kConfigurationFile);
  return value;
}

}  // namespace

std::string TestAccountConfiguration::secure_host_location() const {
  const std::string scheme = kPlainScheme;
  if (host_location.size() >= scheme.size() && strncasecmp(host_location.c_str(), kPlainScheme, scheme.size()) == 0) {
    return "https://" + host_location.substr(scheme.size());
  }
  return host_location;
}

TestAccountConfiguration ReadTestAccountConfiguration() {
  return {profile_text("MerchantKey"), profile_text("Secret"), profile_text("HostLocation")};
}

}  // namespace cardpipe

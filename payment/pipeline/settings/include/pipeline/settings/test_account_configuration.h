// What the installation configures of the gateway's test account, the components' defaults: its
// merchant key, its signing secret and the gateway's base URL. The values are the installation's,
// kept in "cardpipe.ini" in the Windows directory:
//
//   [TestAccount]
//   MerchantKey=<50 letters and digits>
//   Secret=<15 characters>
//   HostLocation=http://<gateway>/cgi-bin/
//
// Without the file, or a key of it, the value is empty.
#pragma once

#include <string>

namespace cardpipe {

constexpr const char* kConfigurationFile = "cardpipe.ini";
constexpr const char* kTestAccountSection = "TestAccount";

struct TestAccountConfiguration {
  std::string merchant_key;
  std::string secret;
  std::string host_location;  // the plain http form

  // The same base URL in its secure form: "http://" becomes "https://".
  std::string secure_host_location() const;
};

// Read afresh at each call, so a changed installation shows in the next new object.
TestAccountConfiguration ReadTestAccountConfiguration();

}  // namespace cardpipe

// What a page holds of its component's settings: the four edits and the Apply when choice it
// shows, the copies its dialogs edit, and the version texts of the About dialog.
#pragma once

#include <cstdint>
#include <string>

namespace cardpipe_pages {

struct VersionTexts {
  std::string product_name;
  std::string product_version;
  std::string component_name;
  std::string file_name;
  std::string file_version;
  std::string legal_copyright;
};

struct PageValues {
  // Shown on the page.
  std::string qvid;
  std::string key;  // MerchantKey (direct) or Secret (SSL)
  std::string method;
  std::string host_location;
  std::int16_t apply_when = 0;

  // Edited in the dialogs.
  std::string proxy_password;
  std::string proxy_username;
  std::string server_password;
  std::string server_username;
  std::string currency_code;
  std::int16_t currency_digits = 0;
  std::int32_t use_proxy = 0;
  std::string proxy_address;
  std::string proxy_port;
  std::int16_t timeout = 0;             // direct only
  std::int32_t verify_certificate = 0;  // SSL only

  VersionTexts version;
};

}  // namespace cardpipe_pages

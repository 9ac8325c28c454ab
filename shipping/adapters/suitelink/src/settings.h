// suitelink's settings, under the key Dravlink below the suite's key of extensions in
// HKEY_LOCAL_MACHINE ("Software\WebSuite\Extensions" unless SUITE_EXTENSION_KEY names another):
// "Dravenport Merchant Web Server" (required), "Debug Mode" ("ON" in any case turns the debug
// file on) and "Debug File Name" (required when it is on).
#pragma once

#include <string>

namespace suitelink {

struct Settings {
  std::string server;
  bool debug = false;
  std::string debug_file;
};

// Reads them once they can be read; until then every call gets false and the reason.
[[nodiscard]] bool settings(Settings* out, std::string* problem);

}  // namespace suitelink

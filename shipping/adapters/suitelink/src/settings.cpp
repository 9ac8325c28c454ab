// Reading suitelink's settings on first use (a loaded library cannot refuse its load here, so a
// missing setting fails each call instead).
#include "settings.h"

#include <strings.h>

#include <cstdlib>
#include <mutex>

#include "platform/registry.h"

namespace suitelink {
namespace {

constexpr const char* kDefaultExtensions = "Software\\WebSuite\\Extensions";
constexpr std::size_t kValueLimit = 200;

std::string key_path() {
  const char* extensions = std::getenv("SUITE_EXTENSION_KEY");
  return std::string(extensions && *extensions ? extensions : kDefaultExtensions) + "\\Dravlink";
}

bool read_value(const platform::RegKey& key, const char* name, std::string* value) {
  if (key.query_string(name, value) != platform::ERROR_SUCCESS) return false;
  if (value->size() >= kValueLimit) value->resize(kValueLimit - 1);
  return true;
}

bool load(Settings* out, std::string* problem) {
  const std::string path = key_path();
  platform::RegKey key;
  if (key.open(platform::HKEY_LOCAL_MACHINE, path) != platform::ERROR_SUCCESS) {
    *problem = "Dravlink settings missing: no key HKEY_LOCAL_MACHINE\\" + path;
    return false;
  }
  if (!read_value(key, "Dravenport Merchant Web Server", &out->server) || out->server.empty()) {
    *problem = "Dravlink setting \"Dravenport Merchant Web Server\" missing";
    return false;
  }
  std::string mode;
  if (!read_value(key, "Debug Mode", &mode)) mode = "OFF";
  out->debug = strcasecmp(mode.c_str(), "ON") == 0;
  if (out->debug && (!read_value(key, "Debug File Name", &out->debug_file) || out->debug_file.empty())) {
    *problem = "Dravlink setting \"Debug File Name\" missing";
    return false;
  }
  return true;
}

}  // namespace

bool settings(Settings* out, std::string* problem) {
  static std::mutex mutex;
  static Settings loaded;
  static bool have = false;
  std::lock_guard lock(mutex);
  if (!have) {
    Settings fresh;
    if (!load(&fresh, problem)) return false;
    loaded = std::move(fresh);
    have = true;
  }
  *out = loaded;
  return true;
}

}  // namespace suitelink

// Reading hostutil's settings from the registry.
#include "hostutil/settings.h"

#include "platform/registry.h"

namespace hostutil {
namespace {

// Reads settings from the registry on each call, keeping nothing between calls. A value that is
// missing, or a string that is empty, leaves the built-in default in place.
constexpr const char* kKey = "Software\\Dravenport\\hostutil";

}  // namespace

ServiceSettings read_service_settings() {
  ServiceSettings settings;
  platform::RegKey key;
  if (key.open(platform::HKEY_LOCAL_MACHINE, kKey) != platform::ERROR_SUCCESS) return settings;
  std::string text;
  if (key.query_string("Service", &text) == platform::ERROR_SUCCESS && !text.empty()) settings.unit = text;
  if (key.query_string("ServiceControl", &text) == platform::ERROR_SUCCESS && !text.empty()) settings.program = text;
  uint32_t wait = 0;
  // Unlike the strings, a stored 0 is accepted; it leaves a pending change no time at all.
  if (key.query_dword("ServiceWait", &wait) == platform::ERROR_SUCCESS) settings.wait_limit = std::chrono::milliseconds(wait);
  return settings;
}

std::optional<std::string> drive_root(int drive) {
  // Checked before the letter is formed: 0 gives "A" and 25 gives "Z".
  if (drive < 0 || drive > 25) return std::nullopt;
  const std::string letter(1, static_cast<char>('A' + drive));
  platform::RegKey key;
  std::string root;
  if (key.open(platform::HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Drives") == platform::ERROR_SUCCESS &&
      key.query_string(letter, &root) == platform::ERROR_SUCCESS && !root.empty()) {
    return root;
  }
  // Reached also when the Drives key itself cannot be opened, so C works without any
  // configuration.
  if (letter == "C") return std::string("/");
  return std::nullopt;
}

}  // namespace hostutil

// Looking a device name up.
#include "port_names.h"

#include <strings.h>

#include "platform/registry.h"

namespace device {

std::optional<std::string> port_path(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string wanted(name);
  platform::RegKey key;
  if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\KMRCOMDevice\\Ports") == platform::ERROR_SUCCESS) {
    std::string value_name, path;
    for (uint32_t i = 0; key.enum_value(i, &value_name) == platform::ERROR_SUCCESS; ++i) {
      if (strcasecmp(value_name.c_str(), wanted.c_str()) == 0 &&
          key.query_string(value_name, &path) == platform::ERROR_SUCCESS && !path.empty()) {
        return path;
      }
    }
  }
  static constexpr std::pair<const char*, const char*> kDefaults[] = {
      {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyS2"}, {"COM4", "/dev/ttyS3"},
      {"LPT1", "/dev/lp0"}};
  for (const auto& [port, path] : kDefaults) {
    if (strcasecmp(port, wanted.c_str()) == 0) return std::string(path);
  }
  return std::nullopt;
}

}  // namespace device

#include "shell/env_variable.h"

#include <vector>

#include "platform/ini.h"
#include "shell/text_file.h"

namespace shell {
namespace {

// The whole value: the profile call cuts at its buffer, so a value that filled it is read again
// into a larger one.
std::string ReadWholeValue(const std::string& section, const std::string& key, const std::string& ini_file) {
  std::vector<char> buffer(128);
  while (true) {
    const uint32_t size = static_cast<uint32_t>(buffer.size());
    const uint32_t length = platform::get_private_profile_string(section.c_str(), key.c_str(), "", buffer.data(),
                                                                 size, ini_file.c_str());
    if (length + 1 < size) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The path of the INI file as the messages give it.
std::string IniFileDisplayPath(const std::string& ini_file) {
  return JoinPath(platform::windows_directory(), ini_file);
}

}  // namespace

Status GetEnvVariable(ShellState& state, const std::string& section, const std::string& key, std::string& value,
                      const std::string& ini_file) {
  if (!IsDirectory(platform::windows_directory())) {
    state.ErrorMessage = std::string("FATAL ERROR: Unable to locate the Windows directory.") + kCrLf +
                         "Consult your systems administrator.";
    return kNoWindowsDirectory;
  }
  if (!IsRegularFile(platform::profile_path(ini_file))) {
    state.ErrorMessage = "Unable to locate INI file: " + IniFileDisplayPath(ini_file);
    return kIniFileMissing;
  }
  value = ReadWholeValue(section, key, ini_file);
  if (value.empty()) {
    state.ErrorMessage = "Environment variable " + key + " has not been set." + kCrLf +
                         "Select the Environment option and set the environment variable.";
    return kKeyEmpty;
  }
  return kSuccess;
}

}  // namespace shell

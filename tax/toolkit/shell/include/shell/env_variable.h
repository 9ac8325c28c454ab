// Reading one key of an INI file in the Windows directory, as every form reads its settings (the
// program calls them "environment variables"). Nothing is cached: each call reads the directory
// and the file again, so a change saved by the setup form is seen by the next read.
#pragma once

#include <string>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

// kSuccess with the whole value; kKeyEmpty with value empty for a missing or empty key;
// kIniFileMissing or kNoWindowsDirectory with value untouched. Every failure leaves its message
// in ErrorMessage; success leaves ErrorMessage alone.
Status GetEnvVariable(ShellState& state, const std::string& section, const std::string& key, std::string& value,
                      const std::string& ini_file);

}  // namespace shell

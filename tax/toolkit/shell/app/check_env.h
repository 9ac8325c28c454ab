// `toolkit --check-env`: the main window's start-up checks in a terminal.
#pragma once

#include <cstdio>

namespace toolkit_app {

// Runs the checks over the Windows directory's settings and prints LoadStatus, the message of a
// failed check and the commands it leaves open. 0 when every check passed, 1 otherwise.
int CheckEnvironment(std::FILE* out);

}  // namespace toolkit_app

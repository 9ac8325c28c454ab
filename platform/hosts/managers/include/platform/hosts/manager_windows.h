// The top-level windows of the manager programs, as the stand-in keeps them: each running
// stand-in announces its window class in a list that any process of the user can read, the way
// a program on the original desktop found another by enumerating the windows.
//
// The list is the directory ".windows" in the pipe directory (ipc.h), one file per window named
// "<class>.<process id>" and holding the window's title. A file whose process has ended counts
// as absent and is removed by the next reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::hosts {

std::string manager_windows_directory();
// Adds this process's window; false when the list cannot be written.
bool announce_window(std::string_view window_class, std::string_view title);
// Takes this process's window of that class away.
void withdraw_window(std::string_view window_class);

struct ManagerWindow {
  std::string window_class;
  std::string title;
  int process_id;
};
// The windows of running processes.
std::vector<ManagerWindow> manager_windows();

}  // namespace platform::hosts

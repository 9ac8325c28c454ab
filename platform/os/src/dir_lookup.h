// Directory helpers: finding a file by the name the system's code gives it (names matched without
// regard to case on the original platform), and making the directories settings files live in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path of the entry of directory named file_name, exactly if there is one, else without regard
// to case; empty when there is none.
std::string find_ignoring_case(const std::string& directory, std::string_view file_name);

// Case-blind comparison of ASCII names.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Makes path and any missing parents (mode 0755). 0 on success, else the errno.
int make_directories(const std::string& path);

}  // namespace platform

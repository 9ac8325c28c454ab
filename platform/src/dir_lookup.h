// Finding a file by the name the system's code gives it, which matched without regard to case
// on the original platform.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path of the entry of directory named file_name, exactly if there is one, else without regard
// to case; empty when there is none.
std::string find_ignoring_case(const std::string& directory, std::string_view file_name);

// Case-blind comparison of ASCII names.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace platform

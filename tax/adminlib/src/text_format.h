// printf-style formatting into a string.
#pragma once

#include <string>

namespace adminlib::detail {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace adminlib::detail

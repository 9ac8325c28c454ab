// printf-style formatting into a string as long as the text needs: the jobs' texts carry
// last-error texts and record details of any length.
#pragma once

#include <string>

namespace jobframe {

std::string format(const char* format_text, ...) __attribute__((format(printf, 1, 2)));

}  // namespace jobframe

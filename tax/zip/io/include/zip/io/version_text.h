// The version text of the zip libraries (QLTZIP, POSTLOAD, POSTLIST): the same lines in each,
// with the library's own build date ("Jun 25 1998") and time ("09:44:04").
#pragma once

#include <string>

namespace zipio {

// Pass the library's own __DATE__ and __TIME__.
std::string zip_version_text(const char* build_date, const char* build_time);

}  // namespace zipio

// The run-time's numbers and descriptions for the failures the shared procedures report as
// "ERROR: <number> <description>".
#pragma once

#include <string>

namespace shell {

inline constexpr int kErrOverflow = 6;
inline constexpr int kErrFileAlreadyExists = 58;
inline constexpr int kErrInvalidFileFormat = 321;

const char* RuntimeErrorDescription(int number);
// The run-time error number an errno stands for.
int RuntimeErrorFromErrno(int error);
// "<number> <description>" for a run-time error number.
std::string RuntimeErrorText(int number);
// The run-time error an errno stands for, as its text.
std::string RuntimeErrorTextFromErrno(int error);

}  // namespace shell

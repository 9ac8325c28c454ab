// The exports of toolkit.so, the toolkit library, for programs that bind them by name.
#pragma once

#include <cstdint>

// The longest text CALL_TIOGERR writes, without its NUL.
#define TOOLKIT_ERROR_TEXT_MAX 255

extern "C" {

// The tax record's text ("No I/O Error" before any failure) with its NUL; gives buffer.
char* CALL_TIOGERR(char* buffer);
char* CALL_TIOGERR_SIZED(char* buffer, std::int32_t size);

}  // extern "C"

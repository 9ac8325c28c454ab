// The exports of toolkit.so, the toolkit library, for programs that bind them by name.
#pragma once

#include <cstdint>

// The longest text CALL_TIOGERR writes, without its NUL.
#define TOOLKIT_ERROR_TEXT_MAX 255
// The longest message PCCREPORT writes, without its NUL.
#define TOOLKIT_REPORT_MESSAGE_MAX 1024

extern "C" {

// The tax record's text ("No I/O Error" before any failure) with its NUL; gives buffer.
char* CALL_TIOGERR(char* buffer);
char* CALL_TIOGERR_SIZED(char* buffer, std::int32_t size);

// Update files of company ids (blocks of 20-character ids, of 29-character file names for the
// merge), type "nex" or "prd", log mode 'O' to start LVupdate.log afresh; texts are NUL-terminated.
// Each gives non-zero when its log and its indexed files could be closed.
std::uint8_t CREATEUPDATEFILE(const char* ids, std::int32_t count, const char* type, const char* log_mode);
std::uint8_t CLOSEUPDATEFILE(const char* ids, std::int32_t count, const char* type, const char* log_mode);
std::uint8_t CREATEBASEUPDATE(const char* ids, std::int32_t count, const char* type, const char* log_mode,
                              const char* remove);
std::uint8_t MERGEUPDATEFILES(const char* names, std::int32_t count, const char* type, const char* log_mode);
// The company's current update file of the type, its full name into path (256 bytes).
std::uint8_t GETCURRENTNAME(const char* id, const char* type, char* path);

// The product code conversion report of count companies into QLTAUDIT: keep 0 keeps an existing
// file and numbers the new one; production not 0 reads the conversion file of QLTOUT, else of
// TOOLKITOUT. message receives the full name or the reason, at most TOOLKIT_REPORT_MESSAGE_MAX
// characters (the sized form: size - 1).
std::uint8_t PCCREPORT(const char* ids, std::int32_t count, std::uint8_t keep, const char* name,
                       std::uint8_t production, char* message);
std::uint8_t PCCREPORT_SIZED(const char* ids, std::int32_t count, std::uint8_t keep, const char* name,
                             std::uint8_t production, char* message, std::int32_t size);

}  // extern "C"

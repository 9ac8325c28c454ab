// The exports of toolkit.so, the toolkit library, for programs that bind them by name.
#pragma once

#include <cstdint>

// The longest text CALL_TIOGERR and CALL_ZIOGERR write, without its NUL.
#define TOOLKIT_ERROR_TEXT_MAX 255
// The longest message PCCREPORT writes, without its NUL.
#define TOOLKIT_REPORT_MESSAGE_MAX 1024

extern "C" {

// The tax record's text ("No I/O Error" before any failure) with its NUL; gives buffer.
char* CALL_TIOGERR(char* buffer);
char* CALL_TIOGERR_SIZED(char* buffer, std::int32_t size);
// The zip record's text the same way.
char* CALL_ZIOGERR(char* buffer);
char* CALL_ZIOGERR_SIZED(char* buffer, std::int32_t size);

// Job parameter cards. Each gives 1 when the card was written, or read and valid; 0 with the
// reason for CALL_TIOGERR (the tax cards and every state list) or CALL_ZIOGERR (the zip cards).
// Flags are single characters. A state buffer holds 125 bytes: the lists rewritten in place are
// 124 characters, the lists handed out 124 characters and a NUL, and the SETs that take a count
// put a NUL after count entries when that is within 124 characters; the ..._SIZED forms take the
// buffer's size instead and refuse one that is too small.

// parm006, parm007, parm008: all "Y" or "N", range "R" or blank, up to six codes of 5 characters,
// the states, flag "I" or "E". The report card's states are 124 characters rewritten in place
// (its state count is not used); GET's codes are 30 characters and a NUL (the report's no NUL).
std::uint8_t SETPRDLOADPARMS(char all, char range, std::int32_t code_count, const char* codes,
                             std::int32_t state_count, char* states, char flag);
std::uint8_t SETPRDUPDTPARMS(char all, char range, std::int32_t code_count, const char* codes,
                             std::int32_t state_count, char* states, char flag);
std::uint8_t SETPRDRPTPARMS(char all, char range, std::int32_t code_count, const char* codes,
                            std::int32_t state_count, char* states, char flag);
std::uint8_t GETPRDLOADPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                             std::int32_t* state_count, char* states, char* flag);
std::uint8_t GETPRDUPDTPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                             std::int32_t* state_count, char* states, char* flag);
std::uint8_t GETPRDRPTPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                            std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETPRDLOADPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                   std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t SETPRDUPDTPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                   std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t SETPRDRPTPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                  std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETPRDLOADPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                   std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);
std::uint8_t GETPRDUPDTPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                   std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);
std::uint8_t GETPRDRPTPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                  std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);

// taxupdt (its bytes after the first 80 are kept) and parm021.
std::uint8_t SETTAXUPDTPARMS(std::int32_t state_count, char* states, char flag);
std::uint8_t GETTAXUPDTPARMS(std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETTAXLOADPARMS(std::int32_t state_count, char* states, char flag);
std::uint8_t GETTAXLOADPARMS(std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETTAXUPDTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETTAXUPDTPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);
std::uint8_t SETTAXLOADPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETTAXLOADPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);

// parm025: entries of 4 characters (state, level, sub-code); GET stops at capacity entries.
std::uint8_t SETADMINCODEPARMS(const char* entries, std::int32_t count);
std::uint8_t GETADMINCODEPARMS(char* entries, std::int32_t* count, std::int32_t capacity);

// parm022: state count 0 for all states, detail "D" or blank, sort "A", "Z" or blank.
std::uint8_t SETTAXRPTPARMS(std::int32_t state_count, char* states, char detail, char sort, char flag);
std::uint8_t GETTAXRPTPARMS(std::int32_t* state_count, char* states, char* detail, char* sort, char* flag);
std::uint8_t SETTAXRPTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char detail,
                                  char sort, char flag);
std::uint8_t GETTAXRPTPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size, char* detail,
                                  char* sort, char* flag);

// parm030, in card order: compressed print, from and to date (8), date type, division summary,
// detail level, rounding, customer or location, the tax types S U R V C, company (20), the
// states, flag. GET's dates are 8 characters and a NUL (empty for a blank date type).
std::uint8_t SETAUDITRPTPARMS(char compressed, const char* from_date, const char* to_date, char date_type,
                              char division, char detail, char rounded, char summary, char sales, char use,
                              char rental, char service, char consumer, const char* company,
                              std::int32_t state_count, char* states, char flag);
std::uint8_t GETAUDITRPTPARMS(char* compressed, char* from_date, char* to_date, char* date_type, char* division,
                              char* detail, char* rounded, char* summary, char* sales, char* use, char* rental,
                              char* service, char* consumer, char* company, std::int32_t* state_count,
                              char* states, char* flag);
std::uint8_t SETAUDITRPTPARMS_SIZED(char compressed, const char* from_date, const char* to_date, char date_type,
                                    char division, char detail, char rounded, char summary, char sales, char use,
                                    char rental, char service, char consumer, const char* company,
                                    std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETAUDITRPTPARMS_SIZED(char* compressed, char* from_date, char* to_date, char* date_type,
                                    char* division, char* detail, char* rounded, char* summary, char* sales,
                                    char* use, char* rental, char* service, char* consumer, char* company,
                                    std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);

// parm032 (268 characters) and parm999 (190, in a buffer of 191), passed whole.
std::uint8_t SETTAX032PARMS(char* card);
std::uint8_t GETTAX032PARMS(char* card);
std::uint8_t SETTAX999PARMS(char* card);
std::uint8_t GETTAX999PARMS(char* card);

// parmz010, parmz040: the states and flag "I" or "E".
std::uint8_t SETZIPLOADPARMS(std::int32_t state_count, char* states, char flag);
std::uint8_t GETZIPLOADPARMS(std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETZIPUPDATEPARMS(std::int32_t state_count, char* states, char flag);
std::uint8_t GETZIPUPDATEPARMS(std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETZIPLOADPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETZIPLOADPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size, char* flag);
std::uint8_t SETZIPUPDATEPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char flag);
std::uint8_t GETZIPUPDATEPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                     char* flag);

// parmz050: state count 0 for all states, sort "A" or "Z", part-of-city blank or "N"; parmz055.
std::uint8_t SETZIPCODERPTPARMS(std::int32_t state_count, char* states, char sort, char part_city, char flag);
std::uint8_t GETZIPCODERPTPARMS(std::int32_t* state_count, char* states, char* sort, char* part_city, char* flag);
std::uint8_t SETZIPRANGERPTPARMS(std::int32_t state_count, char* states, char flag);
std::uint8_t GETZIPRANGERPTPARMS(std::int32_t* state_count, char* states, char* flag);
std::uint8_t SETZIPCODERPTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size, char sort,
                                      char part_city, char flag);
std::uint8_t GETZIPCODERPTPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                      char* sort, char* part_city, char* flag);
std::uint8_t SETZIPRANGERPTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                       char flag);
std::uint8_t GETZIPRANGERPTPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                       char* flag);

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

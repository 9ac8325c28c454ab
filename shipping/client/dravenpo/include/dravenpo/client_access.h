// The DRAVENPO library's exports: registration of a program with the shipping server or the
// local manager, the IPC connection operations, packed dates (DateLong), the machine name, the
// start of the manager programs, announcement texts and help.
//
// Most operations come in a 16-bit form, which the family's programs bind by ordinal, and a
// widening form with the same arguments and a 32-bit result. In the IPC set the 16-bit forms
// carry no suffix and the widening forms end in X; elsewhere the 16-bit forms end in 32. Numbers
// are taken from the low 16 bits of their arguments.
#pragma once

#include <cstdint>

#include "platform/export.h"

extern "C" {

inline constexpr int kMachineNameBuffer = 16;
inline constexpr int kAnnouncementBuffer = 2049;

// Fills buffer (16 bytes) with this machine's name; non-zero, or 0 with an empty buffer.
API_EXPORT int16_t _DLL_GETMACHINENAME32(char* buffer);
API_EXPORT uint32_t _DATETOLONG32(int32_t day, int32_t month, int32_t year);
API_EXPORT uint32_t _DATETIMETOLONG32(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute);
API_EXPORT int16_t _DAYFROMLONG32(uint32_t date);
API_EXPORT int16_t _MONTHFROMLONG32(uint32_t date);
API_EXPORT int16_t _YEARFROMLONG32(uint32_t date);
// 1 Sunday to 7 Saturday.
API_EXPORT int16_t _DAYOFWEEKFROMLONG32(uint32_t date);
API_EXPORT int16_t _HOURFROMLONG32(uint32_t date);
API_EXPORT int16_t _MINUTEFROMLONG32(uint32_t date);
API_EXPORT uint32_t _GETCURRENTDATE32();
// Days from the first to the second date; 0 when the second is not later.
API_EXPORT int16_t _DAYSELAPSEDX32(uint32_t first, uint32_t second);
// -1, 0 or 1 by the days (the time of day is ignored).
API_EXPORT int16_t _COMPAREDATESX32(uint32_t first, uint32_t second);

API_EXPORT int32_t _DLL_GETMACHINENAME(char* buffer);
API_EXPORT uint32_t _DATETOLONG(int32_t day, int32_t month, int32_t year);
API_EXPORT uint32_t _DATETIMETOLONG(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute);
API_EXPORT int32_t _DAYFROMLONG(uint32_t date);
API_EXPORT int32_t _MONTHFROMLONG(uint32_t date);
API_EXPORT int32_t _YEARFROMLONG(uint32_t date);
API_EXPORT int32_t _DAYOFWEEKFROMLONG(uint32_t date);
API_EXPORT int32_t _HOURFROMLONG(uint32_t date);
API_EXPORT int32_t _MINUTEFROMLONG(uint32_t date);
API_EXPORT uint32_t _GETCURRENTDATE();
API_EXPORT int32_t _DAYSELAPSEDX(uint32_t first, uint32_t second);
API_EXPORT int32_t _COMPAREDATESX(uint32_t first, uint32_t second);

// Waits up to wait_ms for the requested managers' windows and starts those still missing; the
// last three arguments have no meaning (pass 0). The last start result: 1 started or nothing to
// start, 0 failed.
API_EXPORT int16_t _STARTMANAGERS(uint32_t wait_ms, int32_t device_manager, int32_t external_processing_manager,
                                  int32_t rating_manager, int32_t unused1, int32_t unused2, int32_t unused3);
API_EXPORT int32_t _STARTMANAGERSX(uint32_t wait_ms, int32_t device_manager, int32_t external_processing_manager,
                                   int32_t rating_manager, int32_t unused1, int32_t unused2, int32_t unused3);
// Copies announcement n into buffer (2049 bytes); an empty text when there is none.
API_EXPORT void _GETANNOUNCE(int32_t n, char* buffer);
// Shows the help file (the window is not used); 1 shown, 0 failed.
API_EXPORT int32_t _KMRWINHELP(void* window, const char* help_file, uint32_t command, uintptr_t data);

}  // extern "C"

struct IpcConnection;
struct TokenList;

extern "C" {

// The reason of a failed registration is written into message, which holds at least this many
// bytes (longer texts are cut).
inline constexpr int kRegistrationMessageBuffer = 130;
// The out text of _GETIPC (a pipe name or an address list) holds at least this many bytes.
inline constexpr int kIpcTargetBuffer = 256;

// Registers the program with the shipping server (ids 52 and 64) or the local manager (every
// other id); 1 with the connection left open in *connection, 0 with the reason in message.
API_EXPORT int16_t _NEWREGISTERPROG32(int32_t program_id, char* message, IpcConnection* connection, int32_t version,
                                      int32_t port);
// The first form: by the -s switch or the network only, version 1, no addresses and port.
API_EXPORT int16_t _REGISTERPROG32(int32_t program_id, char* message, IpcConnection* connection);
API_EXPORT int32_t _NEWREGISTERPROG(int32_t program_id, char* message, IpcConnection* connection, int32_t version,
                                    int32_t port);
// The widening first form hands the connection out as a 32-bit value: its pipe handle (the first
// form connects by pipe only), for the token library's pipe transfers.
API_EXPORT int32_t _REGISTERPROG(int32_t program_id, char* message, uint32_t* pipe_handle);

// The connection operations of the foundation library: 0 or the system's error code.
API_EXPORT uint16_t _OPENIPC(int32_t kind, const char* name_or_host, int32_t port, IpcConnection* connection,
                             uint32_t timeout_ms);
API_EXPORT uint16_t _CLOSEIPC(IpcConnection* connection);
// 1 when data waits or the connection broke, 0 when nothing waits.
API_EXPORT uint16_t _PEEKIPC(IpcConnection* connection);
// The IPC kind a client uses (1 named pipe, 2 socket, 4 local, 0 none), from a registration
// reply or, without one, from the settings; out_text (kIpcTargetBuffer bytes) and out_port as
// the choice fills them.
API_EXPORT uint16_t _GETIPC(TokenList* reply, int32_t occurrence, int32_t local_flag, char* out_text,
                            uint16_t* out_port);
API_EXPORT uint32_t _OPENIPCX(int32_t kind, const char* name_or_host, int32_t port, IpcConnection* connection,
                              uint32_t timeout_ms);
API_EXPORT uint32_t _CLOSEIPCX(IpcConnection* connection);
API_EXPORT uint32_t _PEEKIPCX(IpcConnection* connection);
API_EXPORT uint32_t _GETIPCX(TokenList* reply, int32_t occurrence, int32_t local_flag, char* out_text,
                             uint16_t* out_port);

}  // extern "C"

// Which IPC kind a server offers and a client uses: the machine's registry preference, what this
// machine has, and what a server said of itself in its registration reply.
//
// The registry value "IPC" of HKEY_LOCAL_MACHINE "Software\Dravenport" holds a server word and
// an optional client word (the server word when missing), each read by its first letter: N named
// pipe (1), S socket (2), anything else no preference (0).
//
// A client's choice follows two fixed tables. Targets from a reply count only in their proper
// form (ipc_targets.h), and a pipe target only when it is on this machine: a pipe on another
// machine cannot be reached from here, so the tables fall to the socket target.
#pragma once

#include <cstddef>
#include <cstdint>

struct TokenList;

namespace foundation {

// Token ids of a registration reply that the choice reads.
inline constexpr int16_t kTokenZone = 161;      // 1: the server runs on this machine
inline constexpr int16_t kTokenFileName = 197;  // the server's pipe name
inline constexpr int16_t kTokenAddress = 242;   // the server's address list
inline constexpr int16_t kTokenPort = 323;      // the server's socket port

// Fills the preferences (either may be null; 0 when the value is missing or names neither);
// a missing key that cannot be created gives the registry error.
long reg_read_ipc(uint16_t* server_preference, uint16_t* client_preference);
// 5 with named pipes, plus 2 when this machine has TCP/IP.
uint16_t ipc_available_kinds();
// 4 when local_only; else local, plus named pipe unless the server word is S, plus socket when
// TCP/IP is present unless the server word is N.
uint16_t ipc_server_kinds(uint16_t local_only);

// One row of the reply table or the table without reply.
struct IpcChoiceFacts {
  uint16_t pipes;
  uint16_t sockets;
  uint16_t preference;
  uint16_t pipe_target;
  uint16_t socket_target;
};
// The kind of the first matching row, or 0.
uint16_t ipc_kind_from_reply_table(const IpcChoiceFacts& facts);
uint16_t ipc_kind_from_plain_table(const IpcChoiceFacts& facts);

// The kind a client uses: 1, 2, 4, or 0 when no row matches. With a reply, out_text (of
// text_size bytes) receives the pipe name for kind 1 and the address list for kind 2, and
// out_port the port for kind 2; either may be null.
uint16_t ipc_choose_kind(TokenList* reply, uint16_t occurrence, uint16_t local_flag, char* out_text,
                         size_t text_size, uint16_t* out_port);

}  // namespace foundation

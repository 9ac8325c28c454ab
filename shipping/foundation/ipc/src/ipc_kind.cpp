// The IPC kind settings and the server's and client's choices.
#include "foundation/ipc/ipc_kind.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_pipe.h"
#include "foundation/ipc/ipc_socket.h"
#include "foundation/ipc/ipc_targets.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/registry.h"

namespace foundation {
namespace {

constexpr size_t kIpcValueSize = 80;

// Rows of (pipes, sockets, preference, pipe target, socket target) and the kind.
struct ReplyRow {
  IpcChoiceFacts facts;
  uint16_t kind;
};

constexpr ReplyRow kReplyTable[] = {
    {{1, 1, 1, 1, 1}, 1}, {{1, 1, 1, 1, 0}, 1}, {{1, 1, 1, 0, 1}, 2}, {{1, 1, 2, 1, 1}, 2},
    {{1, 1, 2, 1, 0}, 1}, {{1, 1, 2, 0, 1}, 2}, {{1, 1, 0, 1, 1}, 1}, {{1, 1, 0, 1, 0}, 1},
    {{1, 1, 0, 0, 1}, 2}, {{1, 0, 1, 1, 1}, 1}, {{1, 0, 1, 1, 0}, 1}, {{1, 0, 2, 1, 1}, 1},
    {{1, 0, 2, 1, 0}, 1}, {{1, 0, 0, 1, 1}, 1}, {{1, 0, 0, 1, 0}, 1}, {{0, 1, 1, 1, 1}, 2},
    {{0, 1, 1, 0, 1}, 2}, {{0, 1, 2, 1, 1}, 2}, {{0, 1, 2, 0, 1}, 2}, {{0, 1, 0, 1, 1}, 2},
    {{0, 1, 0, 0, 1}, 2},
};

// The same without targets: rows of (pipes, sockets, preference).
constexpr ReplyRow kPlainTable[] = {
    {{1, 1, 1, 0, 0}, 1}, {{1, 1, 2, 0, 0}, 2}, {{1, 1, 0, 0, 0}, 1}, {{1, 0, 1, 0, 0}, 1}, {{1, 0, 2, 0, 0}, 1},
    {{1, 0, 0, 0, 0}, 1}, {{0, 1, 1, 0, 0}, 2}, {{0, 1, 2, 0, 0}, 2}, {{0, 1, 0, 0, 0}, 2},
};

uint16_t preference_of(const std::string& word) {
  if (word.empty()) return 0;
  if (word[0] == 'N') return kIpcNamedPipe;
  if (word[0] == 'S') return kIpcSocket;
  return 0;
}

void copy_text(const char* text, char* out, size_t size) {
  if (out == nullptr || size == 0) return;
  size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, length);
  out[length] = '\0';
}

}  // namespace

long reg_read_ipc(uint16_t* server_preference, uint16_t* client_preference) {
  if (server_preference != nullptr) *server_preference = 0;
  if (client_preference != nullptr) *client_preference = 0;
  platform::RegKey key;
  if (long error = key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport")) return error;
  std::string value;
  long error = key.query_string("IPC", &value);
  key.close();
  if (error != platform::ERROR_SUCCESS) return platform::ERROR_SUCCESS;
  value.resize(std::min(value.size(), kIpcValueSize - 1));
  std::string words[2];
  size_t at = 0;
  for (std::string& word : words) {
    while (at < value.size() && std::isspace(static_cast<unsigned char>(value[at]))) ++at;
    while (at < value.size() && !std::isspace(static_cast<unsigned char>(value[at]))) {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(value[at++])));
    }
  }
  if (words[1].empty()) words[1] = words[0];
  if (server_preference != nullptr) *server_preference = preference_of(words[0]);
  if (client_preference != nullptr) *client_preference = preference_of(words[1]);
  return platform::ERROR_SUCCESS;
}

uint16_t ipc_available_kinds() {
  uint16_t kinds = ipc_has_pipes() ? kIpcLocal | kIpcNamedPipe : kIpcLocal;
  if (ipc_has_tcp() == 1) kinds |= kIpcSocket;
  return kinds;
}

uint16_t ipc_server_kinds(uint16_t local_only) {
  if (local_only != 0) return kIpcLocal;
  uint16_t server = 0;
  reg_read_ipc(&server, nullptr);
  uint16_t kinds = kIpcLocal;
  if (ipc_has_pipes() && server != kIpcSocket) kinds |= kIpcNamedPipe;
  if (ipc_has_tcp() == 1 && server != kIpcNamedPipe) kinds |= kIpcSocket;
  return kinds;
}

uint16_t ipc_kind_from_reply_table(const IpcChoiceFacts& f) {
  for (const ReplyRow& row : kReplyTable) {
    const IpcChoiceFacts& r = row.facts;
    if (r.pipes == f.pipes && r.sockets == f.sockets && r.preference == f.preference &&
        r.pipe_target == f.pipe_target && r.socket_target == f.socket_target) {
      return row.kind;
    }
  }
  return 0;
}

uint16_t ipc_kind_from_plain_table(const IpcChoiceFacts& f) {
  for (const ReplyRow& row : kPlainTable) {
    const IpcChoiceFacts& r = row.facts;
    if (r.pipes == f.pipes && r.sockets == f.sockets && r.preference == f.preference) return row.kind;
  }
  return 0;
}

uint16_t ipc_choose_kind(TokenList* reply, uint16_t occurrence, uint16_t local_flag, char* out_text,
                         size_t text_size, uint16_t* out_port) {
  copy_text("", out_text, text_size);
  if (out_port != nullptr) *out_port = 0;
  uint16_t client = 0;
  reg_read_ipc(nullptr, &client);
  IpcChoiceFacts facts{static_cast<uint16_t>(ipc_has_pipes()), static_cast<uint16_t>(ipc_has_tcp() == 1 ? 1 : 0),
                       client, 0, 0};
  if (reply == nullptr) {
    if (local_flag == 1) return kIpcLocal;
    return ipc_kind_from_plain_table(facts);
  }

  int16_t zone = 0;
  const char* pipe_name = "";
  const char* addresses = "";
  int32_t port_value = 0;
  uint16_t port = 0;
  // Each token may be missing: it keeps its default then.
  tok_get_short(reply, kTokenZone, occurrence, 0, 1, &zone);
  tok_get_string(reply, kTokenFileName, occurrence, &pipe_name);
  tok_get_string(reply, kTokenAddress, occurrence, &addresses);
  tok_get_long(reply, kTokenPort, occurrence, 0, 1, &port_value);
  if (pipe_name == nullptr || !ipc_is_local_pipe_path(pipe_name)) pipe_name = "";
  if (addresses == nullptr || !ipc_is_address_list(addresses) || !ipc_port_from_value(port_value, &port)) {
    addresses = "";
  }

  uint16_t kind = kIpcLocal;
  if (zone != 1) {
    facts.pipe_target = pipe_name[0] != '\0' ? 1 : 0;
    facts.socket_target = addresses[0] != '\0' ? 1 : 0;
    kind = ipc_kind_from_reply_table(facts);
  }
  if (kind == 0) return 0;
  copy_text(kind == kIpcSocket ? addresses : pipe_name, out_text, text_size);
  if (out_port != nullptr && kind == kIpcSocket) *out_port = port;
  return kind;
}

}  // namespace foundation

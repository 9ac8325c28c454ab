// The KMRTOKEN binder and its stubs: ordinals 18 to 41, the library's 16-bit forms.
#include <cstdint>
#include <iterator>

#include "foundation/ipc/binder_module.h"
#include "foundation/ipc/token_stubs.h"

namespace foundation {
namespace {

// Positions in the ordinal table below.
enum Entry : size_t {
  kInitInstance, kDisposeInstance, kStartAdd, kAdd, kAddString, kAddShort, kAddLong, kAddBoolean,
  kPipeRead, kPipeWrite, kGet, kGetString, kGetShort, kGetLong, kGetBoolean, kIdToStr, kStrToId,
  kIpcRead, kIpcWrite, kIpcReadAsync, kIpcWriteAsync, kAddStringEx, kGetStringEx, kIpcReadDone,
};

// Ordinal 18 + the entry's position.
constexpr uint32_t kOrdinals[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                  30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
static_assert(std::size(kOrdinals) == kIpcReadDone + 1);

constexpr uint16_t kTransferFailed = 1;
const char* const kEmptyText = "";

using InitInstance = TokenList*();
using ListCall = void(TokenList*);
using Add = uint32_t(TokenList*, int32_t);
using AddText = uint32_t(TokenList*, int32_t, const char*);
using AddNumber = uint32_t(TokenList*, int32_t, int32_t, int32_t);
using AddBoolean = uint32_t(TokenList*, int32_t, int32_t);
using PipeTransfer = uint16_t(TokenList*, uint32_t);
using IpcTransfer = uint16_t(TokenList*, IpcConnection*);
using IpcReadAsync = uint16_t(TokenList*, IpcConnection*, uint32_t);
using ReadDone = uint16_t(TokenList*);
using Get = int16_t(TokenList*, int32_t, uint32_t);
using GetText = int16_t(TokenList*, int32_t, uint32_t, const char**);
using GetShort = int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int16_t*);
using GetLong = int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*);
using GetBoolean = int16_t(TokenList*, int32_t, uint32_t, int16_t*);
using IdToStr = const char*(int32_t);
using StrToId = int16_t(const char*);

OrdinalBinder& binder() {
  static OrdinalBinder token_library("KMRTOKEN", kOrdinals);
  return token_library;
}

template <typename Function>
Function* entry(Entry which) {
  return binder().function<Function>(which);
}

}  // namespace

bool tok_bind() { return binder().bind(); }

TokenList* tok_init_instance() { return tok_bind() ? entry<InitInstance>(kInitInstance)() : nullptr; }

void tok_dispose_instance(TokenList* list) {
  if (tok_bind()) entry<ListCall>(kDisposeInstance)(list);
}

void tok_start_add(TokenList* list) {
  if (tok_bind()) entry<ListCall>(kStartAdd)(list);
}

uint32_t tok_add(TokenList* list, int16_t id) { return tok_bind() ? entry<Add>(kAdd)(list, id) : 0; }

uint32_t tok_add_string(TokenList* list, int16_t id, const char* text) {
  return tok_bind() ? entry<AddText>(kAddString)(list, id, text) : 0;
}

uint32_t tok_add_string_ex(TokenList* list, int16_t id, const char* text) {
  return tok_bind() ? entry<AddText>(kAddStringEx)(list, id, text) : 0;
}

uint32_t tok_add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value) {
  return tok_bind() ? entry<AddNumber>(kAddShort)(list, id, decimals, value) : 0;
}

uint32_t tok_add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value) {
  return tok_bind() ? entry<AddNumber>(kAddLong)(list, id, decimals, value) : 0;
}

uint32_t tok_add_boolean(TokenList* list, int16_t id, int16_t flag) {
  return tok_bind() ? entry<AddBoolean>(kAddBoolean)(list, id, flag) : 0;
}

uint16_t tok_pipe_read(TokenList* list, uint32_t pipe) {
  return tok_bind() ? entry<PipeTransfer>(kPipeRead)(list, pipe) : kTransferFailed;
}

uint16_t tok_pipe_write(TokenList* list, uint32_t pipe) {
  return tok_bind() ? entry<PipeTransfer>(kPipeWrite)(list, pipe) : kTransferFailed;
}

uint16_t tok_ipc_read(TokenList* list, IpcConnection* connection) {
  return tok_bind() ? entry<IpcTransfer>(kIpcRead)(list, connection) : kTransferFailed;
}

uint16_t tok_ipc_read_async(TokenList* list, IpcConnection* connection, uint32_t length) {
  return tok_bind() ? entry<IpcReadAsync>(kIpcReadAsync)(list, connection, length) : kTransferFailed;
}

uint16_t tok_ipc_read_done(TokenList* list) {
  return tok_bind() ? entry<ReadDone>(kIpcReadDone)(list) : kTransferFailed;
}

uint16_t tok_ipc_write(TokenList* list, IpcConnection* connection) {
  return tok_bind() ? entry<IpcTransfer>(kIpcWrite)(list, connection) : kTransferFailed;
}

uint16_t tok_ipc_write_async(TokenList* list, IpcConnection* connection) {
  return tok_bind() ? entry<IpcTransfer>(kIpcWriteAsync)(list, connection) : kTransferFailed;
}

int16_t tok_get(TokenList* list, int16_t id, uint32_t occurrence) {
  return tok_bind() ? entry<Get>(kGet)(list, id, occurrence) : 0;
}

int16_t tok_get_string(TokenList* list, int16_t id, uint32_t occurrence, const char** text) {
  if (tok_bind()) return entry<GetText>(kGetString)(list, id, occurrence, text);
  if (text != nullptr) *text = kEmptyText;
  return 0;
}

int16_t tok_get_string_ex(TokenList* list, int16_t id, uint32_t occurrence, const char** text) {
  if (tok_bind()) return entry<GetText>(kGetStringEx)(list, id, occurrence, text);
  if (text != nullptr) *text = kEmptyText;
  return 0;
}

int16_t tok_get_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                      int16_t* value) {
  if (tok_bind()) return entry<GetShort>(kGetShort)(list, id, occurrence, decimals, rounding, value);
  if (value != nullptr) *value = 0;
  return 0;
}

int16_t tok_get_long(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                     int32_t* value) {
  if (tok_bind()) return entry<GetLong>(kGetLong)(list, id, occurrence, decimals, rounding, value);
  if (value != nullptr) *value = 0;
  return 0;
}

int16_t tok_get_boolean(TokenList* list, int16_t id, uint32_t occurrence, int16_t* flag) {
  if (tok_bind()) return entry<GetBoolean>(kGetBoolean)(list, id, occurrence, flag);
  if (flag != nullptr) *flag = 0;
  return 0;
}

const char* tok_id_to_str(int16_t id) { return tok_bind() ? entry<IdToStr>(kIdToStr)(id) : nullptr; }

int16_t tok_str_to_id(const char* name) { return tok_bind() ? entry<StrToId>(kStrToId)(name) : 0; }

}  // namespace foundation

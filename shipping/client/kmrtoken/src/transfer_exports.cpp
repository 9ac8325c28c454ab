// The transfer exports: pipe handles cut to 16 bits, null lists and connections answered with
// the error result instead of a crash.
#include "kmrtoken/token_transfer.h"
#include "token_transfer.h"

namespace {

// Forwards each exported transfer call to the kmrtoken function that does the work, once its
// pointers have been checked. A null list, or a null connection where one is taken, gives
// kTransferError and nothing is forwarded. Pipe handles go through this mask first, so 0x50003
// reaches the transfer code as 3. The names ending in 32 return 16 bits; the plain names call them
// and widen the unsigned result to 32 bits, so both forms share one set of checks.
uint32_t low16_handle(uint32_t pipe) { return pipe & 0xFFFF; }

}  // namespace

extern "C" {

API_EXPORT uint16_t _TOKEN_PIPEREAD32(TokenList* list, uint32_t pipe) {
  return list != nullptr ? kmrtoken::transfer_pipe_read(list, low16_handle(pipe)) : kmrtoken::kTransferError;
}

API_EXPORT uint16_t _TOKEN_PIPEWRITE32(TokenList* list, uint32_t pipe) {
  return list != nullptr ? kmrtoken::transfer_pipe_write(list, low16_handle(pipe)) : kmrtoken::kTransferError;
}

API_EXPORT uint16_t _TOKEN_IPCREAD32(TokenList* list, IpcConnection* connection) {
  if (list == nullptr || connection == nullptr) return kmrtoken::kTransferError;
  return kmrtoken::transfer_ipc_read(list, connection);
}

API_EXPORT uint16_t _TOKEN_IPCWRITE32(TokenList* list, IpcConnection* connection) {
  if (list == nullptr || connection == nullptr) return kmrtoken::kTransferError;
  return kmrtoken::transfer_ipc_write(list, connection);
}

API_EXPORT uint16_t _TOKEN_IPCREADASYNC32(TokenList* list, IpcConnection* connection, uint32_t length) {
  if (list == nullptr || connection == nullptr) return kmrtoken::kTransferError;
  return kmrtoken::transfer_ipc_read_async(list, connection, length);
}

// Takes no connection, so the list is the only pointer to check before the call goes on.
API_EXPORT uint16_t _TOKEN_IPCREADDONE32(TokenList* list) {
  return list != nullptr ? kmrtoken::transfer_ipc_read_done(list) : kmrtoken::kTransferError;
}

API_EXPORT uint16_t _TOKEN_IPCWRITEASYNC32(TokenList* list, IpcConnection* connection) {
  if (list == nullptr || connection == nullptr) return kmrtoken::kTransferError;
  return kmrtoken::transfer_ipc_write_async(list, connection);
}

// Any change to the checks or the mask belongs in the 32 forms, because these forms only delegate.
API_EXPORT uint32_t _TOKEN_PIPEREAD(TokenList* list, uint32_t pipe) { return _TOKEN_PIPEREAD32(list, pipe); }
API_EXPORT uint32_t _TOKEN_PIPEWRITE(TokenList* list, uint32_t pipe) { return _TOKEN_PIPEWRITE32(list, pipe); }
API_EXPORT uint32_t _TOKEN_IPCREAD(TokenList* list, IpcConnection* connection) {
  return _TOKEN_IPCREAD32(list, connection);
}
API_EXPORT uint32_t _TOKEN_IPCWRITE(TokenList* list, IpcConnection* connection) {
  return _TOKEN_IPCWRITE32(list, connection);
}

}  // extern "C"

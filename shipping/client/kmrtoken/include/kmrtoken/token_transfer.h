// The KMRTOKEN library's transfer exports: a token list as one message on a bare pipe handle or
// on an IPC connection of any kind, and the asynchronous pair of completion-port servers.
//
// A message is the payload length (4 bytes, little-endian) and the list's items. Results: 0
// success, 1 error, and for reads 2 when the peer closed before any byte of a message. Every read
// empties the list first, so a failed read leaves it empty; a failed write leaves it as it was.
// A read refuses a message longer than the payload limit (foundation/ipc_frame.h) with 1; the
// connection is then out of step and its owner closes it.
//
// Pipe handles are taken from the low 16 bits of their argument. The widening forms give the
// same results as 32-bit values.
#pragma once

#include <cstdint>

#include "foundation/ipc/ipc_connection.h"
#include "platform/export.h"

extern "C" {

struct TokenList;

API_EXPORT uint16_t _TOKEN_PIPEREAD32(TokenList* list, uint32_t pipe);
API_EXPORT uint16_t _TOKEN_PIPEWRITE32(TokenList* list, uint32_t pipe);
API_EXPORT uint16_t _TOKEN_IPCREAD32(TokenList* list, IpcConnection* connection);
API_EXPORT uint16_t _TOKEN_IPCWRITE32(TokenList* list, IpcConnection* connection);
// Starts the overlapped read of a payload whose length the server has read itself; the list
// holds the bytes once the completion port reports the read.
API_EXPORT uint16_t _TOKEN_IPCREADASYNC32(TokenList* list, IpcConnection* connection, uint32_t length);
// Checks the bytes of a finished overlapped read as the blocking read checks a payload: 0 when
// they are whole items, else 1 and an empty list.
API_EXPORT uint16_t _TOKEN_IPCREADDONE32(TokenList* list);
// Starts one overlapped write of the length and the payload; the list must stay untouched until
// the completion port reports it.
API_EXPORT uint16_t _TOKEN_IPCWRITEASYNC32(TokenList* list, IpcConnection* connection);

API_EXPORT uint32_t _TOKEN_PIPEREAD(TokenList* list, uint32_t pipe);
API_EXPORT uint32_t _TOKEN_PIPEWRITE(TokenList* list, uint32_t pipe);
API_EXPORT uint32_t _TOKEN_IPCREAD(TokenList* list, IpcConnection* connection);
API_EXPORT uint32_t _TOKEN_IPCWRITE(TokenList* list, IpcConnection* connection);

}  // extern "C"

// The token library KMRTOKEN as the family's programs call it: bound by name and ordinal on the
// first call of any of these stubs, which then call through its entry points.
//
// Ids, decimals, rounding modes and flags are 16-bit here and widened for the library. When the
// library cannot be bound (the pop-up names it, on every call that needs it) the stubs give their
// failure values: null or 0 for creating, adding, finding and the name table; 1 for every
// transfer; the text reads give an empty text and the number and flag reads 0.
#pragma once

#include <cstdint>

struct TokenList;
struct IpcConnection;

namespace foundation {

// Binds KMRTOKEN when that has not been done: true once it is bound.
[[nodiscard]] bool tok_bind();

TokenList* tok_init_instance();
void tok_dispose_instance(TokenList* list);
void tok_start_add(TokenList* list);
uint32_t tok_add(TokenList* list, int16_t id);
uint32_t tok_add_string(TokenList* list, int16_t id, const char* text);
uint32_t tok_add_string_ex(TokenList* list, int16_t id, const char* text);
uint32_t tok_add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value);
uint32_t tok_add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value);
uint32_t tok_add_boolean(TokenList* list, int16_t id, int16_t flag);

// Transfers: 0 success, 1 error, reads 2 when the peer closed before a message.
[[nodiscard]] uint16_t tok_pipe_read(TokenList* list, uint32_t pipe);
[[nodiscard]] uint16_t tok_pipe_write(TokenList* list, uint32_t pipe);
[[nodiscard]] uint16_t tok_ipc_read(TokenList* list, IpcConnection* connection);
[[nodiscard]] uint16_t tok_ipc_read_async(TokenList* list, IpcConnection* connection, uint32_t length);
// Once the completion of that read has come: refuses the bytes that the blocking read refuses.
[[nodiscard]] uint16_t tok_ipc_read_done(TokenList* list);
[[nodiscard]] uint16_t tok_ipc_write(TokenList* list, IpcConnection* connection);
[[nodiscard]] uint16_t tok_ipc_write_async(TokenList* list, IpcConnection* connection);

int16_t tok_get(TokenList* list, int16_t id, uint32_t occurrence);
int16_t tok_get_string(TokenList* list, int16_t id, uint32_t occurrence, const char** text);
[[nodiscard]] int16_t tok_get_string_ex(TokenList* list, int16_t id, uint32_t occurrence, const char** text);
int16_t tok_get_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                      int16_t* value);
int16_t tok_get_long(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                     int32_t* value);
int16_t tok_get_boolean(TokenList* list, int16_t id, uint32_t occurrence, int16_t* flag);
const char* tok_id_to_str(int16_t id);
int16_t tok_str_to_id(const char* name);

}  // namespace foundation

// tgxkit's C exports, as outside callers bind them.
//
// Results are 32-bit: 0 or a positive value for success, a kit result code for failure. Handles
// come from the ...Create exports and are known to the library until the matching ...Destroy; any
// other value (null, stale, a handle of another kind) gives TGX_E_INVALIDARG (0x80000003) and
// does nothing. Texts are NUL-terminated 8-bit strings. Where a result is a text it is stored as
// the named item of a caller's block (out block, out name). The header is C as well as C++.
#pragma once

#include <stdint.h>

#include "platform/export.h"

#ifdef __cplusplus
extern "C" {
#endif

// --- Message blocks ---
API_EXPORT void* MessageBlockCreate(void);
API_EXPORT void MessageBlockDestroy(void* block);
API_EXPORT int32_t MessageBlockAdd(void* block, const char* name, const char* value);
API_EXPORT int32_t MessageBlockSetItem(void* block, const char* name, const char* value);
// Copies the value and its terminator into buffer, which must hold the item's length plus one.
API_EXPORT int32_t MessageBlockGetItem(void* block, const char* name, char* buffer);
API_EXPORT int32_t MessageBlockGetItemLength(void* block, const char* name, int32_t* length);
// Copies at most capacity - 1 bytes of the value and a terminator (nothing when capacity is 0);
// the value's full length, so that a result of capacity or more means it did not fit.
API_EXPORT int32_t MessageBlockGetItemBounded(void* block, const char* name, char* buffer, int32_t capacity);
// 0 when the item exists, 1 when not.
API_EXPORT int32_t MessageBlockExists(void* block, const char* name);
// The number of items, or TGX_E_INVALIDARG for a bad handle.
API_EXPORT int32_t MessageBlockGetCount(void* block);
API_EXPORT int32_t MessageBlockGetIndex(void* block, const char* name, int32_t* index);
// 0 when removed, 1 when absent.
API_EXPORT int32_t MessageBlockRemove(void* block, const char* name);
API_EXPORT int32_t MessageBlockRemoveAll(void* block);
API_EXPORT int32_t MessageBlockSetKey(void* block, int32_t index, const char* name);
API_EXPORT int32_t MessageBlockGetKey(void* block, int32_t index, char* buffer);
API_EXPORT int32_t MessageBlockGetKeyLength(void* block, int32_t index, int32_t* length);
API_EXPORT int32_t MessageBlockGetKeyBounded(void* block, int32_t index, char* buffer, int32_t capacity);
// flags are taken as a 16-bit value.
API_EXPORT int32_t MessageBlockRead(void* block, const char* text, int32_t flags, const char* merchant_key,
                                    const char* key_id);
API_EXPORT int32_t MessageBlockReadFile(void* block, const char* path, int32_t flags, const char* merchant_key,
                                        const char* key_id);
API_EXPORT int32_t MessageBlockWrite(void* block, int32_t flags, const char* merchant_key, const char* key_id,
                                     void* out_block, const char* out_name);
API_EXPORT int32_t MessageBlockWriteFile(void* block, const char* path, int32_t flags, const char* merchant_key,
                                         const char* key_id);
API_EXPORT int32_t MessageBlockSign(void* block, const char* prefix, const char* secret, const char* name);
// 0 equal, 1 different, or a failure code.
API_EXPORT int32_t MessageBlockVerify(void* block, const char* prefix, const char* secret, const char* name);
API_EXPORT int32_t MessageBlockGetHash(const char* data, const char* secret, void* out_block, const char* out_name);
API_EXPORT int32_t MessageBlockEncrypt(const char* text, const char* merchant_key, const char* key_id, void* out_block,
                                       const char* out_name);
API_EXPORT int32_t MessageBlockDecrypt(const char* sealed, const char* merchant_key, const char* key_id,
                                       void* out_block, const char* out_name);

// --- Socket sender ---
API_EXPORT void* socketCreate(void);
// Non-zero when it destroyed a socket, 0 for a handle that is none.
API_EXPORT int32_t socketDestroy(void* socket);
API_EXPORT int32_t socketSendMessageBlock(void* socket, void* config, void* request, void* response);
API_EXPORT int32_t socketSendRawString(void* socket, void* config, const char* request, void* response,
                                       const char* name);

// --- Wallet page ---
API_EXPORT void* WalletCreate(void);
// Non-zero when it destroyed a wallet, 0 for a handle that is none.
API_EXPORT int32_t WalletDestroy(void* wallet);
API_EXPORT int32_t WalletShow(void* wallet, void* config, void* args, void* output, const char* name);

// --- Module ---
// Shows the self test's steps in message boxes.
API_EXPORT void TgxkitTest(void);

#ifdef __cplusplus
}
#endif

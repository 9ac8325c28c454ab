// The message block C exports: thin checks and conversions around CMessageBlock.
#include <algorithm>
#include <cstring>

#include "block_files.h"
#include "export_guard.h"
#include "kit/keyed_hash.h"
#include "kit/kit_memory.h"
#include "kit/sealed_block.h"
#include "tgxkit/exports.h"

using namespace paykit;
using tgxkit::guard_export;
using tgxkit::live_block;

namespace {

std::uint16_t flags16(int32_t flags) { return static_cast<std::uint16_t>(flags); }

// Copies text and its terminator, or as much as capacity allows (snprintf's rule); the length.
int32_t copy_bounded(const std::string& text, char* buffer, int32_t capacity) {
  if (capacity < 0 || (capacity > 0 && buffer == nullptr)) return TGX_E_INVALIDARG;
  if (capacity > 0) {
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = 0;
  }
  return static_cast<int32_t>(text.size());
}

}  // namespace

void* MessageBlockCreate() {
  auto* block = new (std::nothrow) CMessageBlock();
  if (block == nullptr) return nullptr;
  if (!tgxkit::add_live_handle(block, tgxkit::HandleKind::message_block)) {
    delete block;
    return nullptr;
  }
  return block;
}

void MessageBlockDestroy(void* block) {
  if (tgxkit::remove_live_handle(block, tgxkit::HandleKind::message_block)) delete static_cast<CMessageBlock*>(block);
}

int32_t MessageBlockAdd(void* block, const char* name, const char* value) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Add(name, value) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockSetItem(void* block, const char* name, const char* value) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->SetItem(name, value) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockGetItem(void* block, const char* name, char* buffer) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string value;
    if (const TgxResult failed = b->Lookup(name, &value)) return failed;
    if (buffer == nullptr) return TGX_E_INVALIDARG;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return TGX_S_OK;
  });
}

int32_t MessageBlockGetItemLength(void* block, const char* name, int32_t* length) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string value;
    if (const TgxResult failed = b->Lookup(name, &value)) return failed;
    if (length == nullptr) return TGX_E_INVALIDARG;
    *length = static_cast<int32_t>(value.size());
    return TGX_S_OK;
  });
}

int32_t MessageBlockGetItemBounded(void* block, const char* name, char* buffer, int32_t capacity) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string value;
    if (const TgxResult failed = b->Lookup(name, &value)) return failed;
    return copy_bounded(value, buffer, capacity);
  });
}

int32_t MessageBlockExists(void* block, const char* name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Exists(name) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockGetCount(void* block) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->GetCount() : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockGetIndex(void* block, const char* name, int32_t* index) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::int32_t found = 0;
    if (const TgxResult failed = b->GetIndex(name, &found)) return failed;
    if (index == nullptr) return TGX_E_INVALIDARG;
    *index = found;
    return TGX_S_OK;
  });
}

int32_t MessageBlockRemove(void* block, const char* name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Remove(name) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockRemoveAll(void* block) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    b->RemoveAll();
    return TGX_S_OK;
  });
}

int32_t MessageBlockSetKey(void* block, int32_t index, const char* name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->SetKey(index, name) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockGetKey(void* block, int32_t index, char* buffer) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string name;
    if (const TgxResult failed = b->GetKey(index, &name)) return failed;
    if (buffer == nullptr) return TGX_E_INVALIDARG;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return TGX_S_OK;
  });
}

int32_t MessageBlockGetKeyLength(void* block, int32_t index, int32_t* length) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string name;
    if (const TgxResult failed = b->GetKey(index, &name)) return failed;
    if (length == nullptr) return TGX_E_INVALIDARG;
    *length = static_cast<int32_t>(name.size());
    return TGX_S_OK;
  });
}

int32_t MessageBlockGetKeyBounded(void* block, int32_t index, char* buffer, int32_t capacity) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    if (b == nullptr) return TGX_E_INVALIDARG;
    std::string name;
    if (const TgxResult failed = b->GetKey(index, &name)) return failed;
    return copy_bounded(name, buffer, capacity);
  });
}

int32_t MessageBlockRead(void* block, const char* text, int32_t flags, const char* merchant_key, const char* key_id) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Read(text, flags16(flags), merchant_key, key_id) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockReadFile(void* block, const char* path, int32_t flags, const char* merchant_key,
                             const char* key_id) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? tgxkit::ReadBlockFile(*b, path, flags16(flags), merchant_key, key_id) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockWrite(void* block, int32_t flags, const char* merchant_key, const char* key_id, void* out_block,
                          const char* out_name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    CMessageBlock* out = live_block(out_block);
    if (b == nullptr || out == nullptr) return TGX_E_INVALIDARG;
    std::string text;
    if (const TgxResult failed = b->Write(&text, flags16(flags), merchant_key, key_id)) return failed;
    return tgxkit::store_result(out, out_name, text);
  });
}

int32_t MessageBlockWriteFile(void* block, const char* path, int32_t flags, const char* merchant_key,
                              const char* key_id) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? tgxkit::WriteBlockFile(*b, path, flags16(flags), merchant_key, key_id) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockSign(void* block, const char* prefix, const char* secret, const char* name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Sign(prefix, secret, name) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockVerify(void* block, const char* prefix, const char* secret, const char* name) {
  return guard_export([&] {
    CMessageBlock* b = live_block(block);
    return b ? b->Verify(prefix, secret, name) : TGX_E_INVALIDARG;
  });
}

int32_t MessageBlockGetHash(const char* data, const char* secret, void* out_block, const char* out_name) {
  return guard_export([&] {
    CMessageBlock* out = live_block(out_block);
    if (out == nullptr) return TGX_E_INVALIDARG;
    KitText hash(keyed_hash(data, secret));
    if (!hash) return TGX_E_FAIL;
    return tgxkit::store_result(out, out_name, hash.get());
  });
}

int32_t MessageBlockEncrypt(const char* text, const char* merchant_key, const char* key_id, void* out_block,
                            const char* out_name) {
  return guard_export([&] {
    CMessageBlock* out = live_block(out_block);
    if (out == nullptr) return TGX_E_INVALIDARG;
    std::string sealed;
    if (const TgxResult failed = EncryptMessageText(text, merchant_key, key_id, &sealed)) return failed;
    return tgxkit::store_result(out, out_name, sealed);
  });
}

int32_t MessageBlockDecrypt(const char* sealed, const char* merchant_key, const char* key_id, void* out_block,
                            const char* out_name) {
  return guard_export([&] {
    CMessageBlock* out = live_block(out_block);
    if (out == nullptr) return TGX_E_INVALIDARG;
    std::string plain;
    if (const TgxResult failed = DecryptMessageText(sealed, merchant_key, key_id, &plain)) return failed;
    return tgxkit::store_result(out, out_name, plain);
  });
}

// Message blocks: ordered name/value items, the unit of every request, reply, configuration and
// signature, read and written in four text formats.
//
// Names are unique where the block adds items and compare exactly, case included; replacing a
// value moves the item to the end. Only a URL-encoded text that repeats a name brings a repeated
// name in; lookups then see the first and Remove removes all. A block has no lock: one thread
// uses it at a time. Every operation that returns a code reports an exception raised inside it as
// TGX_E_UNKNOWN_EXCEPTION (memory exhaustion as TGX_E_OUTOFMEMORY).
#pragma once

#include <cstdint>
#include <string>

#include "kit/archive.h"
#include "kit/nv_list.h"
#include "kit/result_codes.h"

namespace paykit {

// Format (bits 0-2) and option flags of Read and Write.
constexpr std::uint16_t MB_FORMAT_URLENCODED = 0;  // "a=b&c=d"
constexpr std::uint16_t MB_FORMAT_LINES = 1;       // "name = value" lines
constexpr std::uint16_t MB_FORMAT_ENCRYPTED = 2;   // a sealed block of the URL-encoded form
constexpr std::uint16_t MB_FORMAT_ENVELOPE = 4;    // the text envelope
constexpr std::uint16_t MB_FORMAT_MASK = 7;
constexpr std::uint16_t MB_REPLACE = 0x10;  // Read: replace the items; Write: ignore the old output
constexpr std::uint16_t MB_VERIFY = 0x20;   // Read: verify "sign" over all items first
constexpr std::uint16_t MB_SIGN = 0x40;     // Write: add "sign" over all items to the output

constexpr const char* kSignatureItem = "sign";

class CMessageBlock {
 public:
  static constexpr const char* kClassName = "CMessageBlock";
  static constexpr std::int32_t kSchema = 1;

  CMessageBlock() = default;
  CMessageBlock(const CMessageBlock& other);
  CMessageBlock& operator=(const CMessageBlock& other);
  virtual ~CMessageBlock();

  TgxResult Add(const char* name, const char* value);
  TgxResult SetItem(const char* name, const char* value);
  [[nodiscard]] TgxResult Lookup(const char* name, std::string* value) const;
  std::string LookupText(const char* name) const;
  TgxResult Exists(const char* name) const;  // 0 present, 1 absent
  std::int32_t GetCount() const;
  [[nodiscard]] TgxResult GetIndex(const char* name, std::int32_t* index) const;
  [[nodiscard]] TgxResult GetKey(std::int32_t index, std::string* name) const;
  [[nodiscard]] TgxResult SetKey(std::int32_t index, const char* name);
  TgxResult Remove(const char* name);  // 0 removed, 1 none existed
  void RemoveAll();
  [[nodiscard]] TgxResult CopyItems(const CMessageBlock& source, std::uint16_t flags);

  // Signature of the items of a prefix under a secret, stored as the named item.
  [[nodiscard]] TgxResult Sign(const char* prefix, const char* secret, const char* name);
  // 0 when the stored signature equals a recomputed one, 1 when it differs.
  [[nodiscard]] TgxResult Verify(const char* prefix, const char* secret, const char* name) const;

  // The merchant key keys the sealed format and is the secret of "sign" under MB_VERIFY and
  // MB_SIGN; the key id is used by the sealed format only.
  [[nodiscard]] TgxResult Read(const char* text, std::uint16_t flags, const char* merchant_key, const char* key_id);
  // On entry text holds what the output held before (see MB_REPLACE); unchanged on failure.
  [[nodiscard]] TgxResult Write(std::string* text, std::uint16_t flags, const char* merchant_key, const char* key_id) const;
  // The written text (MB_REPLACE added), "" when writing fails.
  std::string WriteText(std::uint16_t flags, const char* merchant_key, const char* key_id) const;

  // Stores or loads the block in the class library's archive format; raises ArchiveException.
  void Serialize(CArchive& archive);

  // The items, null for an empty block that never had any.
  const NvList* items() const { return list_; }

 private:
  [[nodiscard]] TgxResult EnsureList();
  [[nodiscard]] TgxResult ReadUrlEncoded(const char* text, std::uint16_t flags);
  [[nodiscard]] TgxResult ReadLines(const char* text, std::uint16_t flags);
  [[nodiscard]] TgxResult ReadEnvelope(const char* text, std::uint16_t flags);
  [[nodiscard]] TgxResult WriteDirect(std::string* text, std::uint16_t flags, const char* merchant_key, const char* key_id) const;
  [[nodiscard]] TgxResult WriteLines(std::string* text, std::uint16_t flags) const;

  NvList* list_ = nullptr;
};

// A merchant's gateway credentials: account identifier, secret and merchant key.
class CMerchant {
 public:
  static constexpr const char* kClassName = "CMerchant";
  static constexpr std::int32_t kSchema = 1;

  CMerchant() = default;
  CMerchant(std::string account_id, std::string secret, std::string merchant_key)
      : account_id_(std::move(account_id)), secret_(std::move(secret)), merchant_key_(std::move(merchant_key)) {}

  const std::string& account_id() const { return account_id_; }
  const std::string& secret() const { return secret_; }
  const std::string& merchant_key() const { return merchant_key_; }

  void Serialize(CArchive& archive);

 private:
  std::string account_id_, secret_, merchant_key_;
};

}  // namespace paykit

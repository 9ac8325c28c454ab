// Token lists as the Transaction Manager's request handlers read and build them: the request's
// values by id and occurrence, the reply's items, and the ids the handlers use.
//
// They go through the token library's stubs: without the library, lists read as empty and every
// add is refused.
#pragma once

#include <cstdint>

struct TokenList;

namespace trn_tokens {

enum Id : int16_t {
  kMore = 9,
  kRate = 11,
  kManifest = 54,
  kEnum = 72,
  kService = 78,
  kShipDate = 80,
  kSysNbr = 84,
  kId = 118,
  kName = 119,
  kQuantity = 140,
  kData = 153,
  kPrintCmd = 154,
  kQuery = 158,
  kValue = 166,
  kFileName = 197,
  kDelete = 243,
  kListId = 244,
  kEnd = 246,
  kMli = 255,
  kMsn = 256,
  kCustomsId = 294,
  kBundleId = 304,
  kRebundle = 305,
  kDontBand = 311,
  kPreband = 349,
  kManfCtry = 358,
  kCustomsVal = 360,
  kFtsr = 361,
  kDestCtry = 372,
  kPkgDesc = 373,
  kProdId = 374,
  kUnitWt = 375,
  kKg = 376,
  kUnitVal = 377,
  kContDesc = 378,
  kHarmCode = 379,
  kLicense = 380,
  kExpDate = 381,
  kEccn = 382,
  kSpecInst = 394,
  kRelated = 395,
  kSedType = 396,
  kUnitMeas = 418,
};

TokenList* create();
void release(TokenList* list);
void clear(TokenList* list);

// Whether the list holds that occurrence of the id.
bool has(TokenList* list, int16_t id, uint32_t occurrence = 0);
// The text of the item, "" when absent.
const char* text(TokenList* list, int16_t id, uint32_t occurrence = 0);
// Numbers with implied decimals (cut, not rounded); false when the item is absent.
bool long_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int32_t& value);
[[nodiscard]] bool short_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t& value);
bool boolean(TokenList* list, int16_t id, uint32_t occurrence, bool& value);
// The index-th item of the list whatever its id: its id (0 past the end) and text.
[[nodiscard]] int16_t item_at(TokenList* list, uint32_t index, const char** text);

// Adds; false when the item was refused.
bool add(TokenList* list, int16_t id);
bool add_text(TokenList* list, int16_t id, const char* text);
bool add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value);
bool add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value);
bool add_boolean(TokenList* list, int16_t id, bool value);

// Owns a list for the length of a scope.
class ScopedList {
 public:
  ScopedList() : list_(create()) {}
  ~ScopedList() { release(list_); }
  ScopedList(const ScopedList&) = delete;
  ScopedList& operator=(const ScopedList&) = delete;
  TokenList* get() const { return list_; }
  explicit operator bool() const { return list_ != nullptr; }

 private:
  TokenList* list_;
};

}  // namespace trn_tokens

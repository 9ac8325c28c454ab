// The token ids of the shipper and supervisory requests (the numbers of the token name table).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ipc/token_stubs.h"

namespace ups::tok {

// Names the token ids and wraps the token list readers, so that request code asks for an item by
// id and occurrence and gets a bool. Occurrences count from 0, and id 0 matches any item, which is
// how object_of finds an item by position alone. The value readers return false when the list
// yields no value; get_flag and get_text then leave the caller's variable as it was.
inline constexpr int16_t kItem = 6;
inline constexpr int16_t kDate = 7;
inline constexpr int16_t kRate = 11;
inline constexpr int16_t kAccount = 30;
inline constexpr int16_t kSymbol = 52;
inline constexpr int16_t kOrigin = 58;
inline constexpr int16_t kPkgType = 65;
inline constexpr int16_t kService = 78;
inline constexpr int16_t kSysNbr = 84;
inline constexpr int16_t kVersion = 90;
inline constexpr int16_t kTrackNbr = 94;
inline constexpr int16_t kRateDim = 107;
inline constexpr int16_t kStock = 117;
inline constexpr int16_t kId = 118;
inline constexpr int16_t kName = 119;
inline constexpr int16_t kCarrier = 133;
inline constexpr int16_t kFormat = 151;
inline constexpr int16_t kCode = 152;
inline constexpr int16_t kData = 153;
inline constexpr int16_t kDiscount = 160;
inline constexpr int16_t kZone = 161;
inline constexpr int16_t kPkupNbr = 172;
inline constexpr int16_t kDocument = 186;
inline constexpr int16_t kResType = 195;
inline constexpr int16_t kCount = 196;
inline constexpr int16_t kFileName = 197;
inline constexpr int16_t kControl = 205;
inline constexpr int16_t kCommitment = 215;
inline constexpr int16_t kShipper = 220;
inline constexpr int16_t kCwtInfo = 231;
inline constexpr int16_t kAutoTrk = 270;
inline constexpr int16_t kCwt = 271;
inline constexpr int16_t kCwtAccount = 272;
inline constexpr int16_t kFirstTrk = 273;
inline constexpr int16_t kGndSaver = 274;
inline constexpr int16_t kHaz = 275;
inline constexpr int16_t kHazPhone = 276;
inline constexpr int16_t kLastTrk = 277;
inline constexpr int16_t kSpecial = 278;
inline constexpr int16_t kShipFile = 292;
inline constexpr int16_t kPkupNoBasic = 293;
inline constexpr int16_t kPkupNoGs = 295;
inline constexpr int16_t kUser = 301;
inline constexpr int16_t kBulk = 339;
inline constexpr int16_t kCas = 362;
inline constexpr int16_t kFid = 363;
inline constexpr int16_t kPkupNoCb = 364;
inline constexpr int16_t kWaybill = 383;
inline constexpr int16_t kHoliday = 398;
inline constexpr int16_t kEdi = 410;
inline constexpr int16_t kIndex = 414;
inline constexpr int16_t kPkupNoCwt = 437;


inline constexpr int16_t kCut = 1;
inline constexpr int16_t kHalfUp = 3;

// The request's object: the id of its second item.
inline int16_t object_of(TokenList* request) { return foundation::tok_get(request, 0, 1); }

// Tells only that the item is there, which lets a caller walk occurrences 0, 1, 2 and so on up to
// the first gap.
inline bool has(TokenList* list, int16_t id, uint32_t occurrence = 0) {
  return foundation::tok_get(list, id, occurrence) != 0;
}
// The one value reader without nodiscard: a caller may set a default and ignore the result, as
// commitment_kind does.
inline bool get_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t* value) {
  return foundation::tok_get_short(list, id, occurrence, 0, kCut, value) != 0;
}
// With no decimals asked for, the value is read with kCut; any other number of decimals selects
// kHalfUp.
[[nodiscard]] inline bool get_long(TokenList* list, int16_t id, uint32_t occurrence, int32_t* value, int16_t decimals = 0) {
  return foundation::tok_get_long(list, id, occurrence, decimals, decimals != 0 ? kHalfUp : kCut, value) != 0;
}
[[nodiscard]] inline bool get_flag(TokenList* list, int16_t id, uint32_t occurrence, bool* value) {
  // The reader fills an int16_t, so it goes through a local; any nonzero number counts as true.
  int16_t flag = 0;
  if (foundation::tok_get_boolean(list, id, occurrence, &flag) == 0) return false;
  *value = flag != 0;
  return true;
}
[[nodiscard]] inline bool get_text(TokenList* list, int16_t id, uint32_t occurrence, std::string* value) {
  const char* text = nullptr;
  // A null text counts as not found, because assigning a null pointer to a std::string is
  // undefined. The text is copied, so the result does not depend on the list afterwards.
  if (foundation::tok_get_string(list, id, occurrence, &text) == 0 || text == nullptr) return false;
  *value = text;
  return true;
}

}  // namespace ups::tok

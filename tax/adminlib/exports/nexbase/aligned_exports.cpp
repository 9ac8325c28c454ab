// The ...ALIGNED forms: the plain export on a field-by-field copy of the caller's record, of
// which nothing comes back.
#include "adminlib/aligned_records.h"
#include "platform/export.h"
#include "status.h"

using namespace adminlib;

namespace {

// The copy, or null for a null record (which the plain export then refuses).
template <typename Record>
Record* copy_of(const Record* record, Record& copy) {
  // Null is passed on before anything is read, so the wrapper needs no check of its own and the
  // unfilled copy is never used.
  if (record == nullptr) return nullptr;
  copy = aligned_copy(*record);
  // The pointer refers to the wrapper's local variable. It is valid only until the wrapper
  // returns, so the plain export must not keep it.
  return &copy;
}

}  // namespace

extern "C" {

// The plain export works on a record in this call's own stack frame. The caller's record is only
// read, and the status is handed back unchanged.
API_EXPORT NexStatus NIOAMERCHALIGNED(merchant_profile* record) {
  merchant_profile copy;
  return NIOAMERCH(copy_of(record, copy));
}
// Only the record is copied. The end pointer is passed through as it is, so whatever the plain
// export stores there reaches the caller.
API_EXPORT NexStatus NIODMERCHALIGNED(merchant_profile* record, std::int32_t current, std::uint8_t* end) {
  merchant_profile copy;
  return NIODMERCH(copy_of(record, copy), current, end);
}
// Whatever the call stores in the record ends up in the copy and is gone on return; the caller is
// left with the status and the byte behind end.
API_EXPORT NexStatus NIORNEXMERCHALIGNED(merchant_profile* record, std::int32_t positioned, std::int32_t direction,
                                         std::uint8_t* end, std::int32_t key) {
  merchant_profile copy;
  return NIORNEXMERCH(copy_of(record, copy), positioned, direction, end, key);
}
API_EXPORT NexStatus NIOUMERCHALIGNED(merchant_profile* record, std::int32_t current, std::uint8_t* end) {
  merchant_profile copy;
  return NIOUMERCH(copy_of(record, copy), current, end);
}

// The record type selects the matching copy, so this group differs from the merchant one only in
// the type and the plain export called.
API_EXPORT NexStatus NIOASTNEXALIGNED(stnexus* record) {
  stnexus copy;
  return NIOASTNEX(copy_of(record, copy));
}
API_EXPORT NexStatus NIODSTNEXALIGNED(stnexus* record, std::int32_t current, std::uint8_t* end) {
  stnexus copy;
  return NIODSTNEX(copy_of(record, copy), current, end);
}
API_EXPORT NexStatus NIORNEXSTNEXALIGNED(stnexus* record, std::int32_t positioned, std::int32_t direction,
                                         std::uint8_t* end, std::int32_t key) {
  // The copy is made afresh for each call, so a position cannot be carried from one call to the
  // next through the record.
  stnexus copy;
  return NIORNEXSTNEX(copy_of(record, copy), positioned, direction, end, key);
}
API_EXPORT NexStatus NIOUSTNEXALIGNED(stnexus* record, std::int32_t current, std::uint8_t* end) {
  stnexus copy;
  return NIOUSTNEX(copy_of(record, copy), current, end);
}

API_EXPORT NexStatus NIOALONEXALIGNED(loclnexus* record) {
  loclnexus copy;
  return NIOALONEX(copy_of(record, copy));
}
API_EXPORT NexStatus NIODLONEXALIGNED(loclnexus* record, std::int32_t current, std::uint8_t* end) {
  loclnexus copy;
  return NIODLONEX(copy_of(record, copy), current, end);
}
// The arguments after the record keep their order: positioned, direction, end, key. Three of them
// are plain integers, so a swap would compile unnoticed.
API_EXPORT NexStatus NIORNEXLONEXALIGNED(loclnexus* record, std::int32_t positioned, std::int32_t direction,
                                         std::uint8_t* end, std::int32_t key) {
  loclnexus copy;
  return NIORNEXLONEX(copy_of(record, copy), positioned, direction, end, key);
}
API_EXPORT NexStatus NIOULONEXALIGNED(loclnexus* record, std::int32_t current, std::uint8_t* end) {
  loclnexus copy;
  return NIOULONEX(copy_of(record, copy), current, end);
}

API_EXPORT NexStatus NIOAPRODALIGNED(prodconv_data* record) {
  prodconv_data copy;
  return NIOAPROD(copy_of(record, copy));
}
API_EXPORT NexStatus NIORPRODALIGNED(prodconv_data* record, std::int32_t positioned, std::int32_t direction,
                                     std::uint8_t* end, std::int32_t key) {
  prodconv_data copy;
  return NIORPROD(copy_of(record, copy), positioned, direction, end, key);
}
// This form and the next take no current argument, unlike their counterparts for the other three
// record types, so the calls are not interchangeable.
API_EXPORT NexStatus NIOUPRODALIGNED(prodconv_data* record, std::uint8_t* end) {
  prodconv_data copy;
  return NIOUPROD(copy_of(record, copy), end);
}
API_EXPORT NexStatus NIODPRODALIGNED(prodconv_data* record, std::uint8_t* end) {
  prodconv_data copy;
  return NIODPROD(copy_of(record, copy), end);
}

}  // extern "C"

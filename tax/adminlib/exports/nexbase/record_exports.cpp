// The record exports: add, read, read along a key, update and delete for each record kind.
#include "adminlib/nexus_records.h"
#include "platform/export.h"
#include "status.h"

using namespace adminlib;

namespace {

// Adds need no end flag; any address stands in for it.
template <typename Record>
NexStatus add_record(Record* record) {
  // Passing record twice turns the pair check into a plain null test; the && then stops before
  // *record is dereferenced, and the false becomes status 0.
  return nexbase_call([&] { return addresses_given(record, record) && nio_add(*record); });
}

// The Record type decides which nio_read is called, so one body serves merchant_profile, stnexus
// and loclnexus.
template <typename Record>
NexStatus read_record(Record* record, std::int32_t positioned, std::uint8_t* end) {
  // The address check must stay first, since *record and *end are formed only once it has passed.
  // Any nonzero positioned counts as true, so 2 acts like 1.
  return nexbase_call([&] { return addresses_given(record, end) && nio_read(*record, positioned != 0, *end); });
}

// Adds a direction and a key to what read_record takes; both are handed on unchanged, with no
// range check at this level.
template <typename Record>
NexStatus read_along(Record* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                     std::int32_t key) {
  return nexbase_call([&] {
    return addresses_given(record, end) && nio_read_along(*record, positioned != 0, direction, *end, key);
  });
}

// Takes current as a bool, so each export either converts its 32-bit argument first or fixes the
// value, as NIOUPROD does.
template <typename Record>
NexStatus update_record(Record* record, bool current, std::uint8_t* end) {
  return nexbase_call([&] { return addresses_given(record, end) && nio_update(*record, current, *end); });
}

// The end address is as mandatory here as for a read: a null one fails the call before nio_delete
// is reached.
template <typename Record>
NexStatus delete_record(Record* record, bool current, std::uint8_t* end) {
  return nexbase_call([&] { return addresses_given(record, end) && nio_delete(*record, current, *end); });
}

}  // namespace

extern "C" {

API_EXPORT NexStatus NIOAMERCH(merchant_profile* record) { return add_record(record); }
API_EXPORT NexStatus NIORMERCH(merchant_profile* record, std::int32_t positioned, std::uint8_t* end) {
  return read_record(record, positioned, end);
}
// positioned and direction are neighbouring 32-bit integers, so swapping them would still compile;
// keep the order read_along expects.
API_EXPORT NexStatus NIORNEXMERCH(merchant_profile* record, std::int32_t positioned, std::int32_t direction,
                                  std::uint8_t* end, std::int32_t key) {
  return read_along(record, positioned, direction, end, key);
}
// Any nonzero current selects true, negative values included; only 0 gives false.
API_EXPORT NexStatus NIOUMERCH(merchant_profile* record, std::int32_t current, std::uint8_t* end) {
  return update_record(record, current != 0, end);
}
API_EXPORT NexStatus NIODMERCH(merchant_profile* record, std::int32_t current, std::uint8_t* end) {
  return delete_record(record, current != 0, end);
}

API_EXPORT NexStatus NIOASTNEX(stnexus* record) { return add_record(record); }
API_EXPORT NexStatus NIORSTNEX(stnexus* record, std::int32_t positioned, std::uint8_t* end) {
  return read_record(record, positioned, end);
}
// The order differs from read_along's template only in the record type, so a change to the shared
// argument list has to be made in all four exports that call it.
API_EXPORT NexStatus NIORNEXSTNEX(stnexus* record, std::int32_t positioned, std::int32_t direction,
                                  std::uint8_t* end, std::int32_t key) {
  return read_along(record, positioned, direction, end, key);
}
API_EXPORT NexStatus NIOUSTNEX(stnexus* record, std::int32_t current, std::uint8_t* end) {
  return update_record(record, current != 0, end);
}
API_EXPORT NexStatus NIODSTNEX(stnexus* record, std::int32_t current, std::uint8_t* end) {
  return delete_record(record, current != 0, end);
}

API_EXPORT NexStatus NIOALONEX(loclnexus* record) { return add_record(record); }
API_EXPORT NexStatus NIORLONEX(loclnexus* record, std::int32_t positioned, std::uint8_t* end) {
  return read_record(record, positioned, end);
}
API_EXPORT NexStatus NIORNEXLONEX(loclnexus* record, std::int32_t positioned, std::int32_t direction,
                                  std::uint8_t* end, std::int32_t key) {
  return read_along(record, positioned, direction, end, key);
}
API_EXPORT NexStatus NIOULONEX(loclnexus* record, std::int32_t current, std::uint8_t* end) {
  return update_record(record, current != 0, end);
}
API_EXPORT NexStatus NIODLONEX(loclnexus* record, std::int32_t current, std::uint8_t* end) {
  return delete_record(record, current != 0, end);
}

// This record kind has no export for the plain read: NIORPROD goes through read_along and so needs
// a direction and a key.
API_EXPORT NexStatus NIOAPROD(prodconv_data* record) { return add_record(record); }
API_EXPORT NexStatus NIORPROD(prodconv_data* record, std::int32_t positioned, std::int32_t direction,
                              std::uint8_t* end, std::int32_t key) {
  return read_along(record, positioned, direction, end, key);
}
// There is no current argument; true is fixed, which matches calling NIOUMERCH with a nonzero
// current on its own record kind.
API_EXPORT NexStatus NIOUPROD(prodconv_data* record, std::uint8_t* end) { return update_record(record, true, end); }
// Deletes with current fixed to true as well, so a caller cannot ask for the other form.
API_EXPORT NexStatus NIODPROD(prodconv_data* record, std::uint8_t* end) { return delete_record(record, true, end); }

}  // extern "C"

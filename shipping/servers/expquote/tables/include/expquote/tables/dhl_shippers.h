// The DHL shippers: their check at each load, their lines in the log, the table's load and
// release, and the per-shipper counters kept in the control record (the band's invoice number and
// the last airbill number handed out).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/tables/dhl_shipper_record.h"

namespace dhl {

inline constexpr int16_t kStatusInvalidAccount = 1;
inline constexpr int16_t kStatusInvalidSystemNumber = 129;
inline constexpr int16_t kStatusInvalidPostal = 244;
inline constexpr int16_t kStatusMutexTimeout = 127;

#pragma pack(push, 1)
struct DhlControlRecord {
  int16_t last_invoice;
  char last_airbill[11];
  uint8_t zeros[11];
};
#pragma pack(pop)
static_assert(sizeof(DhlControlRecord) == 24);

// 1 when the account is nine digits whose fourth is the check digit of the other eight.
int dhl_account_valid(const char* account);
// 0 when the shipper may be used, else 1, 129, 244 or 120.
[[nodiscard]] int16_t dhl_check_shipper(const foundation::DhlShipperRecord& record);
void dhl_report_shipper(const foundation::DhlShipperRecord& record);

// Reads the table in line with the shipping server: 0 or its status.
[[nodiscard]] int16_t dhl_load_shippers();
void dhl_free_shippers();

foundation::DhlShipperRecord dhl_shipper_at(size_t index);
// The shipper's control record (zeros when it has none or it cannot be read).
DhlControlRecord dhl_read_control(const foundation::DhlShipperRecord& record);
// Changes the control record as one read, change and save under the one lock every change of a
// control record takes, so that no change writes back a field another changed meanwhile. The
// change sees the record as stored and answers 0 to have it saved, or the status to end with
// and nothing saved: 0, that status, 127 when the lock is not had, 999 when it cannot be saved.
using DhlControlChange = std::function<int16_t(DhlControlRecord& control)>;
[[nodiscard]] int16_t dhl_change_control(const foundation::DhlShipperRecord& record, const DhlControlChange& change);

// The next airbill number of the shipper's range, stored as its last used: 0, 120, 127, 235 or
// 999 when the control record could not be saved.
[[nodiscard]] int16_t dhl_next_airbill(const foundation::DhlShipperRecord& record, std::string* airbill);
// The band's shipment id "S<system number><nnnn>" from the shipper's invoice counter, which moves
// on: 0 or 127, 999.
[[nodiscard]] int16_t dhl_next_shipment_id(const foundation::DhlShipperRecord& record, std::string* id);
// The invoice counter after the one given: 0..9998 move on by one, 9999 or a bad value restart at 0.
int16_t dhl_following_invoice(int16_t invoice);

}  // namespace dhl

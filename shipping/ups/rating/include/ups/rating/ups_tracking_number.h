// UPS 1Z tracking numbers: the service code of a package, the shipper's serials (taken under the
// process's tracking mutex, so that no two packages share one), making a number and checking a
// number a client supplied.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "ups/data/ups_package_record.h"

namespace ups {

inline constexpr int16_t kStatusInvalidService = 38;
inline constexpr int16_t kStatusTrackingNotAvailable = 262;  // "Auto-generated tracking numbers not available"
inline constexpr int16_t kStatusAutoTrackingOff = 221;
inline constexpr int16_t kStatusMutexTimeout = 127;
inline constexpr int16_t kStatusWriteFailure = 50;
inline constexpr uint32_t kTrackingMutexWaitMs = 45000;

// The two-character code of the service under the package's AOD, AODSIG, CALLTAG and SATDEL
// flags; empty for a service without codes.
std::string ups_tracking_service_code(int16_t service, bool aod, bool aod_sig, bool calltag, bool satdel);

// "1Z", the shipper number, the code, the seven-digit serial and the check digit.
std::string ups_format_tracking_number(const std::string& shipper_number, const std::string& code, uint32_t serial);

// The shipper's next serial: the last one of its control record plus 1, restarted at FIRSTTRK
// (with a warning in the log, as numbers are then reused) when that leaves FIRSTTRK..LASTTRK; the
// control record is saved. 0, 127 when the tracking mutex is not had within wait_ms, 50 when the
// control record cannot be saved.
[[nodiscard]] int16_t ups_next_tracking_serial(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                                 uint32_t* serial, uint32_t wait_ms = kTrackingMutexWaitMs);

// Writes TRACKNBR for the package: 0 (also where the service or shipper gets no number: then
// TRACKNBR stays empty), 38, 262, 221, or a serial's status.
[[nodiscard]] int16_t ups_make_tracking_number(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                                 UpsPackageRecord& package);

// Checks the package's TRACKNBR as supplied: 0, or 167 to 171, or 120.
[[nodiscard]] int16_t ups_check_tracking_number(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package,
                                  bool groundsaver);

}  // namespace ups

// The statuses the Transaction Manager's files answer with (rows of the shipping error-message
// table).
#pragma once

#include <cstdint>

constexpr uint16_t kTrnOk = 0;
constexpr uint16_t kTrnUnexpectedContent = 2;
constexpr uint16_t kTrnNotOpen = 5;
constexpr uint16_t kTrnFileMissing = 12;
constexpr uint16_t kTrnUnknownPackage = 35;
constexpr uint16_t kTrnOpenFailed = 45;
constexpr uint16_t kTrnReadFailed = 46;
constexpr uint16_t kTrnWriteFailed = 50;
constexpr uint16_t kTrnConflictingTask = 127;
constexpr uint16_t kTrnRenameFailed = 327;
constexpr uint16_t kTrnIncompatibleTransactions = 362;
constexpr uint16_t kTrnIncompatibleShipments = 363;

// The statuses the Transaction Manager's request handlers answer with, beside those of its files
// (rows of the shipping error-message table).
#pragma once

#include <cstdint>

constexpr uint16_t kTrnInvalidCommand = 3;      // a token the request needs is missing
constexpr uint16_t kTrnInvalidShipmentId = 39;  // no open list has that id
constexpr uint16_t kTrnInvalidShipDate = 151;   // nothing to close out on that day
constexpr uint16_t kTrnNoServerNumber = 182;    // the shipping server gave no number
constexpr uint16_t kTrnTooManyCloseOuts = 195;  // the 51st close-out of a shipper's day
constexpr uint16_t kTrnCannotAddRecord = 250;
constexpr uint16_t kTrnInconsistentCustomsValue = 275;
constexpr uint16_t kTrnFtsrNotAllowed = 312;
constexpr uint16_t kTrnFtsrIsElectronicFiling = 313;

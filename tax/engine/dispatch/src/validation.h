// Checks of a calculation request's amounts before it touches a tax file, and the upper-casing
// of its code fields.
#pragma once

#include "qlttax/parameter_block.h"

namespace taxengine {

// The largest amount and counts the audit and error records can hold.
inline constexpr double kMaxRecordAmount = 99999999999.99;
inline constexpr double kMaxTaxAmount = 99999999.99;
inline constexpr int32_t kMaxItemCount = 9999999;
inline constexpr int32_t kMaxInvoiceLine = 99999;

// Message kinds of the last-error record.
inline constexpr uint32_t kNegativeKind = 12;
inline constexpr uint32_t kOverrideKind = 5;
inline constexpr uint32_t kLimitKind = 13;

// The first check that fails stores its message as the last error, sets return_code (17 below
// zero, 42 type 'E' without an override, 44 too large for the audit file, 43 gross and freight
// below an exempt amount) and gives false.
[[nodiscard]] bool tax010_validate_input(Tax010Parm& p);

// Upper-cases the code fields of both blocks.
void tax010_normalize(Tax010Parm& p, JurisBlock& j);

}  // namespace taxengine

// How the audit reports read the engine's audit record: amounts as currency units, dates, and
// the record as the engine lays it out.
#pragma once

#include <string>

#include "engine/audit_record.h"

namespace qltreprt {

static_assert(sizeof(TaxAuditRec) == 1368);

// A 13-character amount of signed hundredths ("-000000001234") in currency units (-12.34); a
// field that is not a number counts as 0.
double audit_amount(const char (&field)[13]);

// True when a CCYYMMDD field lies within from and to (inclusive), compared as text.
bool date_within(const char* date, const char* from, const char* to);

// A CCYYMMDD field as MMDDCCYY.
std::string mmddccyy(const char* ccyymmdd);

}  // namespace qltreprt

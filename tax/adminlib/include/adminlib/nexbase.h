// The exports of NEXBASE.so, the nexus database of company profiles, state and local nexus and
// product code conversion records, for programs that bind them by name (decltype gives the
// function types).
//
// Mode and scope characters are passed as 32-bit values of which the low byte counts. Every
// status has a low byte of 1 for success and 0 for failure; the other bits are 0. Reads and
// deletes set *end to 0 on entry and to 1 when no (further) record was found. The ...ALIGNED forms
// take records at any address and copy nothing back. NEXBASE_IO_ERR gives the last failure's text.
#pragma once

#include <cstdint>

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"

// The longest text NEXBASE_IO_ERR writes, without its NUL.
#define NEXBASE_ERROR_TEXT_MAX 255
// The longest message NEXREPORT writes, without its NUL.
#define NEXBASE_REPORT_MESSAGE_MAX 1024

using NexStatus = std::uint16_t;
using taxdata::loclnexus;
using taxdata::merchant_profile;
using taxdata::prodconv_data;
using taxdata::stnexus;

extern "C" {

NexStatus NIOOPEN(std::int32_t mode);
NexStatus NIOCLOSE(void);
NexStatus PCCOPEN(std::int32_t mode);
NexStatus PCCCLOSE(void);

// The text with its NUL (at most NEXBASE_ERROR_TEXT_MAX characters); the bytes written.
std::int32_t NEXBASE_IO_ERR(char* buffer);
std::int32_t NEXBASE_IO_ERR_SIZED(char* buffer, std::int32_t size);

NexStatus NIOAMERCH(merchant_profile* record);
NexStatus NIORMERCH(merchant_profile* record, std::int32_t positioned, std::uint8_t* end);
NexStatus NIORNEXMERCH(merchant_profile* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                       std::int32_t key);
NexStatus NIOUMERCH(merchant_profile* record, std::int32_t current, std::uint8_t* end);
NexStatus NIODMERCH(merchant_profile* record, std::int32_t current, std::uint8_t* end);

NexStatus NIOASTNEX(stnexus* record);
NexStatus NIORSTNEX(stnexus* record, std::int32_t positioned, std::uint8_t* end);
NexStatus NIORNEXSTNEX(stnexus* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                       std::int32_t key);
NexStatus NIOUSTNEX(stnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIODSTNEX(stnexus* record, std::int32_t current, std::uint8_t* end);

NexStatus NIOALONEX(loclnexus* record);
NexStatus NIORLONEX(loclnexus* record, std::int32_t positioned, std::uint8_t* end);
NexStatus NIORNEXLONEX(loclnexus* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                       std::int32_t key);
NexStatus NIOULONEX(loclnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIODLONEX(loclnexus* record, std::int32_t current, std::uint8_t* end);

NexStatus NIOAPROD(prodconv_data* record);
NexStatus NIORPROD(prodconv_data* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                   std::int32_t key);
NexStatus NIOUPROD(prodconv_data* record, std::uint8_t* end);
NexStatus NIODPROD(prodconv_data* record, std::uint8_t* end);

NexStatus NIOAMERCHALIGNED(merchant_profile* record);
NexStatus NIODMERCHALIGNED(merchant_profile* record, std::int32_t current, std::uint8_t* end);
NexStatus NIORNEXMERCHALIGNED(merchant_profile* record, std::int32_t positioned, std::int32_t direction,
                              std::uint8_t* end, std::int32_t key);
NexStatus NIOUMERCHALIGNED(merchant_profile* record, std::int32_t current, std::uint8_t* end);
NexStatus NIOASTNEXALIGNED(stnexus* record);
NexStatus NIODSTNEXALIGNED(stnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIORNEXSTNEXALIGNED(stnexus* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                              std::int32_t key);
NexStatus NIOUSTNEXALIGNED(stnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIOALONEXALIGNED(loclnexus* record);
NexStatus NIODLONEXALIGNED(loclnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIORNEXLONEXALIGNED(loclnexus* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                              std::int32_t key);
NexStatus NIOULONEXALIGNED(loclnexus* record, std::int32_t current, std::uint8_t* end);
NexStatus NIOAPRODALIGNED(prodconv_data* record);
NexStatus NIORPRODALIGNED(prodconv_data* record, std::int32_t positioned, std::int32_t direction, std::uint8_t* end,
                          std::int32_t key);
NexStatus NIOUPRODALIGNED(prodconv_data* record, std::uint8_t* end);
NexStatus NIODPRODALIGNED(prodconv_data* record, std::uint8_t* end);

// Scope ' ' or 'A' the whole company, 'B' the profile's business location, 'S' its state (either
// case). The counts receive the records deleted.
NexStatus NIODELNEX(merchant_profile* record, std::int32_t* state_nexus_count, std::int32_t* local_nexus_count,
                    std::int32_t scope);
NexStatus NIODELALL(merchant_profile* record, std::int32_t* profile_count, std::int32_t* state_nexus_count,
                    std::int32_t* local_nexus_count, std::int32_t scope);

// The company profile report of count companies (20 characters each) into QLTAUDIT: keep 'N' or 0
// keeps an existing file and numbers the new one; production (low byte) not 0 reads the nexus files
// of QLTOUT, else of TOOLKITOUT. message receives the report's full name or the reason, at most
// NEXBASE_REPORT_MESSAGE_MAX characters (the sized form: size - 1).
std::int16_t NEXREPORT(const char* ids, std::int32_t count, const char* name, std::int16_t keep,
                       std::int16_t production, char* message);
std::int16_t NEXREPORT_SIZED(const char* ids, std::int32_t count, const char* name, std::int16_t keep,
                             std::int16_t production, char* message, std::int32_t size);

}  // extern "C"

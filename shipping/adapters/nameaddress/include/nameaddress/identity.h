// KMRCOMNameAddress's identifiers and the enumerations of its type library.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace nameaddress {

inline constexpr platform::com::CLSID CLSID_NameAddress =
    platform::com::make_guid("CE0653B4-1990-11D1-98BF-00AA0017A6BA");
inline constexpr platform::com::IID IID_IKMRNameAddress =
    platform::com::make_guid("CE0653B3-1990-11D1-98BF-00AA0017A6BA");
inline constexpr platform::com::GUID LIBID_KMRCOMNAMEADDRESSLib =
    platform::com::make_guid("CE0653A4-1990-11D1-98BF-00AA0017A6BA");

// A value that cannot be converted to the type a member needs.
inline constexpr platform::com::HRESULT kConversionFailed = static_cast<platform::com::HRESULT>(0x8004B100);

enum propputStatusCodes : int { _KMRNA_PPS_NOERROR = 0, _KMRNA_PPS_BADDATA = 1 };
enum ReturnCodes : int { _KMRNA_RC_NOERROR = 0, _KMRNA_RC_BADDATA = 1 };
enum ChangeFlags : int {
  _KMRNA_CF_COMPANY = 1,
  _KMRNA_CF_CONTACT = 2,
  _KMRNA_CF_ADDRESS1 = 4,
  _KMRNA_CF_ADDRESS2 = 8,
  _KMRNA_CF_CITY = 16,
  _KMRNA_CF_STATEPROVINCE = 32,
  _KMRNA_CF_POSTALCODE = 64,
  _KMRNA_CF_RESIDENTIAL = 128,
  _KMRNA_CF_PHONE = 256,
  _KMRNA_CF_COUNTRYID = 512,
  _KMRNA_CF_COUNTRYSYMBOL = 1024,
  _KMRNA_CF_COUNTRYALTERNATENAME = 2048,
};
enum ValidateCodes : int {
  _KMRNA_VC_NOERROR = 0,
  _KMRNA_VC_UNKNOWN = 1,
  _KMRNA_VC_ADDRESS = 2,
  _KMRNA_VC_CITY = 3,
  _KMRNA_VC_STATEPROVINCE = 4,
  _KMRNA_VC_POSTALCODE = 5,
  _KMRNA_VC_COUNTRY = 6,
};
// The FormatFlags bits are KMRNAADT's own (foundation/tables/address_record.h).

}  // namespace nameaddress

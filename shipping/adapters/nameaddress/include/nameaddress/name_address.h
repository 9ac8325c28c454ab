// IKMRNameAddress: the dual interface of Dravenport.NameAddress. After IDispatch's slots come the
// properties in DISPID order (1 to 14, a put before its get), then the methods (15 to 27).
#pragma once

#include "nameaddress/identity.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace nameaddress {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;
using platform::com::VARIANT;

// Sets the contract between script clients and the address object: one virtual method for each
// property access or call, in the slot order that compiled clients bind to, so moving a line
// breaks them. Puts take a VARIANT of whatever type the client has and convert it; gets hand back
// a typed result. A put refused by the address rules still returns success, so its outcome is read
// afterwards from propputStatus and ChangeFlags. The range getters near the end likewise read what
// PostalCodeRangeValidate left behind.
struct IKMRNameAddress : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IKMRNameAddress;
  using base = platform::com::IDispatch;

  virtual HRESULT put_Company(VARIANT value) = 0;
  // The argument must hold null or a BSTR the callee may free, because the implementation frees it
  // before storing the new text.
  virtual HRESULT get_Company(BSTR* value) = 0;
  virtual HRESULT put_Contact(VARIANT value) = 0;
  virtual HRESULT get_Contact(BSTR* value) = 0;
  virtual HRESULT put_Address1(VARIANT value) = 0;
  virtual HRESULT get_Address1(BSTR* value) = 0;
  virtual HRESULT put_Address2(VARIANT value) = 0;
  virtual HRESULT get_Address2(BSTR* value) = 0;
  virtual HRESULT put_City(VARIANT value) = 0;
  virtual HRESULT get_City(BSTR* value) = 0;
  virtual HRESULT put_StateProvince(VARIANT value) = 0;
  virtual HRESULT get_StateProvince(BSTR* value) = 0;
  virtual HRESULT put_PostalCode(VARIANT value) = 0;
  virtual HRESULT get_PostalCode(BSTR* value) = 0;
  virtual HRESULT put_Residential(VARIANT value) = 0;
  virtual HRESULT get_Residential(VARIANT* value) = 0;
  virtual HRESULT put_Phone(VARIANT value) = 0;
  virtual HRESULT get_Phone(BSTR* value) = 0;
  virtual HRESULT put_CountryID(VARIANT value) = 0;
  virtual HRESULT get_CountryID(LONG* value) = 0;
  virtual HRESULT put_CountrySymbol(VARIANT value) = 0;
  virtual HRESULT get_CountrySymbol(BSTR* value) = 0;
  virtual HRESULT put_CountryAlternateName(VARIANT value) = 0;
  virtual HRESULT get_CountryAlternateName(BSTR* value) = 0;
  // Describes the last property put, not the whole record: the next put overwrites it.
  virtual HRESULT get_propputStatus(LONG* value) = 0;
  virtual HRESULT get_ChangeFlags(LONG* value) = 0;

  virtual HRESULT GetStateProvinceAbbreviation(BSTR* stateProvinceAbbreviation) = 0;
  virtual HRESULT GetCountryName(BSTR* countryName) = 0;
  virtual HRESULT IsPostalCodeZipCode(VARIANT* isZip) = 0;
  virtual HRESULT GetZipCode(LONG* zipCode) = 0;
  virtual HRESULT Validate(LONG* validateCode) = 0;
  // Arguments that do not convert leave formattedLines null with a success code, unlike the range
  // methods, which report an error.
  virtual HRESULT Format(VARIANT numberLines, VARIANT maximumWidth, VARIANT formatFlags, BSTR* formattedLines) = 0;
  virtual HRESULT ToTokenString(BSTR* tokenString) = 0;
  virtual HRESULT SetFromTokenString(VARIANT tokenString) = 0;
  virtual HRESULT PostalCodeRangeValidate(VARIANT countryID, VARIANT startRange, VARIANT endRange,
                                          LONG* returnCode) = 0;
  virtual HRESULT PostalCodeRangeValidateGetStartRange(BSTR* startRange) = 0;
  virtual HRESULT PostalCodeRangeValidateGetEndRange(BSTR* endRange) = 0;
  virtual HRESULT PostalCodeRangeValidateGetErrorMessage(BSTR* errorMessage) = 0;
  virtual HRESULT PostalCodeRangeInRange(VARIANT postalCodeFormatID, VARIANT postalCode, VARIANT startRange,
                                         VARIANT endRange, VARIANT* inRange) = 0;

 protected:
  // Protected and not virtual, so nobody can delete an object through this interface; its lifetime
  // goes by reference counts.
  ~IKMRNameAddress() = default;
};

}  // namespace nameaddress

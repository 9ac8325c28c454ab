// The class Dravenport.NameAddress: one address record in KMRNAADT's expanded layout, offered
// as properties, with KMRNAADT's services on it and a KMRTOKEN list for its token string.
#pragma once

#include <string>

#include "foundation/tables/address_record.h"
#include "kmrnaadt/name_address.h"
#include "nameaddress/name_address.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"

// Declares the object behind the interface, which keeps one address record together with the
// outcome of the last put and of the last range check. Puts change the record and leave status and
// flags for the client to read before its next put; the services work on the same record. The
// token list belongs to the object for its whole life. No member takes a lock, so calls that
// overlap on one object share this state unguarded.
struct TokenList;

namespace nameaddress {

// The base supplies the IDispatch side from the member table given to its constructor.
// ISupportErrorInfo is added so that clients know the conversion errors carry a description.
class NameAddressObject : public platform::com::DispatchObject<IKMRNameAddress, platform::com::ISupportErrorInfo> {
 public:
  NameAddressObject();
  ~NameAddressObject() override;

  HRESULT put_Company(VARIANT value) override;
  HRESULT get_Company(BSTR* value) override;
  HRESULT put_Contact(VARIANT value) override;
  HRESULT get_Contact(BSTR* value) override;
  HRESULT put_Address1(VARIANT value) override;
  HRESULT get_Address1(BSTR* value) override;
  HRESULT put_Address2(VARIANT value) override;
  HRESULT get_Address2(BSTR* value) override;
  HRESULT put_City(VARIANT value) override;
  HRESULT get_City(BSTR* value) override;
  HRESULT put_StateProvince(VARIANT value) override;
  HRESULT get_StateProvince(BSTR* value) override;
  HRESULT put_PostalCode(VARIANT value) override;
  HRESULT get_PostalCode(BSTR* value) override;
  HRESULT put_Residential(VARIANT value) override;
  HRESULT get_Residential(VARIANT* value) override;
  HRESULT put_Phone(VARIANT value) override;
  HRESULT get_Phone(BSTR* value) override;
  HRESULT put_CountryID(VARIANT value) override;
  HRESULT get_CountryID(LONG* value) override;
  HRESULT put_CountrySymbol(VARIANT value) override;
  HRESULT get_CountrySymbol(BSTR* value) override;
  HRESULT put_CountryAlternateName(VARIANT value) override;
  HRESULT get_CountryAlternateName(BSTR* value) override;
  HRESULT get_propputStatus(LONG* value) override;
  HRESULT get_ChangeFlags(LONG* value) override;

  HRESULT GetStateProvinceAbbreviation(BSTR* stateProvinceAbbreviation) override;
  HRESULT GetCountryName(BSTR* countryName) override;
  HRESULT IsPostalCodeZipCode(VARIANT* isZip) override;
  HRESULT GetZipCode(LONG* zipCode) override;
  HRESULT Validate(LONG* validateCode) override;
  HRESULT Format(VARIANT numberLines, VARIANT maximumWidth, VARIANT formatFlags, BSTR* formattedLines) override;
  HRESULT ToTokenString(BSTR* tokenString) override;
  HRESULT SetFromTokenString(VARIANT tokenString) override;
  HRESULT PostalCodeRangeValidate(VARIANT countryID, VARIANT startRange, VARIANT endRange, LONG* returnCode) override;
  HRESULT PostalCodeRangeValidateGetStartRange(BSTR* startRange) override;
  HRESULT PostalCodeRangeValidateGetEndRange(BSTR* endRange) override;
  HRESULT PostalCodeRangeValidateGetErrorMessage(BSTR* errorMessage) override;
  HRESULT PostalCodeRangeInRange(VARIANT postalCodeFormatID, VARIANT postalCode, VARIANT startRange,
                                 VARIANT endRange, VARIANT* inRange) override;

  HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;

 private:
  // The first steps of every put: the status of the last put cleared, the value converted.
  HRESULT begin_text_put(const VARIANT& value, std::string* text);
  // The field must have room for cap + 1 bytes; flag is raised when the text was longer than cap.
  HRESULT put_plain(const VARIANT& value, char* field, size_t cap, int flag);
  // The country change shared by CountryID and CountrySymbol; changed_flag names the other one.
  void set_country(int16_t id, int changed_flag);

  static constexpr size_t kRangeText = 11;  // a postal code of 10 and its terminator

  // Zeroed at the start, so a new object has no country and empty texts.
  AddressRecord record_{};
  // Stays at no error when a value fails to convert, since that is reported by the HRESULT.
  LONG status_ = _KMRNA_PPS_NOERROR;
  // A set of bits, since one put can alter several fields: a new country may change state, postal
  // code and phone at once.
  LONG change_flags_ = 0;
  // Made in the constructor and released in the destructor; may be null.
  TokenList* tokens_ = nullptr;
  // Passed to the library as writable buffers, so they hold its form of the range and not always
  // the client's.
  char range_start_[kRangeText] = {};
  char range_end_[kRangeText] = {};
  char range_message_[kRangeMessageSize] = {};
};

platform::com::HRESULT CreateNameAddressObject(platform::com::REFIID iid, void** object);

}  // namespace nameaddress

// Dravenport.NameAddress's members. Every rule about countries, states, postal codes and phones
// is KMRNAADT's; the object converts values, keeps the record and reports what changed.
#include "name_address_object.h"

#include <cstdio>
#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "format_lines.h"
#include "platform/com/ansi.h"

namespace nameaddress {

using namespace platform::com;

namespace {

// Implements the address object and the table through which script calls reach it by name. A call
// comes in through kMembers, whose entry prepares the result variant and calls the matching
// interface method. A put clears the status and change flags, converts the value, then stores it
// directly or hands it to a KMRNAADT function, which may also alter dependent fields; the outcome
// stays in status_ and change_flags_ for later reads. Texts leave through hand_out, which turns
// ANSI into a BSTR. The token and range methods leave the status and flags as the last put set
// them.
constexpr const char* kSource = "Dravenport.NameAddress";
constexpr int16_t kAddressToken = 153;
// Byte counts without the terminator. Company, contact, both address lines and the city share the
// 35.
constexpr size_t kNameCap = 35, kStateCap = 20, kPostalCap = 10, kAlternateCap = 30, kPhoneCap = 20;

// Makes the put and get entries of a text property under one name and id; the invoke kind tells
// them apart. The get entry nulls bstrVal first because the getter frees whatever the out argument
// holds, and a fresh result holds no BSTR to free.
#define NA_PROPERTY(name, id)                                                                            \
  {#name, id, DISPATCH_PROPERTYPUT, {arg(VT_VARIANT)},                                                   \
   [](IKMRNameAddress* s, DispatchArgs& a) { return s->put_##name(*a.variant(0)); }},                     \
  {                                                                                                      \
    #name, id, DISPATCH_PROPERTYGET, {}, [](IKMRNameAddress* s, DispatchArgs& a) {                        \
      a.result()->vt = VT_BSTR;                                                                          \
      a.result()->bstrVal = nullptr;                                                                     \
      return s->get_##name(&a.result()->bstrVal);                                                        \
    }                                                                                                    \
  }

// Types the result as a 32-bit integer and lets the getter write straight into it, so no copy is
// needed afterwards.
HRESULT long_result(DispatchArgs& a, HRESULT (IKMRNameAddress::*get)(LONG*), IKMRNameAddress* s) {
  a.result()->vt = VT_I4;
  return (s->*get)(&a.result()->lVal);
}
// The null must be stored before the call: the text methods pass the old value to SysFreeString.
HRESULT text_result(DispatchArgs& a, HRESULT (IKMRNameAddress::*get)(BSTR*), IKMRNameAddress* s) {
  a.result()->vt = VT_BSTR;
  a.result()->bstrVal = nullptr;
  return (s->*get)(&a.result()->bstrVal);
}

// The ids must agree with the interface's DISPIDs, since clients may keep an id and call by it
// without the name. Residential and CountryID are written out because their gets do not return a
// BSTR.
const DispatchMember<IKMRNameAddress> kMembers[] = {
    NA_PROPERTY(Company, 1),
    NA_PROPERTY(Contact, 2),
    NA_PROPERTY(Address1, 3),
    NA_PROPERTY(Address2, 4),
    NA_PROPERTY(City, 5),
    NA_PROPERTY(StateProvince, 6),
    NA_PROPERTY(PostalCode, 7),
    {"Residential", 8, DISPATCH_PROPERTYPUT, {arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) { return s->put_Residential(*a.variant(0)); }},
    {"Residential", 8, DISPATCH_PROPERTYGET, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return s->get_Residential(a.result()); }},
    NA_PROPERTY(Phone, 9),
    {"CountryID", 10, DISPATCH_PROPERTYPUT, {arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) { return s->put_CountryID(*a.variant(0)); }},
    {"CountryID", 10, DISPATCH_PROPERTYGET, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return long_result(a, &IKMRNameAddress::get_CountryID, s); }},
    NA_PROPERTY(CountrySymbol, 11),
    NA_PROPERTY(CountryAlternateName, 12),
    {"propputStatus", 13, DISPATCH_PROPERTYGET, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return long_result(a, &IKMRNameAddress::get_propputStatus, s); }},
    {"ChangeFlags", 14, DISPATCH_PROPERTYGET, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return long_result(a, &IKMRNameAddress::get_ChangeFlags, s); }},
    {"GetStateProvinceAbbreviation", 15, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       return text_result(a, &IKMRNameAddress::GetStateProvinceAbbreviation, s);
     }},
    {"GetCountryName", 16, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return text_result(a, &IKMRNameAddress::GetCountryName, s); }},
    {"IsPostalCodeZipCode", 17, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return s->IsPostalCodeZipCode(a.result()); }},
    {"GetZipCode", 18, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return long_result(a, &IKMRNameAddress::GetZipCode, s); }},
    {"Validate", 19, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return long_result(a, &IKMRNameAddress::Validate, s); }},
    {"Format", 20, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_VARIANT), arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       a.result()->vt = VT_BSTR;
       a.result()->bstrVal = nullptr;
       return s->Format(*a.variant(0), *a.variant(1), *a.variant(2), &a.result()->bstrVal);
     }},
    {"ToTokenString", 21, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) { return text_result(a, &IKMRNameAddress::ToTokenString, s); }},
    {"SetFromTokenString", 22, DISPATCH_METHOD, {arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) { return s->SetFromTokenString(*a.variant(0)); }},
    {"PostalCodeRangeValidate", 23, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_VARIANT), arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       a.result()->vt = VT_I4;
       return s->PostalCodeRangeValidate(*a.variant(0), *a.variant(1), *a.variant(2), &a.result()->lVal);
     }},
    {"PostalCodeRangeValidateGetStartRange", 24, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       return text_result(a, &IKMRNameAddress::PostalCodeRangeValidateGetStartRange, s);
     }},
    {"PostalCodeRangeValidateGetEndRange", 25, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       return text_result(a, &IKMRNameAddress::PostalCodeRangeValidateGetEndRange, s);
     }},
    {"PostalCodeRangeValidateGetErrorMessage", 26, DISPATCH_METHOD, {},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       return text_result(a, &IKMRNameAddress::PostalCodeRangeValidateGetErrorMessage, s);
     }},
    {"PostalCodeRangeInRange", 27, DISPATCH_METHOD,
     {arg(VT_VARIANT), arg(VT_VARIANT), arg(VT_VARIANT), arg(VT_VARIANT)},
     [](IKMRNameAddress* s, DispatchArgs& a) {
       return s->PostalCodeRangeInRange(*a.variant(0), *a.variant(1), *a.variant(2), *a.variant(3), a.result());
     }},
};

#undef NA_PROPERTY

// The number in the message is the wanted type, not the given one: 2 for an integer id, 8 for
// text, 11 for a Boolean. Callers return this result directly, so the failure reaches the client
// as an error and not through propputStatus.
HRESULT conversion_failed(VARTYPE type) {
  char text[64];
  std::snprintf(text, sizeof text, "Unable to convert to variant type %d", type);
  return report_error(kConversionFailed, kSource, IID_IKMRNameAddress, text);
}

// The value as type (taken unchanged when it has it); false when it cannot be converted.
bool convert(const VARIANT& given, VARTYPE type, Variant* out) {
  const VARIANT* v = variant_target(&given);
  // The copy comes first so that the conversion, done in place, changes our variant and not the
  // caller's. An integer 42 wanted as VT_BSTR becomes "42"; a value already of the wanted type
  // skips the second call, which is why a Boolean holding 1 keeps its 1.
  return SUCCEEDED(VariantCopyInd(out, v)) && (out->vt == type || SUCCEEDED(VariantChangeType(out, out, 0, type)));
}

// Writes to text only on success, so a failed conversion leaves the caller's string as it was.
bool convert_text(const VARIANT& given, std::string* text) {
  Variant converted;
  if (!convert(given, VT_BSTR, &converted)) return false;
  *text = ansi_from_bstr(converted.bstrVal);
  return true;
}

// Country ids and line counts are 16-bit in the library's calls, hence VT_I2 although clients
// usually pass a 32-bit integer.
bool convert_i2(const VARIANT& given, int16_t* value) {
  Variant converted;
  if (!convert(given, VT_I2, &converted)) return false;
  *value = converted.iVal;
  return true;
}

// The first cap bytes of text into a field of cap + 1.
void store(char* field, size_t cap, const std::string& text) {
  // With cap 35, a text of 40 bytes gives n = 35 and the terminator lands in field[35]. Bytes
  // after the terminator keep their old content, so readers must stop at it.
  const size_t n = std::min(cap, text.size());
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// Hands a text out through a BSTR, freeing what the out argument held.
HRESULT hand_out(std::string_view text, BSTR* out) {
  // The null test has to precede the free, which reads through the pointer.
  if (out == nullptr) return E_POINTER;
  SysFreeString(*out);
  *out = bstr_from_ansi(text);
  // A null BSTR here means the allocation failed, since an empty text still yields a string.
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The length is bounded by the field's size, so a field without a terminator is read to its end
// and no further. "Chicago" in a larger field gives 7 bytes.
HRESULT hand_out_field(const char* field, size_t size, BSTR* out) {
  return hand_out(std::string_view(field, strnlen(field, size)), out);
}

}  // namespace

NameAddressObject::NameAddressObject() : DispatchObject(kMembers) {
  // Marks the record as being in the expanded layout before any library function is given it.
  record_.flags = kAddressExpanded;
  // May give null; the methods that use the list and the destructor test for that.
  tokens_ = foundation::tok_init_instance();
}

NameAddressObject::~NameAddressObject() {
  if (tokens_ != nullptr) foundation::tok_dispose_instance(tokens_);
}

// The clearing comes before the conversion, so a put that fails to convert leaves status and flags
// at zero and not at the values of an earlier put.
HRESULT NameAddressObject::begin_text_put(const VARIANT& value, std::string* text) {
  status_ = _KMRNA_PPS_NOERROR;
  change_flags_ = 0;
  return convert_text(value, text) ? S_OK : conversion_failed(VT_BSTR);
}

// Stores the text without asking KMRNAADT, for fields that have no rules here. The flag comes from
// comparing the given text with the stored one: 36 bytes into a cap of 35 differ and set it,
// exactly 35 do not. A cut is not an error, so the status stays clear.
HRESULT NameAddressObject::put_plain(const VARIANT& value, char* field, size_t cap, int flag) {
  std::string text;
  if (const HRESULT hr = begin_text_put(value, &text); FAILED(hr)) return hr;
  store(field, cap, text);
  if (text != field) change_flags_ |= flag;  // the value was cut
  return S_OK;
}

HRESULT NameAddressObject::put_Company(VARIANT v) { return put_plain(v, record_.company, kNameCap, _KMRNA_CF_COMPANY); }
HRESULT NameAddressObject::get_Company(BSTR* v) { return hand_out_field(record_.company, sizeof record_.company, v); }
HRESULT NameAddressObject::put_Contact(VARIANT v) { return put_plain(v, record_.contact, kNameCap, _KMRNA_CF_CONTACT); }
HRESULT NameAddressObject::get_Contact(BSTR* v) { return hand_out_field(record_.contact, sizeof record_.contact, v); }
HRESULT NameAddressObject::put_Address1(VARIANT v) {
  return put_plain(v, record_.address1, kNameCap, _KMRNA_CF_ADDRESS1);
}
HRESULT NameAddressObject::get_Address1(BSTR* v) {
  return hand_out_field(record_.address1, sizeof record_.address1, v);
}
HRESULT NameAddressObject::put_Address2(VARIANT v) {
  return put_plain(v, record_.address2, kNameCap, _KMRNA_CF_ADDRESS2);
}
HRESULT NameAddressObject::get_Address2(BSTR* v) {
  return hand_out_field(record_.address2, sizeof record_.address2, v);
}
HRESULT NameAddressObject::put_City(VARIANT v) { return put_plain(v, record_.city, kNameCap, _KMRNA_CF_CITY); }
HRESULT NameAddressObject::get_City(BSTR* v) { return hand_out_field(record_.city, sizeof record_.city, v); }
HRESULT NameAddressObject::put_CountryAlternateName(VARIANT v) {
  // The client's own name for the country, which is separate from the name GetCountryName obtains
  // from the library.
  return put_plain(v, record_.country_name, kAlternateCap, _KMRNA_CF_COUNTRYALTERNATENAME);
}
HRESULT NameAddressObject::get_CountryAlternateName(BSTR* v) {
  return hand_out_field(record_.country_name, sizeof record_.country_name, v);
}

HRESULT NameAddressObject::put_StateProvince(VARIANT value) {
  std::string text;
  if (const HRESULT hr = begin_text_put(value, &text); FAILED(hr)) return hr;
  int16_t differs = 0, postal_cleared = 0;
  // The library gets at most 20 bytes. A result other than 0 is a refusal: it goes into the status
  // while the call itself succeeds, so a script sees no error unless it reads propputStatus.
  if (foundation::na_set_stprov(&record_, text.substr(0, kStateCap).c_str(), &differs, &postal_cleared) != 0) {
    status_ = _KMRNA_PPS_BADDATA;
    return S_OK;
  }
  // Set when the stored state is not the text given, as when "il" is kept as "IL".
  if (differs) change_flags_ |= _KMRNA_CF_STATEPROVINCE;
  // A new state can cost the record its postal code, and the client learns of that loss only from
  // this flag.
  if (postal_cleared) change_flags_ |= _KMRNA_CF_POSTALCODE;
  return S_OK;
}
HRESULT NameAddressObject::get_StateProvince(BSTR* v) { return hand_out_field(record_.state, sizeof record_.state, v); }

// The mirror of put_StateProvince: here the postal code is the value given and the state is what
// may change along with it.
HRESULT NameAddressObject::put_PostalCode(VARIANT value) {
  std::string text;
  if (const HRESULT hr = begin_text_put(value, &text); FAILED(hr)) return hr;
  int16_t state_changed = 0, differs = 0;
  // The two out arguments come in the opposite order to na_set_stprov: the side effect first, then
  // the difference in the value itself.
  if (foundation::na_set_postal(&record_, text.substr(0, kPostalCap).c_str(), &state_changed, &differs) != 0) {
    status_ = _KMRNA_PPS_BADDATA;
    return S_OK;
  }
  if (state_changed) change_flags_ |= _KMRNA_CF_STATEPROVINCE;
  if (differs) change_flags_ |= _KMRNA_CF_POSTALCODE;
  return S_OK;
}
HRESULT NameAddressObject::get_PostalCode(BSTR* v) { return hand_out_field(record_.postal, sizeof record_.postal, v); }

HRESULT NameAddressObject::put_Phone(VARIANT value) {
  std::string text;
  if (const HRESULT hr = begin_text_put(value, &text); FAILED(hr)) return hr;
  if (foundation::na_set_phone(&record_, text.substr(0, kPhoneCap).c_str()) != 0) {
    status_ = _KMRNA_PPS_BADDATA;
    return S_OK;
  }
  // na_set_phone has no out argument for a difference, so the stored text is compared with the
  // whole text given. "312.555.1212" is kept as "(312) 555-1212" and sets the flag.
  if (text != std::string(record_.phone, strnlen(record_.phone, sizeof record_.phone))) {
    change_flags_ |= _KMRNA_CF_PHONE;
  }
  return S_OK;
}
HRESULT NameAddressObject::get_Phone(BSTR* v) { return hand_out_field(record_.phone, sizeof record_.phone, v); }

// Repeats the clearing of begin_text_put because the value is converted to a Boolean, not to text.
HRESULT NameAddressObject::put_Residential(VARIANT value) {
  status_ = _KMRNA_PPS_NOERROR;
  change_flags_ = 0;
  Variant converted;
  if (!convert(value, VT_BOOL, &converted)) return conversion_failed(VT_BOOL);
  // Only True itself (-1) sets the flag: a Boolean holding 1 reads back False.
  if (converted.boolVal == VARIANT_TRUE) {
    record_.flags |= kAddressResidential;
  } else {
    // The complement is computed as an int, so it is cast back to the width of flags.
    record_.flags &= static_cast<uint16_t>(~kAddressResidential);
  }
  return S_OK;
}

HRESULT NameAddressObject::get_Residential(VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  // Frees what the variant held before its type is overwritten, so the caller must pass an
  // initialised one.
  VariantClear(value);
  value->vt = VT_BOOL;
  value->boolVal = (record_.flags & kAddressResidential) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Changes the country through the library, which may alter the state, postal code and phone to
// suit. The caller clears status and flags beforehand, because this method only adds to them.
void NameAddressObject::set_country(int16_t id, int changed_flag) {
  const int16_t before = record_.country_id;
  int16_t state = 0, postal = 0, phone = 0;
  if (foundation::na_set_country_id(&record_, id, &state, &postal, &phone) != 0) {
    status_ = _KMRNA_PPS_BADDATA;
    return;
  }
  // Setting the same country again raises nothing. After a put of CountryID the flag names the
  // symbol, and after a put of CountrySymbol it names the id: the property the client did not
  // write.
  if (record_.country_id != before) change_flags_ |= changed_flag;
  if (state) change_flags_ |= _KMRNA_CF_STATEPROVINCE;
  if (postal) change_flags_ |= _KMRNA_CF_POSTALCODE;
  if (phone) change_flags_ |= _KMRNA_CF_PHONE;
}

HRESULT NameAddressObject::put_CountryID(VARIANT value) {
  status_ = _KMRNA_PPS_NOERROR;
  change_flags_ = 0;
  int16_t id = 0;
  if (!convert_i2(value, &id)) return conversion_failed(VT_I2);
  set_country(id, _KMRNA_CF_COUNTRYSYMBOL);
  return S_OK;
}

HRESULT NameAddressObject::get_CountryID(LONG* value) {
  if (value == nullptr) return E_POINTER;
  *value = record_.country_id;
  return S_OK;
}

HRESULT NameAddressObject::put_CountrySymbol(VARIANT value) {
  std::string text;
  if (const HRESULT hr = begin_text_put(value, &text); FAILED(hr)) return hr;
  if (text.empty()) {
    // No country: KMRNAADT's table has no id 0 to set, so the field is cleared here.
    if (record_.country_id != 0) change_flags_ |= _KMRNA_CF_COUNTRYID;
    // Only the id is cleared; state, postal code and phone stay as they were.
    record_.country_id = 0;
    return S_OK;
  }
  // Looks the country up by symbol, with -1 in the places of the numeric keys. An unknown symbol
  // leaves the record untouched.
  const CountryRow* row = foundation::na_get_country_info(-1, -1, text.c_str(), nullptr);
  if (row == nullptr) {
    status_ = _KMRNA_PPS_BADDATA;
    return S_OK;
  }
  // Goes on by id, so both ways of choosing a country have the same effect on the dependent
  // fields.
  set_country(row->id, _KMRNA_CF_COUNTRYID);
  return S_OK;
}

// The symbol is not kept in the record but looked up from the id at each read. With no country set
// there is no row, and the result is an empty text.
HRESULT NameAddressObject::get_CountrySymbol(BSTR* value) {
  const CountryRow* row = foundation::na_get_country_info(-1, record_.country_id, nullptr, nullptr);
  return row ? hand_out_field(row->symbol, sizeof row->symbol, value) : hand_out("", value);
}

HRESULT NameAddressObject::get_propputStatus(LONG* value) {
  if (value == nullptr) return E_POINTER;
  *value = status_;
  return S_OK;
}

HRESULT NameAddressObject::get_ChangeFlags(LONG* value) {
  if (value == nullptr) return E_POINTER;
  *value = change_flags_;
  return S_OK;
}

// The old string is freed and the pointer nulled before the lookup. Without the null, hand_out
// would free the same string again. When there is no abbreviation the result stays null with S_OK,
// whereas GetCountryName gives an empty text.
HRESULT NameAddressObject::GetStateProvinceAbbreviation(BSTR* out) {
  if (out == nullptr) return E_POINTER;
  SysFreeString(*out);
  *out = nullptr;
  const char* abbreviation = foundation::na_get_stprov_abbv(&record_);
  return abbreviation ? hand_out(abbreviation, out) : S_OK;
}

HRESULT NameAddressObject::GetCountryName(BSTR* out) {
  const char* name = foundation::na_get_country_name(&record_);
  // hand_out tests the out pointer, so no test is needed above.
  return hand_out(name ? name : "", out);
}

HRESULT NameAddressObject::IsPostalCodeZipCode(VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantClear(out);
  out->vt = VT_BOOL;
  out->boolVal = foundation::na_is_misc_zip(&record_) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Returns the record's numeric form, nine digits with the four-digit extension: 60601 gives
// 606010000. A postal code that is not a ZIP code gives 0.
HRESULT NameAddressObject::GetZipCode(LONG* out) {
  if (out == nullptr) return E_POINTER;
  *out = foundation::na_is_misc_zip(&record_) != 0 ? static_cast<LONG>(record_.zip_number) : 0;
  return S_OK;
}

// Turns the library's message numbers into the public codes. Two numbers each stand for the state
// and for the postal code, and one not listed becomes UNKNOWN. The call succeeds either way, as
// the verdict is in *out.
HRESULT NameAddressObject::Validate(LONG* out) {
  if (out == nullptr) return E_POINTER;
  switch (foundation::na_validate_addr(&record_)) {
    case 0: *out = _KMRNA_VC_NOERROR; break;
    case 135: *out = _KMRNA_VC_ADDRESS; break;
    case 154: *out = _KMRNA_VC_CITY; break;
    case 155:
    case 243: *out = _KMRNA_VC_STATEPROVINCE; break;
    case 226:
    case 244: *out = _KMRNA_VC_POSTALCODE; break;
    case 227: *out = _KMRNA_VC_COUNTRY; break;
    default: *out = _KMRNA_VC_UNKNOWN; break;
  }
  return S_OK;
}

HRESULT NameAddressObject::Format(VARIANT numberLines, VARIANT maximumWidth, VARIANT formatFlags, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  SysFreeString(*out);
  *out = nullptr;
  int16_t lines = 0, width = 0;
  Variant flags;
  if (!convert_i2(numberLines, &lines) || !convert_i2(maximumWidth, &width) || !convert(formatFlags, VT_I4, &flags)) {
    return S_OK;  // not reported: the result stays null
  }
  // The callback runs only when both counts are in range, and gets the same lines and width that
  // sized the buffer; passing others would let the formatter write past it. Counts out of range
  // give an empty text, not the null of a failed conversion.
  const std::string text = format_lines(lines, width, [&](char* buffer) {
    foundation::na_fmt_addr(&record_, lines, width, buffer, static_cast<uint32_t>(flags.lVal));
  });
  return hand_out(text, out);
}

// Builds the string afresh from the record at each call. The order matters: start the list, add
// the record's tokens, then ask for the text, where a result of 0 means there is none. A missing
// list or text gives an empty string.
HRESULT NameAddressObject::ToTokenString(BSTR* out) {
  if (out == nullptr) return E_POINTER;
  const char* text = nullptr;
  if (tokens_ != nullptr) {
    foundation::tok_start_add(tokens_);
    foundation::na_token_add(tokens_, kAddressToken, &record_);
    if (foundation::tok_get_string(tokens_, kAddressToken, 0, &text) == 0) text = nullptr;
  }
  return hand_out(text ? text : "", out);
}

HRESULT NameAddressObject::SetFromTokenString(VARIANT tokenString) {
  std::string text;
  // Returns success with the record unchanged, so a client cannot tell this case from the return
  // value.
  if (!convert_text(tokenString, &text) || tokens_ == nullptr) return S_OK;
  // Starts a new list, so tokens left from an earlier ToTokenString are not read back into the
  // record.
  foundation::tok_start_add(tokens_);
  foundation::tok_add_string(tokens_, kAddressToken, text.c_str());
  // Like text that does not convert, a string that does not parse is passed over.
  (void)foundation::na_token_get(tokens_, kAddressToken, 0, &record_);
  return S_OK;
}

HRESULT NameAddressObject::PostalCodeRangeValidate(VARIANT countryID, VARIANT startRange, VARIANT endRange,
                                                   LONG* out) {
  if (out == nullptr) return E_POINTER;
  *out = _KMRNA_RC_NOERROR;
  int16_t id = 0;
  std::string start, end;
  // The id is converted first, so if several arguments are bad the error names type 2.
  if (!convert_i2(countryID, &id)) return conversion_failed(VT_I2);
  if (!convert_text(startRange, &start) || !convert_text(endRange, &end)) return conversion_failed(VT_BSTR);
  // Nothing is stored until the three arguments have converted, so a failed call keeps the
  // previous range and message. "606012345678" is cut to "6060123456".
  store(range_start_, kRangeText - 1, start);
  store(range_end_, kRangeText - 1, end);
  range_message_[0] = '\0';
  // Here 0 means failure, the reverse of the na_set functions above. The library may rewrite both
  // ends in place: "60601" reads back as "60601-0000", which fills the 10 bytes exactly.
  if (foundation::na_postal_range_validate(id, range_start_, range_end_, range_message_) == 0) {
    *out = _KMRNA_RC_BADDATA;
  }
  // Ends the message inside its buffer whatever length was written.
  range_message_[sizeof range_message_ - 1] = '\0';
  return S_OK;
}

// Reads what the last PostalCodeRangeValidate left; before the first such call the buffer is
// zeroed and the text empty.
HRESULT NameAddressObject::PostalCodeRangeValidateGetStartRange(BSTR* out) {
  return hand_out_field(range_start_, sizeof range_start_, out);
}
HRESULT NameAddressObject::PostalCodeRangeValidateGetEndRange(BSTR* out) {
  return hand_out_field(range_end_, sizeof range_end_, out);
}
HRESULT NameAddressObject::PostalCodeRangeValidateGetErrorMessage(BSTR* out) {
  return hand_out_field(range_message_, sizeof range_message_, out);
}

// Unlike PostalCodeRangeValidate, this passes the texts uncut and keeps nothing in the object, so
// the three getters above are not affected by it.
HRESULT NameAddressObject::PostalCodeRangeInRange(VARIANT postalCodeFormatID, VARIANT postalCode,
                                                  VARIANT startRange, VARIANT endRange, VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  int16_t format = 0;
  std::string code, start, end;
  if (!convert_i2(postalCodeFormatID, &format)) return conversion_failed(VT_I2);
  if (!convert_text(postalCode, &code) || !convert_text(startRange, &start) || !convert_text(endRange, &end)) {
    return conversion_failed(VT_BSTR);
  }
  const bool in = foundation::na_postal_range_in(format, code.c_str(), start.c_str(), end.c_str()) != 0;
  // The result is cleared only after the conversions, so a failed call leaves it as the caller had
  // it.
  VariantClear(out);
  out->vt = VT_BOOL;
  out->boolVal = in ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Tells clients that error details are offered for this interface alone; S_FALSE is the standard
// answer for others.
HRESULT NameAddressObject::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IKMRNameAddress ? S_OK : S_FALSE;
}

// The module's class table points here, so this is how the class object makes an instance.
HRESULT CreateNameAddressObject(REFIID iid, void** object) { return make_instance<NameAddressObject>(iid, object); }

}  // namespace nameaddress

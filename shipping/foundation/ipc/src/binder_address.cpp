// The KMRNAADT binder and its stubs.
#include <cstdio>
#include <iterator>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/binder_module.h"

namespace foundation {
namespace {

// Positions in the ordinal table below.
enum Entry : size_t {
  kClear, kAlloc, kFree, kTokenAdd, kTokenGet, kCountryInfo, kCountryName, kFormat, kSetCountry, kSetState,
  kSetPostal, kSetPhone, kMiscZip, kSameState, kValidate, kUsState, kPostalFormat, kStdToExp, kStateAbbreviation,
  kRangeIn, kRangeValidate,
};

constexpr uint32_t kOrdinals[] = {21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32,
                                  33, 34, 35, 36, 37, 38, 39, 40, 80, 81};
static_assert(std::size(kOrdinals) == kRangeValidate + 1);

constexpr const char* kUnableToLink = "Unable to link to DLL";
// The range message buffer of the library's callers.
constexpr size_t kRangeMessageSize = 64;

OrdinalBinder& binder() {
  static OrdinalBinder address_library("KMRNAADT", kOrdinals);
  return address_library;
}

template <typename Function>
Function* entry(Entry which) {
  return binder().function<Function>(which);
}

using RecordCall = void(AddressRecord*);
using Alloc = AddressRecord*();
using TokenAdd = int16_t(TokenList*, int32_t, const AddressRecord*);
using TokenGet = int16_t(TokenList*, int32_t, uint32_t, AddressRecord*);
using CountryInfo = const CountryRow*(int32_t, int32_t, const char*, const char*);
using RecordText = const char*(const AddressRecord*);
using Format = int16_t(const AddressRecord*, int32_t, int32_t, char*, uint32_t);
using SetCountry = int16_t(AddressRecord*, int32_t, int16_t*, int16_t*, int16_t*);
using SetText2 = int16_t(AddressRecord*, const char*, int16_t*, int16_t*);
using SetPhone = int16_t(AddressRecord*, const char*);
using RecordTest = int16_t(const AddressRecord*);
using SameState = int16_t(const AddressRecord*, const AddressRecord*);
using UsState = const char*(int32_t);
using PostalFormat = int16_t(int32_t, const char**, int16_t*);
using StdToExp = int16_t(const StandardAddressRecord*, AddressRecord*);
using RangeIn = int16_t(int32_t, const char*, const char*, const char*);
using RangeValidate = int16_t(int32_t, char*, char*, char*);

}  // namespace

bool na_bind() { return binder().bind(); }

void na_clear(AddressRecord* record) {
  if (na_bind()) entry<RecordCall>(kClear)(record);
}
AddressRecord* na_alloc() { return na_bind() ? entry<Alloc>(kAlloc)() : nullptr; }
void na_free(AddressRecord* record) {
  if (na_bind()) entry<RecordCall>(kFree)(record);
}
int16_t na_token_add(TokenList* list, int16_t id, const AddressRecord* record) {
  return na_bind() ? entry<TokenAdd>(kTokenAdd)(list, id, record) : 0;
}
int16_t na_token_get(TokenList* list, int16_t id, uint32_t occurrence, AddressRecord* record) {
  return na_bind() ? entry<TokenGet>(kTokenGet)(list, id, occurrence, record) : 0;
}
const CountryRow* na_get_country_info(int16_t index, int16_t id, const char* symbol, const char* name) {
  return na_bind() ? entry<CountryInfo>(kCountryInfo)(index, id, symbol, name) : nullptr;
}
int16_t na_get_postal_fmt_info(int16_t type, const char** label, int16_t* length) {
  return na_bind() ? entry<PostalFormat>(kPostalFormat)(type, label, length) : 0;
}
const char* na_get_country_name(const AddressRecord* record) {
  return na_bind() ? entry<RecordText>(kCountryName)(record) : "";
}
int16_t na_fmt_addr(const AddressRecord* record, int16_t lines, int16_t width, char* buffer, uint32_t flags) {
  return na_bind() ? entry<Format>(kFormat)(record, lines, width, buffer, flags) : 0;
}
int16_t na_set_country_id(AddressRecord* record, int16_t id, int16_t* state_changed, int16_t* postal_changed,
                          int16_t* phone_changed) {
  return na_bind() ? entry<SetCountry>(kSetCountry)(record, id, state_changed, postal_changed, phone_changed)
                   : kStatusLibraryMissing;
}
int16_t na_set_stprov(AddressRecord* record, const char* text, int16_t* differs, int16_t* postal_cleared) {
  return na_bind() ? entry<SetText2>(kSetState)(record, text, differs, postal_cleared) : kStatusLibraryMissing;
}
int16_t na_set_postal(AddressRecord* record, const char* text, int16_t* state_changed, int16_t* differs) {
  return na_bind() ? entry<SetText2>(kSetPostal)(record, text, state_changed, differs) : kStatusLibraryMissing;
}
int16_t na_set_phone(AddressRecord* record, const char* text) {
  return na_bind() ? entry<SetPhone>(kSetPhone)(record, text) : kStatusLibraryMissing;
}
int16_t na_is_misc_zip(const AddressRecord* record) { return na_bind() ? entry<RecordTest>(kMiscZip)(record) : 0; }
int16_t na_same_state(const AddressRecord* first, const AddressRecord* second) {
  return na_bind() ? entry<SameState>(kSameState)(first, second) : 0;
}
int16_t na_validate_addr(const AddressRecord* record) {
  return na_bind() ? entry<RecordTest>(kValidate)(record) : kStatusLibraryMissing;
}
const char* na_get_us_state(int16_t n) { return na_bind() ? entry<UsState>(kUsState)(n) : nullptr; }
const char* na_get_stprov_abbv(const AddressRecord* record) {
  return na_bind() ? entry<RecordText>(kStateAbbreviation)(record) : nullptr;
}
int16_t na_std2exp(const StandardAddressRecord* standard, AddressRecord* expanded) {
  return na_bind() ? entry<StdToExp>(kStdToExp)(standard, expanded) : 0;
}
int16_t na_postal_range_in(int16_t type, const char* code, const char* start, const char* end) {
  return na_bind() ? entry<RangeIn>(kRangeIn)(type, code, start, end) : 0;
}
int16_t na_postal_range_validate(int16_t country_id, char* start, char* end, char* message) {
  if (na_bind()) return entry<RangeValidate>(kRangeValidate)(country_id, start, end, message);
  if (message != nullptr) std::snprintf(message, kRangeMessageSize, "%s", kUnableToLink);
  return 0;
}

}  // namespace foundation

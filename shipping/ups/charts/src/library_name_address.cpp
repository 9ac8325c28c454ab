/*
 * Adapts the name and address library's C-style calls to strings and optionals. Country lookups by
 * id and by symbol share one call, in which -1 stands for an id that is not given.
 */
#include "ups/charts/library_name_address.h"

#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "kmrnaadt/name_address.h"

namespace ups {
namespace {

constexpr size_t kPostalField = 11;

const CountryRow* country_row(int16_t id, const char* symbol) {
  return foundation::na_get_country_info(-1, id, symbol, nullptr);
}

// strnlen stops at the field size, so a field filled without a terminating zero is not read past
// its end.
std::string row_text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

std::optional<std::string> LibraryNameAddress::country_name(int16_t id) {
  // -1 would reach the library as "no id given" with no symbol either, so it is answered here.
  if (id == -1) return std::nullopt;
  const CountryRow* row = country_row(id, nullptr);
  if (row == nullptr) return std::nullopt;
  return row_text(row->name, sizeof row->name);
}

std::optional<CountryInfo> LibraryNameAddress::country_by_symbol(const std::string& symbol) {
  const CountryRow* row = country_row(-1, symbol.c_str());
  if (row == nullptr) return std::nullopt;
  return CountryInfo{row->id, row->postal_format};
}

bool LibraryNameAddress::postal_range_validate(int16_t country_id, std::string& start, std::string& end,
                                               std::string& message) {
  // The fields hold 11 bytes including the zero, so 10 characters is the longest code that fits.
  // If both are too long, the start is reported.
  if (start.size() >= kPostalField || end.size() >= kPostalField) {
    message = start.size() >= kPostalField ? "Invalid starting postal code range" : "Invalid ending postal code range";
    return false;
  }
  char first[kPostalField] = {}, last[kPostalField] = {}, reason[kRangeMessageSize] = {};
  std::memcpy(first, start.data(), start.size());
  std::memcpy(last, end.data(), end.size());
  if (foundation::na_postal_range_validate(country_id, first, last, reason) == 0) {
    message = row_text(reason, sizeof reason);
    return false;
  }
  // The library gets writable copies, and what it leaves in them replaces the caller's texts. On
  // failure those stay unchanged.
  start = row_text(first, sizeof first);
  end = row_text(last, sizeof last);
  return true;
}

bool LibraryNameAddress::postal_in_range(int16_t format_type, const std::string& code, const std::string& start,
                                         const std::string& end) {
  return foundation::na_postal_range_in(format_type, code.c_str(), start.c_str(), end.c_str()) != 0;
}

}  // namespace ups

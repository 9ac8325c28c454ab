// Field-by-field copies of the records, by their field widths in order.
#include "adminlib/aligned_records.h"

#include <cstddef>
#include <cstring>
#include <numeric>

namespace adminlib {
namespace {

using taxdata::loclnexus;
using taxdata::merchant_profile;
using taxdata::prodconv_data;
using taxdata::stnexus;

// State, zip code, geo code, city, county code, county name.
#define ADMINLIB_ADDRESS_GROUP 2, 5, 2, 26, 3, 26

constexpr unsigned char kProfileFields[] = {
    1, 20, 2, 13, 10, 20, 5, 2, 26, 3, 26, 1, 8, 8, 1, 1, 1, 1, 20,  // company master to audit file name
    ADMINLIB_ADDRESS_GROUP, 1, 1,                                     // ship from, place of business, flag
    ADMINLIB_ADDRESS_GROUP, 1, 1,                                     // order origin
    ADMINLIB_ADDRESS_GROUP, 1, 1,                                     // order acceptance
    1, 1, 1, 50, 50, 50,                                              // error file, KEVA flags, texts
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                                     // ten flags
};
#undef ADMINLIB_ADDRESS_GROUP
constexpr unsigned char kStateNexusFields[] = {20, 2, 13, 2};
constexpr unsigned char kLocalNexusFields[] = {20, 2, 1, 26, 13};
constexpr unsigned char kConversionFields[] = {20, 13, 25, 25, 9};

template <std::size_t N>
constexpr std::size_t width_of(const unsigned char (&fields)[N]) {
  return std::accumulate(fields, fields + N, std::size_t{0});
}
static_assert(width_of(kProfileFields) == sizeof(merchant_profile));
static_assert(width_of(kStateNexusFields) == sizeof(stnexus));
static_assert(width_of(kLocalNexusFields) == sizeof(loclnexus));
static_assert(width_of(kConversionFields) == sizeof(prodconv_data));

template <typename Record, std::size_t N>
Record copy_fields(const Record& in, const unsigned char (&fields)[N]) {
  Record out;
  const char* from = reinterpret_cast<const char*>(&in);
  char* to = reinterpret_cast<char*>(&out);
  for (const unsigned char width : fields) {
    if (width == 1) {
      *to = *from;
    } else {
      const std::size_t n = strnlen(from, width);
      std::memcpy(to, from, n);
      std::memset(to + n, 0, width - n);
    }
    from += width;
    to += width;
  }
  return out;
}

}  // namespace

merchant_profile aligned_copy(const merchant_profile& in) { return copy_fields(in, kProfileFields); }
stnexus aligned_copy(const stnexus& in) { return copy_fields(in, kStateNexusFields); }
loclnexus aligned_copy(const loclnexus& in) { return copy_fields(in, kLocalNexusFields); }
prodconv_data aligned_copy(const prodconv_data& in) { return copy_fields(in, kConversionFields); }

}  // namespace adminlib

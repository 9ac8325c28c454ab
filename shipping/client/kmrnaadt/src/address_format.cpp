// Address lines by country.
#include "address_format.h"

#include <cstdio>
#include <cstring>

#include "country_table.h"
#include "foundation/tables/address_record.h"
#include "region_tables.h"

namespace kmrnaadt {
namespace {

constexpr int kPostalGap = 2;  // blanks between state and ZIP code

// An empty text takes no line, so the lines after it move up. The text is copied, and the list
// does not depend on the record.
void add(std::vector<std::string>& lines, std::string_view text) {
  if (!text.empty()) lines.emplace_back(text);
}

// "a b" for two texts, either of which may be empty.
std::string joined(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  char line[160];
  // The views carry no terminator, so their lengths are passed as precisions. A result longer than
  // 159 characters is cut.
  std::snprintf(line, sizeof line, "%.*s %.*s", static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()),
                b.data());
  return line;
}

// "Austin", "TX" and "78701" give "Austin, TX  78701". The comma appears only when both city and
// state are there; without a state the line is "Austin  78701".
std::string north_american_line(std::string_view city, std::string_view state, std::string_view postal) {
  char line[160] = "";
  if (!city.empty() && !state.empty())
    std::snprintf(line, sizeof line, "%.*s, %.*s", static_cast<int>(city.size()), city.data(),
                  static_cast<int>(state.size()), state.data());
  else
    std::snprintf(line, sizeof line, "%s", std::string(city.empty() ? state : city).c_str());
  if (postal.empty()) return line;
  char with_postal[200];
  // Printing an empty string with a width gives that many blanks. The width is 0 when city and
  // state are both empty, so a lone postal code does not start with a gap.
  std::snprintf(with_postal, sizeof with_postal, "%s%*s%.*s", line, line[0] != '\0' ? kPostalGap : 0, "",
                static_cast<int>(postal.size()), postal.data());
  return with_postal;
}

// Leaving out the postal code is done by making it empty, so each format below drops it without a
// case of its own.
void add_city_lines(std::vector<std::string>& lines, const AddressReader& record, bool with_postal) {
  std::string_view city = record.text(Field::city);
  std::string_view state = record.text(Field::state);
  std::string_view postal = with_postal ? record.text(Field::postal) : std::string_view();
  int16_t country = record.country();
  // Countries with regions are settled first and never reach the choice by postal format.
  if (country_has_regions(country)) {
    add(lines, north_american_line(city, state, postal));
    return;
  }
  // With a numeric format, "75001" and "Paris" become "75001 Paris", and a state would follow the
  // city.
  switch (postal_format_of(country)) {
    case kPostalUnitedKingdom:
      add(lines, joined(city, state));
      add(lines, postal);
      break;
    case kPostalFourDigits:
    case kPostalFiveDigits:
    case kPostalGermany: add(lines, joined(joined(postal, city), state)); break;
    default: add(lines, joined(joined(city, state), postal)); break;
  }
}

}  // namespace

const char* country_name(const AddressReader& record) {
  std::string_view alternate = record.text(Field::country_name);
  if (!alternate.empty()) {
    // A copy, so that a field filled to its end without a terminator still reads as a text.
    thread_local char copy[sizeof(AddressRecord::country_name) + 1];
    // A view has no terminator, so one is added by hand. The buffer is one byte longer than the
    // expanded field, which leaves room for it even when the field is full.
    std::memcpy(copy, alternate.data(), alternate.size());
    copy[alternate.size()] = '\0';
    return copy;
  }
  const CountryRow* row = country_by_id(record.country());
  return row != nullptr ? row->name : "";
}

std::vector<std::string> address_lines(const AddressReader& record, uint32_t flags) {
  std::vector<std::string> lines;
  if (flags & _KMRNA_FF_INC_COMPANY) add(lines, record.text(Field::company));
  if (flags & _KMRNA_FF_INC_CONTACT) add(lines, record.text(Field::contact));
  if (flags & _KMRNA_FF_INC_ADDRESS) {
    add(lines, record.text(Field::address1));
    add(lines, record.text(Field::address2));
  }
  // The city line does not depend on a flag of its own; the postal code flag only decides whether
  // the code appears in it.
  add_city_lines(lines, record, (flags & _KMRNA_FF_INC_POSTALCODE) != 0);
  if (flags & _KMRNA_FF_INC_COUNTRY) add(lines, country_name(record));
  if (flags & _KMRNA_FF_INC_PHONE) add(lines, record.text(Field::phone));
  return lines;
}

// Lines are cut, not wrapped, and texts beyond the given number of lines are dropped. With lines =
// 3, width = 5 and the single text "Austin, TX", the buffer gets "Austi" and its NUL, two empty
// lines and the closing NUL, 9 bytes in all, and the result is 1. With no lines, only the closing
// NUL is written.
int16_t format_address(const AddressReader& record, int lines, int width, char* buffer, uint32_t flags) {
  std::vector<std::string> texts = address_lines(record, flags);
  char* out = buffer;
  int16_t written = 0;
  for (int i = 0; i < lines; ++i) {
    size_t n = 0;
    // The width is tested before the casts below, since a negative one would turn into a huge
    // size. With a width of 0 or less each line is empty.
    if (width > 0 && static_cast<size_t>(i) < texts.size()) {
      n = texts[i].size() < static_cast<size_t>(width) ? texts[i].size() : static_cast<size_t>(width);
      std::memcpy(out, texts[i].data(), n);
      if (n > 0) ++written;
    }
    out[n] = '\0';
    // The next line starts right after this terminator and not at a fixed distance, so a reader
    // has to step from NUL to NUL.
    out += n + 1;
  }
  *out = '\0';
  return written;
}

}  // namespace kmrnaadt

// The state and province tables in stored order, and the lookups between names, abbreviations
// and postal codes.
#include "region_tables.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "country_table.h"

namespace kmrnaadt {
namespace {

// Answers three questions from two constant tables: which abbreviation a typed text stands for,
// whether a postal code fits a region, and which region a postal code belongs to. Each lookup
// first picks its table by country, the states for the ZIP format and the provinces for kCanada,
// and then scans it row by row. The texts returned are the abbreviations inside the tables, so
// they stay valid and nobody frees them. The postal lookups look at leading characters just as
// they stand, so a code must already be in its normal form. Row order is visible to callers
// through us_states() and provinces().
constexpr UsStateRow kUsStates[] = {
    {"Alabama", "AL", 350, 369},
    {"Alaska", "AK", 995, 999},
    {"Arizona", "AZ", 850, 865},
    {"Arkansas", "AR", 716, 729},
    {"California", "CA", 900, 966},
    {"Colorado", "CO", 800, 816},
    {"Connecticut", "CT", 60, 69},
    {"Delaware", "DE", 197, 199},
    {"District of Columbia", "DC", 200, 200},
    {"District of Columbia", "DC", 202, 205},
    {"Florida", "FL", 320, 349},
    {"Georgia", "GA", 300, 319},
    {"Guam", "GU", 969, 969},
    {"Hawaii", "HI", 967, 968},
    {"Idaho", "ID", 832, 838},
    {"Illinois", "IL", 600, 629},
    {"Indiana", "IN", 460, 479},
    {"Iowa", "IA", 500, 528},
    {"Kansas", "KS", 660, 679},
    {"Kentucky", "KY", 400, 427},
    {"Louisiana", "LA", 700, 714},
    {"Maine", "ME", 39, 49},
    {"Maryland", "MD", 206, 219},
    {"Massachusetts", "MA", 10, 27},
    {"Michigan", "MI", 480, 499},
    {"Minnesota", "MN", 550, 567},
    {"Mississippi", "MS", 386, 397},
    {"Missouri", "MO", 630, 658},
    {"Montana", "MT", 590, 599},
    {"Nebraska", "NE", 680, 693},
    {"Nevada", "NV", 889, 898},
    {"New Hampshire", "NH", 30, 38},
    {"New Jersey", "NJ", 70, 89},
    {"New Mexico", "NM", 870, 884},
    {"New York", "NY", 4, 5},
    {"New York", "NY", 90, 149},
    {"North Carolina", "NC", 270, 289},
    {"North Dakota", "ND", 580, 588},
    {"Ohio", "OH", 430, 459},
    {"Oklahoma", "OK", 730, 749},
    {"Oregon", "OR", 970, 979},
    {"Pennsylvania", "PA", 150, 196},
    {"Puerto Rico", "PR", 6, 9},
    {"Rhode Island", "RI", 28, 29},
    {"South Carolina", "SC", 290, 299},
    {"South Dakota", "SD", 570, 577},
    {"Tennessee", "TN", 370, 385},
    {"Texas", "TX", 750, 799},
    {"Texas", "TX", 885, 885},
    {"Utah", "UT", 840, 847},
    {"Vermont", "VT", 50, 59},
    {"Virginia", "VA", 201, 201},
    {"Virginia", "VA", 220, 246},
    {"Washington", "WA", 980, 994},
    {"West Virginia", "WV", 247, 268},
    {"Wisconsin", "WI", 530, 549},
    {"Wyoming", "WY", 820, 831},
};
// 57 counts rows, not states: DC, NY, TX and VA have two rows each, which leaves 53 different
// abbreviations.
static_assert(sizeof kUsStates / sizeof kUsStates[0] == 57);

// No province repeats here, unlike the states, so the first row with a matching abbreviation
// settles a fit. The five letters of Ontario and their terminator fill the letters array exactly.
constexpr ProvinceRow kProvinces[] = {
    {"Newfoundland", "NF", "A"},
    {"Nova Scotia", "NS", "B"},
    {"Prince Edward Island", "PE", "C"},
    {"New Brunswick", "NB", "E"},
    {"Quebec", "PQ", "GHJ"},
    {"Ontario", "ON", "KLMNP"},
    {"Manitoba", "MB", "R"},
    {"Saskatchewan", "SK", "S"},
    {"Alberta", "AB", "T"},
    {"British Columbia", "BC", "V"},
    {"Northwest Territory", "NT", "X"},
    {"Yukon", "YU", "Y"},
};

// Only narrows the view: the result points into the caller's text and need not end in a
// terminator. The casts keep negative char values away from isspace, which is undefined for them.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Comparing lengths first keeps strncasecmp inside the view and stops a prefix from matching:
// "New" is not "New York".
bool same_text(std::string_view text, const char* name) {
  return text.size() == std::char_traits<char>::length(name) && strncasecmp(text.data(), name, text.size()) == 0;
}

// Decided by postal format and not by country id, so each country with ZIP codes shares the state
// table.
bool uses_us_states(int16_t country_id) { return postal_format_of(country_id) == kPostalZip; }

// The ZIP code prefix of a normal-form ZIP code, or -1.
int zip_prefix(std::string_view postal) {
  // -1 needs no check in the callers: the row bounds are unsigned 16-bit values that widen to int,
  // so -1 lies below every range.
  if (postal.size() < 3) return -1;
  int prefix = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(postal[i]))) return -1;
    prefix = prefix * 10 + (postal[i] - '0');
  }
  // Leading zeros drop out: "00501" gives 5, which lies in the New York row from 4 to 5.
  return prefix;
}

// Callers must test for the '\0' of an empty code before strchr, which would otherwise find the
// terminator of letters and report a match.
char first_letter(std::string_view postal) {
  return postal.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(postal[0])));
}

}  // namespace

std::span<const UsStateRow> us_states() { return kUsStates; }
std::span<const ProvinceRow> provinces() { return kProvinces; }

bool country_has_regions(int16_t country_id) { return uses_us_states(country_id) || country_id == kCanada; }

const char* region_abbreviation(int16_t country_id, std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return nullptr;
  if (uses_us_states(country_id)) {
    for (const UsStateRow& row : kUsStates)
      if (same_text(text, row.abbreviation) || same_text(text, row.name)) return row.abbreviation;
  } else if (country_id == kCanada) {
    for (const ProvinceRow& row : kProvinces)
      if (same_text(text, row.abbreviation) || same_text(text, row.name)) return row.abbreviation;
  }
  return nullptr;
}

// The abbreviation is compared untrimmed, and a full state name does not match here;
// region_abbreviation turns one into the other.
bool postal_fits_region(int16_t country_id, std::string_view abbreviation, std::string_view postal) {
  if (uses_us_states(country_id)) {
    int prefix = zip_prefix(postal);
    // A row whose range misses does not end the search, because a state may have another. TX with
    // "88501" gives 885, fails 750 to 799 and passes the later row from 885 to 885.
    for (const UsStateRow& row : kUsStates)
      if (same_text(abbreviation, row.abbreviation) && prefix >= row.first_prefix && prefix <= row.last_prefix)
        return true;
    return false;
  }
  if (country_id == kCanada) {
    char letter = first_letter(postal);
    for (const ProvinceRow& row : kProvinces)
      if (same_text(abbreviation, row.abbreviation)) return letter != '\0' && std::strchr(row.letters, letter) != nullptr;
    return false;
  }
  return true;
}

// No two rows overlap in prefixes or letters, so at most one region can answer. Gaps give null:
// "00100" yields 1, below the lowest range, which starts at 4.
const char* region_of_postal(int16_t country_id, std::string_view postal) {
  if (uses_us_states(country_id)) {
    int prefix = zip_prefix(postal);
    for (const UsStateRow& row : kUsStates)
      if (prefix >= row.first_prefix && prefix <= row.last_prefix) return row.abbreviation;
  } else if (country_id == kCanada) {
    char letter = first_letter(postal);
    for (const ProvinceRow& row : kProvinces)
      if (letter != '\0' && std::strchr(row.letters, letter) != nullptr) return row.abbreviation;
  }
  return nullptr;
}

}  // namespace kmrnaadt

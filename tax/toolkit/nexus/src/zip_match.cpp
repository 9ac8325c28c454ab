/*
 * Turns the engine's fixed-width answer entries into matches, and matches into list lines and
 * back. A match from MatchFromAnswer becomes a line through MatchLine, and CutMatchLine recovers
 * the fields by column number alone, so widths and separators must change in both at once. Both
 * match layouts, and that of RangeLine, put the city at column 26. CompletionMessage stands apart:
 * it words the engine's completion code and tells whether the code counts as an error.
 */
#include "nexus/zip_match.h"

#include <cstdio>

namespace nexus {
namespace {

// Columns count from 1 and include both ends: 12 to 16 is five characters from offset 11. A line
// that stops short gives what it has, or nothing. first must be at least 1.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Reading stops without an error at the first character that is not a digit: "1E+04" gives 1, and
// blank text gives 0.
long NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Five digits at most in any field read here; the cap keeps a long text from overflowing.
  for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// Fields keep their full width, blanks included, because MatchLine joins them without padding.
ZipMatch MatchFromAnswer(const ZipAnswerEntry& e, bool canadian_section) {
  ZipMatch m;
  m.StateCode = std::string(e.state, 2);
  m.ZipCode = std::string(e.zip, 5);
  m.City = std::string(e.city, 26);
  m.CountyCode = std::string(e.county_code, 3);
  m.CountyName = std::string(e.county_name, 26);
  if (canadian_section) {
    // The province letter before the range's tail; the sixth postal character stands in the geo
    // code, so it becomes the extension low.
    m.RangeEnd = std::string(1, e.zip[0]) + std::string(e.range_end, 4);
    m.GeoCode = "00";
    m.ExtLow = Padded(std::string_view(e.geo, 1), 4);
    m.ExtHigh = Padded(std::string_view(e.range_end, 1), 4);
  } else {
    m.RangeEnd = std::string(e.range_end, 5);
    m.GeoCode = std::string(e.geo, 2);
    m.ExtLow = std::string(e.ext_low, 4);
    m.ExtHigh = std::string(e.ext_high, 4);
  }
  m.OutsideCityLimits = e.outside_city_limits == '*' ? "Yes" : "   ";
  return m;
}

// The layout for 52 takes 5+4+1+5+4+1+5 characters before the city, the other 5+1+4+1+5+1+4+1+2+1:
// 25 in both.
std::string MatchLine(const ZipMatch& m) {
  std::string line;
  if (m.StateCode == "52") {
    line = m.ZipCode + m.ExtLow + " " + m.RangeEnd + m.ExtHigh + " " + "     ";
  } else {
    line = m.ZipCode + " " + m.ExtLow + " " + m.RangeEnd + " " + m.ExtHigh + " " + m.GeoCode + " ";
  }
  return line + m.City + " " + m.CountyCode + " " + m.CountyName + " " + m.OutsideCityLimits;
}

// The line stops after the county name at column 82, so CutMatchLine would give blanks for the
// outside column.
std::string RangeLine(long zip, const ZipMatch& m) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05ld", zip);
  return Padded(digits, 5) + std::string(20, ' ') + m.City + " " + m.CountyCode + " " + m.CountyName;
}

void CutMatchLine(std::string_view line, bool canadian_section, ZipMatch& m) {
  if (canadian_section) {
    // Six columns are read but Padded keeps five; the sixth postal character goes to ExtLow.
    m.ZipCode = Padded(Columns(line, 1, 6), 5);
    m.RangeEnd = Padded(Columns(line, 11, 16), 5);
    m.GeoCode = "00";
    m.ExtLow = Padded(Columns(line, 6, 9), 4);
    m.ExtHigh = Padded(Columns(line, 16, 19), 4);
  } else {
    m.ZipCode = Padded(Columns(line, 1, 5), 5);
    m.RangeEnd = Padded(Columns(line, 12, 16), 5);
    m.GeoCode = Padded(Columns(line, 23, 24), 2);
    m.ExtLow = Padded(Columns(line, 7, 10), 4);
    m.ExtHigh = Padded(Columns(line, 18, 21), 4);
  }
  m.City = Padded(Columns(line, 26, 51), 26);
  m.CountyCode = Padded(Columns(line, 53, 55), 3);
  m.CountyName = Padded(Columns(line, 57, 82), 26);
  // The last column of a match line, so that a chosen line comes back whole.
  m.OutsideCityLimits = Padded(Columns(line, 84, 86), 3);
}

// An unlisted code gets a message yet leaves error false, while 2 gives an empty text with error
// true. Callers must test error, not the text.
std::string CompletionMessage(int16_t code, bool& error) {
  error = false;
  switch (code) {
    case 0: return "Successful Postiva search";
    case 17: return "Used city name.";
    case 18: return "Used zip code.";
    case 29: return "Multiples counties occurred.";
    case 30: return "Used default.";
    case 41: return "Duplicate cities for zip code.";
    case 42: return "Multiple zipcodes occurred.";
    default: break;
  }
  error = true;
  switch (code) {
    // The engine answers 2 when a read of the zip master failed inside the lookup.
    case 2: return "";
    case 12: return "Invalid state code.";
    case 13: return "No zipcode or city name .";
    case 14: return "Invalid state code and zip code.";
    case 15: return "Invalid state code and city name.";
    case 16: return "Invalid state code, zip code and city name.";
    default: break;
  }
  error = false;
  return "Invalid completion code in Postiva search.";
}

}  // namespace nexus

// A match of the zip engine as the form keeps it, and the fixed-column lines the match picker
// lists: a match line of 86 characters (ZIP codes, or Canadian postal codes for state "52") and
// a range line of 82 for each ZIP code of a range. CutMatchLine reads a line back by the same
// columns, so a listed match comes back as it went in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "nexus/zip_engine.h"

namespace nexus {

// Ten fixed-width fields, each kept blank-padded to its width.
struct ZipMatch {
  std::string StateCode = std::string(2, ' ');
  std::string ZipCode = std::string(5, ' ');
  std::string RangeEnd = std::string(5, ' ');
  std::string GeoCode = std::string(2, ' ');
  std::string ExtLow = std::string(4, ' ');
  std::string ExtHigh = std::string(4, ' ');
  std::string City = std::string(26, ' ');
  std::string CountyCode = std::string(3, ' ');
  std::string CountyName = std::string(26, ' ');
  std::string OutsideCityLimits = std::string(3, ' ');  // "Yes" or blanks

  bool operator==(const ZipMatch&) const = default;
};

inline constexpr std::size_t kMatchLineLength = 86;
inline constexpr std::size_t kRangeLineLength = 82;
static_assert(5 + 1 + 4 + 1 + 5 + 1 + 4 + 1 + 2 + 1 + 26 + 1 + 3 + 1 + 26 + 1 + 3 == kMatchLineLength,
              "a match line holds every field of a match and the blanks between them");
static_assert(5 + 20 + 26 + 1 + 3 + 1 + 26 == kRangeLineLength,
              "a range line holds the ZIP code, the city and the county of its match");

// Left-aligned, padded with blanks, cut at the width.
std::string Padded(std::string_view text, std::size_t width);
// The number a text begins with, leading blanks skipped; 0 when it begins with no number.
long NumericValue(std::string_view text);

// Entry i of the answer as a match: the plain mapping, or the Canadian one for a section whose
// state code box reads "CN".
ZipMatch MatchFromAnswer(const ZipAnswerEntry& entry, bool canadian_section);

// The picker's line for a match, by the match's own state code.
std::string MatchLine(const ZipMatch& match);
// The picker's line for ZIP code zip of the range of match.
std::string RangeLine(long zip, const ZipMatch& match);
// The fields of a picker line by the plain or the Canadian columns; the state code is left alone.
void CutMatchLine(std::string_view line, bool canadian_section, ZipMatch& match);

// The completion code's message; error is set for the codes that refuse the request.
std::string CompletionMessage(int16_t code, bool& error);

}  // namespace nexus

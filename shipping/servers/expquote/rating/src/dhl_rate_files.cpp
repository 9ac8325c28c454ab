/*
 * Reads the bar-separated text files with which a shipper's own rates are loaded: rate rows, the
 * station directory and special rates. dhl_scan_fields checks the line count and the field counts;
 * the three line readers share read_rows, which splits and trims each line and hands the fields to
 * a row reader for that file. A single broken line voids the whole result, but reading goes on so
 * that each broken line is logged. dhl_rating_series then takes the series letter from the special
 * rows.
 */
#include "expquote/rating/dhl_rate_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

namespace dhl {
namespace {

constexpr size_t kCodeLength = 5;
constexpr size_t kStationLength = 3;
constexpr size_t kTextLength = 25;
constexpr int kLastLineNumber = std::numeric_limits<int16_t>::max();

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool blank(const std::string& line) { return trimmed(line).empty(); }

// With a shortest length of 0 the empty text passes, which the directory reader uses for fields
// that may be left out.
bool alphanumeric(const std::string& text, size_t shortest, size_t longest) {
  if (text.size() < shortest || text.size() > longest) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool class_letter(const std::string& text) { return text == "X" || text == "D" || text == "W"; }

// Takes an optional minus and digits only, with no plus sign or spaces. The value is written only
// on success.
bool whole_number(const std::string& text, int64_t lowest, int64_t highest, int32_t* value) {
  // Eleven characters are enough for -2147483648 and keep the sum far from overflowing int64_t
  // before the range test.
  if (text.empty() || text.size() > 11) return false;
  size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  int64_t number = 0;
  for (; at < text.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
    number = number * 10 + (text[at] - '0');
  }
  if (text[0] == '-') number = -number;
  if (number < lowest || number > highest) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

// Dollars with up to two decimals, as cents.
bool amount(const std::string& text, int32_t* cents) {
  const size_t point = text.find('.');
  // Without a point, substr(0, npos) takes the whole text as dollars.
  const std::string dollars = text.substr(0, point);
  std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
  if (dollars.empty() && decimals.empty()) return false;
  if (decimals.size() > 2) return false;
  // Padding on the right makes a single decimal count as tens: "12.5" gives 1250 cents. "12."
  // gives 1200 and ".5" gives 50, while a lone point was refused above.
  decimals.resize(2, '0');
  int32_t whole = 0, part = 0;
  // The upper limit keeps the result at 999999999 cents or less, within int32_t.
  if (!dollars.empty() && !whole_number(dollars, 0, 9999999, &whole)) return false;
  if (!whole_number(decimals, 0, 99, &part)) return false;
  *cents = whole * 100 + part;
  return true;
}

bool optional_number(const std::string& text, int64_t lowest, int64_t highest, int32_t* value) {
  if (text.empty()) {
    *value = 0;
    return true;
  }
  return whole_number(text, lowest, highest, value);
}

bool optional_amount(const std::string& text, int32_t* cents) {
  if (text.empty()) {
    *cents = 0;
    return true;
  }
  return amount(text, cents);
}

std::string line_message(const std::string& shown, int line, const char* what) {
  // A long file name is cut by snprintf at the buffer's end and cannot overrun it.
  char text[320];
  std::snprintf(text, sizeof text, "File \"%s\", line %hd: %s", shown.c_str(), static_cast<int16_t>(line), what);
  return text;
}

// Reads every line that is not blank into a row; nothing when any line is broken, each logged.
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> read_rows(const std::string& shown, const std::vector<std::string>& lines,
                                          size_t fields, const RateFileLog& log, ReadRow read_row) {
  std::vector<Row> rows;
  bool whole = true;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (blank(lines[n])) continue;
    std::vector<std::string> values = dhl_split_fields(lines[n]);
    for (std::string& value : values) value = trimmed(value);
    Row row;
    // The count is tested first, because the row readers index the fields without checking.
    if (values.size() != fields || !read_row(values, &row)) {
      log(line_message(shown, static_cast<int>(std::min<size_t>(n + 1, kLastLineNumber)), "invalid format"));
      whole = false;
      continue;
    }
    rows.push_back(std::move(row));
  }
  // Broken input gives nullopt, whereas a file of blank lines gives an empty list.
  if (!whole) return std::nullopt;
  return rows;
}

// Field order: three parts of the name, the minimum, the weight breaks from 4, their rates from
// 24, the rate above the last break at 44, the check value, two texts and two optional numbers.
bool read_rate_row(const std::vector<std::string>& f, CustomRateRow* row) {
  if (!alphanumeric(f[0], 1, kCodeLength) || !class_letter(f[1]) || !alphanumeric(f[2], 1, 1)) return false;
  // The parts are joined without a separator: "AB1", "D" and "E" give "AB1DE".
  row->name = f[0] + f[1] + f[2];
  if (!amount(f[3], &row->minimum)) return false;
  bool ended = false;
  int32_t previous = 0;
  // An empty or zero break ends the list. Breaks 5, 10, 0, 0 are accepted; 5, 5 fails for not
  // ascending and 5, 0, 10 for a break after the end. Rates are still read past the end, so a
  // malformed one there refuses the row too.
  for (size_t n = 0; n < kWeightBreaks; ++n) {
    int32_t weight = 0;
    if (!optional_number(f[4 + n], 0, 99999, &weight) || !optional_amount(f[24 + n], &row->rates[n])) return false;
    if (weight == 0) {
      ended = true;
    } else if (ended || weight <= previous) {
      return false;  // breaks ascend and none follows the end
    }
    row->breaks[n] = ended ? 0 : weight;
    previous = ended ? previous : weight;
  }
  if (!amount(f[44], &row->above)) return false;
  // The field must hold exactly kRateCheckValue; any other number refuses the row.
  if (!whole_number(f[45], 0, 99999, &row->check) || row->check != kRateCheckValue) return false;
  if (f[46].size() > kTextLength || f[47].size() > kTextLength) return false;
  row->texts = {f[46], f[47]};
  return optional_number(f[48], INT32_MIN, INT32_MAX, &row->values[0]) &&
         optional_number(f[49], INT32_MIN, INT32_MAX, &row->values[1]);
}

bool read_directory_row(const std::vector<std::string>& f, DirectoryRow* row) {
  if (!alphanumeric(f[0], 1, kStationLength)) return false;
  row->station = f[0];
  for (size_t series = 0; series < 3; ++series) {
    const std::string& code = f[1 + series];
    const std::string& zone = f[4 + series];
    // A rate code and its zone come together or are both empty; an empty pair is stored as an
    // empty code and zone 0.
    if (!alphanumeric(code, 0, kCodeLength) || !alphanumeric(zone, 0, 1) || code.empty() != zone.empty()) return false;
    row->rate_codes[series] = code;
    row->zones[series] = zone.empty() ? 0 : zone[0];
  }
  return true;
}

bool read_special_row(const std::vector<std::string>& f, SpecialRateRow* row) {
  // The mark is either empty or P, and an empty one is stored as a space.
  if (!alphanumeric(f[0], 1, kStationLength) || !class_letter(f[1]) || !(f[2].empty() || f[2] == "P") ||
      !alphanumeric(f[3], 1, kCodeLength)) {
    return false;
  }
  row->station = f[0];
  row->class_letter = f[1][0];
  row->mark = f[2].empty() ? ' ' : 'P';
  row->rate_code = f[3];
  return true;
}

}  // namespace

// A bar closes a field rather than separating two, so "a|b|" and "a|b" both give two fields. An
// empty last field needs its own bar: "a|b||" gives three.
std::vector<std::string> dhl_split_fields(const std::string& line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    fields.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // Blanks after the last bar are not a field, so trailing spaces do not change the count.
  if (start < text.size() && !blank(text.substr(start))) fields.push_back(text.substr(start));
  return fields;
}

bool dhl_scan_fields(const std::string& shown, const std::vector<std::string>& lines, size_t fields,
                     const RateFileLog& log) {
  // Refused before the loop, so the line numbers below fit the int16_t that line_message prints.
  if (lines.size() > static_cast<size_t>(kLastLineNumber)) {
    log("File \"" + shown + "\" has too many lines");
    return false;
  }
  bool whole = true;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (blank(lines[n])) continue;
    const size_t count = dhl_split_fields(lines[n]).size();
    if (count == fields) continue;
    char what[48];
    // The count is capped before it is narrowed, so a line with very many bars does not show a
    // negative number.
    std::snprintf(what, sizeof what, "contains %hd fields",
                  static_cast<int16_t>(std::min<size_t>(count, static_cast<size_t>(kLastLineNumber))));
    log(line_message(shown, static_cast<int>(n + 1), what));
    whole = false;
  }
  return whole;
}

std::optional<std::vector<CustomRateRow>> dhl_read_rate_lines(const std::string& shown,
                                                              const std::vector<std::string>& lines,
                                                              const RateFileLog& log) {
  return read_rows<CustomRateRow>(shown, lines, kRateFileFields, log, read_rate_row);
}

std::optional<std::vector<DirectoryRow>> dhl_read_directory_lines(const std::string& shown,
                                                                  const std::vector<std::string>& lines,
                                                                  const RateFileLog& log) {
  return read_rows<DirectoryRow>(shown, lines, kDirectoryFileFields, log, read_directory_row);
}

std::optional<std::vector<SpecialRateRow>> dhl_read_special_lines(const std::string& shown,
                                                                  const std::vector<std::string>& lines,
                                                                  const RateFileLog& log) {
  return read_rows<SpecialRateRow>(shown, lines, kSpecialFileFields, log, read_special_row);
}

// Only the first special row is looked at: the first character of its rate code is the series,
// provided it is among kSeriesLetters. An empty list gives nothing.
std::optional<char> dhl_rating_series(const std::vector<SpecialRateRow>& specials) {
  if (specials.empty() || specials.front().rate_code.empty()) return std::nullopt;
  const char series = specials.front().rate_code[0];
  if (std::strchr(kSeriesLetters, series) == nullptr) return std::nullopt;
  return series;
}

}  // namespace dhl

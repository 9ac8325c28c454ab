/*
 * Turns typed weights into thousandths of a pound and prints such weights back as pounds, or as
 * pounds and ounces. Parsing picks up to two numbers out of free text and ignores the words
 * between them. Every layout except whole pounds goes through the same split into pounds and
 * tenths of an ounce, and both ways round a fraction of a positive weight up.
 */
#include "ups/charts/weight_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/base/number_text.h"

namespace ups {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The next number from at on: digits with at most one '.', as thousandths.
bool next_number(std::string_view text, size_t* at, int64_t* thousandths) {
  size_t i = *at;
  // Other characters are skipped, a minus sign included. A '.' starts a number only right before a
  // digit, so "lbs. 5" yields 5.
  while (i < text.size() && !is_digit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1])))
    ++i;
  if (i >= text.size()) return false;
  size_t start = i;
  bool point = false;
  while (i < text.size() && (is_digit(text[i]) || (text[i] == '.' && !point))) {
    if (text[i] == '.') point = true;
    ++i;
  }
  *thousandths = foundation::num_parse_scaled(text.substr(start, i - start), 3);
  *at = i;
  return true;
}

bool mentions_ounces(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("OZ") != std::string::npos || upper.find("OUNC") != std::string::npos;
}

int32_t clamp32(int64_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }

}  // namespace

int32_t wt_parse(std::string_view text) {
  size_t at = 0;
  int64_t first = 0, second = 0;
  if (!next_number(text, &at, &first)) return 0;
  // A second number always counts as ounces: "2 lbs 8 oz" gives 2000 + 8000 / 16 = 2500. A lone
  // number is pounds unless the text mentions ounces.
  if (next_number(text, &at, &second)) return clamp32(first + second / 16);
  return clamp32(mentions_ounces(text) ? first / 16 : first);
}

void wt_split_lbs_oz(int32_t weight, int32_t* pounds, int32_t* tenths) {
  int64_t magnitude = weight < 0 ? -static_cast<int64_t>(weight) : weight;
  int64_t lbs = magnitude / 1000;
  int64_t t = ((magnitude % 1000) * 16 + 99) / 100;
  // Rounding up can reach 16.0 oz: 1999 gives (15984 + 99) / 100 = 160 tenths, which becomes 2 lbs
  // 0.0 oz.
  if (t >= 160) {
    ++lbs;
    t = 0;
  }
  *pounds = static_cast<int32_t>(weight < 0 ? -lbs : lbs);
  *tenths = static_cast<int32_t>(t);
}

char* wt_format(WeightLayout layout, int32_t weight, char* out, size_t size) {
  if (out == nullptr || size == 0) return out;
  if (layout == WeightLayout::kWholePounds) {
    int64_t w = weight;
    long pounds = static_cast<long>(w >= 0 ? (w + 999) / 1000 : (w - 999) / 1000);
    snprintf(out, size, "%ld", pounds);
    return out;
  }
  int32_t pounds = 0, tenths = 0;
  wt_split_lbs_oz(weight, &pounds, &tenths);
  long lbs = pounds, oz = tenths / 10, tenth = tenths % 10;
  switch (layout) {
    case WeightLayout::kLbsOz: snprintf(out, size, "%ld lbs %ld.%1ld oz", lbs, oz, tenth); break;
    case WeightLayout::kPaddedOunces: snprintf(out, size, "%ld %2ld.%1ld", lbs, oz, tenth); break;
    default: snprintf(out, size, "%ld %ld.%1ld", lbs, oz, tenth); break;
  }
  return out;
}

}  // namespace ups

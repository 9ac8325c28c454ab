// Amount columns and the edit mask.
#include "amount_text.h"

#include <cmath>
#include <cstdio>

#include "taxdata/field.h"

namespace qltreprt {
namespace {

// Turns amounts into fixed-width text for report columns. Both functions work on the absolute
// value and round before they test for zero, so an amount that rounds away prints as blanks. Only
// amount_column shows the sign.
constexpr char kMask[] = "ZZ,ZZZ,ZZZ.ZZ";
constexpr int kMaskWidth = sizeof kMask - 1;
constexpr int kMaskDigits = 10;

}  // namespace

std::string amount_column(double value, int width, bool whole_dollars) {
  const int places = whole_dollars ? 0 : 2;
  const double rounded = taxdata::round_to_places(std::fabs(value), places);
  if (rounded == 0.0) return std::string(static_cast<std::size_t>(width), ' ');
  const double limit = std::pow(10.0, whole_dollars ? width - 1 : width - 4);
  // The limit is tested on the rounded value: at width 8 with cents, 9999.996 becomes 10000.00,
  // one character too many, and prints as seven ">" and a blank.
  if (rounded >= limit) return std::string(static_cast<std::size_t>(width - 1), '>') + ' ';
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f%c", width - 1, places, rounded, value < 0 ? '-' : ' ');
  return text;
}

std::string edit_mask_amount(double value) {
  const double cents = taxdata::round_to_places(std::fabs(value) * 100.0, 0);
  if (cents == 0.0) return std::string(kMaskWidth, ' ');
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*.0f", kMaskDigits, std::fmod(cents, 1e10));
  std::string out(kMask);
  int next = kMaskDigits - 1;
  for (int i = kMaskWidth - 1; i >= 0; --i)
    if (out[i] == 'Z' || out[i] == '9') out[i] = digits[next--];
  // Blanks zeros and commas up to the first significant digit or the point: 1234.5 goes from
  // "00,001,234.50" to "1,234.50" behind five blanks.
  for (int i = 0; i < kMaskWidth && out[i] != '.'; ++i) {
    if (out[i] == '0' && kMask[i] == 'Z') out[i] = ' ';
    else if (out[i] == ',') out[i] = ' ';
    else if (out[i] != ' ') break;
  }
  return out;
}

}  // namespace qltreprt

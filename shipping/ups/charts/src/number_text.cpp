/*
 * Accepts plain decimal text with an optional leading minus, at most one point and at least one
 * digit, so "-.5" and "5." pass while "-" and "+5" fail.
 */
#include "ups/charts/number_text.h"

namespace ups {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool num_is_value(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  bool digit = false, point = false;
  for (; at < text.size(); ++at) {
    if (is_digit(text[at])) {
      digit = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace ups

// The logic of the Currency dialog: a listed currency fixes code and digits and locks both fields;
// "Unlisted Currency" frees them. On opening the entry whose code and digits equal the page's
// exactly is selected, otherwise the unlisted one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "page_texts.h"
#include "page_values.h"

namespace cardpipe_pages {

inline constexpr std::size_t kCurrencyCodeMaxLength = 3;
inline constexpr int kMaxCurrencyDigits = 9;

class CurrencyDialogModel {
 public:
  explicit CurrencyDialogModel(const PageValues& page);

  // The listed codes, as the sorted code list shows them.
  static std::vector<std::string> ListedCodes();

  std::size_t selection() const { return selection_; }
  const std::string& code() const { return code_; }
  // The digits list's index, 0 to 9.
  int digits() const { return digits_; }
  // Whether the code and digits fields take input.
  bool fields_enabled() const { return selection_ == kUnlistedCurrency; }

  // A selection of the currency list (an index past its end is ignored).
  void Select(std::size_t index);
  // The code as typed, cut to three characters.
  void SetCode(std::string code);
  // The digits value, clamped to 0 to 9.
  void SetDigits(int digits);

  // What OK hands the page: its values with the code and the digits.
  PageValues Edited() const;

 private:
  const PageValues page_;
  std::size_t selection_ = kUnlistedCurrency;
  std::string code_;
  int digits_ = 0;
};

}  // namespace cardpipe_pages

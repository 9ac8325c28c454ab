// Entries of the state lists and of the product description table.
#pragma once

#include <cstdint>
#include <string>

#include "shell/fixed_text.h"

namespace shell {

inline constexpr int16_t kStateRow = 1;
inline constexpr int16_t kProvinceRow = 3;

struct StateEntry {
  int16_t Selected = 0;  // marked: in the table to be added, in a chosen list to be removed
  int16_t Kind = 0;      // kStateRow, kProvinceRow, or 0 for an empty placeholder
  FixedText<2> NumCode;
  FixedText<2> AlphaCode;  // two blanks or NULs mark an empty list
  FixedText<26> Name;
};

struct ProductEntry {
  int16_t Selected = 0;
  FixedText<9> ProductCode;
  FixedText<15> SecondColumn;
  std::string Description;  // may hold line breaks once wrapped
};

}  // namespace shell

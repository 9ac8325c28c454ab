// One pre-printed DHL airbill: the form of 36 rows of 80 columns for the packages of one airbill
// number, after the printer's advance to the form.
#pragma once

#include <cstdint>

#include "airbill_set.h"

struct TokenList;

namespace expform {

inline constexpr int16_t kStockAirbill = 9000;
inline constexpr int16_t kStockPreAddressed = 9003;

struct AirbillPrinter {
  int16_t model = 0;
  bool pre_addressed = false;  // the shipper's own fields are printed on the stock
};

// The form of packages [begin, end) of the set, its advance before and print command 1 after.
void write_airbill(const AirbillSet& set, size_t begin, size_t end, const TransactionFile& file,
                   const AirbillPrinter& printer, TokenList* reply);

}  // namespace expform

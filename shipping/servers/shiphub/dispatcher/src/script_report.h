// The script report: a stored script laid out in pages of the client's length and width, each
// headed by the application, machine, date and script and footed by its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shiphub/tables/script_seal.h"

struct TokenList;

namespace shiphub {

inline constexpr int16_t kStatusPrinterModel = 85;
inline constexpr int16_t kStatusPrinterStock = 84;
inline constexpr int16_t kStatusFormat = 59;
inline constexpr int kMinPageLength = 12;
inline constexpr int kMinPageWidth = 70;

// The page check of QUERY PRINT and PRINT: a page printer (PRINTER 1 to 9999, else 85), a stock
// (STOCK not 0, else 84) and the standard format (FORMAT 100, else 59).
[[nodiscard]] int16_t check_report_printer(TokenList* request);

struct ReportPage {
  std::vector<std::string> lines;
};

// The pages of a script, each of exactly length lines (at least 12) and width columns (at least
// 70 are used); date is the text the heads show.
std::vector<ReportPage> script_report_pages(const ScriptText& script, int length, int width, const std::string& date);

}  // namespace shiphub

// The carrier's rate files as LOAD RATE reads them: lines of fields each followed by "|" (a
// missing last "|" is taken as given), blanks around a field ignored, blank lines skipped.
//
// RATE.DLM, 50 fields: rate code (up to 5 letters or digits), class letter (X, D or W), zone
// letter, minimum charge, 20 weight breaks in whole pounds (ascending; 0 or empty ends them),
// 20 rates per pound, the rate per pound above the last break, the check value 100, two texts of
// up to 25 characters, two whole numbers. Amounts in dollars with up to two decimals.
// DIRECT.DLM, 12 fields: station code, the rate codes of the series Z, A and L, their zone
// letters (a series without a code has no zone), five descriptive fields that are not kept.
// SPECIAL.DLM, 4 fields: station code, class letter, "P" or blank, rate code.
//
// Every broken line is logged, "File \"%s\", line %hd: contains %hd fields" or "File \"%s\", line
// %hd: invalid format", with the file's name as the client sees it; a file with one gives nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "expquote/rating/dhl_custom_rates.h"

namespace dhl {

inline constexpr size_t kRateFileFields = 50;
inline constexpr size_t kDirectoryFileFields = 12;
inline constexpr size_t kSpecialFileFields = 4;

using RateFileLog = std::function<void(const std::string& line)>;

std::vector<std::string> dhl_split_fields(const std::string& line);

// Logs every line whose field count is not the one given; true when there is none.
[[nodiscard]] bool dhl_scan_fields(const std::string& shown, const std::vector<std::string>& lines, size_t fields,
                                   const RateFileLog& log);

std::optional<std::vector<CustomRateRow>> dhl_read_rate_lines(const std::string& shown,
                                                              const std::vector<std::string>& lines,
                                                              const RateFileLog& log);
std::optional<std::vector<DirectoryRow>> dhl_read_directory_lines(const std::string& shown,
                                                                  const std::vector<std::string>& lines,
                                                                  const RateFileLog& log);
std::optional<std::vector<SpecialRateRow>> dhl_read_special_lines(const std::string& shown,
                                                                  const std::vector<std::string>& lines,
                                                                  const RateFileLog& log);

// The rating series: the first letter of the first special rate's code, when it is Z, A or L.
std::optional<char> dhl_rating_series(const std::vector<SpecialRateRow>& specials);

}  // namespace dhl

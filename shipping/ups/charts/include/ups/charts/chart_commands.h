// The commands of the rate chart source format and the reading of its lines.
//
// A source line is trimmed, loses everything from "/*" on, and is then a first word (the
// command) and the trimmed rest (its argument text). A word in square brackets names a command
// in any case; a word made only of digits, '.' and '-' is a weight/rate line (command 25).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ups {

enum ChartCommandId : int {
  kCmdNone = 0,
  kCmdName = 1,
  kCmdDate = 2,
  kCmdZones = 3,
  kCmdKg = 4,
  kCmdDuty = 5,
  kCmdLetter = 6,
  kCmdPak = 7,
  kCmdBox = 8,
  kCmdTube = 9,
  kCmdAddl = 10,
  kCmdCwt = 11,
  kCmdMaxWt = 12,
  kCmdCod = 13,
  kCmdAod = 14,
  kCmdHaz = 15,
  kCmdIns = 16,
  kCmdAddlHand = 17,
  kCmdCallTag = 18,
  kCmdSatDel = 19,
  kCmdDimWt = 20,
  kCmdOversize = 21,
  kCmdStart = 22,
  kCmdEnd = 23,
  kCmdTier = 24,
  kCmdWeight = 25,
  kCmdOverZone = 26,
  kCmdService = 27,
  kCmdDiscount = 28,
  kCmdPostal = 29,
  kCmdZone = 30,
  kCmdRateMethod = 31,
  kCmdCity = 32,
  kCmdCountry = 33,
  kCmdMinChg = 34,
  kCmdOffshore = 35,
  kCmdResidential = 36,
  kCmdCodBundle = 37,
  kCmdBeyondBase = 38,
  kCmdBeyondWt = 39,
  kCmdBeyondChg = 40,
  kCmdDvMin = 41,
  kCmdMetro = 42,
  kCmdHazAccess = 43,
  kCmdMinAvgWt = 44,
  kCmdWtBrk = 45,
  kCmdBeyond = 46,
  kCmdWeekend = 47,
};

inline constexpr size_t kChartLineMax = 250;

// The command id of a word: a bracketed command name in any case, 25 for a number word, else 0.
int rate_chart_keyword(std::string_view word);

// The word of a command id without brackets ("START"); empty for an unknown id.
std::string_view rate_chart_command_name(int id);

struct ChartLine {
  std::string command;   // the first word, as written
  std::string argument;  // the rest, trimmed
};

// Splits a source line (comment cut, trimmed); false for a line left empty.
[[nodiscard]] bool chart_split_line(std::string_view line, ChartLine* out);

// The words of a value list, upper-cased. Every character outside '!', '#'..'&' and '('..'~'
// separates.
std::vector<std::string> chart_value_words(std::string_view text);

// The text of a weight/rate line: the number word itself and its argument, or only the argument
// after "[WEIGHT]".
std::string chart_weight_line_text(std::string_view command, std::string_view argument);

}  // namespace ups

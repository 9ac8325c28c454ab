/*
 * Takes a line of chart source apart and identifies its command. chart_split_line strips the
 * comment and separates the first word from the rest; rate_chart_keyword turns such a word into a
 * command id. A weight line has no keyword, so its first number lands in the command half;
 * chart_weight_line_text joins the halves again, and chart_value_words cuts a text into words.
 */
#include "ups/charts/chart_commands.h"

#include <cctype>

namespace ups {
namespace {

// The position of a name is its command id, so the order must follow the ids; the assertion below
// checks only the number of names.
constexpr std::string_view kNames[] = {
    "",          "NAME",       "DATE",       "ZONES",      "KG",       "DUTY",     "LETTER",     "PAK",
    "BOX",       "TUBE",       "ADDL",       "CWT",        "MAXWT",    "COD",      "AOD",        "HAZ",
    "INS",       "ADDLHAND",   "CALLTAG",    "SATDEL",     "DIMWT",    "OVERSIZE", "START",      "END",
    "TIER",      "WEIGHT",     "OVERZONE",   "SERVICE",    "DISCOUNT", "POSTAL",   "ZONE",       "RATEMETHOD",
    "CITY",      "COUNTRY",    "MINCHG",     "OFFSHORE",   "RESIDENTIAL", "CODBUNDLE", "BEYONDBASE", "BEYONDWT",
    "BEYONDCHG", "DVMIN",      "METRO",      "HAZACCESS",  "MINAVGWT", "WTBRK",    "BEYOND",     "WEEKEND",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kCmdWeekend + 1);

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
  return text;
}

// Only a is raised to capitals; b must already be in capitals, as kNames is.
bool same_upper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// Checks characters, not form: "1-5" passes, and so does a lone "-".
bool is_number_word(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

// Blanks, control characters, both quote marks and bytes above '~' separate words. A comma does
// not: "1,000" stays one word.
bool is_value_char(unsigned char c) { return c == '!' || (c >= '#' && c <= '&') || (c >= '(' && c <= '~'); }

}  // namespace

int rate_chart_keyword(std::string_view word) {
  if (is_number_word(word)) return kCmdWeight;
  if (word.size() < 3 || word.front() != '[' || word.back() != ']') return kCmdNone;
  std::string_view inner = word.substr(1, word.size() - 2);
  // Starts at 1 to pass over the empty name at index 0.
  for (int id = 1; id <= kCmdWeekend; ++id)
    if (same_upper(inner, kNames[id])) return id;
  return kCmdNone;
}

std::string_view rate_chart_command_name(int id) { return id > 0 && id <= kCmdWeekend ? kNames[id] : std::string_view(); }

bool chart_split_line(std::string_view line, ChartLine* out) {
  // A comment runs to the end of the line; no closing mark is looked for. A line with nothing
  // before it returns false and leaves out untouched.
  size_t comment = line.find("/*");
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  line = trim(line);
  if (line.empty()) return false;
  size_t end = 0;
  while (end < line.size() && !is_white(line[end])) ++end;
  out->command.assign(line.substr(0, end));
  out->argument.assign(trim(line.substr(end)));
  return true;
}

std::vector<std::string> chart_value_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (is_value_char(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is emptied before the next word.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string chart_weight_line_text(std::string_view command, std::string_view argument) {
  // "[WEIGHT]" with "1-5 2.50" gives "1-5 2.50"; so does "1-5" with "2.50".
  if (!command.empty() && command.front() == '[') return std::string(argument);
  std::string text(command);
  if (!argument.empty()) {
    text += ' ';
    text += argument;
  }
  return text;
}

}  // namespace ups

/*
 * Checks a print request's printer items and lays a script out as pages. The body is first cut
 * into lines, the two head lines are built once, and each page then takes the next lines and is
 * filled up to the full length.
 */
#include "script_report.h"

#include <cstdio>

#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"

namespace shiphub {
namespace {

constexpr int16_t kStandardFormat = 100;
constexpr int kHeadLines = 4;  // two heads, the rule and a blank line
constexpr int kFootLines = 2;  // a blank line and the page number

std::string printed(const char* format, const std::string& first, const std::string& second) {
  char line[512];
  std::snprintf(line, sizeof line, format, first.c_str(), second.c_str());
  return line;
}

std::string fitted_line(std::string line, size_t width) {
  if (line.size() > width) line.resize(width);
  return line;
}

// The body as lines of at most width characters.
std::vector<std::string> body_lines(const std::string& body, size_t width) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < body.size()) {
    size_t end = body.find('\n', at);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(at, end - at);
    // Lines ending in CR LF lose the CR as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Runs at least once, so an empty line stays as a blank one. At width 70 a line of 150
    // characters gives 70, 70 and 10; one of 140 gives just two.
    do {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    } while (!line.empty());
    // Steps over the line feed; one at the very end of the body adds no further line.
    at = end + 1;
  }
  return lines;
}

}  // namespace

int16_t check_report_printer(TokenList* request) {
  int16_t printer = 0, stock = 0, format = 0;
  if (!token_short(request, TOKEN_PRINTER, 0, &printer) || printer < 1 || printer > 9999) return kStatusPrinterModel;
  if (!token_short(request, TOKEN_STOCK, 0, &stock) || stock == 0) return kStatusPrinterStock;
  if (!token_short(request, TOKEN_FORMAT, 0, &format) || format != kStandardFormat) return kStatusFormat;
  return 0;
}

std::vector<ReportPage> script_report_pages(const ScriptText& script, int length, int width, const std::string& date) {
  if (width < kMinPageWidth) width = kMinPageWidth;
  const size_t columns = static_cast<size_t>(width);
  // Length must be above 6, or no room is left for the body and the loop below could not advance;
  // the least length of 12 leaves 6 body lines.
  const size_t per_page = static_cast<size_t>(length - kHeadLines - kFootLines);
  const std::vector<std::string> body = body_lines(script.body, columns);

  std::string head = printed("Application: %-15s           Machine:  %-8s", script.application, script.machine);
  // Padding puts the date's end in the last column, if at least one blank fits between.
  if (head.size() + 1 + date.size() <= columns) head += std::string(columns - head.size() - date.size(), ' ');
  head += date;
  const std::string second = printed("Script:      %-25s Argument: %s", script.name, "");

  std::vector<ReportPage> pages;
  size_t next = 0;
  // An empty script still gives one page.
  do {
    ReportPage page;
    page.lines = {fitted_line(head, columns), fitted_line(second, columns), std::string(columns, '-'), ""};
    // Past the end of the body blank lines fill the page, which keeps the page number on the last
    // line.
    for (size_t n = 0; n < per_page; ++n) page.lines.push_back(next < body.size() ? body[next++] : "");
    page.lines.push_back("");
    char number[32];
    std::snprintf(number, sizeof number, "Page %hd", static_cast<int16_t>(pages.size() + 1));
    const size_t text = std::string(number).size();
    // Centred: "Page 1" has 6 characters, so 70 columns put 32 blanks before it.
    page.lines.push_back(std::string(text < columns ? (columns - text) / 2 : 0, ' ') + number);
    pages.push_back(std::move(page));
  } while (next < body.size());
  return pages;
}

}  // namespace shiphub

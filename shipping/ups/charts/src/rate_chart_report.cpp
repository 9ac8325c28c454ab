/*
 * Lays out a decoded rate chart as text pages. The per-zone rows come first, in blocks of
 * kRateReportZonesPerBlock columns with one pass over the rows per block; codes with a fixed
 * number of values follow as a list. Lines go through a ReportPager that calls heading() at the
 * start of a page. block_heading_ links the two: it holds the column titles of the current block,
 * so a page break inside the block repeats them. A failed write ends the report with false.
 */
#include "ups/charts/rate_chart_report.h"

#include <algorithm>
#include <cstdio>

#include "foundation/base/blank_text.h"

namespace ups {
namespace {

// The whole part in width characters (its sign included), then the decimals.
std::string fixed(int32_t value, int decimals, int width) {
  long v = value;
  long scale = decimals == 3 ? 1000 : decimals == 2 ? 100 : 1;
  // Sign and size are handled apart, because -50 / 100 is 0 and would lose the minus. With 2
  // decimals and width 10, -50 prints as "-0.50" behind eight blanks.
  long magnitude = v < 0 ? -v : v;
  char whole[24], text[48];
  snprintf(whole, sizeof whole, "%s%ld", v < 0 ? "-" : "", magnitude / scale);
  if (decimals == 0) snprintf(text, sizeof text, "%*s", width, whole);
  else snprintf(text, sizeof text, "%*s.%0*ld", width, whole, decimals, magnitude % scale);
  return text;
}

// Values of a code row: "%10ld.%03ld" or "%10ld.%02ld" by their decimals, whole numbers " %ld".
std::string money(int32_t value, int decimals) {
  return decimals == 0 ? " " + std::to_string(value) : fixed(value, decimals, 10);
}

// A charge of a weight or zone row: " %6ld.%02ld".
std::string charge(int32_t value) { return " " + fixed(value, 2, 6); }

// Both forms are 13 characters wide, so the charges line up: 5000 prints as "5" and 5500 as
// "5.500", right-aligned.
std::string weight(int32_t thousandths) {
  char text[32];
  if (thousandths % 1000 == 0) snprintf(text, sizeof text, "%13ld", static_cast<long>(thousandths / 1000));
  else snprintf(text, sizeof text, "%9ld.%03ld", static_cast<long>(thousandths / 1000), static_cast<long>(thousandths % 1000));
  return text;
}

// Lives for one report. It refers to the chart without copying it, and the pager's callback
// captures this, so the object must stay in place while it runs.
class RateReport {
 public:
  RateReport(const GenericChart& chart, const std::string& caller_name, ReportWriter& writer)
      : chart_(chart),
        name_(foundation::txt_is_blank(chart.name.c_str()) ? caller_name : chart.name),
        pager_(writer, kRateReportLines, [this](ReportPager& p) { return heading(p); }) {}

  bool run() {
    for (size_t first = 0; first < chart_.zones.size(); first += kRateReportZonesPerBlock)
      if (!zone_block(first, std::min(chart_.zones.size(), first + kRateReportZonesPerBlock))) return false;
    // Pages started by the code list then carry the page heading without column titles.
    block_heading_.clear();
    bool any = false;
    for (const GenericRow& row : chart_.rows) {
      const GenericCodeInfo* info = row.key < 0 ? generic_code_info(row.key) : nullptr;
      // Weights and per-zone codes were printed in the blocks above.
      if (info == nullptr || info->values == 0) continue;
      // The separating blank line is written with the first code, so a chart without such codes
      // does not end in one.
      if (!any && !pager_.line("")) return false;
      any = true;
      if (!pager_.line(code_line(*info, row))) return false;
    }
    return true;
  }

 private:
  bool heading(ReportPager& pager) {
    char page[32];
    snprintf(page, sizeof page, "Page %hd", static_cast<short>(pager.page()));
    std::string effective = "Effective " + chart_.date;
    std::string text = name_;
    // The column where the date text starts when centred. A name that reaches this column is
    // followed by two blanks instead; the page number is placed in the same way.
    size_t centre = (static_cast<size_t>(kRateReportWidth) - effective.size()) / 2;
    text += std::string(centre > text.size() ? centre - text.size() : 2, ' ') + effective;
    size_t right = static_cast<size_t>(kRateReportWidth) - std::string(page).size();
    text += std::string(right > text.size() ? right - text.size() : 2, ' ') + page;
    std::string dashes(kRateReportWidth, '-');
    if (!pager.line(dashes) || !pager.line(text) || !pager.line(dashes)) return false;
    for (const std::string& line : block_heading_)
      if (!pager.line(line)) return false;
    return true;
  }

  bool zone_block(size_t first, size_t last) {
    std::string zones;
    for (size_t z = first; z < last; ++z) {
      char cell[32];
      // Pads or cuts the zone name to 10 characters, the width charge() gives an amount (a blank,
      // 6 digits, a point, 2 decimals).
      snprintf(cell, sizeof cell, "%10.10s", chart_.zones[z].c_str());
      zones += cell;
    }
    // Must be set before the page check below, since a new page prints these titles from
    // heading().
    block_heading_ = {"", std::string(chart_.kilograms ? "Weight (kgs.)  " : "Weight (lbs.)  ") + zones,
                      std::string(kRateReportWidth, '-')};
    // Asks for the 3 title lines plus one row, so that titles are not left alone at the foot of a
    // page. Page 0 means nothing has been printed yet.
    if (pager_.page() == 0 || pager_.room() < static_cast<int>(block_heading_.size()) + 1) {
      pager_.end_page();  // the page heading then writes the block's
    } else {
      for (const std::string& line : block_heading_)
        if (!pager_.line(line)) return false;
    }
    for (const GenericRow& row : chart_.rows) {
      const GenericCodeInfo* info = row.key < 0 ? generic_code_info(row.key) : nullptr;
      // The rows that remain hold one value per zone, which makes the index z valid for them.
      if (row.key < 0 && (info == nullptr || info->values != 0)) continue;
      char label[32];
      snprintf(label, sizeof label, "%-13.13s", info != nullptr ? info->label : "");
      std::string text = info != nullptr ? label : weight(row.key);
      for (size_t z = first; z < last; ++z) text += charge(row.values[z]);
      if (!pager_.line(text)) return false;
    }
    return true;
  }

  // The label is padded to 26 characters but not cut, so a longer one moves its values to the
  // right.
  static std::string code_line(const GenericCodeInfo& info, const GenericRow& row) {
    char label[40];
    snprintf(label, sizeof label, "%-26s", info.label);
    std::string text = label;
    for (int32_t value : row.values) text += money(value, info.decimals);
    return text;
  }

  const GenericChart& chart_;
  std::string name_;
  std::vector<std::string> block_heading_;
  ReportPager pager_;
};

}  // namespace

bool rate_chart_report(const GenericChart& chart, const std::string& caller_name, ReportWriter& writer) {
  return RateReport(chart, caller_name, writer).run();
}

}  // namespace ups

// The 132-column lines of the audit summary report, each built in a buffer of blanks: the page
// header, the column headers, detail, total and summary lines.
#pragma once

#include <string>

#include "tax030_card.h"
#include "tax030_temp.h"

namespace qltreprt {

inline constexpr std::size_t kTax030Width = 132;

// The six sums of a total level and the mark of the record added last.
struct Tax030Tally {
  double amounts[kTax030Amounts] = {};
  char mark = ' ';

  void add(const Tax030TempRec& r);
  void clear() { *this = Tax030Tally{}; }
  double taxes() const { return amounts[2] + amounts[3] + amounts[4] + amounts[5]; }
};

class Tax030Lines {
 public:
  Tax030Lines(const Tax030Card& card, std::string run_date, std::string run_time);

  // The five lines of the page header (the first page begins with a blank for the form feed).
  std::string page_header(int page) const;
  // The two column header lines, with the empty line after the second.
  std::string column_headers() const;
  std::string detail_line(const Tax030TempRec& r) const;
  // The second line of extra detail; description is the reason's text or empty.
  std::string reason_line(const Tax030TempRec& r, const std::string& description) const;
  // A total line: label at 0 (36), "*" at 36 when marked, the amounts.
  std::string total_line(const std::string& label, const Tax030Tally& tally) const;
  std::string invoice_total_line(const Tax030TempRec& r, const Tax030Tally& tally) const;
  // A line of summary.030: gross, credit, the amounts and the taxes total.
  std::string summary_line(const std::string& label, const Tax030Tally& tally, double credit) const;

 private:
  void put_amounts(std::string& line, const Tax030Tally& tally) const;

  const Tax030Card& card_;
  std::string run_date_;
  std::string run_time_;
};

// Text placed at a column of a line, cut at the line's end.
void place(std::string& line, std::size_t column, const std::string& text, std::size_t width = std::string::npos);

}  // namespace qltreprt

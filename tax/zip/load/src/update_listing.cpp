// The pages and record lines of "zip040.out".
#include "update_listing.h"

#include <cstring>

#include "jobs/frame/job_text.h"

namespace postload {
namespace {

// Lays out update records as fixed-column lines and breaks them into pages. record first reserves
// room, which may write a new heading, then builds the line and, when marks are given, a second
// line from the same column table, so the asterisks fall under their fields. The count of lines
// used on the page is shared by the heading, reserve and the record lines.
constexpr int kPageLines = 50;
constexpr std::size_t kLineWidth = 128;

struct Column {
  std::size_t column;
  std::size_t width;
};

// By UpdateField.
constexpr Column kColumns[kUpdateFields] = {
    {13, 2}, {17, 5}, {24, 2}, {28, 4}, {34, 4}, {40, 26}, {68, 3}, {76, 1}, {82, 1}, {84, 5}, {90, 2}, {99, 1}, {8, 1},
};

// Copies exactly the column's width, so text needs no NUL but must be at least that long. The
// line's length does not change.
void place(std::string& line, UpdateField field, const char* text) {
  const Column& c = kColumns[static_cast<std::size_t>(field)];
  line.replace(c.column, c.width, text, c.width);
}

// A ZIP+4 add-on of "0000" is shown blank.
void place_plus4(std::string& line, UpdateField field, const char (&plus4)[4]) {
  place(line, field, std::memcmp(plus4, "0000", 4) == 0 ? "    " : plus4);
}

}  // namespace

std::string update_record_line(const zipio::ZipUpdateRec& r, std::string_view transaction_text) {
  std::string line(kLineWidth, ' ');
  place(line, UpdateField::transaction, &r.transaction);
  place(line, UpdateField::state, r.state_code);
  place(line, UpdateField::zip, r.zip);
  place(line, UpdateField::geo, r.geo);
  place_plus4(line, UpdateField::plus4_low, r.plus4_low);
  place_plus4(line, UpdateField::plus4_high, r.plus4_high);
  place(line, UpdateField::city, r.city);
  place(line, UpdateField::county, r.county_code);
  place(line, UpdateField::multi_county, &r.multi_county);
  place(line, UpdateField::part_of_city, &r.part_of_city);
  place(line, UpdateField::part_zip, r.part_zip);
  place(line, UpdateField::part_geo, r.part_geo);
  place(line, UpdateField::city_limits, &r.city_limits);
  // Cut or padded to 15 characters, so the replacement fills columns 111 to 125 and the line stays
  // 128 wide.
  std::string text(transaction_text.substr(0, 15));
  text.resize(15, ' ');
  line.replace(111, 15, text);
  return line;
}

std::string marks_line(const FieldMarks& marks) {
  std::string line(kLineWidth, ' ');
  for (int i = 0; i < kUpdateFields; ++i)
    if (marks.marked[static_cast<std::size_t>(i)])
      line.replace(kColumns[i].column, kColumns[i].width, kColumns[i].width, '*');
  return line;
}

void UpdateListing::page_header() {
  ++page_;
  listing_.write(jobframe::format("\f%-50s%-70sPAGE %3d\n%s\n", "ZIP040", "P O S T I V A  U P D A T E", page_,
                                  run_date_.c_str()));
  listing_.write(jobframe::format(
      "%s\n%s\n\n",
      "                   ZIP      ---ZIP----                                    MULTI PART OF CITY    OUTSIDE",
      "            STATE CODE GEO  EXT1  EXT2  CITY                       COUNTY  CNTY CODE ZIP GEO  CITY LIMITS   "
      "TRANSACTION"));
  // The heading's own lines: title, run date, two lines of column names and a blank.
  count_ = 5;
}

void UpdateListing::reserve(int lines) {
  // At count 47 three more lines just fit; at 48 they start a new page. The count begins at 50, so
  // the first reserve of a line or more writes page 1.
  if (count_ + lines > kPageLines) page_header();
}

void UpdateListing::record(const zipio::ZipUpdateRec& record, std::string_view transaction_text,
                           std::string_view message, const FieldMarks* marks) {
  // Three lines are reserved even for a record that takes two, so the record and what follows it
  // stay on one page.
  reserve(3);
  const std::string line = update_record_line(record, transaction_text);
  // Marks take precedence: when they are given, the message is not written.
  if (marks != nullptr) {
    listing_.write(line + "\n" + marks_line(*marks) + "\n\n");
    count_ += 3;
  } else if (!message.empty()) {
    listing_.write(line + "**\n" + std::string(message) + "\n\n");
    count_ += 3;
  } else {
    listing_.write(line + "\n\n");
    count_ += 2;
  }
}

}  // namespace postload

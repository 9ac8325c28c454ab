// ZIP055, the zip code range report: for each state that card parmz055 selects, the zip master in
// city order gathered into rows of consecutive ZIPs of one city and county, with the county's
// name, two rows a line, into "zip055.out".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "list_jobs.h"
#include "report_card.h"
#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/state_slots.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postlist {
namespace {

using jobframe::format;

// Lists, for each chosen state, the ZIP ranges of its cities with their county names. The master
// is read in city order, and each record either extends the latest row or opens a new one, which
// takes its county name from the row before or from the county file. A state's rows are complete
// before they are printed, two to a line. Files are closed before the completion message, which
// appears only if every close succeeded.
constexpr jobframe::JobSetup kSetup{"ZIP055 - Zip Code Range Report Information", "zip055.out", false};
constexpr CardTexts kCardTexts{"ZIP055", "INVALID PROGRAM NAME IN PARM FILE\n",
                               "STATE SELECTION IS ALL AND SEVERAL STATES ARE SELECTED\n",
                               "STATE SELECTION NOT ALL OR BLANK\n", "INVALID STATE SELECTED \n"};
// Two columns of 50 lines put up to 100 rows on a page.
constexpr std::size_t kLinesPerPage = 50;
// What a county code that "cntyind" lacks is shown as, as the engine names it.
constexpr const char* kUnknownCounty = "County Unknown";

// A row for one ZIP has a blank separator and an empty end. Records 10001, 10002 and 10003 of one
// city and county make from "10001", separator '-', to "10003" and last_zip 10003.
struct RangeRow {
  std::string city;
  std::string county_code;
  std::string from;
  char separator = ' ';
  std::string to;
  std::string county_name;
  long last_zip = 0;
};

// Gives the ZIP as a number so that neighbours can be compared: "00501" is 501. A ZIP with a
// non-digit gives -1.
long zip_value(const char (&zip)[5]) {
  if (!zipio::is_numeric(zip)) return -1;
  long n = 0;
  for (char c : zip) n = n * 10 + (c - '0');
  return n;
}

class Zip055 {
 public:
  explicit Zip055(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.paint(170, 80, "ZIP055 - Zip Code Range Report Started\n");
    if (!zipio::zipioseq_load_states(states_)) return fail("Error Filling State Name Table", true);
    if (!zipio::zipiodb_open_county('r')) return fail("Error Opening County Index File", true);
    if (!zipio::zipiodb_open_zip('r')) return fail("Error Opening Zip Master File", true);
    if (!card_.open()) return fail("Error Opening Parameter File (PARMZ055)", true);
    ReportCard card;
    bool end = false;
    // At the plain end of the card file there is no file error to show, so its text is added only
    // when end is false.
    if (!card_.read(card, sizeof card, end)) return fail("Error Reading the Parameter File", !end);
    const std::string problem = check_report_card(card, kCardTexts, true, states_, selected_);
    if (!problem.empty()) return fail(problem.c_str());
    // This one time goes into the heading of every page.
    run_.take_time();
    for (int state = 1; state < zipio::kStateEntries; ++state) {
      if (!selected_[static_cast<std::size_t>(state)]) continue;
      // Fresh for each state, so a row can neither join nor borrow a county name from another
      // state.
      std::vector<RangeRow> rows;
      if (!gather(state, rows)) return fail(zipio::zipio_error_text());
      print_state(state, rows);
    }
    // The closing form feed has to be written before close_files, which closes the listing.
    run_.listing().write("\f");
    const std::uint32_t result = close_files();
    if (result == 1)
      run_.box(format("ZIP055 - Zip Code Range Report Completed Execution.\n%s",
                      "See File ZIP055.OUT for Full Update Information."));
    return result;
  }

 private:
  // The state's records in city order into rows; false after a read failure (recorded).
  bool gather(int state, std::vector<RangeRow>& rows) {
    zipio::ZipMasterRec record;
    // Only the state code is set and the rest of the key stays blank, which makes the record a
    // template for the state's first one.
    std::memset(&record, ' ', sizeof record);
    char code[12];
    std::snprintf(code, sizeof code, "%02d", state);
    std::memcpy(record.state_code, code, 2);
    bool end = false;
    for (zipio::ZipRead how = zipio::ZipRead::start; zipio::zipiodb_read_zip(record, zipio::kCityKey, how, end);
         how = zipio::ZipRead::next) {
      // The first record of another state ends the list normally.
      if (std::memcmp(record.state_code, code, 2) != 0) return true;
      if (!take(record, rows)) return false;
    }
    // The read gave nothing more: end tells the end of the file, which is success, from a failure.
    return end;
  }

  // Adds one record to the rows; false only when the county file could not be read.
  bool take(const zipio::ZipMasterRec& r, std::vector<RangeRow>& rows) {
    const std::string city(r.city, sizeof r.city);
    const std::string county(r.county_code, sizeof r.county_code);
    const long zip = zip_value(r.zip);
    if (!rows.empty()) {
      RangeRow& row = rows.back();
      // Only the next higher ZIP extends a row. After 10003, a record for 10004 joins it, while
      // 10006, a second 10003 or a ZIP with a non-digit starts a new row.
      if (row.city == city && row.county_code == county && zip >= 0 && zip == row.last_zip + 1) {
        row.separator = '-';
        row.to.assign(r.zip, sizeof r.zip);
        row.last_zip = zip;
        return true;
      }
    }
    RangeRow row;
    row.city = city;
    row.county_code = county;
    row.from.assign(r.zip, sizeof r.zip);
    row.last_zip = zip;
    // Rows of one state are all that is held here, so an equal county code means the same county
    // and saves a read of the county file.
    if (!rows.empty() && rows.back().county_code == county)
      row.county_name = rows.back().county_name;
    else if (!county_name(r, row.county_name))
      return false;
    rows.push_back(std::move(row));
    return true;
  }

  // Looks the county up by its full key of state and county code.
  static bool county_name(const zipio::ZipMasterRec& r, std::string& name) {
    zipio::CountyRec county;
    std::memset(&county, ' ', sizeof county);
    std::memcpy(county.state_code, r.state_code, sizeof county.state_code);
    std::memcpy(county.county_code, r.county_code, sizeof county.county_code);
    bool end = false;
    if (zipio::zipiodb_read_county(county, zipio::ZipRead::equal, end)) {
      name.assign(county.county_name, sizeof county.county_name);
      return true;
    }
    name = kUnknownCounty;
    return end;
  }

  // A state without rows prints no page.
  void print_state(int state, const std::vector<RangeRow>& rows) {
    int page = 0;
    for (std::size_t first = 0; first < rows.size(); first += 2 * kLinesPerPage) {
      header(state, ++page);
      const std::size_t on_page = std::min(rows.size() - first, 2 * kLinesPerPage);
      const std::size_t left = std::min(on_page, kLinesPerPage);
      for (std::size_t line = 0; line < left; ++line) {
        std::string text = row_text(rows[first + line], " %-25.25s %-5.5s %c %-5.5s %-24.24s  ");
        if (line + kLinesPerPage < on_page)
          text += row_text(rows[first + kLinesPerPage + line], " %-25.25s %-5.5s %c %-5.5s %-24.24s \n");
        else
          text += "\n";
        run_.listing().write(text);
      }
    }
  }

  // The format must take, in this order, a string, a string, a character and two strings.
  static std::string row_text(const RangeRow& row, const char* format_text) {
    return format(format_text, row.city.c_str(), row.from.c_str(), row.separator, row.to.c_str(),
                  row.county_name.c_str());
  }

  void header(int state, int page) {
    const std::string code_and_name = zipio::state_code_and_name(states_[static_cast<std::size_t>(state)]);
    jobframe::Listing& out = run_.listing();
    out.write(format(
        "\fZIP055                                              P O S T I V A                                      PAGE  %-2.2d.%-5.5d\n",
        state, page));
    out.write(format(
        "                                                   CITY NAME SEQUENCE\n                                             RUN ON %-10.10s AT %-8.8s\n",
        run_.run_date().c_str(), run_.run_time().c_str()));
    // The first two characters are skipped, so the string must be at least that long; the heading
    // shows only what follows them.
    out.write(format("\n STATE   %-20.20s\n\n", code_and_name.c_str() + 2));
    out.write(" CITY                       ZIP RANGE    COUNTY                      ");
    out.write(" CITY                       ZIP RANGE    COUNTY \n");
    out.write("\n");
  }

  // The failure's text, with the last file error after it when one lies behind it.
  std::uint32_t fail(const char* text, bool with_error = false) {
    run_.clear_progress();
    run_.box(with_error ? format("%s\n%s\n", text, zipio::zipio_error_text()) : std::string(text));
    // The result of the closes is dropped, as the job has failed already; their messages still
    // appear after this one.
    close_files();
    return 0;
  }

  // The county file, the zip master and the card; 1 when every close succeeded.
  std::uint32_t close_files() {
    std::uint32_t result = 1;
    // The close is an argument, so it has run before the lambda looks at its result. One failure
    // therefore does not keep the later files from being closed.
    const auto report = [&](bool closed, const char* text) {
      if (closed) return;
      run_.box(text);
      result = 0;
    };
    report(zipio::zipiodb_close_county(), "Error Closing the County Indexed File (PARMZ055)");
    report(zipio::zipiodb_close_zip(), "Error Closing the Zip Master File (PARMZ055)");
    report(card_.close(), "Error Closing the Parameter File (PARMZ055)");
    run_.end_busy();
    // A failed close of the listing turns the result to 0 without a box of its own.
    if (!run_.listing().close()) result = 0;
    return result;
  }

  jobframe::JobRun run_;
  // The card, the state table and the selection belong to one run, as each call builds a new
  // object.
  zipio::ZipTextFile card_{"parmz055"};
  zipio::ZipStateTable states_{};
  SelectedStates selected_{};
};

}  // namespace

std::uint32_t run_zip055(platform::HWND window) { return Zip055(window).run(); }

}  // namespace postlist

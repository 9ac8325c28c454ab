// ZIP050, the zip code file report: the zip master of each state that card parmz050 selects, in
// city order ("A", key 1) or ZIP order ("Z", key 0), two records a line, into "zip050.out".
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
#include "zip/io/state_slots.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postlist {
namespace {

using jobframe::format;

// Prints the zip master for each state chosen on a parameter card, in two columns a page. The card
// is checked against the state table, so the table is loaded first; the check also settles the
// read order and whether the part-of-city columns appear. Each state's records are gathered in
// full before printing, because the right column of a line comes from 48 records further on. Every
// exit after a successful start goes through one closing step, which decides the result.
constexpr jobframe::JobSetup kSetup{"ZIP050 - Zip Code File Report Information", "zip050.out", false};
constexpr CardTexts kCardTexts{
    "ZIP050", "ZIP050: INVALID PROGRAM NAME IN PARM FILE \n", "ZIP050: STATE SELECTION NOT ALL OR BLANK \n",
    "ZIP050: STATE SELECTION NOT ALL OR BLANK \n", "ZIP050: INVALID STATE SELECTED %-2.2s \n"};
// Two columns of 48 lines put up to 96 records on a page.
constexpr std::size_t kLinesPerPage = 48;

// Ties the key the master is read by to the report id and title in the page heading, so the three
// change together.
struct Order {
  int key;
  const char* report_id;
  const char* title;
};
constexpr Order kCityOrder{zipio::kCityKey, "ZIP050A", "         CITY SEQUENCE         "};
constexpr Order kZipOrder{zipio::kZipKey, "ZIP050Z", "       ZIP CODE SEQUENCE       "};

// The field has no NUL, so exactly N characters are compared and copied; zeros must hold at least
// N. A plus-4 of "0000" comes back as four blanks, which keeps the columns aligned.
template <std::size_t N>
std::string blank_when(const char (&field)[N], const char* zeros) {
  return std::memcmp(field, zeros, N) == 0 ? std::string(N, ' ') : std::string(field, N);
}

class Zip050 {
 public:
  explicit Zip050(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    // The time must be taken before the start message, which shows it; page headings use this same
    // time.
    run_.take_time();
    run_.paint(170, 80, format("%8s ZIP050 - Zip Code File Report Started\n", run_.run_time().c_str()));
    if (!card_.open()) return fail("ZIP050: ERROR OPENING THE PARAMETER FILE (PARMZ050)", true);
    if (!zipio::zipiodb_open_zip('r')) return fail("ZIP050: ERROR OPENING THE ZIP MASTER FILE", true);
    if (!zipio::zipioseq_load_states(states_)) return fail(zipio::zipio_error_text(), false);
    ReportCard card;
    bool end = false;
    // A card file that is merely at its end has no file error behind it, so the error text is
    // added only when end is false.
    if (!card_.read(card, sizeof card, end)) return fail("ZIP050: ERROR VALIDATING PARAMETER FILE", !end);
    const std::string problem = check_card(card);
    if (!problem.empty()) return fail(problem.c_str(), false);
    bool listed = true;
    // State numbers start at 1, and the first read failure stops the loop.
    for (int state = 1; state < zipio::kStateEntries && listed; ++state)
      if (selected_[static_cast<std::size_t>(state)]) listed = list_state(state);
    if (!listed) return fail(zipio::zipio_error_text(), false);
    run_.listing().write("\f");
    run_.take_time();
    run_.box(format("%8s ZIP050 - Zip Code File Report Completed Execution.\n%s\n", run_.run_time().c_str(),
                    "See File ZIP050.OUT for Full Update Information."));
    return close_files(1);
  }

 private:
  std::string check_card(const ReportCard& card) {
    // With another program name the report letter is not looked at; the shared check below then
    // returns the wrong-program text.
    if (std::memcmp(card, "ZIP050", 6) == 0) {
      if (card[6] == ' ') return "ZIP050: NO REPORT SELECTION IN PARM FILE \n";
      if (card[6] != 'A' && card[6] != 'Z') return "ZIP050: INVALID REPORT SELECTION CODE \n";
      order_ = card[6] == 'A' ? &kCityOrder : &kZipOrder;
      // Only an "N" here drops the part-of-city columns; a blank or any other character keeps
      // them.
      part_of_city_ = card[7] != 'N';
    }
    return check_report_card(card, kCardTexts, false, states_, selected_);
  }

  // False after a read failure (recorded).
  bool list_state(int state) {
    std::vector<zipio::ZipMasterRec> records;
    zipio::ZipMasterRec record;
    std::memset(&record, ' ', sizeof record);
    // Twelve characters hold any int with its sign and NUL; state 7 gives "07".
    char code[12];
    std::snprintf(code, sizeof code, "%02d", state);
    std::memcpy(record.state_code, code, 2);  // the rest blank: a template for the state's first record
    bool end = false;
    bool past_state = false;
    for (zipio::ZipRead how = zipio::ZipRead::start; zipio::zipiodb_read_zip(record, order_->key, how, end);
         how = zipio::ZipRead::next) {
      past_state = std::memcmp(record.state_code, code, 2) != 0;
      if (past_state) break;
      records.push_back(record);
    }
    // Reading stops in three ways: at a record of another state, at the end of the file, or at a
    // failure. The first two are normal, also when no record was found.
    if (!past_state && !end) return false;
    print_state(state, records);
    return true;
  }

  // A state without records prints nothing, not even a heading. With 100 records, page 1 takes 96
  // and page 2 the other 4.
  void print_state(int state, const std::vector<zipio::ZipMasterRec>& records) {
    int page = 0;
    for (std::size_t first = 0; first < records.size(); first += 2 * kLinesPerPage) {
      header(state, ++page);
      const std::size_t on_page = std::min(records.size() - first, 2 * kLinesPerPage);
      const std::size_t left = std::min(on_page, kLinesPerPage);
      for (std::size_t line = 0; line < left; ++line) {
        std::string text = entry(records[first + line]);
        if (line + kLinesPerPage < on_page) text += entry(records[first + kLinesPerPage + line]);
        run_.listing().write(text + "\n");
      }
      run_.listing().write("\nNOTE: * OUTSIDE CITY LIMITS\n");
    }
  }

  void header(int state, int page) {
    const std::string code_and_name = zipio::state_code_and_name(states_[static_cast<std::size_t>(state)]);
    const char* part_heading = part_of_city_ ? "P ZIP GEO" : "         ";
    jobframe::Listing& out = run_.listing();
    out.write(format(
        "\f%-7.7s                                              P O S T I V A                                      PAGE  %-2.2d.%-5.5d\n",
        order_->report_id, state, page));
    out.write(format(
        "                                            %-31.31s\n                                              RUN ON %-10.10s AT %-8.8s\n\n",
        order_->title, run_.run_date().c_str(), run_.run_time().c_str()));
    out.write(format("STATE %-14.14s\n\n", code_and_name.c_str()));
    out.write(format(
        "   CITY                   ZIP  GEO ZIP EXT   M CNTY %-9.9s   CITY                   ZIP  GEO ZIP EXT   M CNTY %-9.9s\n\n",
        part_heading, part_heading));
  }

  std::string entry(const zipio::ZipMasterRec& r) const {
    const bool part_shown = part_of_city_ && std::memcmp(r.part_zip, "00000", 5) != 0;
    const std::string low = blank_when(r.plus4_low, "0000");
    const std::string high = blank_when(r.plus4_high, "0000");
    // The precisions bound how much of each record field is read, since the fields are not
    // NUL-terminated. The temporary strings live until format returns.
    return format(" %c %-22.22s %-5.5s %-2.2s %-4.4s %-4.4s %c %-3.3s %c %-5.5s %-2.2s", r.city_limits, r.city, r.zip,
                  r.geo, low.c_str(), high.c_str(), r.multi_county, r.county_code, part_of_city_ ? r.part_of_city : ' ',
                  part_shown ? std::string(r.part_zip, 5).c_str() : "     ",
                  part_shown ? std::string(r.part_geo, 2).c_str() : "  ");
  }

  // The box is filled before the closes, so it shows the error of the step that failed. The result
  // is 0 whatever the closes give.
  std::uint32_t fail(const char* text, bool with_error) {
    run_.clear_progress();
    run_.box(with_error ? format("%s\n%s\n", text, zipio::zipio_error_text()) : std::string(text));
    return close_files(0);
  }

  // Every close is tried even when an earlier one fails, and a failure can only turn the result to
  // 0. Early failures also come here, before the card or the master has been opened.
  std::uint32_t close_files(std::uint32_t result) {
    run_.end_busy();
    if (!run_.listing().close()) result = 0;
    if (!card_.close()) {
      run_.box("ZIP050: ERROR CLOSING THE PARAMETER FILE (PARMZ050)");
      result = 0;
    }
    if (!zipio::zipiodb_close_zip()) {
      run_.box("ZIP050: ERROR CLOSING THE ZIP MASTER FILE");
      result = 0;
    }
    return result;
  }

  jobframe::JobRun run_;
  zipio::ZipTextFile card_{"parmz050"};
  // Must be loaded before the card check, which looks each slot up in it; the headings take the
  // state names from it.
  zipio::ZipStateTable states_{};
  SelectedStates selected_{};
  const Order* order_ = &kZipOrder;
  bool part_of_city_ = true;
};

}  // namespace

std::uint32_t run_zip050(platform::HWND window) { return Zip050(window).run(); }

}  // namespace postlist

// ZIP070, the county directory report: the county file in key order, a page for each state,
// three counties a line, into "zip070.out".
#include <cstring>
#include <string>

#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "list_jobs.h"
#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/state_slots.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postlist {
namespace {

using jobframe::format;

// Walks the whole county file in key order and prints it three counties to a line, with no
// parameter card. Printing works on running state: the current state code, the place in the line
// and the lines used on the page. A change of state or a full page brings a new heading. An open
// line must be ended before a new state's heading and before the closing form feed.
constexpr jobframe::JobSetup kSetup{"ZIP070 - County Directory Report Information", "zip070.out", false};
constexpr int kPageLines = 58;
// The heading writes eight lines, blank ones included, which leaves 50 of the 58 for up to 150
// counties.
constexpr int kHeaderLines = 8;

class Zip070 {
 public:
  explicit Zip070(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.paint(170, 80, "ZIP070 - County Directory Report Started\n");
    if (!zipio::zipiodb_open_county('r')) return fail("Error Opening County Index File");
    if (!zipio::zipioseq_load_states(states_)) return fail("Error Loading State Name Table\n");
    run_.take_time();
    zipio::CountyRec county;
    std::memset(&county, ' ', sizeof county);
    bool end = false;
    // False with end set means an empty file: the loop is skipped and the listing holds just the
    // form feed.
    if (!zipio::zipiodb_read_county(county, zipio::ZipRead::start, end) && !end)
      return fail("Error on Initial Read of County Index File\n");
    while (!end) {
      print(county);
      // At the end of the file the read is also false, but end then stops the loop; only false
      // without end is a failure.
      if (!zipio::zipiodb_read_county(county, zipio::ZipRead::next, end) && !end) {
        return fail("Error Reading County Index File\n");
      }
    }
    close_line();
    run_.listing().write("\f");
    run_.box(format("ZIP070 County Directory Report Completed Execution.\n%s",
                    "See File ZIP070.OUT for Full Report Information."));
    return close_files(1);
  }

 private:
  void print(const zipio::CountyRec& county) {
    // The saved code starts as two NULs, so the first county with a digit code differs from it and
    // gets a heading.
    if (std::memcmp(county.state_code, state_, 2) != 0) {
      close_line();
      // The new code must be stored before the heading is written, which takes the state name from
      // it.
      std::memcpy(state_, county.state_code, 2);
      header();
    } else if (in_line_ == 0 && count_ + 1 > kPageLines) {
      header();
    }
    // The third county of a line carries the line end.
    const char* entry = in_line_ == 2 ? " %-3.3s  %-26.26s                \n" : " %-3.3s  %-26.26s               ";
    run_.listing().write(format(entry, county.county_code, county.county_name));
    if (++in_line_ == 3) {
      in_line_ = 0;
      ++count_;
    }
  }

  // A line of fewer than three counties is ended.
  void close_line() {
    if (in_line_ == 0) return;
    run_.listing().write("  \n");
    in_line_ = 0;
    ++count_;
  }

  void header() {
    int state = -1;
    // "36" gives table entry 36; a code that is not numeric gets a blank name instead of a lookup.
    if (zipio::is_numeric(state_)) state = (state_[0] - '0') * 10 + (state_[1] - '0');
    const std::string name = state >= 0 ? zipio::state_code_and_name(states_[static_cast<std::size_t>(state)]).substr(2)
                                        : std::string(26, ' ');
    jobframe::Listing& out = run_.listing();
    out.write(format(
        "\fZIP070                                              P O S T I V A                                       PAGE  %-5.5d\n",
        ++page_));
    out.write(format(
        "                                                   COUNTY SEQUENCE\n                                             RUN ON %-10.10s AT %-8.8s\n",
        run_.run_date().c_str(), run_.run_time().c_str()));
    out.write(format("STATE   %-20.20s\n\n", name.c_str()));
    out.write("COUNTY  COUNTY                                 COUNTY  COUNTY                                 COUNTY  COUNTY\n");
    out.write(" CODE    NAME                                   CODE    NAME                                   CODE    NAME\n\n");
    // Restarts the line count with the heading already counted in.
    count_ = kHeaderLines;
  }

  std::uint32_t fail(const char* text) {
    run_.clear_progress();
    run_.box(text);
    return close_files(0);
  }

  // Both closes are tried whatever the first gives, and either failure turns the result to 0; only
  // the county file's has a box.
  std::uint32_t close_files(std::uint32_t result) {
    run_.end_busy();
    if (!run_.listing().close()) result = 0;
    if (!zipio::zipiodb_close_county()) {
      run_.box(format("%s\n", zipio::zipio_error_text()));
      result = 0;
    }
    return result;
  }

  jobframe::JobRun run_;
  zipio::ZipStateTable states_{};
  char state_[2] = {0, 0};
  int page_ = 0;
  // Lines used on the current page, heading included; a line counts once it is ended.
  int count_ = 0;
  int in_line_ = 0;
};

}  // namespace

std::uint32_t run_zip070(platform::HWND window) { return Zip070(window).run(); }

}  // namespace postlist

// TAX030, the audit summary report: the audit lines that card parm030 selects, sorted through
// tmpdb030 and listed with their totals, then summed by state, into tax030.out.
#include <string>
#include <vector>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "report_jobs.h"
#include "tax030_card.h"
#include "tax030_lists.h"
#include "tax030_report.h"
#include "tax030_temp.h"
#include "taxdata/io_error.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;

// Runs the audit summary as a job in three stages: initialize() reads the card and the name lists
// and builds the temporary file, report() turns that file into the listing, and clean_up() empties
// the lists and removes the work files. clean_up() follows the other stages whether they succeed
// or fail. The stages share the card, the lists and the temporary file as members, so their order
// is fixed.
constexpr const char* kTitle = "TAX030 - Audit File Report Information";
constexpr jobframe::JobSetup kSetup{kTitle, "tax030.out", false};

class Tax030 {
 public:
  explicit Tax030(platform::HWND window) : run_(window, kSetup) {}

  // Returns 1 only if the report was written and the listing closed properly. A failed
  // initialize() skips report() and shows two boxes, its own and the general error.
  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.take_time();
    run_.paint(220, 80, format("Generating Tax030 %4s%7s Report.\n", taxdata::kRelease, taxdata::kBuild));
    bool ok = initialize();
    if (!ok) {
      clean_up();
      run_.clear_progress();
      run_.box("ERROR:Initialization Failed. Unable to produce report.\n");
    } else {
      ok = report();
      clean_up();
      run_.clear_progress();
    }
    if (ok)
      run_.box(format("Done Generating Tax030 %4s%7s Report.\nSee File TAX030.OUT for Full Report Information.",
                      taxdata::kRelease, taxdata::kBuild));
    else
      run_.box("Error While Generating Tax030 Report.\n");
    run_.end_busy();
    if (!run_.listing().close()) return 0;
    return ok ? 1 : 0;
  }

 private:
  void phase(const char* text) {
    run_.clear_at(160, 120);
    run_.paint(160, 120, text);
  }
  void error_line(const char* text) { run_.paint(160, 160, text); }

  // The card comes first because it decides the rest: which states to load, whether divisions are
  // needed, and whether reasons are, which is only for detail level E.
  bool initialize() {
    phase("Initializing.\n");
    phase("Reading Parameters From File.\n");
    if (!read_card()) {
      error_line("ERROR: Unable to read parameters from file.\n");
      return false;
    }
    phase("Reading States From File.\n");
    if (!load_selected_states(card_.states, states_)) {
      error_line("ERROR: Unable to read states from file.\n");
      return false;
    }
    if (card_.division_summary) {
      phase("Reading Divisions From File.\n");
      // Names of divisions, like those of reasons below, are not essential. If the load fails the
      // list is emptied, so no partial list is used, and the job goes on.
      if (!load_divisions(divisions_)) {
        divisions_.clear();
        error_line("ERROR: Unable to read divisions from file.\n");
      }
    }
    if (card_.detail == 'E') {
      phase("Reading Reasons From File.\n");
      if (!load_reasons(reasons_)) {
        reasons_.clear();
        error_line("ERROR: Unable to read reasons from file.\n");
      }
    }
    phase("Building list of tally functions.\n");
    phase("Creating Temp Db from Audit File selection.\n");
    std::string message;
    if (!build_tax030_temp(card_, states_, temp_, message)) {
      run_.box(message);
      error_line("ERROR: Unable to build temporary database.\n");
      return false;
    }
    return true;
  }

  // The jobframe:: prefix on the inner call is needed, since the bare name would find this member.
  // The file is closed before the result is examined, so both outcomes release it.
  bool read_card() {
    jobframe::InputFile file("parm030", "tax030");
    std::string line;
    const bool read = file.open() && jobframe::read_card(file, kTax030CardWidth, line);
    file.close();
    if (!read) {
      run_.box(taxdata::taxio_error_text());
      return false;
    }
    const std::string message = check_tax030_card(line, card_);
    if (message.empty()) return true;
    run_.box(message);
    return false;
  }

  bool report() {
    run_.clear_at(160, 120);
    run_.paint(260, 120, "Executing.");
    std::string message;
    bool ok = temp_.open('r');
    if (!ok) message = taxdata::taxio_error_text();
    if (ok) {
      const Tax030Inputs inputs{card_, states_, divisions_, reasons_, run_.run_date(), run_.run_time()};
      ok = write_tax030_listing(inputs, temp_, run_.listing(), message);
    }
    // close() stands first in the test so that it runs even after a failure. Its own error counts
    // only if nothing failed before, which keeps the first message for the box.
    if (!temp_.close() && ok) {
      ok = false;
      message = taxdata::taxio_error_text();
    }
    if (!ok) run_.box(message);
    return ok;
  }

  void clean_up() {
    run_.clear_at(160, 120);
    run_.paint(200, 120, "Un-initializing/Clearing/Freeing.\n");
    states_.clear();
    divisions_.clear();
    reasons_.clear();
    // The result is kept in a variable so that both removals are carried out. Joined directly by
    // ||, a failure of the first would skip the second.
    const bool temp_removed = temp_.remove();
    if (!remove_tax030_summary() || !temp_removed) error_line("ERROR: Undo-Initialization failed.\n");
  }

  jobframe::JobRun run_;
  Tax030Card card_;
  std::vector<CodeName> states_;
  std::vector<CodeName> divisions_;
  std::vector<CodeName> reasons_;
  Tax030TempFile temp_;
};

}  // namespace

std::uint32_t run_tax030(platform::HWND window) { return Tax030(window).run(); }

}  // namespace qltreprt

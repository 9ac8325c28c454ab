// TAX911, the jurisdiction code report: every state of the state table in name order with its
// five jurisdiction codes and their descriptions, into tax911.out.
#include <algorithm>
#include <string>
#include <vector>

#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jurisdiction_codes.h"
#include "report_jobs.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;

// Loads the state table, its jurisdiction codes and the code descriptions, then writes them as a
// paged listing. run() drives the job: load() must succeed before list() writes anything, and the
// busy state and the listing are ended on both outcomes. list() sends its text through piece(),
// which keeps the line count of the page in lines_ and calls header() when the page is full. The
// page limit holds as long as text takes that path.
constexpr const char* kTitle = "TAX911 - Jurisdiction Code File Report Information";
constexpr jobframe::JobSetup kSetup{kTitle, "tax911.out", false};
constexpr int kPageLines = 47;
constexpr std::size_t kPieceWidth = 60;
// Eight tabs and six blanks reach column 70 at tab stops of eight, the column where the first
// piece of a description starts.
constexpr const char* kPieceIndent = "\t\t\t\t\t\t\t\t      ";
constexpr const char* kNoDescription = "*** No corresponding description found for code ***";

// Indexed by the same kind that goes to codes_.find(). After the indent, label, number and filler
// take 33 characters in each entry, so the descriptions line up. %-2.2d prints 5 as 05 and 0 as
// 00.
constexpr const char* kCodeLines[kCodeKinds] = {
    "\n                                     INTRA/INTER STATE CODE - %-2.2d      ",
    "\n                                     SPECIAL COUNTY RULES CODE - %-2.2d   ",
    "\n                                     SPECIAL CITY RULES CODE - %-2.2d     ",
    "\n                                     SPECIAL TRANSIT RULES CODE - %-2.2d  ",
    "\n                                     TAXING JURISDICTION CODE - %-2.2d    ",
};

// A description in pieces of at most 60 characters: a piece ends at a line break, else (when more
// follows) at its last blank, else at 60 characters; blanks that begin a piece are passed over.
std::vector<std::string> description_pieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (true) {
    // Empty text, or a rest of nothing but blanks, gives no further piece; this is also the exit
    // once at has reached the end of the text.
    at = text.find_first_not_of(' ', at);
    if (at == std::string::npos) break;
    const std::string window = text.substr(at, kPieceWidth);
    std::size_t cut = window.find('\n');
    if (cut == std::string::npos && text.size() - at > kPieceWidth) {
      // The window starts with a non-blank, so a blank found here is at 1 or later and the piece
      // has at least one character.
      cut = window.find_last_of(' ');
      if (cut == std::string::npos) {
        pieces.push_back(window);
        // No separator is consumed here, so at moves by exactly 60: a word of 70 letters gives
        // pieces of 60 and 10.
        at += kPieceWidth;
        continue;
      }
    }
    if (cut == std::string::npos) {
      pieces.push_back(window);
      break;
    }
    pieces.push_back(window.substr(0, cut));
    // Steps over the blank or line break itself: for BEFORE, a line break and AFTER, cut is 6 and
    // the next piece starts at 7.
    at += cut + 1;
  }
  return pieces;
}

class Tax911 {
 public:
  explicit Tax911(platform::HWND window) : run_(window, kSetup) {}

  // Returns 1 for a finished report, 0 when the start or the load fails. A failed load has already
  // shown its own box, so the completion box is left out.
  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.paint(220, 80, format("Generating Tax911 %4s%7s Report.\n", taxdata::kRelease, taxdata::kBuild));
    run_.take_time();
    run_.paint(200, 80, format("TAX911 %4s%7s Loading jurisdiction information.\n", taxdata::kRelease, taxdata::kBuild));
    const bool loaded = load();
    run_.paint(235, 120, format("TAX911 %4s%7s Preparing report.\n", taxdata::kRelease, taxdata::kBuild));
    if (loaded) {
      list();
      run_.paint(220, 80, format("TAX911 %4s%7s Processing completed.\n", taxdata::kRelease, taxdata::kBuild));
    }
    run_.clear_progress();
    if (loaded)
      run_.box(format("Done Generating Tax911 %4s%7s Report.\nSee File TAX911.OUT for Full Report Information.",
                      taxdata::kRelease, taxdata::kBuild));
    run_.end_busy();
    run_.listing().close();
    return loaded ? 1 : 0;
  }

 private:
  // Stops at the first failure, so one box at most is shown. The state rows come first because the
  // jurisdiction codes are loaded into the same table.
  bool load() {
    for (taxdata::StateRow& row : states_) row = taxdata::StateRow{};
    if (!taxdata::taxioseq_load_states(states_)) {
      run_.box(format("Error getting state entries: %s\n", taxdata::taxio_error_text()));
      return false;
    }
    if (!taxdata::taxioseq_load_taxjurpd(states_)) {
      run_.box(format("Error retrieving jurisdiction \t     code information: \n%s\n", taxdata::taxio_error_text()));
      return false;
    }
    if (!codes_.load()) {
      run_.box(format("Error retrieving jurisdiction \t     descriptions: \n%s\n", taxdata::taxio_error_text()));
      return false;
    }
    return true;
  }

  void list() {
    // The pointers stay valid because states_ is not changed after load().
    std::vector<const taxdata::StateRow*> rows;
    for (const taxdata::StateRow& row : states_)
      if (row.present) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const taxdata::StateRow* a, const taxdata::StateRow* b) {
      // Compares the whole fixed-width field, so the name needs no terminator; states with equal
      // names keep their table order.
      return std::string_view(a->name, sizeof a->name) < std::string_view(b->name, sizeof b->name);
    });
    // lines_ starts at 0, so without this call the first states would be written with no heading.
    // A table with no present row still gives one headed page.
    header();
    for (const taxdata::StateRow* row : rows) {
      piece(format("\n%-26.26s     %2d           %2.2s", row->name, static_cast<int>(row->state_number), row->alpha_code));
      // A zero first code decides alone; the other four are not looked at. This text ends with its
      // own line break, which leaves the same gap before the next state as the full branch does.
      if (row->dest_rule == 0) {
        piece("\n                                     NO JURISDICTION DATA FOUND\n");
        continue;
      }
      // The order must match kCodeLines: secondary_rule prints under the transit label and
      // local_point_rule under the taxing jurisdiction label.
      const int codes[kCodeKinds] = {row->dest_rule, row->county_rule, row->city_rule, row->secondary_rule,
                                     row->local_point_rule};
      for (int kind = 0; kind < kCodeKinds; ++kind) {
        piece(format(kCodeLines[kind], codes[kind]));
        const std::string* text = codes_.find(kind, codes[kind]);
        describe(text != nullptr ? *text : kNoDescription);
      }
      piece("\n");
    }
  }

  // The first piece continues the open code line and later ones begin with a line break, so a long
  // description may run on to a new page. Empty text adds nothing to the code line.
  void describe(const std::string& text) {
    bool first = true;
    for (const std::string& p : description_pieces(text)) {
      piece(first ? format("%-60s", p.c_str()) : format("\n%s%-60s", kPieceIndent, p.c_str()));
      first = false;
    }
  }

  // A piece of text counts the line ends it holds; one that would take the page past its limit
  // begins a new page.
  void piece(const std::string& text) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // With lines_ at 47, a piece holding one line end would make 48 and goes to a new page; a
    // piece without line ends stays on the current one.
    if (lines_ + lines > kPageLines) header();
    run_.listing().write(text);
    lines_ += lines;
  }

  // Writes straight to the listing, because piece() on a full page would call back into this
  // method.
  void header() {
    ++page_;
    const std::string text =
        format("\f\nTAX911 %4.4s%7.7s                                   JURISDICTION FILE LISTING      \t\t\t\t\tPAGE: %04hd%s",
               taxdata::kRelease, taxdata::kBuild, static_cast<short>(page_),
               format("\n                                                                  \t\t\t\t     RUN ON:  %-10s",
                      run_.run_date().c_str())
                   .c_str()) +
        "\n\n                              NUMERIC      ALPHA            \nSTATE NAME                   STATE CODE  STATE CODE";
    run_.listing().write(text);
    // The heading holds five line ends, so the count starts at 6 and leaves 41 for the states. Its
    // last line is left open, and the next piece supplies the line break.
    lines_ = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  jobframe::JobRun run_;
  taxdata::StateTable states_;
  JurisdictionCodes codes_;
  int page_ = 0;
  int lines_ = 0;
};

}  // namespace

std::uint32_t run_tax911(platform::HWND window) { return Tax911(window).run(); }

}  // namespace qltreprt

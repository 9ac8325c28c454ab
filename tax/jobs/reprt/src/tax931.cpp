// TAX931, the reason code report: the reason codes of taxsrcpd with their descriptions, into
// tax931.out.
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "platform/ini.h"
#include "report_jobs.h"
#include "taxdata/io_error.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;

// Copies the code and description columns of taxsrcpd into a paged listing, one line for each
// record read. run() opens the input, lets list() read it to the end, closes the listing and then
// finds out whether the reading really succeeded. The result is 1 only when both the reading and
// the closing of the input went well.
constexpr const char* kTitle = "TAX931 - Reason Code File Report Information";
constexpr jobframe::JobSetup kSetup{kTitle, "tax931.out", false};
constexpr std::size_t kTaxsrcpdWidth = 126;
constexpr int kPageLines = 54;
// The heading's four line ends. Counting starts here on each page, so 51 records bring the count
// to 55, past the limit of 54, and the 52nd opens a new page.
constexpr int kHeaderLines = 4;

// Columns of a taxsrcpd line.
constexpr std::size_t kReasonCode = 1;
// Columns 3 to 12, between the code and this one, are not printed.
constexpr std::size_t kDescription = 13;

class Tax931 {
 public:
  explicit Tax931(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.paint(220, 80, format("Generating Tax931 %4s%7s Report.\n", taxdata::kRelease, taxdata::kBuild));
    run_.take_time();
    run_.paint(220, 120, "Initializing...\n");
    if (!reasons_.open()) {
      run_.clear_progress();
      run_.box("Could not open reason code file.\n");
      run_.end_busy();
      run_.listing().close();
      return 0;
    }
    run_.clear_at(235, 120);
    run_.paint(235, 120, format("TAX931 %4s%7s Preparing report.\n", taxdata::kRelease, taxdata::kBuild));
    list();
    run_.clear_progress();
    run_.end_busy();
    run_.listing().close();
    // list() stops in the same way at the end of the file and on a read error, so the two are told
    // apart here. Lines already written stay in the listing.
    if (reasons_.read_failed()) {
      run_.box(taxdata::taxio_error_text());
      reasons_.close();
      return 0;
    }
    if (!reasons_.close()) {
      run_.box("Error encountered in producing report\n");
      return 0;
    }
    char setting[129] = {};
    platform::get_private_profile_string("QLTTAX", "DISPLAY_REASON", "", setting, sizeof setting, "QLTTAX.INI");
    // The setting governs the completion box alone; the error boxes above are shown whatever it
    // says, and the result is 1 either way.
    if (jobframe::message_boxes_wanted(setting))
      run_.box(format("TAX931 %4s%7s Report Complete.\nSee File TAX931.OUT for Full Report Information.",
                      taxdata::kRelease, taxdata::kBuild));
    return 1;
  }

 private:
  void list() {
    // Starts past the limit so that the first record brings the heading with it; an input without
    // records leaves the listing without one.
    int lines = kPageLines + 1;
    int page = 1;
    std::string line;
    jobframe::Listing& out = run_.listing();
    while (reasons_.read(line, kTaxsrcpdWidth)) {
      if (lines > kPageLines) {
        out.write(format("\f TAX931 %-4.4s%-7.7s  %-10.10s%17sREASON CODE FILE LISTING%38sPAGE %-3d\n\n CODE        DESCRIPTION\n\n",
                         taxdata::kRelease, taxdata::kBuild, run_.run_date().c_str(), "", "", page));
        ++page;
        lines = kHeaderLines;
      }
      // The precisions bound what is taken from the line, 2 characters from column 1 and 70 from
      // column 13, which ends at 83 and so within the 126 read. They do not pad: trailing blanks
      // come from the line itself.
      out.write(format(" %.*s         %.*s\n", 2, line.data() + kReasonCode, 70, line.data() + kDescription));
      ++lines;
    }
  }

  jobframe::JobRun run_;
  jobframe::InputFile reasons_{"taxsrcpd", "tax931"};
};

}  // namespace

std::uint32_t run_tax931(platform::HWND window) { return Tax931(window).run(); }

}  // namespace qltreprt

// TAX006, the product file installation: checks card parm006, then loads the selected prodseq
// records into the product taxability files, which are created afresh once the card is good.
//
// Every message is a box; record errors let the job go on, file errors stop it with 0.
#include <array>
#include <cstdlib>
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/product_card.h"
#include "job_record_file.h"
#include "jobs.h"
#include "product_records.h"
#include "tax006_checks.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"

namespace qltinstl {
namespace {

using jobframe::format;

constexpr jobframe::JobSetup kSetup{"TAX006 - Product File Installation Information", nullptr};
constexpr const char* kSource = "tax006";
// The card's state list: up to 62 entries from column 40, ended by the include or exclude mark.
constexpr jobframe::ProductCardRules kCardRules{"TAX006", 62};
constexpr long kCountEvery = 1000;

// The state columns read as a number, as a two-character number conversion does.
int state_number(const std::string& line) {
  return std::atoi(line.substr(prodseq::state_code, 2).c_str());
}

std::string fatal(const std::string& text) { return format("TAX006 - Fatal error: %s\n", text.c_str()); }

class Tax006 {
 public:
  explicit Tax006(platform::HWND window)
      : run_(window, kSetup),
        files_{JobRecordFile(kProductFiles[0]), JobRecordFile(kProductFiles[1]), JobRecordFile(kProductFiles[2])} {}

  std::uint32_t run() {
    if (!run_.start() || !open_inputs()) return 0;
    run_.take_time();
    std::string card_line;
    if (!jobframe::read_card(card_, jobframe::kProductCardWidth, card_line)) {
      run_.clear_progress();
      run_.box(taxdata::taxio_error_text());
      return close(0);
    }
    const std::string refused = jobframe::check_product_card(card_line, kCardRules, states_, selection_);
    if (!refused.empty()) {
      run_.clear_progress();
      run_.box(refused);
      return close(0);
    }
    if (!create_product_files() || !open_product_files()) return 0;
    run_.paint(160, 80,
               format("%8s TAX006 %4s%7s  Product File Load Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    return close(load() ? 1 : 0);
  }

 private:
  // The state table, the card and prodseq. A failure shows its text, closes what was opened and
  // shows it once more as the fatal error.
  bool open_inputs() {
    if (taxdata::taxioseq_load_states(states_) && card_.open() && prodseq_.open()) return true;
    return stop_opening();
  }

  bool create_product_files() {
    for (JobRecordFile& file : files_) {
      if (!file.create()) {
        run_.box(fatal(taxdata::taxio_error_text()));
        close(0);
        return false;
      }
    }
    return true;
  }

  bool open_product_files() {
    for (JobRecordFile& file : files_)
      if (!file.open_for_update()) return stop_opening();
    return true;
  }

  bool stop_opening() {
    const std::string text = taxdata::taxio_error_text();
    run_.box(text);
    close(0);
    run_.box(fatal(text));
    return false;
  }

  bool load() {
    std::string line;
    ProdseqOrder order;
    while (true) {
      if (!prodseq_.read(line, kProdseqWidth)) break;
      if (read_ > 0 && read_ % kCountEvery == 0) paint_count();
      ++read_;
      if (!selection_.selects(std::string_view(line).substr(prodseq::product_code, 5), state_number(line))) {
        ++skipped_;
        continue;
      }
      std::string message = validate_prodseq(line);
      if (message.empty() && read_ > 1) message = order.check(line);
      if (!message.empty()) {
        ++invalid_;
        run_.box(message);
        continue;
      }
      if (!write(line)) return false;
      order.written(line);
      ++written_;
    }
    if (prodseq_.read_failed()) {
      run_.box(fatal(taxdata::taxio_error_text()));
      return false;
    }
    run_.take_time();
    run_.box(format("%8s TAX006 %4s%7s Completed Successfully\n\t\tPRODSEQ Records Read    = %ld\n\t\tPRODSEQ Records "
                    "Written = %ld\n\t\tPRODSEQ Records Skipped = %ld\n\t\tPRODSEQ Invalid Records = %d\n",
                    run_.run_time().c_str(), taxdata::kRelease, taxdata::kBuild, read_, written_, skipped_, invalid_));
    return true;
  }

  void paint_count() {
    run_.take_time();
    run_.clear_at(185, 120);
    run_.paint(185, 120, format("%8s %ld records processed\n", run_.run_time().c_str(), read_));
  }

  // A duplicate key stops the job like any failed write, with its own last error.
  bool write(const std::string& line) {
    const std::optional<ProductRecord> record = build_product_record(line);
    JobRecordFile& file = files_[line[prodseq::record_type] - '1'];
    AddOutcome outcome = AddOutcome::failed;
    if (!record) {
      taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::writing, __LINE__, kSource, file.full_name(),
                               taxdata::data_detail::invalid_date);
    } else {
      outcome = std::visit([&](const auto& r) { return file.add(&r); }, *record);
      if (outcome == AddOutcome::duplicate)
        taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::writing, __LINE__, kSource, file.full_name(),
                                 taxdata::data_detail::duplicate);
    }
    if (outcome == AddOutcome::written) return true;
    run_.box(fatal(taxdata::taxio_error_text()));
    return false;
  }

  // Puts the cursor back, clears the progress area and closes the files in order; a failed close
  // is reported and makes the result 0.
  std::uint32_t close(std::uint32_t result) {
    run_.end_busy();
    run_.clear_progress();
    const auto report = [&](bool closed) {
      if (closed) return;
      run_.box(fatal(taxdata::taxio_error_text()));
      result = 0;
    };
    report(card_.close());
    report(prodseq_.close());
    for (JobRecordFile& file : files_) report(file.close());
    return result;
  }

  jobframe::JobRun run_;
  taxdata::StateTable states_;
  jobframe::InputFile card_{"parm006", kSource};
  jobframe::InputFile prodseq_{"prodseq", kSource};
  std::array<JobRecordFile, 3> files_;
  jobframe::ProductSelection selection_;
  long read_ = 0;
  long written_ = 0;
  long skipped_ = 0;
  int invalid_ = 0;
};

}  // namespace

std::uint32_t run_tax006(platform::HWND window) { return Tax006(window).run(); }

}  // namespace qltinstl

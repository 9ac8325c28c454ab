// TAX021, the tax master load: checks card parm021, then loads newmast into the three tax master
// files, which are created afresh once the card is good, leaving out the states the card names.
//
// Every message is a box; single records never stop the job, open, card and read failures do.
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/state_list.h"
#include "jobs.h"
#include "master_records.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"

namespace qltinstl {
namespace {

using jobframe::format;

constexpr jobframe::JobSetup kSetup{" TAX021 - Tax File Installation Information", nullptr};
constexpr const char* kSource = "tax021";
constexpr std::size_t kParm021Width = 134;
constexpr long kCountEvery = 1000;

// Card parm021: "TAX" in columns 0-2, then the states to leave out: from column 9, up to 62
// entries ended by the include or exclude mark; or, on the older card with "LOAD" in columns 9-12,
// from column 21, up to 25 entries ended by the first blank one.
constexpr std::size_t kStates = 9;
constexpr int kStateEntries = 62;
constexpr std::size_t kOldStates = 21;
constexpr int kOldStateEntries = 25;

std::string fatal(const std::string& text) { return format(" TAX021 Fatal error: %s\n", text.c_str()); }

bool is_old_card(const std::string& card) {
  char word[4];
  std::memcpy(word, card.data() + 9, 4);
  taxdata::field_upper(word);
  return std::memcmp(word, "LOAD", 4) == 0;
}

// A table with blank codes and names, so that an excluded state the table lacks shows blanks.
taxdata::StateTable blank_state_table() {
  taxdata::StateTable table;
  for (taxdata::StateRow& row : table) {
    std::memset(row.alpha_code, ' ', sizeof row.alpha_code);
    std::memset(row.name, ' ', sizeof row.name);
  }
  return table;
}

class Tax021 {
 public:
  explicit Tax021(platform::HWND window) : run_(window, kSetup), states_(blank_state_table()) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    if (!card_.open() || !newmast_.open()) return stop();
    std::string card_line;
    if (!taxdata::taxioseq_load_states(states_) || !jobframe::read_card(card_, kParm021Width, card_line)) return stop();
    if (!read_exclusions(card_line)) {
      run_.box(" TAX021 INVALID PARM RECORD \n");
      return close(0);
    }
    if (!masters_.create() || !masters_.open_for_update()) return stop();
    run_.take_time();
    run_.paint(160, 80,
               format("%8s TAX021 %4s%7s Tax Master File Load Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    return close(load() ? 1 : 0);
  }

 private:
  // A bad state entry refuses the card, so that no state meant to be left out is loaded.
  bool read_exclusions(const std::string& card) {
    if (card.compare(0, 3, "TAX") != 0) return false;
    const bool old_card = is_old_card(card);
    const std::string_view list = std::string_view(card).substr(old_card ? kOldStates : kStates);
    return jobframe::state_list_to_flags(excluded_, states_, list, old_card ? -kOldStateEntries : kStateEntries) >= 0;
  }

  bool load() {
    std::string line;
    while (newmast_.read(line, kNewmastWidth)) {
      ++read_;
      if (read_ % kCountEvery == 0) paint_count();
      const int state = taxdata::two_digit_number(line.data() + 1);
      if (state >= 0 && excluded_[static_cast<std::size_t>(state)]) {
        ++excluded_count_;
        continue;
      }
      switch (masters_.write(line)) {
        case AddOutcome::written: ++written_; break;
        case AddOutcome::duplicate: ++invalid_keys_; break;
        case AddOutcome::failed:
          run_.box(format("TAX021: %s\n%s\n", taxdata::taxio_error_text(),
                          "Failed to write record to indexed tax master database."));
          break;
      }
    }
    if (newmast_.read_failed()) {
      run_.box(fatal(taxdata::taxio_error_text()));
      return false;
    }
    show_exclusions();
    run_.take_time();
    run_.box(format("%8s TAX021 %4s%7s Completed Successfully\n\t\tTAX021 SEQ REC READ     %ld\n\t\tTAX021 SEQ REC "
                    "EXCLUDED %ld\n\t\tTAX021 INDX REC WRITTEN %ld\n\t\tTAX021 INVALID KEYS     %ld\n",
                    run_.run_time().c_str(), taxdata::kRelease, taxdata::kBuild, read_, excluded_count_, written_,
                    invalid_keys_));
    return true;
  }

  void paint_count() {
    run_.take_time();
    run_.clear_at(145, 120);
    run_.paint(145, 120, format(" TAX021 %ld RECORDS PROCESSED AT %8s\n", read_, run_.run_time().c_str()));
  }

  // "CA, NY  ": the codes of the excluded states in number order.
  void show_exclusions() {
    std::string codes;
    for (int state = 0; state < taxdata::kStateRows; ++state) {
      if (!excluded_[static_cast<std::size_t>(state)]) continue;
      if (!codes.empty()) codes += ", ";
      codes.append(states_[static_cast<std::size_t>(state)].alpha_code, 2);
    }
    if (codes.empty()) return;
    codes += "  ";
    run_.box(format("TAX021 EXCLUDED THE FOLLOWING STATE(s):\n %.*s", static_cast<int>(codes.size()), codes.c_str()));
  }

  std::uint32_t stop() {
    run_.box(fatal(taxdata::taxio_error_text()));
    return close(0);
  }

  std::uint32_t close(std::uint32_t result) {
    run_.end_busy();
    run_.clear_progress();
    const auto report = [&](bool closed) {
      if (closed) return;
      run_.box(fatal(taxdata::taxio_error_text()));
      result = 0;
    };
    report(card_.close());
    report(newmast_.close());
    report(masters_.close());
    return result;
  }

  jobframe::JobRun run_;
  taxdata::StateTable states_;
  jobframe::StateFlags excluded_{};
  jobframe::InputFile card_{"parm021", kSource};
  jobframe::InputFile newmast_{"newmast", kSource};
  MasterFiles masters_;
  long read_ = 0;
  long excluded_count_ = 0;
  long written_ = 0;
  long invalid_keys_ = 0;
};

}  // namespace

std::uint32_t run_tax021(platform::HWND window) { return Tax021(window).run(); }

}  // namespace qltinstl

// ZIP010, the zip master load: checks card parmz010, then loads "zipseq" into a new "zipindx",
// leaving out the states 52 and 53 and those the card names.
//
// Every text is a box. The new file is built beside the old one and put in its place only after
// a complete load, so a load that stops on a bad line or a failed write keeps the old zip master.
#include <cstring>
#include <string>

#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "load_jobs.h"
#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/staged_file.h"
#include "zip/io/state_slots.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postload {
namespace {

using jobframe::format;
using zipio::SlotKind;

constexpr jobframe::JobSetup kSetup{"ZIP010 - Zip Code File Installation Information", nullptr};
constexpr unsigned long kCountEvery = 1000;
// Card parmz010: "ZIP010" in columns 0-5, the states to leave out in 62 slots from column 9.
constexpr std::size_t kSlots = 9;
constexpr int kSlotCount = 62;

bool never_loaded(int state) { return state == 52 || state == 53; }

class Zip010 {
 public:
  explicit Zip010(platform::HWND window) : run_(window, kSetup), staged_(zipio::ZipFile::zip_master) {}

  std::uint32_t run() {
    (void)run_.start();  // no listing to open, so it cannot fail
    run_.take_time();
    run_.paint(130, 80, format("%8s ZIP010 Zip Code File Installation Started\n", run_.run_time().c_str()));
    excluded_[52] = excluded_[53] = true;
    if (!zipio::zipiodb_create_zip() || !card_.open() || !zipseq_.open() || !zipio::zipiodb_open_zip('u'))
      return stop_with_error();
    char card[144];
    if (!zipio::zipioseq_load_states(states_) || !read_card(card)) return stop_with_error();
    if (!take_exclusions(card)) {
      run_.box(" ZIP010 PARMZ010 RECORD INVALID - CHECK STATES AND PGM NAME\n");
      return close(0);
    }
    run_.take_time();
    run_.clear_at(100, 120);
    run_.paint(150, 120, format("ZIP010 Zip Master File Load started at %s\n", run_.run_time().c_str()));
    const bool loaded = load();
    run_.take_time();
    run_.paint(130, 120, format(" ZIP010 HAS PROCESSED %lu RECORDS at %.8s\n", read_, run_.run_time().c_str()));
    if (!loaded) {
      run_.box(counts("Stopped: the zip master file was not replaced"));
      return close(0);
    }
    if (close(1) == 0) return 0;
    show_exclusions();
    run_.box(counts("Completed Successfully"));
    return 1;
  }

 private:
  bool read_card(char (&card)[144]) {
    bool end = false;
    if (zipio::zipioseq_read_parmz010(card_, card, end)) return true;
    if (end)
      zipio::toolkit_set_error(zipio::io_kind::data, zipio::IoOp::reading, __LINE__, "zipioseq", card_.path(),
                               zipio::data_detail::record_length);
    return false;
  }

  bool take_exclusions(const char (&card)[144]) {
    if (std::memcmp(card, "ZIP010", 6) != 0) return false;
    for (int i = 0; i < kSlotCount; ++i) {
      const zipio::SlotState slot = zipio::zip_slot_state(card + kSlots + 2 * i, states_);
      if (slot.kind == SlotKind::blank) continue;
      if (slot.kind == SlotKind::unknown || slot.number > 99 || never_loaded(slot.number)) return false;
      excluded_[static_cast<std::size_t>(slot.number)] = true;
    }
    return true;
  }

  // False when the load stopped before the end of "zipseq", after the box that says why.
  bool load() {
    zipio::ZipLoadLine line;
    bool end = false;
    while (zipio::zipioseq_read_load_line(zipseq_, line, end)) {
      ++read_;
      if (read_ % kCountEvery == 0) {
        run_.take_time();
        run_.clear_at(100, 120);
        run_.paint(130, 120, format(" ZIP010 HAS PROCESSED %lu RECORDS at %.8s\n", read_, run_.run_time().c_str()));
      }
      if (!zipio::is_numeric(line.state_code)) {
        run_.box(format("Invalid state code: %.2s\n", line.state_code));
        return false;
      }
      if (excluded_[static_cast<std::size_t>((line.state_code[0] - '0') * 10 + line.state_code[1] - '0')]) {
        ++excluded_count_;
        continue;
      }
      bool duplicate = false;
      if (zipio::zipiodb_add_zip(line, duplicate)) {
        ++written_;
        continue;
      }
      ++invalid_keys_;
      if (duplicate) continue;
      run_.box(format("%s\n", zipio::zipio_error_text()));
      return false;
    }
    if (end) return true;
    run_.box(format("%s\n", zipio::zipio_error_text()));
    return false;
  }

  std::string counts(const char* outcome) {
    run_.take_time();
    return format("%8s ZIP010 %s\n\t\tZIP010 SEQ REC READ     %lu\n\t\tZIP010 SEQ REC EXCLUDED %lu\n\t\tZIP010 INDX "
                  "REC WRITTEN %lu\n\t\tZIP010 INVALID KEYS     %lu\n",
                  run_.run_time().c_str(), outcome, read_, excluded_count_, written_, invalid_keys_);
  }

  // "NY, NJ, ": the alpha codes of the states the card left out, in number order.
  void show_exclusions() {
    std::string codes;
    for (int state = 1; state <= 99; ++state) {
      if (never_loaded(state) || !excluded_[static_cast<std::size_t>(state)]) continue;
      codes += zipio::state_code_and_name(states_[static_cast<std::size_t>(state)]).substr(0, 2) + ", ";
    }
    if (codes.empty()) return;
    run_.box(format("ZIP010 EXCLUDED THE FOLLOWING STATE(s):\n %.*s", static_cast<int>(codes.size()), codes.c_str()));
  }

  std::uint32_t stop_with_error() {
    run_.box(format("%s\n", zipio::zipio_error_text()));
    return close(0);
  }

  // Closes the files; with result 1 the new zip master then takes the old one's place.
  std::uint32_t close(std::uint32_t result) {
    run_.end_busy();
    run_.clear_progress();
    const auto report = [&](bool closed) {
      if (closed || result == 0) return;
      run_.box(format("%s\n", zipio::zipio_error_text()));
      result = 0;
    };
    report(card_.close());
    report(zipseq_.close());
    report(zipio::zipiodb_close_zip());
    if (result == 1) report(staged_.commit());
    return result;
  }

  jobframe::JobRun run_;
  zipio::StagedFile staged_;
  zipio::ZipTextFile card_{"parmz010"};
  zipio::ZipTextFile zipseq_{"zipseq"};
  zipio::ZipStateTable states_{};
  bool excluded_[100] = {};
  unsigned long read_ = 0;
  unsigned long excluded_count_ = 0;
  unsigned long written_ = 0;
  unsigned long invalid_keys_ = 0;
};

}  // namespace

std::uint32_t run_zip010(platform::HWND window) { return Zip010(window).run(); }

}  // namespace postload

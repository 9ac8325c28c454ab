// ZIP040, the zip master update: the transactions of "zipupdt" are proven against its hash-totals
// record while they fill the work file "ziptind"; only an update file that passed whole is then
// applied to "zipindx" in key order.
//
// Texts go to boxes, or into "zip040.out" with DISPLAYMSGBOX "NO" (QLTZIP.INI); the ERROR texts
// name this module and the line of their step.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "hash_totals.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "load_jobs.h"
#include "recfile/error.h"
#include "update_checks.h"
#include "update_listing.h"
#include "update_records.h"
#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/state_slots.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postload {
namespace {

using jobframe::format;
using zipio::SlotKind;
using zipio::ZipUpdateRec;

constexpr jobframe::JobSetup kSetup{"ZIP040 - Zip Code File Update Information", "zip040.out", true, "QLTZIP.INI",
                                    "QLTZIP"};
constexpr const char* kModule = "zip040";
constexpr const char* kNoUpdate = "**********    UPDATE WILL NOT TAKE PLACE   *********.";
constexpr const char* kDuplicate = "DUPLICATE KEY: Update record ignored.";
// Card parmz040: "ZIP040" in columns 0-5, the states to leave out in 62 slots from column 9.
constexpr std::size_t kSlots = 9;
constexpr int kSlotCount = 62;

// Nine bytes from state_code on are the key: state (2), ZIP (5) and geo (2). The comparison runs
// across three fields, so they must stay adjacent and in this order.
bool same_key(const ZipUpdateRec& a, const ZipUpdateRec& b) { return std::memcmp(a.state_code, b.state_code, 9) == 0; }

// Two digits give 0 to 99, which fits the 100 entries of excluded_: "36" becomes 3 * 10 + 6 = 36.
// A code that isn't numeric gives -1, which callers must test before using it as an index.
int state_number(const char (&code)[2]) {
  return zipio::is_numeric(code) ? (code[0] - '0') * 10 + (code[1] - '0') : -1;
}

// Runs in two phases joined by the work file. Once valid_ turns false it stays false: the fill
// then stops writing but reads on, so that later records are still checked, listed and totalled,
// and the apply phase is not entered.
class Zip040 {
 public:
  explicit Zip040(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    // These two are left out whatever the card says; read_card refuses a card that names them.
    excluded_[52] = excluded_[53] = true;
    run_.take_time();
    run_.paint(170, 80, format("%8s ZIP040 Zip Code File Update Started\n", run_.run_time().c_str()));
    if (!zipio::zipiodb_create_temp()) {
      error_after_io(__LINE__, "Failed to allocate temporary database.");
      return end(false);
    }
    // The listing object doesn't exist before this point, so the failure path above must not use
    // listing_.
    listing_.emplace(run_.listing(), run_.run_date());
    listing_->page_header();
    bool done = false;
    if (fill()) {
      listing_->page_header();
      if (!apply()) {
        (void)zipio::zipiodb_delete_temp();  // best effort: the write failure is what gets reported
        error(__LINE__, "Failure while writing from temp db to zip master.");
      } else if (!zipio::zipiodb_delete_temp()) {
        error_after_io(__LINE__, "Failed to delete temporary database.");
      } else {
        done = true;
      }
    } else {
      (void)zipio::zipiodb_delete_temp();  // best effort: the fill failure is what gets reported
      error(__LINE__, "Failure while filling temporary database.");
    }
    // The summary goes into the listing, so it has to come before end(), which closes that. After
    // a failure no totals are printed.
    if (done) summary();
    run_.clear_progress();
    if (done) {
      run_.take_time();
      run_.show(format("%8s ZIP040 Zip Code File Update Completed Execution.\n%s\n", run_.run_time().c_str(),
                       "See File ZIP040.OUT for Full Update Information."));
    }
    return end(done);
  }

 private:
  // --- Texts ---

  void error(int line, const char* sentence) { run_.show(format("ERROR: %s(%d):%s\n", kModule, line, sentence)); }
  // The error text is fetched at the moment of this call, so call it right after the step that
  // failed, before another zipio call can record an error of its own.
  void error_after_io(int line, const char* sentence) {
    run_.show(format("%s\nERROR: %s(%d):%s\n", zipio::zipio_error_text(), kModule, line, sentence));
  }
  void warning_after_io(int line, const char* sentence) {
    run_.show(format("%s\nWARNING: %s(%d):%s\n", zipio::zipio_error_text(), kModule, line, sentence));
  }

  // --- Fill phase ---

  bool fill() {
    run_.clear_at(100, 120);
    run_.paint(100, 120, format("NOTE: %s\n", "Reading from update file into temporary database."));
    // The chain stops at the first failure. The card comes first because it also loads states_,
    // which the record checks and the hash totals use.
    const bool filled = read_card() && open_fill_files() && read_updates();
    // Each close has its own variable so that one failure doesn't skip the next close. A failed
    // close alone is enough to fail the fill, and the zip master is then left untouched.
    const bool temp_closed = zipio::zipiodb_close_temp();
    const bool update_closed = zipupdt_.close();
    const bool card_closed = card_.close();
    if (filled && temp_closed && update_closed && card_closed) return true;
    error(__LINE__, "Failure while writing update file to temp db.");
    return false;
  }

  bool read_card() {
    if (!card_.open()) {
      error_after_io(__LINE__, "Failed to open parameter file.");
      return false;
    }
    char card[143];
    bool end = false;
    if (!zipio::zipioseq_read_parmz040(card_, card, end)) {
      // The end flag tells a card file without a record from a read that failed; just the latter
      // has an I/O error text to show.
      if (end)
        error(__LINE__, "Null update file.");
      else
        error_after_io(__LINE__, "Failed to read parameters from update file.");
      return false;
    }
    if (std::memcmp(card, "ZIP040", 6) != 0) return not_understood(__LINE__, "Parameter id not recognized.");
    // Must come before the slot loop, which looks each slot up in this table.
    if (!zipio::zipioseq_load_states(states_)) {
      error_after_io(__LINE__, "Failed to load states table.");
      return not_understood(__LINE__, nullptr);
    }
    for (int i = 0; i < kSlotCount; ++i) {
      // Slots are two columns wide: slot 0 is columns 9-10 and slot 61 is columns 131-132, inside
      // the 143 characters of the card.
      const zipio::SlotState slot = zipio::zip_slot_state(card + kSlots + 2 * i, states_);
      if (slot.kind == SlotKind::blank) continue;
      // The range is tested before the number indexes states_ and excluded_, so the order of the
      // conditions below matters. A number in range is still refused when the state table has no
      // entry for it.
      const bool in_range = slot.number >= 1 && slot.number <= 99 && slot.number != 52 && slot.number != 53;
      if (slot.kind == SlotKind::unknown || !in_range || !states_[static_cast<std::size_t>(slot.number)].present)
        return not_understood(__LINE__, "Parameter State invalid.");
      excluded_[static_cast<std::size_t>(slot.number)] = true;
    }
    return true;
  }

  // A null reason means the caller has already shown a more exact text. The result is false in
  // either case, so callers can return it directly.
  bool not_understood(int line, const char* why) {
    if (why != nullptr) error(line, why);
    error(line, "Failed to understand parameters.");
    return false;
  }

  bool open_fill_files() {
    if (zipupdt_.open() && zipio::zipiodb_open_temp('u')) return true;
    error_after_io(__LINE__, "Failed to open temp db for update.");
    return false;
  }

  // True when every record passed; a write or read failure ends the fill at once.
  bool read_updates() {
    ZipUpdateRec record;
    ZipUpdateRec previous;
    // A zero transaction code is none of A, C or D, so a "T" at the start of the file is refused
    // as having no record before it.
    std::memset(&previous, 0, sizeof previous);
    bool end = false;
    while (zipio::zipioseq_read_update(zipupdt_, record, end)) {
      // Records after the hash totals are listed but neither totalled nor written, and they don't
      // make the file invalid.
      if (hash_found_) {
        listing_->record(record, "", "Record ignored. Hash total record already found.");
        previous = record;
        continue;
      }
      switch (record.transaction) {
        case 'H': prove(record); break;
        case 'T':
          // A range needs an A, C or D record directly before it. After an expanded range previous
          // holds the "T" itself, so a second "T" in a row is refused.
          if (previous.transaction != 'A' && previous.transaction != 'C' && previous.transaction != 'D') {
            listing_->record(record, "", "No previous update record for zip-code range execution.");
            valid_ = false;
            continue;
          }
          if (!expand(previous, record)) return false;
          break;
        default:
          if (!take(record, previous)) return false;
          break;
      }
      previous = record;
    }
    if (!end) {
      error_after_io(__LINE__, "Failed to read all records from update file.");
      return false;
    }
    if (!hash_found_) {
      if (!valid_) run_.show("ERROR: Bad input record found in Update File\n");
      run_.show(format("ERROR: %s(%d):%s\n%s\n", kModule, __LINE__, "Hash totals record not found.", kNoUpdate));
      listing_->write("**********   HASH TOTALS RECORD NOT FOUND  *********\n");
      listing_->write("**********    UPDATE WILL NOT TAKE PLACE   *********\n");
      valid_ = false;
    }
    // The flag is set by a record that passes its check. A file with just a hash record therefore
    // fails here even if its totals balance.
    if (!transaction_seen_) {
      run_.show(format("ERROR: %s(%d):%s\n%s\n", kModule, __LINE__, "No valid update transaction has been found.",
                       kNoUpdate));
      listing_->write("*******   NO VALID UPDATE TRANSACTION FOUND   ******\n");
      listing_->write("*******        UPDATE CANNOT TAKE PLACE       ******\n");
      valid_ = false;
    }
    return valid_;
  }

  void prove(ZipUpdateRec& record) {
    hash_found_ = true;
    if (!valid_) run_.show("ERROR: Bad input record found in Update File\n");
    listing_->write_counted(format("%s:\n", "HASH INPUT CARD"), 1);
    // The card is listed before totals_.prove() gets the record, and the same record is listed
    // again afterwards as the computed totals, so these calls can't be reordered.
    listing_->record(record, "");
    FieldMarks marks;
    const bool balanced = totals_.prove(record, marks);
    listing_->write_counted(format("%s:\n", "HASH COMPUTED TOTALS"), 1);
    listing_->record(record, "", {}, marks.any() ? &marks : nullptr);
    // The count passed along equals the number of newlines in the text, here two. Keep both in
    // step when changing a text.
    listing_->write_counted(format("%s\n\n", balanced ? "HASH TOTALS BALANCE" : "HASH TOTALS DO NOT BALANCE"), 2);
    if (balanced) return;
    error(__LINE__, "Hash totals do not match.");
    valid_ = false;
  }

  // An "A", "C" or "D" record (or one with another code, which its check refuses). False when its
  // write failed.
  bool take(const ZipUpdateRec& record, const ZipUpdateRec& previous) {
    // Totalled before the checks, so duplicates and invalid records count towards the hash totals
    // too. Moving this below the returns would change the sums.
    totals_.add(record, states_);
    // Catches a repeat of the record just before, which is skipped without failing the file. After
    // a range, previous is the "T" record, so repeating its key counts as a duplicate as well.
    // Repeats further apart surface in write_temp and end the fill.
    if (same_key(record, previous)) {
      listing_->record(record, "", kDuplicate);
      return true;
    }
    const FieldMarks marks = check_update_record(record, states_);
    if (marks.any()) {
      listing_->record(record, "INVALID", {}, &marks);
      valid_ = false;
      return true;
    }
    transaction_seen_ = true;
    // In a file already found invalid the write is skipped and reported as success, so that
    // reading goes on.
    return !valid_ || write_temp(record, record);
  }

  // The range from the previous record's ZIP to the "T" record's: every ZIP after the first as a
  // copy of the previous record. False when a write failed.
  bool expand(const ZipUpdateRec& first, const ZipUpdateRec& last) {
    const FieldMarks marks = check_range(first, last);
    if (marks.any()) {
      listing_->record(last, "INVALID", {}, &marks);
      valid_ = false;
      return true;
    }
    ZipUpdateRec copy = first;
    // The first ZIP was handled by take(), so 10001 followed by a "T" with 10004 adds 10002, 10003
    // and 10004. Each copy goes into the hash totals; the "T" record itself does not.
    for (long zip = zip_number(first.zip) + 1; zip <= zip_number(last.zip); ++zip) {
      char digits[21];
      // Zero padding keeps the field at five digits: 501 becomes "00501". The copy below takes the
      // digits without the terminator.
      std::snprintf(digits, sizeof digits, "%05ld", zip);
      std::memcpy(copy.zip, digits, sizeof copy.zip);
      totals_.add(copy, states_);
      // The generated copy has no line of its own in the update file, so a duplicate is listed
      // under the "T" record that produced it.
      if (valid_ && !write_temp(copy, last)) return false;
    }
    return true;
  }

  // A key already in "ziptind" (a later duplicate, or a range running into a later record) names
  // the record that brought it: listed as a duplicate before the failure.
  bool write_temp(const ZipUpdateRec& record, const ZipUpdateRec& named) {
    if (zipio::zipiodb_add_temp(record)) return true;
    if (zipio::zipio_last_error().detail() == recfile::kKeyPresent) listing_->record(named, "", kDuplicate);
    error_after_io(__LINE__, "Failed to write record to temp db.");
    return false;
  }

  // --- Apply phase ---

  bool apply() {
    run_.clear_at(100, 120);
    run_.paint(100, 120, format("NOTE: %s\n", "Updating Zip Master Databases from temporary database."));
    if (!zipio::zipiodb_open_temp('r')) {
      error_after_io(__LINE__, "Failed to re-open temporary database.");
      return false;
    }
    if (!zipio::zipiodb_open_zip('u')) {
      error_after_io(__LINE__, "Failed to open indexed zip master databases.");
      zipio::zipiodb_close_temp();
      return false;
    }
    bool applied = apply_records();
    if (!zipio::zipiodb_close_zip() || !zipio::zipiodb_close_temp()) applied = false;
    if (!applied) error(__LINE__, "Failure while writing update to zip master database.");
    return applied;
  }

  bool apply_records() {
    ZipUpdateRec record;
    std::memset(&record, ' ', sizeof record);
    bool end = false;
    while (zipio::zipiodb_read_temp(record, end)) {
      const int state = state_number(record.state_code);
      // The test for -1 must come first, as it guards the index. Exclusion is applied here and not
      // in the fill, so records of excluded states still count towards the hash totals.
      if (state >= 0 && excluded_[static_cast<std::size_t>(state)]) {
        listing_->record(record, "STATE EXCLUDED");
        ++exclusions_;
        continue;
      }
      if (!(record.transaction == 'A' ? add(record) : change_or_delete(record))) return false;
    }
    // The loop ends both at the end of the work file and on a failed read; the end flag tells them
    // apart.
    if (end) return true;
    error_after_io(__LINE__, "Failed to read all update records from temp db.");
    return false;
  }

  // False when the apply must stop.
  bool add(const ZipUpdateRec& record) {
    bool duplicate = false;
    if (zipio::zipiodb_add_zip(load_line_of(record), duplicate)) {
      listing_->record(record, "ADDED");
      ++additions_;
      return true;
    }
    ++errors_;
    // An existing key counts as an error but the apply goes on with the next record; another kind
    // of failure stops it.
    if (duplicate) {
      listing_->record(record, "", "ZIP RECORD ALREADY EXISTS: Update record ignored.");
      return true;
    }
    listing_->record(record, "", "FAILED TO ADD RECORD: Update record ignored.");
    warning_after_io(__LINE__, "Failed to write to indexed zip master db.");
    return false;
  }

  bool change_or_delete(const ZipUpdateRec& record) {
    // Holds just the key going in; after a successful read it is the stored record, which the
    // change below builds on.
    zipio::ZipMasterRec master = master_key_of(record);
    bool end = false;
    if (!zipio::zipiodb_read_zip_exact(master, zipio::kZipKey, end)) {
      ++errors_;
      if (end) {
        listing_->record(record, "", "ZIP RECORD DOES NOT EXIST: Update record ignored.");
        return true;
      }
      listing_->record(record, "", "FAILED TO READ RECORD: Update record ignored.");
      warning_after_io(__LINE__, "Failed to read from indexed zip master db.");
      return false;
    }
    if (record.transaction == 'D') {
      // The call takes no key: it deletes the record that was just read, so no other zip master
      // read may come between the two.
      if (zipio::zipiodb_delete_zip()) {
        listing_->record(record, "DELETED");
        ++deletions_;
        return true;
      }
      ++errors_;
      listing_->record(record, "", "FAILED TO DELETE RECORD: Update record ignored.");
      warning_after_io(__LINE__, "Failed to delete record from indexed zip master db.");
      return false;
    }
    const zipio::ZipMasterRec changed = changed_master(master, record);
    if (zipio::zipiodb_rewrite_zip(changed)) {
      // The old record is still in master, so the cities can be compared after the rewrite. A new
      // city counts as an alternate key change; a record where just the county differs counts as
      // another change.
      const bool city_changed = std::memcmp(master.city, changed.city, sizeof master.city) != 0;
      listing_->record(record, city_changed ? "ALTKEY CHANGED" : "CHANGED");
      ++(city_changed ? alt_key_changes_ : other_changes_);
      return true;
    }
    ++errors_;
    listing_->record(record, "", "FAILED TO MODIFY RECORD: Update record ignored.");
    warning_after_io(__LINE__, "Failed to modify record in indexed zip master db.");
    return false;
  }

  // --- Summary ---

  void summary() {
    bool heading = false;
    for (int state = 1; state <= 99; ++state) {
      // States 52 and 53 are excluded in each run, not by the card, so they are left out of this
      // list.
      if (state == 52 || state == 53 || !excluded_[static_cast<std::size_t>(state)]) continue;
      if (!heading) {
        listing_->write_counted("THE FOLLOWING STATES WERE NOT UPDATED TO YOUR FILE\n", 1);
        listing_->write_counted("BECAUSE THEY WERE EXCLUDED BY YOUR PARAMETER CARD\n", 1);
        heading = true;
      }
      // The text is the two-letter code directly followed by the name, hence the offset of 2
      // below: "NYNEW YORK" prints as NY and NEW YORK.
      const std::string code_and_name = zipio::state_code_and_name(states_[static_cast<std::size_t>(state)]);
      listing_->reserve(3);
      listing_->write_counted(format("          %02d   %-2.2s   %-26.26s\n", state, code_and_name.c_str(),
                                     code_and_name.c_str() + 2),
                              1);
    }
    // Four lines for the totals block: two for the first text, which starts with a newline, and
    // one for each of the other two.
    listing_->reserve(4);
    listing_->write_counted(format("\n     TOTAL EXCLUSIONS  %06ld     TOTAL ALT KEY CHNGS  %06ld\n", exclusions_,
                                   alt_key_changes_),
                            2);
    listing_->write_counted(
        format("     TOTAL ADDITIONS   %06ld     TOTAL OTHER CHANGES  %06ld\n", additions_, other_changes_), 1);
    listing_->write_counted(format("     TOTAL DELETIONS   %06ld     TOTAL ERRORS         %06ld\n", deletions_, errors_),
                            1);
  }

  std::uint32_t end(bool done) {
    run_.end_busy();
    // The close comes first in the condition so that it also runs after a failed update. A listing
    // that fails to close turns a finished update into result 0.
    return run_.listing().close() && done ? 1 : 0;
  }

  jobframe::JobRun run_;
  std::optional<UpdateListing> listing_;
  zipio::ZipTextFile card_{"parmz040"};
  zipio::ZipTextFile zipupdt_{"zipupdt"};
  zipio::ZipStateTable states_{};
  HashTotals totals_;
  // Indexed by state number, 0 to 99.
  bool excluded_[100] = {};
  bool valid_ = true;
  bool transaction_seen_ = false;
  bool hash_found_ = false;
  long additions_ = 0;
  long deletions_ = 0;
  long other_changes_ = 0;
  long exclusions_ = 0;
  long alt_key_changes_ = 0;
  long errors_ = 0;
};

}  // namespace

// A new object for each call, so counters, flags and exclusions start afresh.
std::uint32_t run_zip040(platform::HWND window) { return Zip040(window).run(); }

}  // namespace postload

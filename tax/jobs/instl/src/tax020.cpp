// TAX020, the tax master update: the fill phase checks every record of taxupdt, expands zip-code
// ranges, sums the hash totals and stores the good transactions in the work file ttmpupd; only
// when the whole file passed does the update phase apply them in key order to the tax master
// files.
//
// Every record refused, ignored or applied is listed in tax020.out; the job's texts go to boxes,
// or into the listing when DISPLAYMSGBOX is NO.
#include <cstring>
#include <string>
#include <vector>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs.h"
#include "master_records.h"
#include "tax_update_records.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/key_descriptions.h"
#include "taxdata/state_table.h"
#include "taxdata/tax_tran.h"
#include "taxdata/version_text.h"

namespace qltinstl {
namespace {

using jobframe::format;

constexpr jobframe::JobSetup kSetup{"TAX020 - Tax File Update Information", "tax020.out"};
constexpr const char* kSource = "tax020";
constexpr int kPageLines = 54;
constexpr std::size_t kStateFileWidth = 81;
// The state numbers start right after the nine characters of the card's id. 31 entries of two
// characters take positions 9 to 70, clear of the marks at 78 and 79.
constexpr std::size_t kCardStates = 9;
constexpr std::size_t kCardStateEntries = 31;
// The row index serves as the state number, so the rows looked at are 00 to 61.
constexpr std::size_t kTableRowsListed = 62;
// The largest distance from the local record's zip code to the end of its range: 300 is accepted,
// 301 is refused.
constexpr long kRangeLimit = 300;

constexpr RecordFileSetup kWorkFile{taxdata::Structure::TaxTran, "ttmpupd", sizeof(taxdata::TaxTran), 20,
                                    taxdata::keys::ttmpupd, 2};

constexpr const char* kHeadings[] = {
    "                 FIRST  LAST YYYY/MM/DD                    \t MAX %   CHAIN TAX TAX    ADM   NAME               "
    "     EXCEP",
    "ST TYPE ZIP/GEO  Z/EXT Z/EXT  EFFECTIVE  SALES %   USE %   SPEC %   STATE JUR CTY CTY LOC  DUP  STATE/CTY       "
    "    TAXCODE  TRANS"};

// The transaction codes in their table order, with the names their counts are listed under.
struct CodeCount {
  char code;
  const char* name;
  int count;
};

int line_ends(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c == '\n') ++n;
  return n;
}

// Runs the job once: fill() reads the card and the records and builds the work file, and update()
// applies it only if fill() returned true. During the fill, good_ gathers the verdict on the whole
// file while previous_ and after_range_ carry what a zip-code range needs from the record before.
// Both phases report their own failures, and close() clears up after either.
class Tax020 {
 public:
  explicit Tax020(platform::HWND window)
      : run_(window, kSetup),
        pager_(run_.listing(), {kPageLines, false}, [this](jobframe::Listing& listing, int page) {
          listing.write(format("%-7s%-4s%-22s%-87sPAGE %3d\n%s\n", "TAX020", taxdata::kRelease, taxdata::kBuild,
                               "S A L E S   A N D   U S E   T A X   U P D A T E", page, run_.run_date().c_str()));
          listing.write(format("%s\n%s\n\n", kHeadings[0], kHeadings[1]));
          // Two lines for the title and the run date, then two headings and a blank line. The
          // number must follow any change to these texts.
          return 5;
        }),
        work_(kWorkFile) {}

  // Returns 1 only when both phases succeeded, else 0. Transactions ignored because of duplicate,
  // existing or missing records do not lower the result.
  std::uint32_t run() {
    run_.take_time();
    if (!run_.start()) return 0;
    run_.paint(170, 80,
               format("%8s TAX020 %4s%7s Tax File Update Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    if (!work_.create()) {
      error(__LINE__, "Failed to allocate temporary database.", true);
      return close(0);
    }
    // The first page is started here because the entries of the fill phase may come at any record.
    pager_.new_page();
    if (!fill()) return close(0);
    return close(update() ? 1 : 0);
  }

 private:
  // ---- fill phase ----

  bool fill() {
    run_.clear_at(100, 120);
    run_.paint(100, 120, "TAX020 Reading from update file into temporary database.");
    if (!taxupdt_.open()) {
      error(__LINE__, "Failed to open update file.", true);
      return false;
    }
    std::string card;
    // The card is the first record of taxupdt and has its own width, so it must be read before the
    // loop below begins.
    if (!read_parameters(card)) {
      error(__LINE__, "Failed to understand parameters.", false);
      return false;
    }
    if (!load_states(card) || !work_.open_for_update()) return false;

    std::string line;
    while (taxupdt_.read(line, kTaxUpdateWidth)) {
      // Late records are listed but leave good_ alone, so they do not prevent the update.
      if (hash_met_) {
        list(line, false, nullptr, "Record ignored. Hash total record already found.");
        continue;
      }
      switch (line[0]) {
        case 'H':
          hash_met_ = true;
          // A mismatch does not end the loop. The records after the totals are still listed, and
          // good_ keeps the update from running.
          if (!compare_hash(line)) {
            error(__LINE__, "Hash totals do not match.", false);
            good_ = false;
          }
          break;
        // Administration records neither enter the hash nor set more_than_administration_, so a
        // file holding nothing else needs no totals record.
        case 'M':
          if (!fill_administration(line)) return false;
          break;
        case 'T':
          more_than_administration_ = true;
          if (!fill_range(line)) return false;
          break;
        // Every other code comes here, unknown ones included, and is judged by
        // check_transaction().
        default:
          more_than_administration_ = true;
          if (!fill_transaction(line)) return false;
          break;
      }
      // Remembered for the next record, since a second "T" in a row has no local record of its own
      // to start from.
      after_range_ = line[0] == 'T';
    }
    // After a read failure the totals may simply not have been reached, so their absence is
    // reported only when the file was read to its end.
    if (taxupdt_.read_failed()) {
      error(__LINE__, "Failed to read all records from update file.", true);
      good_ = false;
    } else if (!hash_met_ && more_than_administration_) {
      error(__LINE__, "Hash totals record not found.", false);
      good_ = false;
    }
    // update() opens the work file again for reading, so it has to be closed first.
    const bool closed = work_.close() && taxupdt_.close();
    if (!closed) error(__LINE__, "Failed to close update file or temporary database.", true);
    if (good_ && closed) return true;
    error(__LINE__, "Failure while writing update file to temp db.", false);
    error(__LINE__, "Failure while filling temporary database.", false);
    return false;
  }

  bool read_parameters(std::string& card) {
    if (!taxupdt_.read(card, kTaxUpdateCardWidth)) {
      if (taxupdt_.read_failed()) error(__LINE__, "Failed to read parameters from update file.", true);
      else error(__LINE__, "Null update file.", false);
      return false;
    }
    // The array has room for the nine letters and no terminator, which is why it is compared with
    // memcmp. Upper-casing it first lets "taxupdate" pass as well.
    char id[9];
    std::memcpy(id, card.data(), sizeof id);
    taxdata::field_upper(id);
    if (std::memcmp(id, "TAXUPDATE", sizeof id) != 0) {
      error(__LINE__, "Parameter id not recognized.", false);
      return false;
    }
    const char mark = card[78];
    // The first mark is I, E or blank, the second R or blank, and R needs a first mark: "IR" and
    // "E" with a blank pass, a blank with "R" does not.
    const char reversed = card[79];
    if ((mark != 'I' && mark != 'E' && mark != ' ') || (reversed != 'R' && reversed != ' ') ||
        (mark == ' ' && reversed == 'R')) {
      error(__LINE__, "Invalid character(s) in TAXUPDT parameter line.", false);
      return false;
    }
    return true;
  }

  // The state list from taxstapd, each entry marked when the card leaves its state out.
  bool load_states(const std::string& card) {
    jobframe::InputFile table_file{"taxstapd", kSource};
    if (!table_file.open()) {
      error(__LINE__, "Failed to open states table.", true);
      return false;
    }
    std::string row;
    while (table_file.read(row, kStateFileWidth))
      if (taxdata::two_digit_number(row.data()) >= 0) states_.push_back({row.substr(0, 2), false});
    if (table_file.read_failed()) {
      error(__LINE__, "Unable to read states from file.", true);
      return false;
    }
    table_file.close();
    if (!taxdata::taxioseq_load_states(table_)) {
      error(__LINE__, "Failed to load state table.", true);
      return false;
    }
    excluded_ = excluded_states(card);
    for (UpdateState& s : states_)
      for (const std::string& number : excluded_)
        if (s.number == number) s.excluded = true;
    return true;
  }

  // The card names the states to update ("I") or to leave out ("E"); "R" says the list was
  // reversed and names the others.
  std::vector<std::string> excluded_states(const std::string& card) const {
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < kCardStateEntries; ++i) {
      const std::string entry = card.substr(kCardStates + i * 2, 2);
      // The first entry that is not a number ends the list: "0533" followed by blanks gives 05 and
      // 33.
      if (taxdata::two_digit_number(entry.data()) < 0) break;
      listed.push_back(entry);
    }
    // "I" alone and "ER" name the states to update, so the others have to be worked out below. "E"
    // alone, "IR" and two blanks return the list as it stands, and with no numbers on the card
    // nothing is left out.
    const bool names_the_updated = (card[78] == 'I' && card[79] == ' ') || (card[78] == 'E' && card[79] == 'R');
    if (!names_the_updated) return listed;
    std::vector<std::string> others;
    for (std::size_t row = 0; row < kTableRowsListed; ++row) {
      const taxdata::StateRow& s = table_[row];
      // Unused rows are no states and must not show up in the list of exclusions.
      if (taxdata::field_is_blank(s.alpha_code) || std::memcmp(s.name, "RESERVED", 8) == 0) continue;
      // Two digits with a leading zero, since the numbers are compared as text: row 5 must become
      // "05" to match the card.
      const std::string number = format("%02d", static_cast<int>(row));
      bool named = false;
      for (const std::string& l : listed) named = named || l == number;
      if (!named) others.push_back(number);
    }
    return others;
  }

  // A code that is not in the table changes no count.
  void count(char code) {
    for (CodeCount& c : counts_)
      if (c.code == code) ++c.count;
  }

  bool fill_administration(std::string& line) {
    count('M');
    const UpdateFlags flags = check_administration(line, states_);
    // Kept even for a refused record, so that a "T" after it is tested against the record that
    // really came before.
    previous_ = line;
    if (flags.any()) {
      refuse(line, flags);
      return true;
    }
    return store(line);
  }

  bool fill_transaction(std::string& line) {
    // Added before the check, so refused and dropped records count in the totals too, as does
    // their code in the counts.
    hash_.add(line);
    count(line[0]);
    UpdateFlags flags;
    const Verdict verdict = check_transaction(line, states_, flags);
    // Copied after the check, so a range that follows starts from the line as the check left it.
    previous_ = line;
    switch (verdict) {
      // A dropped record is neither stored nor listed, and it does not fail the run.
      case Verdict::dropped: return true;
      case Verdict::refused: refuse(line, flags); return true;
      case Verdict::good: return store(line);
    }
    return true;
  }

  // A "T" record ends a range of zip codes that begins after the local record before it.
  bool fill_range(const std::string& line) {
    // previous_ still holds the last zip code of a finished range, so after_range_ is needed to
    // refuse a second "T" directly after the first.
    if (previous_.empty() || after_range_) {
      list(line, false, nullptr, "No previous update record for zip-code range execution.");
      good_ = false;
      return true;
    }
    if (previous_[3] != '3') {
      list(line, false, nullptr, "Zip-code range updates only apply to local records.");
      good_ = false;
      return true;
    }
    UpdateFlags flags;
    // The range must stay within one state (positions 1 and 2), one record type (position 3) and
    // one geo code (positions 9 and 10); only the zip code at positions 4 to 8 may differ.
    if (line.compare(1, 2, previous_, 1, 2) != 0) flags.set(f_state);
    if (line[3] != previous_[3]) flags.set(f_type);
    if (line.compare(9, 2, previous_, 9, 2) != 0) flags.set(f_geo);
    const int from = taxdata::field_to_int(previous_.data() + 4, 5);
    const int to = taxdata::field_to_int(line.data() + 4, 5);
    // Without a usable pair of zip codes there is nothing to expand, so this case returns before
    // the loop. The limit also bounds how many records one "T" can create.
    if (from < 0 || to < 0 || to <= from || to - from > kRangeLimit) {
      flags.set(f_zip);
      refuse(line, flags);
      return true;
    }
    // With sound zip codes the range is still expanded after a refusal. Counts and totals then
    // cover its records, while store() writes none because good_ is now false.
    if (flags.any()) refuse(line, flags);
    // Starts one above the local record, which was handled when it was read. From 10001 with a "T"
    // of 10004, the records 10002, 10003 and 10004 are made.
    for (int zip = from + 1; zip <= to; ++zip) {
      // Each record made counts under the code of the local record; the "T" itself has no count.
      count(previous_[0]);
      // Five digits with leading zeros keep the line's length and columns: 501 becomes "00501".
      previous_.replace(4, 5, format("%05d", zip));
      hash_.add(previous_);
      if (!store(previous_)) return false;
    }
    return true;
  }

  // Sets good_ to false but does not end the reading, so the rest of the file is checked and
  // listed in the same run.
  void refuse(const std::string& line, const UpdateFlags& flags) {
    list(line, false, &flags, nullptr);
    say("ERROR: Bad input record found in Update File\n");
    good_ = false;
  }

  // Stores a good record while the run is still good; false when the store failed.
  bool store(const std::string& line) {
    // Returns true without writing, so the caller reads on; the work file will not be applied any
    // more.
    if (!good_) return true;
    // Any outcome but written fails the phase, a duplicate included.
    if (work_.add(line.data()) == AddOutcome::written) return true;
    error(__LINE__, "Failed to write record to temp db.", true);
    return false;
  }

  bool compare_hash(std::string& line) {
    print("HASH INPUT CARD:\n");
    // The line as read must be listed before hash_.compare(), because the same line is listed
    // again afterwards as the computed totals.
    list(line, true, nullptr, nullptr);
    const UpdateFlags flags = hash_.compare(line);
    print("HASH COMPUTED TOTALS:\n");
    list(line, true, flags.any() ? &flags : nullptr, nullptr);
    print(format("%s\n\n", flags.any() ? "HASH TOTALS DO NOT BALANCE" : "HASH TOTALS BALANCE"));
    // The counts are listed whether the totals balance or not.
    for (const CodeCount& c : counts_) print(format("NO. OF %s = %4d\n", c.name, c.count));
    return flags.none();
  }

  // ---- update phase ----

  bool update() {
    pager_.new_page();
    run_.clear_at(100, 120);
    run_.paint(100, 120, "TAX020 Updating Tax Master Databases from temporary database.");
    if (!work_.open_for_reading()) {
      error(__LINE__, "Failed to re-open temporary database.", true);
      return false;
    }
    if (!masters_.open_for_update()) {
      error(__LINE__, "Failed to open indexed tax master databases.", true);
      return false;
    }
    bool stopped = false;
    bool work_unread = false;
    std::string before;
    char buffer[kTaxUpdateWidth];
    bool end = false;
    for (bool ok = work_.read(ReadMode::first, buffer, end);; ok = work_.read(ReadMode::next, buffer, end)) {
      if (!ok) {
        // A failed read and a failed change are kept apart because they are reported differently.
        // Either one ends the loop, and the files are still closed below.
        work_unread = true;
        break;
      }
      if (end) break;
      const std::string record(buffer, sizeof buffer);
      // Compares positions 1 to 10, the state, type and location, but not the code at 0:
      // "A0539002101" and "D0539002101" are duplicates, and the second is ignored. This works
      // because the work file delivers equal keys one after the other.
      const bool duplicate = !before.empty() && record.compare(1, 10, before, 1, 10) == 0;
      // Set for duplicates as well, so a third record of the same key is also ignored.
      before = record;
      if (duplicate) {
        list(record, false, nullptr, "DUPLICATE TRANSACTION: Update record ignored.");
        continue;
      }
      if (!apply(record)) {
        stopped = true;
        break;
      }
    }
    show_exclusions();
    const bool closed = masters_.close() && work_.close();
    if (!closed) error(__LINE__, "Failed to close tax master or temporary database.", true);
    if (stopped) {
      error(__LINE__, "Failure while writing update to tax master database.", false);
    } else if (work_unread) {
      error(__LINE__, "Failed to read all update records from temp db.", true);
    }
    if (stopped || work_unread || !closed) {
      error(__LINE__, "Failure while writing from temp db to tax master.", false);
      return false;
    }
    // Done after the close above; a failure here makes the run fail although the master files have
    // been updated.
    if (!work_.delete_files()) {
      error(__LINE__, "Failed to delete temporary database.", true);
      return false;
    }
    // The time is taken again so that the closing text shows the end of the run and not its start.
    run_.take_time();
    run_.clear_progress();
    say(format("%8s TAX020 %4s%7s Tax File Update Completed Execution.\n%s\n", run_.run_time().c_str(),
               taxdata::kRelease, taxdata::kBuild, "See File TAX020.OUT for Full Update Information."));
    // A master record that could not be read does not suppress the closing text, but it turns the
    // result into 0.
    return !read_failed_;
  }

  // Applies one transaction; false when the phase must stop.
  bool apply(const std::string& record) {
    switch (record[3]) {
      case '1': return apply_to<taxdata::TSTaxMst>(record);
      case '2': return apply_to<taxdata::TCTaxMst>(record);
      default: return apply_to<taxdata::TLTaxMst>(record);
    }
  }

  // The overloads fill the key at fixed positions: the state at 1, the county at 8 for three
  // characters, the zip code at 4 for five and the geo code at 9 for two. The county's place
  // overlaps the end of the zip code and the geo code, so the record type decides how it is read.
  static void key_of(const std::string& record, taxdata::TSTaxMst& r) { std::memcpy(r.state_code, record.data() + 1, 2); }
  static void key_of(const std::string& record, taxdata::TCTaxMst& r) {
    std::memcpy(r.state_code, record.data() + 1, 2);
    std::memcpy(r.county_code, record.data() + 8, 3);
  }
  static void key_of(const std::string& record, taxdata::TLTaxMst& r) {
    std::memcpy(r.state_code, record.data() + 1, 2);
    std::memcpy(r.zip_code, record.data() + 4, 5);
    std::memcpy(r.geo_code, record.data() + 9, 2);
  }

  template <typename Record>
  bool apply_to(const std::string& record) {
    // Adds leave first, as they expect no record on file; the other codes need the read below.
    if (record[0] == 'A') return add(record);
    JobRecordFile& file = masters_.level(record[3]);
    Record r;
    std::memset(&r, ' ', sizeof r);
    key_of(record, r);
    bool end = false;
    // The buffer gives the key and receives the record, so change_master() works on the stored
    // values and not on the blanks set above.
    if (!file.read(ReadMode::equal, &r, end, &r)) {
      // The phase goes on, but a record left unread fails the run.
      list(record, false, nullptr, "FAILED TO READ RECORD: Update record ignored.");
      warning(__LINE__, "Failed to read from indexed tax master db.");
      read_failed_ = true;
      return true;
    }
    if (end) {
      list(record, false, nullptr, "TAX RECORD DOES NOT EXIST: Update record ignored.");
      return true;
    }
    if (record[0] == 'D') {
      // remove() is given no key and depends on the read above having found the record. A failure
      // here or in the rewrite stops the phase, unlike a failed read.
      if (!file.remove()) {
        list(record, false, nullptr, "FAILED TO DELETE RECORD: Update record ignored.");
        warning(__LINE__, "Failed to delete record from indexed tax master db.");
        return false;
      }
    } else {
      // Every code but 'A' and 'D' comes here, with the transaction itself passed on to make the
      // change.
      change_master(record, r);
      if (!file.rewrite(&r)) {
        list(record, false, nullptr, "FAILED TO MODIFY RECORD: Update record ignored.");
        warning(__LINE__, "Failed to modify record in indexed tax master db.");
        return false;
      }
    }
    list(record, false, nullptr, nullptr);
    return true;
  }

  bool add(const std::string& record) {
    // The transaction is first turned into a new master record, which masters_ then writes. A key
    // already on file is listed and the phase goes on; a failed write stops it.
    switch (masters_.write(newmast_of_update(record))) {
      case AddOutcome::written: list(record, false, nullptr, nullptr); return true;
      case AddOutcome::duplicate:
        list(record, false, nullptr, "TAX RECORD ALREADY EXISTS: Update record ignored.");
        return true;
      case AddOutcome::failed: break;
    }
    list(record, false, nullptr, "FAILED TO ADD RECORD: Update record ignored.");
    warning(__LINE__, "Failed to write to indexed tax master db.");
    return false;
  }

  // "05, 33  ": the numbers of the states left out.
  void show_exclusions() {
    if (excluded_.empty()) return;
    std::string numbers;
    // The separator comes before every number but the first, so no comma is left at the end.
    for (const std::string& n : excluded_) numbers += (numbers.empty() ? "" : ", ") + n;
    numbers += "  ";
    say(format("TAX020 EXCLUDED THE FOLLOWING STATE(s):\n %.*s", static_cast<int>(numbers.size()), numbers.c_str()));
  }

  // ---- listing and texts ----

  // An entry: the record line, then its marker line or its message, then an empty line.
  void list(const std::string& record, bool hash_line, const UpdateFlags* flags, const char* message) {
    std::string text = update_record_line(record, hash_line);
    if (message != nullptr) text += "**";
    text += "\n";
    if (flags != nullptr) text += update_marker_line(*flags) + "\n";
    if (message != nullptr) text += std::string(message) + "\n";
    text += "\n";
    print(text);
  }

  void print(std::string_view text) {
    const int lines = line_ends(text);
    // Room is asked for the whole text before it is written, to keep an entry's record line
    // together with its marks or message.
    pager_.reserve(lines);
    pager_.write(text, lines);
  }

  void say(std::string_view text) {
    // Without an open listing a box is the only place left, even when boxes are switched off. The
    // text must not be empty, since back() is called on it below.
    if (run_.boxes_shown() || !run_.listing().is_open()) {
      run_.box(text);
      return;
    }
    std::string line(text);
    if (line.back() != '\n') line += '\n';
    print(line);
  }

  // "ERROR: tax020(line):step", after the last-error text when a file error lies behind it.
  void error(int line, const char* step, bool with_last_error) {
    if (with_last_error) say(format("%s\nERROR: %s(%d):%s\n", taxdata::taxio_error_text(), kSource, line, step));
    else say(format("ERROR: %s(%d):%s\n", kSource, line, step));
  }

  void warning(int line, const char* step) {
    say(format("%s\nWARNING: %s(%d):%s\n", taxdata::taxio_error_text(), kSource, line, step));
  }

  // Closes whatever is still open, removes the work file, and ends the run.
  std::uint32_t close(std::uint32_t result) {
    // fill() and update() have already checked the closes that count, so the results are ignored
    // here. The work file is closed before it is deleted, and a stopped run removes it as well.
    taxupdt_.close();
    masters_.close();
    work_.close();
    work_.delete_files();
    run_.clear_progress();
    run_.end_busy();
    run_.listing().close();
    return result;
  }

  jobframe::JobRun run_;
  // Must stay after run_, whose listing the constructor hands to the pager.
  jobframe::Pager pager_;
  JobRecordFile work_;
  MasterFiles masters_;
  jobframe::InputFile taxupdt_{"taxupdt", kSource};
  taxdata::StateTable table_;
  UpdateStates states_;
  std::vector<std::string> excluded_;
  UpdateHash hash_;
  // The codes that are counted; "T" and "H" have no entry.
  CodeCount counts_[5] = {{'A', "ADDS", 0}, {'D', "DELS", 0}, {'R', "REPS", 0}, {'C', "RPCS", 0}, {'M', "ADMS", 0}};
  std::string previous_;  // the record before, as stored
  bool after_range_ = false;
  bool hash_met_ = false;
  bool more_than_administration_ = false;
  // Once false it stays false: store() writes nothing more, and fill() fails at its end.
  bool good_ = true;
  bool read_failed_ = false;
};

}  // namespace

// The job object lives for this call only, so each run starts with fresh counts, totals and flags.
std::uint32_t run_tax020(platform::HWND window) { return Tax020(window).run(); }

}  // namespace qltinstl

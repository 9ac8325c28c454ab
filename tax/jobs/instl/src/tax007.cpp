// TAX007, the product file update. Pass 1 checks every transaction of produpdt, sums the hash
// totals and compares them with the hash-total record, and stores the selected transactions in
// the work file ptmpupd; a bad record or totals that do not balance stop the job before any
// product record changes. Pass 2 applies the stored transactions in key order.
//
// Every record is listed in tax007.out; the job's texts go to boxes, or into the listing when
// DISPLAYMSGBOX is NO.
#include <array>
#include <cstring>
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/product_card.h"
#include "job_record_file.h"
#include "jobs.h"
#include "product_records.h"
#include "product_update_records.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/key_descriptions.h"
#include "taxdata/prod_up.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"

namespace qltinstl {
namespace {

using jobframe::format;
using namespace produpdt;

constexpr jobframe::JobSetup kSetup{"TAX007 - Product File Update Information", "tax007.out"};
constexpr const char* kSource = "tax007";
constexpr jobframe::ProductCardRules kCardRules{"TAX007", 62};
// entry() compares the pager's count with this limit: at 52 lines two more still fit, at 53 a new
// page starts.
constexpr int kPageLines = 54;
constexpr int kEntryLines = 2;
// Used as the precision of %.*d, so counts are zero-padded rather than cut: 7 prints as 0007 and
// 12345 prints in full.
constexpr int kCountWidth = 4;

// The key description given here decides the order in which pass 2 sees the transactions and which
// of them store() meets as duplicates.
constexpr RecordFileSetup kWorkFile{taxdata::Structure::ProdUp, "ptmpupd", sizeof(taxdata::ProdUp), 0,
                                    taxdata::keys::ptmpupd, 2};

// Chooses the title of the next page. The heading callback reads section_ when a page starts, so
// section_ must be set before new_page() is called.
enum class Section { processed, in_error, hash };

const char* title_of(Section section) {
  switch (section) {
    case Section::processed: return "                                                     UPDATE RECORDS PROCESSED\n";
    case Section::in_error: return "                                                     UPDATE  RECORDS IN ERROR\n";
    case Section::hash: break;
  }
  return "                                                           HASH  TOTALS\n";
}

constexpr const char* kColumnHeadings =
    "                                                                                                         "
    "FLAGS---------------\n"
    " TR PROD  ST REC KEY            RATE  EFF    MAX     MAX       MAX   MAX   MAX-EFF MAX   PRODUCT         MX CI CN "
    "ST CI CN SC\n"
    " CD CODE  CD TYP                      DATE   TAX     TAXABLE   RT 1  RT 2  DATE     CD   DESCRIPTION     RC RC TX "
    "TX TX TX\n\n";

// The pager is told how many lines a text takes, and that is the number of its line ends. "A\n\nB"
// counts as 2, and a text without a line end counts as 0.
int line_ends(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c == '\n') ++n;
  return n;
}

// Runs the job once. open_inputs() consumes the card and the first record of produpdt, pass1()
// fills the work file, pass2() applies it, and close() ends every path after a successful start.
// Each phase returns false once it has reported why the job must stop. The counters gathered on
// the way feed summary() and the result code.
class Tax007 {
 public:
  explicit Tax007(platform::HWND window)
      : run_(window, kSetup),
        pager_(run_.listing(), {kPageLines, true},
               [this](jobframe::Listing& listing, int page) {
                 listing.write(format(" TAX007 %4s%7s  RUN DATE %-10.10s %-8.8s          PRODUCT CODE FILE UPDATE      "
                                      "                             PAGE %3d\n\n",
                                      taxdata::kRelease, taxdata::kBuild, run_.run_date().c_str(),
                                      run_.run_time().c_str(), page));
                 listing.write(title_of(section_));
                 listing.write(kColumnHeadings);
                 // The heading's line count: two for the TAX007 line and its blank line, one for
                 // the title, four for the column headings. It must change with the texts above,
                 // or the pager's count no longer matches the page.
                 return 7;
               }),
        work_(kWorkFile),
        products_{JobRecordFile(kProductFiles[0]), JobRecordFile(kProductFiles[1]), JobRecordFile(kProductFiles[2])} {}

  // Returns 0 when the job stopped or a file could not be closed, 1 for a run without errors, and
  // 2 when the job finished but refused some transactions, such as duplicates or keys not on file.
  std::uint32_t run() {
    run_.take_time();
    if (!run_.start()) return 0;
    run_.paint(160, 80,
               format("%8s TAX007 %4s%7s Product File Update Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    if (!open_inputs()) return close(0);
    if (!pass1() || !pass2()) return close(0);
    summary();
    return close(errors_ > 0 ? 2 : 1);
  }

 private:
  bool open_inputs() {
    std::string card;
    // The chain stops at its first failure, so the last-error text still belongs to the call that
    // failed. The states must be loaded here because the card check below uses them.
    if (!taxdata::taxioseq_load_states(states_) || !card_.open() ||
        !jobframe::read_card(card_, jobframe::kProductCardWidth, card) || !card_.close() || !produpdt_.open())
      return fail_with_last_error();
    std::string header;
    // A false read means either the end of the file or a failure; only read_failed() tells the two
    // apart. The record read here is the file's header, so it is not counted in read_, and pass 1
    // starts with the record after it.
    if (!produpdt_.read(header, kProdupdtWidth)) {
      if (produpdt_.read_failed()) return fail_with_last_error();
      say("TAX007 - No records found in PRODUPDT\n");
      return false;
    }
    if (header.compare(0, 6, "TAX007") != 0) {
      say("TAX007 - Invalid first record in PRODUPDT\n");
      return false;
    }
    if (!work_.create() || !work_.open_for_update()) return fail_with_last_error();
    // An empty text means the card was accepted. selection_ is handed over here and decides in
    // pass 1 which transactions are stored.
    const std::string refused = jobframe::check_product_card(card, kCardRules, states_, selection_);
    if (!refused.empty()) {
      run_.clear_progress();
      say(refused);
      return false;
    }
    return true;
  }

  // ---- pass 1 ----

  bool pass1() {
    std::string line;
    std::string marks;
    bool hash_met = false;
    bool bad = false;
    while (produpdt_.read(line, kProdupdtWidth)) {
      // Counts the hash-total record and the records after it too; summary() takes the hash-total
      // record off again. Ten transactions, the totals and one late record give 12 here and 11 in
      // the summary.
      ++read_;
      if (hash_met) {
        ++skipped_;
        // hash_balances() has left section_ on the hash page, so these entries follow the totals
        // there until the page is full.
        entry(line, nullptr, "Record ignored. Hash total record already found.");
        continue;
      }
      // The totals record goes to the comparison without passing through hash_.check(), which is
      // meant for transactions.
      if (line[code] == 'H') {
        ++hash_records_;
        hash_met = true;
        // A mismatch ends the pass at once. hash_balances() has already reported it, so nothing
        // more is said here.
        if (!hash_balances(line)) return false;
        continue;
      }
      // This comes before the selection, so transactions the card leaves out are checked as well,
      // and the totals are not limited to the selected ones.
      hash_.check(line, marks);
      if (marks.find('*') != std::string::npos) {
        ++errors_;
        // The loop goes on so that one run lists all the bad records up to the hash totals; the
        // flag stops the job after the last record.
        bad = true;
        entry(line, &marks, nullptr);
        continue;
      }
      // The state number is taken from a record that has just passed the check, so this test must
      // stay below it.
      if (!selection_.selects(std::string_view(line).substr(product_code, 5),
                              taxdata::two_digit_number(line.data() + state_code))) {
        // Records that are not selected are only counted, not listed, unlike those that follow the
        // hash totals.
        ++skipped_;
        continue;
      }
      if (!store(line)) return false;
    }
    if (produpdt_.read_failed()) return fail_with_last_error();
    // The work file is closed here because pass 2 opens it again for reading.
    if (!produpdt_.close() || !work_.close()) return fail_with_last_error();
    if (bad) {
      say("Errors found in update records. Aborting before update.\n");
      return false;
    }
    return true;
  }

  // County and local records carry their use-tax mark in the description's last character.
  bool store(std::string& line) {
    // The line itself is changed, so the work file and a duplicate's listing entry both show the
    // mark. Anything but 'U' in the taxability field becomes a blank, and a state record keeps its
    // description as it came.
    if (line[record_type] == '2') line[description + 11] = line[county_taxability] == 'U' ? 'U' : ' ';
    if (line[record_type] == '3') line[description + 11] = line[city_taxability] == 'U' ? 'U' : ' ';
    switch (work_.add(line.data())) {
      case AddOutcome::written: ++stored_; return true;
      case AddOutcome::duplicate:
        // Only the first transaction of a key reaches the files.
        ++errors_;
        entry(line, nullptr, "DUPLICATE TRANSACTION: Update record ignored.");
        return true;
      case AddOutcome::failed: break;
    }
    return fail_with_last_error();
  }

  // Lists the totals read and the totals computed on a page of their own, then either the balance
  // text or a line of marks under the totals that differ. False stops the job before pass 2.
  bool hash_balances(const std::string& line) {
    const std::string marks = hash_.compare(line);
    section_ = Section::hash;
    pager_.new_page();
    print(hash_.input_line(line));
    print(hash_.computed_line());
    if (marks.find('*') == std::string::npos) {
      print("HASH TOTALS BALANCE\n");
      return true;
    }
    std::string text;
    append_product_record_line(text, marks, '3', false);
    print(text);
    say("HASH TOTALS DO NOT BALANCE\n");
    return false;
  }

  // ---- pass 2 ----

  bool pass2() {
    if (!work_.open_for_reading()) return fail_with_last_error();
    for (JobRecordFile& file : products_)
      if (!file.open_for_update()) return fail_with_last_error();
    // The section is set before the page is started, so the entries of pass 2 do not continue
    // under the hash title.
    section_ = Section::processed;
    pager_.new_page();
    taxdata::ProdUp transaction;
    bool end = false;
    // The first read positions the file and the later ones step through it. A failed read is
    // tested before the end, since only a successful read says anything about the end.
    for (bool ok = work_.read(ReadMode::first, &transaction, end);; ok = work_.read(ReadMode::next, &transaction, end)) {
      if (!ok) return fail_with_last_error();
      if (end) return true;
      // The view looks into the transaction buffer, so it is valid only until the next read
      // overwrites it.
      if (!apply(std::string_view(reinterpret_cast<const char*>(&transaction), kProdupdtWidth))) return false;
    }
  }

  // Applies one transaction; false after an I/O failure.
  bool apply(std::string_view t) {
    // An add needs no record on file, so it branches off before the types; the other codes must
    // first find the record they work on.
    if (t[code] == 'A') return add(t);
    switch (t[record_type]) {
      case '1': return apply_to<taxdata::ProdStPF>(t);
      case '2': return apply_to<taxdata::ProdCnPF>(t);
      default: return apply_to<taxdata::ProdLoPF>(t);
    }
  }

  bool add(std::string_view t) {
    const std::optional<ProductRecord> record = build_product_record(prodseq_of_update(t));
    // The record type is the file's index: '1' gives 0 and '3' gives 2. Any other type would index
    // outside the array, so only checked transactions may come here.
    JobRecordFile& file = products_[static_cast<std::size_t>(t[record_type] - '1')];
    if (!record) {
      // No file call has failed when the record cannot be built, so the error is set by hand to
      // give fail_with_last_error() a text. The job stops on it.
      taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::writing, __LINE__, kSource, file.full_name(),
                               taxdata::data_detail::invalid_date);
      return fail_with_last_error();
    }
    // The variant holds the record type that matches the file, and visit passes its address to
    // add() with that type.
    switch (std::visit([&](const auto& r) { return file.add(&r); }, *record)) {
      case AddOutcome::written: ++adds_; entry(t, nullptr, nullptr); return true;
      case AddOutcome::duplicate:
        ++errors_;
        entry(t, nullptr, "RECORD ALREADY ON FILE: Update record ignored");
        return true;
      case AddOutcome::failed: break;
    }
    return fail_with_last_error();
  }

  // The overloads copy only the key fields, at their fixed widths and without terminators. The
  // transaction's location field gives three characters to a county key and fourteen to a local
  // one.
  static void key_of(std::string_view t, taxdata::ProdStPF& r) {
    std::memcpy(r.product_code, t.data() + product_code, 5);
    std::memcpy(r.state_code, t.data() + state_code, 2);
  }
  static void key_of(std::string_view t, taxdata::ProdCnPF& r) {
    std::memcpy(r.product_code, t.data() + product_code, 5);
    std::memcpy(r.state_code, t.data() + state_code, 2);
    std::memcpy(r.county_code, t.data() + location, 3);
  }
  static void key_of(std::string_view t, taxdata::ProdLoPF& r) {
    std::memcpy(r.product_code, t.data() + product_code, 5);
    std::memcpy(r.state_code, t.data() + state_code, 2);
    std::memcpy(r.location, t.data() + location, 14);
  }

  // Finds the product record by key, then deletes it or changes it in place. A key not on file is
  // an error that is listed and counted, but the pass goes on; a failed file call ends it.
  template <typename Record>
  bool apply_to(std::string_view t) {
    JobRecordFile& file = products_[static_cast<std::size_t>(t[record_type] - '1')];
    Record r;
    std::memset(&r, ' ', sizeof r);
    key_of(t, r);
    bool end = false;
    // The same buffer gives the key and receives the record. Afterwards it holds the full record
    // from the file, so change_product() starts from the stored values.
    if (!file.read(ReadMode::equal, &r, end, &r)) return fail_with_last_error();
    if (end) {
      ++errors_;
      entry(t, nullptr, "RECORD NOT ON FILE: Update record ignored");
      return true;
    }
    switch (t[code]) {
      case 'D':
        // remove() is given no key: it depends on the read just above having found the record in
        // this file.
        if (!file.remove()) return fail_with_last_error();
        ++deletes_;
        break;
      default:
        change_product(t, r);
        if (!file.rewrite(&r)) return fail_with_last_error();
        // 'A' and 'D' have been dealt with before this point, so every code but 'C' is counted as
        // a replace.
        ++(t[code] == 'C' ? changes_ : replaces_);
        break;
    }
    // Reached only after the file has taken the change, so a plain entry means the transaction was
    // applied.
    entry(t, nullptr, nullptr);
    return true;
  }

  // ---- summary ----

  void summary() {
    const auto n = [](long count) { return static_cast<int>(count); };
    // The arguments are pairs of width and count and must keep the order of the texts. The last %s
    // gets the hint to the listing only when the text appears in a box.
    const std::string counts = format(
        "NUMBER OF RECORDS                                  %.*d\n NUMBER OF ADDS                                   "
        "            %.*d\n NUMBER OF CHANGES                                        %.*d\n NUMBER OF REPLACES         "
        "                           %.*d\n NUMBER OF DELETES                                        %.*d\n NUMBER OF "
        "RECORDS SKIPPED                     %.*d\n NUMBER OF RECORDS IN ERROR                  %.*d\n PRODUCT FILE "
        "UPDATED - NORMAL END OF JOB.\n%s\n",
        kCountWidth, n(read_ - hash_records_), kCountWidth, n(adds_), kCountWidth, n(changes_), kCountWidth,
        n(replaces_), kCountWidth, n(deletes_), kCountWidth, n(skipped_), kCountWidth, n(errors_),
        run_.boxes_shown() ? "See File TAX007.OUT for Full Update Information." : "");
    say(counts);
    if (pager_.count() + 6 > kPageLines) pager_.new_page();
    print(format("NUMBER OF RECORDS IN PRODUPDT INCLUDING HASH TOTAL  %.*d\n", kCountWidth, n(read_)));
    // Counts what reached the work file, so it is lower than the count above by the skipped,
    // refused and duplicate records as well as the totals.
    print(format("NUMBER OF RECORDS IN TAX007W  EXCLUDING HASH TOTAL  %.*d\n", kCountWidth, n(stored_)));
    print(format("     NUMBER OF ADDS      %.*d                NUMBER OF CHANGES %.*d\n", kCountWidth, n(adds_),
                 kCountWidth, n(changes_)));
    print(format("     NUMBER OF REPLACES  %.*d                NUMBER OF DELETES %.*d\n", kCountWidth, n(replaces_),
                 kCountWidth, n(deletes_)));
    print("PRODUCT FILE UPDATED - NORMAL END OF JOB\n");
    print(format("NUMBER OF RECORDS SKIPPED   %.*d\n", kCountWidth, n(skipped_)));
    print(format("NUMBER OF RECORDS IN ERROR  %.*d\n", kCountWidth, n(errors_)));
    if (errors_ > 0) print("Error Encountered Partial Success\n");
  }

  // ---- listing and texts ----

  // A record and, when one is given, its marker line or its message; a page that cannot take two
  // more lines gives way to one of the entry's section; a blank line follows while the page has
  // room.
  void entry(std::string_view record, const std::string* marks, const char* message) {
    // Page 0 means no page has been started yet, as when pass 1 meets its first bad record. The
    // title follows the entry that opens the page; later entries of another kind join it without
    // changing it.
    if (pager_.page() == 0 || pager_.count() + kEntryLines > kPageLines) {
      section_ = marks != nullptr ? Section::in_error : Section::processed;
      pager_.new_page();
    }
    const char type = record[record_type];
    std::string& text = entry_text_;
    text.clear();
    append_product_record_line(text, record, type, message != nullptr);
    if (marks != nullptr) append_product_record_line(text, *marks, type, false);
    if (message != nullptr) text.append(" ").append(message).append("\n");
    pager_.write(text, line_ends(text));
    if (pager_.count() < kPageLines) pager_.write("\n", 1);
  }

  void print(std::string_view text) { pager_.write(text, line_ends(text)); }

  void say(std::string_view text) {
    if (run_.boxes_shown()) {
      run_.box(text);
      return;
    }
    std::string line(text);
    // The empty test protects back(), which must not be called on an empty string. The added line
    // end makes line_ends() count the text.
    if (line.empty() || line.back() != '\n') line += '\n';
    print(line);
  }

  // Call this right after the failing call, before another file call can replace the last error.
  // It returns false so that callers can return its result directly.
  bool fail_with_last_error() {
    run_.clear_progress();
    say(taxdata::taxio_error_text());
    return false;
  }

  // Closes the files while the listing can still take a failure, removes the work file, then
  // puts the cursor back and closes the listing.
  std::uint32_t close(std::uint32_t result) {
    // A failed close is reported and turns the result into 0, but the remaining closes still run.
    // On a good run card_ and produpdt_ are closed by now, so closing them again must count as
    // success.
    const auto report = [&](bool closed) {
      if (closed) return;
      say(taxdata::taxio_error_text());
      result = 0;
    };
    report(card_.close());
    report(produpdt_.close());
    for (JobRecordFile& file : products_) report(file.close());
    // The work file must be closed before its files are deleted.
    report(work_.close());
    report(work_.delete_files());
    run_.end_busy();
    run_.clear_progress();
    // The listing is closed last because the reports above may be written into it.
    run_.listing().close();
    return result;
  }

  // run_ must stay declared before pager_: members are built in this order, and the pager takes
  // its listing from run_.
  jobframe::JobRun run_;
  jobframe::Pager pager_;
  Section section_ = Section::processed;
  taxdata::StateTable states_;
  jobframe::ProductSelection selection_;
  jobframe::InputFile card_{"parm007", kSource};
  jobframe::InputFile produpdt_{"produpdt", kSource};
  JobRecordFile work_;
  // State, county and local, in the order of the record types '1' to '3' that index it.
  std::array<JobRecordFile, 3> products_;
  ProductHash hash_;
  std::string entry_text_;  // kept between entries so that a line costs no allocation
  long read_ = 0;
  long hash_records_ = 0;
  long stored_ = 0;
  long adds_ = 0;
  long changes_ = 0;
  long replaces_ = 0;
  long deletes_ = 0;
  long skipped_ = 0;
  long errors_ = 0;
};

}  // namespace

// The job object lives for this one call, so counters, selection and totals start afresh on each
// run.
std::uint32_t run_tax007(platform::HWND window) { return Tax007(window).run(); }

}  // namespace qltinstl

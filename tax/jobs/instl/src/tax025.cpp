// TAX025, the administration code conversion: each line of parm025 gives a state, a level and a
// new administration code, which the job stores in the state record, in every county record or in
// every local record of the state, listing each record with its old and new code.
//
// Invalid transactions and states without records are listed and passed over; a failed rewrite
// makes the result 2; open, read and close failures stop the job with 0.
#include <cstring>
#include <string>
#include <vector>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs.h"
#include "master_records.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"

namespace qltinstl {
namespace {

using jobframe::format;

constexpr jobframe::JobSetup kSetup{" TAX025 - Administration Code Conversion Information", "tax025.out"};
constexpr const char* kSource = "tax025";
constexpr std::size_t kTransactionWidth = 80;
constexpr char kSkipMark = '\x04';
constexpr int kPageLines = 54;

constexpr const char* kSectionTitle =
    "\n\n                      TAXMAST RECORDS WITH UPDATED ADMINISTRATION CODES                                \n\n"
    "STATE   RECORD   COUNTY   ZIP CODE   GEO      LOCATION       \t\t\t OLD               NEW        \n"
    "CODE     TYPE     CODE               CODE                        \t\t\tADMIN CODE    ADMIN CODE    \n";
constexpr const char* kInvalidSection =
    "\n\n                            INVALID UPDATE TRANSACTION REQUESTS\n\n"
    "STATE   RECORD   ADMINISTRATION   ERROR MESSAGE                \n"
    "CODE     TYPE        CODE             ";

struct Transaction {
  std::string state;  // two characters
  char type;
  char code;
};

int line_ends(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c == '\n') ++n;
  return n;
}

bool one_of(char c, const char* allowed) { return std::strchr(allowed, c) != nullptr && c != '\0'; }

// The state number of the state table's Illinois row, the one state whose county and local
// records take code "5"; blank when the table has no such row.
std::string illinois_number(const taxdata::StateTable& states) {
  for (int row = 1; row < taxdata::kStateRows; ++row)
    if (std::memcmp(states[static_cast<std::size_t>(row)].alpha_code, "IL", 2) == 0) return format("%02d", row);
  return "  ";
}

class Tax025 {
 public:
  explicit Tax025(platform::HWND window)
      : run_(window, kSetup),
        pager_(run_.listing(), {kPageLines, true}, [this](jobframe::Listing& listing, int page) {
          listing.write(format("TAX025 %-4.4s%-7.7s              S A L E S   A N D   U S E   T A X   R E P O R T       "
                               "                  PAGE: %04hd\nRUN ON:  %-10s %-8s\n",
                               taxdata::kRelease, taxdata::kBuild, static_cast<short>(page), run_.run_date().c_str(),
                               run_.run_time().c_str()));
          listing.write(kSectionTitle);
          return 1;
        }) {}

  std::uint32_t run() {
    run_.take_time();
    if (!run_.start()) return 0;
    run_.clear_at(120, 80);
    run_.paint(120, 80,
               format("%8s TAX025 %4s%7s Tax File Administration Code Conversion Started\n", run_.run_time().c_str(),
                      taxdata::kRelease, taxdata::kBuild));
    if (!masters_.open_for_update() || !taxdata::taxioseq_load_states(states_) || !read_transactions()) {
      run_.clear_progress();
      say(taxdata::taxio_error_text());
      return close(0);
    }
    if (transactions_.empty()) {
      say(" TAX025 ERROR, EMPTY FILE PARM025\n");
      return close(0);
    }
    validate();
    if (!apply()) {
      run_.clear_progress();
      say(taxdata::taxio_error_text());
      return close(0);
    }
    print(format(" TAX025 %05u TRANSACTIONS PROCESSED\n", static_cast<unsigned>(transactions_.size())));
    print(format(" TAX025 %05u TRANSACTION RECORDS HAD ERRORS\n", transaction_errors_));
    print(format(" TAX025 %05u RECORDS HAD ERRORS\n", record_errors_));
    print(format(" TAX025 %05u RECORDS WERE SUCCESSFULLY UPDATED\n", updated_));
    run_.take_time();
    run_.clear_progress();
    say(format("%8s TAX025 %4s%7s Tax File Update Completed Execution.\n%s\n", run_.run_time().c_str(),
               taxdata::kRelease, taxdata::kBuild, "See File TAX025.OUT for Full Update Information."));
    if (record_errors_ > 0) print("Error Encountered Partial Success\n");
    return close(record_errors_ > 0 ? 2 : 1);
  }

 private:
  bool read_transactions() {
    if (!parm025_.open()) return false;
    std::string line;
    while (parm025_.read(line, kTransactionWidth)) {
      if (line[0] == kSkipMark) continue;
      transactions_.push_back({line.substr(0, 2), line[2], line[3]});
    }
    if (parm025_.read_failed()) return false;
    return parm025_.close();
  }

  std::string faults_of(const Transaction& t) const {
    std::string message;
    if (t.state > "99") message += "INVALID STATE CODE  ";
    switch (t.type) {
      case '1':
        if (!one_of(t.code, " 12345A")) message += "INVALID ADMIN CODE  ";
        break;
      case '2':
        if (!one_of(t.code, " 01234569A")) message += "INVALID ADMIN CODE  ";
        break;
      case '3':
        if (!one_of(t.code, " 0123456789A")) message += "INVALID ADMIN CODE  ";
        break;
      default: message += "INVALID RECORD TYPE  ";
    }
    if ((t.type == '2' || t.type == '3') && t.code == '5' && t.state != illinois_)
      message += "REC TYPE 5 IS ONLY VALID FOR ILLINOIS";
    return message;
  }

  void validate() {
    illinois_ = illinois_number(states_);
    bool section_printed = false;
    for (Transaction& t : transactions_) {
      std::string message = faults_of(t);
      if (message.empty()) continue;
      ++transaction_errors_;
      if (!section_printed) {
        print(kInvalidSection);
        section_printed = true;
      }
      message += format("FOR RECORD TYPE %c", t.type);
      print(format(" %2.2s       %c         %c      ", t.state.c_str(), t.type, t.code) + message + "\n");
      t.type = '0';
    }
  }

  // False when a read of the tax master files failed.
  bool apply() {
    for (std::size_t i = 0; i < transactions_.size(); ++i) {
      if (i > 0) {
        run_.clear_at(170, 120);
        run_.paint(200, 120, format("TAX025 - Processing transaction #%03u\n", static_cast<unsigned>(i)));
      }
      const Transaction& t = transactions_[i];
      if (t.type < '1' || t.type > '3') continue;
      const int read = convert_level(t);
      if (read < 0) return false;
      if (read > 0) {
        static const char* const kLevels[] = {"STATE", "COUNTY", "LOCAL"};
        print(format("\n\n%d %s RECORDS PROCESSED FOR TRANSACTION #%d\n\n", read, kLevels[t.type - '1'],
                     static_cast<int>(i + 1)));
      } else if (read == 0) {
        print(format(" TAX025 STATE CODE %2.2s NOT FOUND ON TAX MASTER FILE", t.state.c_str()));
        ++transaction_errors_;
      }
    }
    return true;
  }

  // The records of the transaction's level and state, each given the new code; the number read,
  // or -1 when a read failed (the error recorded).
  int convert_level(const Transaction& t) {
    switch (t.type) {
      case '1': return convert<taxdata::TSTaxMst>(t, &taxdata::TSTaxMst::state_option);
      case '2': return convert<taxdata::TCTaxMst>(t, &taxdata::TCTaxMst::county_option);
      default: return convert<taxdata::TLTaxMst>(t, &taxdata::TLTaxMst::local_option);
    }
  }

  template <typename Record>
  int convert(const Transaction& t, char Record::*code) {
    JobRecordFile& file = masters_.level(t.type);
    Record r;
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.state_code, t.state.data(), 2);
    const bool one = t.type == '1';
    bool end = false;
    int read = 0;
    for (bool ok = file.read(one ? ReadMode::equal : ReadMode::nearest, &r, end, &r);;
         ok = file.read(ReadMode::next, &r, end)) {
      if (!ok) return -1;
      if (end || std::memcmp(r.state_code, t.state.data(), 2) != 0) return read;
      if (!placeholder(r)) {
        ++read;
        const char old_code = r.*code;
        r.*code = t.code;
        if (file.rewrite(&r)) {
          ++updated_;
          print_converted(t, r, old_code);
        } else {
          print(format(" %2.2s       %c  Could not update record to TAXMAST", t.state.c_str(), t.type));
          ++record_errors_;
        }
      }
      if (one) return read;
    }
  }

  static bool placeholder(const taxdata::TSTaxMst&) { return false; }
  static bool placeholder(const taxdata::TCTaxMst&) { return false; }
  static bool placeholder(const taxdata::TLTaxMst& r) { return taxdata::is_placeholder(r); }

  void print_converted(const Transaction& t, const taxdata::TSTaxMst& r, char old_code) {
    print(format("\n %2.2s       %c                                   %-26.26s \t\t%c               %c", t.state.c_str(),
                 t.type, std::string(r.state_name, 26).c_str(), old_code, t.code));
  }
  void print_converted(const Transaction& t, const taxdata::TCTaxMst& r, char old_code) {
    print(format("\n %2.2s       %c       %3.3s                         %-26.26s \t\t%c               %c",
                 t.state.c_str(), t.type, std::string(r.county_code, 3).c_str(),
                 std::string(r.county_name, 26).c_str(), old_code, t.code));
  }
  void print_converted(const Transaction& t, const taxdata::TLTaxMst& r, char old_code) {
    print(format("\n %2.2s       %c       %3.3s      %5.5s      %2.2s      %-26.26s\t\t%c               %c",
                 t.state.c_str(), t.type, std::string(r.county_code, 3).c_str(), std::string(r.zip_code, 5).c_str(),
                 std::string(r.geo_code, 2).c_str(), std::string(r.city_name, 26).c_str(), old_code, t.code));
  }

  // A text on the current page; a text that would take the page past its length begins a new one,
  // and every page after the first ends with a line end of its own.
  void print(std::string_view text) {
    const int lines = line_ends(text);
    if (pager_.page() > 0 && pager_.count() + lines > kPageLines) run_.listing().write("\n");
    pager_.reserve(lines);
    pager_.write(text, lines);
  }

  void say(std::string_view text) {
    if (run_.boxes_shown()) {
      run_.box(text);
      return;
    }
    std::string line(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    print(line);
  }

  // Closes the tax master files while the listing can still take a failure, then the rest.
  std::uint32_t close(std::uint32_t result) {
    parm025_.close();
    if (!masters_.close()) {
      say(format("%s\nERROR: %s(%d)\n", taxdata::taxio_error_text(), kSource, __LINE__));
      result = 0;
    }
    run_.end_busy();
    run_.listing().close();
    return result;
  }

  jobframe::JobRun run_;
  jobframe::Pager pager_;
  taxdata::StateTable states_;
  std::string illinois_;
  jobframe::InputFile parm025_{"parm025", kSource};
  MasterFiles masters_;
  std::vector<Transaction> transactions_;
  unsigned transaction_errors_ = 0;
  unsigned record_errors_ = 0;
  unsigned updated_ = 0;
};

}  // namespace

std::uint32_t run_tax025(platform::HWND window) { return Tax025(window).run(); }

}  // namespace qltinstl

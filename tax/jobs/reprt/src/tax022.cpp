// TAX022, the tax master report: per selected state its rates, then its county and local records
// in county, city name or ZIP order (or only the localities flagged as duplicates), into
// tax022.out.
#include <cmath>
#include <cstring>
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/listing.h"
#include "jobs/frame/state_list.h"
#include "report_jobs.h"
#include "record_walk.h"
#include "report_fields.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/tax_files.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;
using taxdata::TCTaxMst;
using taxdata::TLTaxMst;
using taxdata::TSTaxMst;

// Runs the tax listing as one job. run() opens the card and the databases, turns the card into a
// state selection, an order and a duplicates switch, and then walks the state records. A selected
// state is kept in state_ and starts a page, and its county and local records go out through the
// pager, which calls back header() to print that state's heading. A walk that reaches its end sets
// an ended flag, a failed read does not, and run() reports success only with all three flags set.
// Once the run has started, every way out passes through close().
constexpr const char* kTitle = "TAX022 - Tax File Report Information";
constexpr jobframe::JobSetup kSetup{kTitle, "tax022.out", false};
constexpr std::size_t kParm022Width = 134;
constexpr std::size_t kStates = 9;  // up to 62 entries, the first blank one ending the list
constexpr int kStateEntries = 62;

enum class Order { county, name, zip };

double rate(float r) { return static_cast<double>(r); }

// The prior rates are worth a line unless they are the dummy group of 1978 that repeats (or
// leaves out) the current rates.
template <typename Record>
bool prior_worth_listing(const Record& r) {
  // A prior rate of exactly zero counts as left out and passes whatever the current rate is.
  // Otherwise the two rates have to lie within the tolerance.
  const auto same_or_zero = [](float prior, float current) {
    return prior == 0.0f || std::fabs(rate(prior) - rate(current)) < taxdata::kTolerance;
  };
  // All three tests must hold to drop the line. With a previous date of 19780101, a prior sales
  // rate of 0 and a use rate equal to the current one, nothing is listed; the same rates under
  // another date are. The secondary rate is not compared.
  return !(std::memcmp(r.previous.effective_date, "19780101", 8) == 0 &&
           same_or_zero(r.previous.sales_rate, r.current.sales_rate) &&
           same_or_zero(r.previous.use_rate, r.current.use_rate));
}

// The 16 blanks and the 12 characters of the label put the first rate at column 28, counted from
// 0. county_line() and local_line() start their rates at the same column, so the three formats
// have to change together.
template <typename Record>
std::string prior_line(const Record& r) {
  return format("                PRIOR RATES %#.5f     %#.5f     %#.5f %10.10s\n", rate(r.previous.sales_rate),
                rate(r.previous.use_rate), rate(r.previous.secondary_rate),
                listed_date(r.previous.effective_date).c_str());
}

// Makes a search key in which fields the caller does not set are blank. The fill is bytewise, so
// Record has to be a plain struct, and its float fields hold the bit pattern of four blanks, not
// zero, until a read replaces them.
template <typename Record>
Record blank_record() {
  Record r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

class Tax022 {
 public:
  // pager_ is built from run_'s listing, so run_ has to stay declared before it. The callback
  // keeps this, so the object must not be copied or moved.
  explicit Tax022(platform::HWND window)
      : run_(window, kSetup), pager_(run_.listing(), {54, true}, [this](jobframe::Listing& l, int page) {
          return header(l, page);
        }) {
    for (taxdata::StateRow& row : states_) {
      std::memset(row.alpha_code, ' ', sizeof row.alpha_code);
      std::memset(row.name, ' ', sizeof row.name);
    }
  }

  std::uint32_t run() {
    run_.take_time();
    if (!run_.start()) return 0;
    run_.paint(170, 80,
               format("%8s TAX022 %4s%7s Tax File Report Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    if (!card_.open()) return cannot_open("ERROR: Unable to open tax022 parameters file");
    if (!taxdata::taxiodb_open_taxmst_files('r')) return cannot_open("ERROR: Unable to open tax databases");
    // Set only after the open succeeded, so that close() does not try to close databases that were
    // never opened.
    masters_open_ = true;
    std::string card;
    // The states have to be loaded before the card is checked, because check_card() hands states_
    // to the parsing of the state list.
    if (!taxdata::taxioseq_load_states(states_) || !jobframe::read_card(card_, kParm022Width, card)) {
      run_.box(taxdata::taxio_error_text());
      close();
      return 0;
    }
    if (const std::string refused = check_card(card); !refused.empty()) {
      run_.box(refused);
      close();
      return 0;
    }
    list_states();
    close();
    if (state_ended_ && county_ended_ && local_ended_) {
      run_.box(format("TAX022 %4s%7s - Tax Report Completed Successfully.\n%s", taxdata::kRelease, taxdata::kBuild,
                      "See File TAX022.OUT for Full Report Information.\n"));
      return 1;
    }
    run_.box(taxdata::taxio_error_text());
    return 0;
  }

 private:
  // The busy state and the progress text are cleared before the message box, which waits for the
  // user. close() then repeats both calls, so they must tolerate being made twice.
  std::uint32_t cannot_open(const char* what) {
    run_.box(format("%s\n%s\n", what, taxdata::taxio_error_text()));
    run_.end_busy();
    run_.clear_progress();
    platform::message_box(nullptr, "Cannot open input file, execution terminated", kTitle,
                          platform::MB_ICONEXCLAMATION);
    close();
    return 0;
  }

  // Returns the text of the refusal, or an empty string for a good card. The card must hold at
  // least 9 characters, since taking the state list with substr throws when its start lies past
  // the end.
  std::string check_card(const std::string& card) {
    if (card.compare(0, 6, "TAX022") != 0) return "TAX022: FIRST SIX POSITIONS IN THE PARAMETER RECORD SHOULD BE TAX022\n";
    const int named =
        jobframe::state_list_to_flags(selected_, states_, std::string_view(card).substr(kStates), -kStateEntries);
    if (named < 0) return "TAX022: SELECTED STATE INVALID - CORRECT AND RERUN \n";
    // A result of 0 with flag 0 clear means that the list picked no state, which stands for all of
    // them. A result of 0 with flag 0 set keeps that choice.
    if (named == 0 && !selected_[0]) selected_.fill(true);
    duplicates_only_ = card[6] == 'D';
    switch (card[7]) {
      case ' ': order_ = Order::county, report_name_ = "TAX022C"; break;
      case 'A': order_ = Order::name, report_name_ = "TAX022A"; break;
      case 'Z': order_ = Order::zip, report_name_ = "TAX022Z"; break;
      // Any other letter is accepted too: it gives ZIP order and leaves the report name in the
      // page heading blank.
      default: order_ = Order::zip, report_name_ = ""; break;
    }
    return {};
  }

  // ok turns false when a read fails, while the end of the records arrives as ok with end set.
  // Only the second case sets state_ended_.
  void list_states() {
    MasterWalk walk('1', 0);
    TSTaxMst record = blank_record<TSTaxMst>();
    bool end = false;
    for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
      if (end) {
        state_ended_ = true;
        return;
      }
      run_.take_time();
      const int number = taxdata::two_digit_number(record.state_code);
      // The test for a negative number has to come first, because the number is the index into
      // selected_. A state code that yields one is skipped like an unselected state.
      if (number < 0 || !selected_[static_cast<std::size_t>(number)]) {
        const int y = order_ == Order::name ? 160 : 120;
        run_.clear_at(155, y);
        run_.paint(155, y, format("TAX022: EXCLUDING  STATE %.2d at %.8s \n", number, run_.run_time().c_str()));
        continue;
      }
      run_.paint(155, 160, format("TAX022: PROCESSING STATE %.2d at %.8s \n", number, run_.run_time().c_str()));
      // Must come before new_page(), since header() prints the name and rates of the state from
      // state_.
      state_ = record;
      pager_.new_page();
      if (order_ == Order::county) {
        list_by_county();
      } else {
        list_counties();
        // Key 1 walks the localities by city name, key 0 by ZIP. County order uses key 2 in
        // list_by_county(), which has to mix county lines in.
        list_locals(order_ == Order::name ? 1 : 0);
      }
    }
  }

  void list_counties() {
    county_ended_ = false;
    if (duplicates_only_) {
      // A duplicates listing shows no counties, so there is no walk to set the flag. Left false,
      // it would make run() report a failure.
      county_ended_ = true;
    } else {
      MasterWalk walk('2', 0);
      TCTaxMst record = blank_record<TCTaxMst>();
      std::memcpy(record.state_code, state_.state_code, 2);
      bool end = false;
      for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
        // end is tested first, so the record is not looked at once the walk has run out. Meeting
        // another state's record is an equally normal finish.
        if (end || std::memcmp(record.state_code, state_.state_code, 2) != 0) {
          county_ended_ = true;
          break;
        }
        pager_.reserve(2);
        county_line(record);
      }
    }
    pager_.write("\n", 1);
  }

  void list_locals(int key) {
    local_ended_ = false;
    MasterWalk walk('3', key);
    TLTaxMst record = blank_record<TLTaxMst>();
    std::memcpy(record.state_code, state_.state_code, 2);
    bool end = false;
    for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
      if (end || std::memcmp(record.state_code, state_.state_code, 2) != 0) {
        local_ended_ = true;
        return;
      }
      if (duplicates_only_ && record.duplicate_city == 0) continue;
      // Two lines cover the locality and the prior rates that local_line() may add below it.
      pager_.reserve(2);
      local_line(record);
    }
  }

  // Localities by county, each county's line before its first locality.
  void list_by_county() {
    // Counties are read singly here, not walked, so their flag is set at once. A county read that
    // fails therefore does not fail the run.
    county_ended_ = true;
    local_ended_ = false;
    MasterWalk walk('3', 2);
    TLTaxMst record = blank_record<TLTaxMst>();
    std::memcpy(record.state_code, state_.state_code, 2);
    // NUL bytes differ even from a blank county code, so the first locality starts a new county.
    char county_seen[3] = {};
    bool end = false;
    for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
      if (end || std::memcmp(record.state_code, state_.state_code, 2) != 0) {
        local_ended_ = true;
        break;
      }
      // Localities with county codes 001, 001, 003 give two blank lines and two county reads,
      // because the work is done only when the code changes. This relies on the walk keeping a
      // county's localities together.
      if (std::memcmp(record.county_code, county_seen, 3) != 0) {
        pager_.write("\n", 1);
        std::memcpy(county_seen, record.county_code, 3);
        TCTaxMst county = blank_record<TCTaxMst>();
        std::memcpy(county.state_code, record.state_code, 2);
        std::memcpy(county.county_code, record.county_code, 3);
        bool missing = false;
        // Without a county record there is no county line, but the localities below are still
        // listed.
        if (taxdata::taxiodb_read_tax_master(reinterpret_cast<char*>(&county), '2', 0, 0, missing) && !missing &&
            !duplicates_only_) {
          pager_.reserve(2);
          county_line(county);
        }
      }
      if (duplicates_only_ && record.duplicate_city == 0) continue;
      pager_.reserve(2);
      local_line(record);
    }
    pager_.write("\n", 1);
  }

  // Precisions such as %-3.3s do more than align: they limit how many characters are read, which
  // fixed-width fields without a closing NUL need.
  void county_line(const TCTaxMst& r) {
    write(format(" %-3.3s %-22.22s %#.5f     %#.5f     %#.5f %10.10s                                   %-6.6s     %c      %c\n",
                 r.county_code, r.county_name, rate(r.current.sales_rate), rate(r.current.use_rate),
                 rate(r.current.secondary_rate), listed_date(r.current.effective_date).c_str(), r.tax_code,
                 r.exception_code, r.county_option));
    if (prior_worth_listing(r)) write(prior_line(r));
    // No blank line is added once the count reaches 54, the figure the pager was built with.
    if (pager_.count() < 54) pager_.write("\n", 1);
  }

  void local_line(const TLTaxMst& r) {
    // The mark fills its 7 columns exactly: geo code 01 gives "-01 DUP". Other localities get
    // blanks there, so the rates stay aligned.
    const std::string duplicate = r.duplicate_city != 0 ? format("-%.2s DUP", r.geo_code) : std::string();
    write(format(" %-3.3s   %-5.5s%-7.7s         %#.5f     %#.5f     %#.5f %10.10s  %d  %-26.26s    %-6.6s     %c      %c\n",
                 r.county_code, r.zip_code, duplicate.c_str(), rate(r.current.sales_rate), rate(r.current.use_rate),
                 rate(r.current.secondary_rate), listed_date(r.current.effective_date).c_str(), r.local_indicator,
                 r.city_name, r.tax_code, r.exception_code, r.local_option));
    if (prior_worth_listing(r)) write(prior_line(r));
  }

  void write(const std::string& line) { pager_.write(line, 1); }

  // Returns the number of lines written, so a change to the layout has to change the count as
  // well.
  int header(jobframe::Listing& l, int page) {
    const TSTaxMst& s = state_;
    const std::string effective = listed_date(s.current.effective_date);
    l.write(format(" %-7.7s  %-4.4s%-7.7s                    S A L E S  A N D  U S E  T A X  L I S T                          PAGE  %5d\n",
                   report_name_, taxdata::kRelease, taxdata::kBuild, page));
    l.write(format("                                              RUN ON %-10.10s AT %-8.8s\n\n", run_.run_date().c_str(),
                   run_.run_time().c_str()));
    l.write(format(" %-2.2s %-26.26s   SALES   %#.5f  USE   %#.5f  SPEC   %#.5f  MAX   %#.5f EFFECT DATE %-10.10s\n",
                   s.state_code, s.state_name, rate(s.current.sales_rate), rate(s.current.use_rate),
                   rate(s.current.secondary_rate), rate(s.max_rate), effective.c_str()));
    // The writes so far took 1, 2 and 1 lines, the second ending in a blank line. The last two
    // writes add 2 each, so the result is 8, or 9 with the prior rates.
    int lines = 4;
    if (!taxdata::field_is_blank(s.current.effective_date, 8) && effective != "01/01/1978") {
      l.write(format("                      PRIOR RATES        %#.5f        %#.5f         %#.5f                            %-10.10s\n",
                     rate(s.previous.sales_rate), rate(s.previous.use_rate), rate(s.previous.secondary_rate),
                     listed_date(s.previous.effective_date).c_str()));
      ++lines;
    }
    l.write(format("   COUNTY IND = %d    LOCAL IND = %d    COUNTY TRANSIT = %c    LOCAL TRANSIT = %c       ADMINISTRATION = %c\n\n",
                   s.county_indicator, s.local_indicator, s.sec_county_ok, s.sec_local_ok, s.state_option));
    l.write("                             SALES        USE       SPECIAL                                           TAXCODE      EXCEP  ADMIN\n\n");
    return lines + 4;
  }

  // A failed close is shown in a box but does not alter what run() returns.
  void close() {
    run_.end_busy();
    run_.clear_progress();
    run_.listing().close();
    if (!card_.close()) run_.box(format("%s\n%s\n", "ERROR: Unable to close parameters file", taxdata::taxio_error_text()));
    if (masters_open_ && !taxdata::taxiodb_close_taxmst_files())
      run_.box(format("%s\n%s\n", "ERROR: Unable to close tax databases", taxdata::taxio_error_text()));
    masters_open_ = false;
  }

  jobframe::JobRun run_;
  jobframe::Pager pager_;
  taxdata::StateTable states_;
  jobframe::StateFlags selected_{};
  jobframe::InputFile card_{"parm022", "tax022"};
  bool masters_open_ = false;
  bool duplicates_only_ = false;
  Order order_ = Order::zip;
  const char* report_name_ = "";
  TSTaxMst state_ = blank_record<TSTaxMst>();
  // list_states() sets this one once, while the county and local flags are set anew for each
  // listed state and so describe the latest.
  bool state_ended_ = false;
  bool county_ended_ = false;
  bool local_ended_ = false;
};

}  // namespace

std::uint32_t run_tax022(platform::HWND window) { return Tax022(window).run(); }

}  // namespace qltreprt

// TAX008, the product file report: for every selected product and state the state record, then
// the product's county and city records of that state, with rates, dates, the maximum-tax rules in
// words and the level indicators, into tax008.out.
#include <cmath>
#include <cstring>
#include <string>

#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/listing.h"
#include "jobs/frame/product_card.h"
#include "record_walk.h"
#include "report_fields.h"
#include "report_jobs.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"
#include "taxdata/state_table.h"
#include "taxdata/tax_files.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;
using taxdata::ProdCnPF;
using taxdata::ProdLoPF;
using taxdata::ProdStPF;

// Prints the product taxability records as a paged listing, driven by the state file. For each
// selected state record it prints a state block, then looks up the county and city files by the
// same product and state and prints their blocks until that key changes. The state table and card
// must be loaded before the selection can be checked, and the selection must exist before the
// walk. The current state record is kept as a member because the page header prints its product.
// Once the job has started, every exit goes through one closing step.
constexpr const char* kTitle = "TAX008 - Product File Report Information";
constexpr jobframe::JobSetup kSetup{kTitle, "tax008.out", false};
// Up to 62 states from column 40, the first blank entry ending the list.
constexpr jobframe::ProductCardRules kCardRules{"TAX008", -62};
constexpr long kCountEvery = 500;
// A marker stored in the second maximum rate, not a rate to print; rules compares it within a
// tolerance because it is a float.
constexpr float kNotForConsumerUse = 0.88888f;

double number(float value) { return static_cast<double>(value); }

// The current or the prior maximum-tax rule of a record.
struct MaxTaxRule {
  // Points into the record and has no terminating NUL, so it is printed with a precision of two
  // and must not outlive the record.
  const char* code;  // two characters
  bool prior;
  double amount;     // A
  double threshold;  // B
  double percentage; // P
  double rate;       // R
};

// A template because state, county and city records share these field names. The rate is the
// record's own current rate, not its maximum-tax rate.
template <typename Record>
MaxTaxRule current_rule(const Record& r) {
  return {r.max_tax_code, false, r.max_tax, r.max_taxable, number(r.max_rate_1), number(r.current_rate)};
}

// Takes each value from the prior fields, so an explanation never mixes old and new figures.
template <typename Record>
MaxTaxRule prior_rule(const Record& r) {
  return {r.prior_max_tax_code, true, r.prior_max_tax, r.prior_max_taxable, number(r.prior_max_rate_1),
          number(r.prior_rate)};
}

// The explanation that follows a rule's heading on its line; empty for a code without one.
std::string explanation(const MaxTaxRule& m, int code, const char* level_word) {
  switch (code) {
    case 1: return format("   PRODUCT IS TAXED ON THE TAXABLE AMOUNT IN EXCESS OF $  %9.2lf \n", m.threshold);
    case 2: return format("   PRODUCTS WITH TAXABLE GREATER THAN $ %9.2lf ARE EXEMPT\n", m.threshold);
    case 3: return format("   MAX TAX IS $ %9.2lf  for %-6.6s\n ", m.amount, level_word);
    case 4: return format("   TRANSACTIONS ARE EXEMPT BELOW $ %9.2lf, ABOVE THAT TAX AT FULL RATE\n", m.threshold);
    case 5: return "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT THIS LEVEL\n";
    case 6:
      // Code 6 prints the complement of the percentage, while code 10 prints the percentage
      // itself: with 0.6 and a rate of 0.05 this line shows 40.000% and 5.000%.
      return format("   TAX IS CALCULATED ON %-5.3f%% OF THE TAXABLE USING A RATE OF %-5.3f%%\n",
                    (1.0 - m.percentage) * 100.0, m.rate * 100.0);
    case 7:
      // The dollar limit here is the amount, unlike codes 1, 2, 4, 8 and 12, which print the
      // threshold.
      return format("   IF TAXABLE GREATER THAN $ %-9.2lf, TAX AT %-5.3f%% OTHERWISE TAX AT %-5.3f%%\n", m.amount,
                    m.percentage * 100.0, m.rate * 100.0);
    case 8: return format("   THE MAXIMUM TAXABLE IS $ %9.2lf\n", m.threshold);
    case 9: return "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT ALL LEVELS\n";
    case 10: return format("   TAX IS CALCULATED ON %-5.3f%% OF THE TAXABLE USING THE RATE INDICATED\n", m.percentage * 100.0);
    case 11:
      return format("   SEC STATE TAX CALCULATED USING RATE OF %-5.3f%% OF THE TAXABLE USING THE RATE INDICATED\n",
                    m.rate * 100.0);
    case 12: return format("   SEC STATE TAX CALCULATED USING ( $ %9.2lf * NUMBER DAYS )\n", m.threshold);
    case 13: return format("   TAX CALCULATED USING THE RATE OF %-5.3f%% IF NOT USE TRANSACTION\n", m.rate * 100.0);
    case 14: return format("   TAX CALCULATED USING THE RATE OF %-5.3f%% IF NOT SALES TRANSACTION\n", m.rate * 100.0);
    default: return {};
  }
}

// The indicator lines of a state record, in their order; a character outside an indicator's
// table ends the list.
struct IndicatorTexts {
  const char* blank;
  const char* exempt;
  const char* proceed;
  const char* product_rate;  // null: "T" is not one of the indicator's values
};

// Has no indent of its own: its 52 characters nearly fill the 53 that text_line prints, and
// anything longer would be cut.
constexpr const char* kProceed = "USE RATE ON TAX FILE AND CONTINUE PRODUCT PROCESSING";
constexpr IndicatorTexts kStateIndicator{"          USE RATE ON TAX FILE FOR STATE RATE       ",
                                         "          THIS PRODUCT IS EXEMPT FROM STATE TAX     ", kProceed,
                                         "         USE RATE ON PRODUCT FILE FOR STATE        "};
constexpr IndicatorTexts kCountyIndicator{"          USE RATE ON TAX FILE FOR COUNTY RATE      ",
                                          "          THIS PRODUCT IS EXEMPT FROM COUNTY TAX    ", kProceed,
                                          "          USE RATE ON PROD FILE FOR COUNTY RATE     "};
constexpr IndicatorTexts kCityIndicator{"          USE RATE ON TAX FILE FOR CITY RATE        ",
                                        "          THIS PRODUCT IS EXEMPT FROM CITY TAX      ", kProceed,
                                        "          USE RATE ON PROD FILE FOR CITY RATE       "};
constexpr IndicatorTexts kTransitIndicator{"          USE RATE ON TAX FILE FOR TRANSIT RATE     ",
                                           "          THIS PRODUCT IS EXEMPT FROM TRANSIT TAX   ", kProceed, nullptr};

// Null stands both for an unknown character and for "T" in a table without that text; the caller
// ends the list in either case.
const char* indicator_text(const IndicatorTexts& texts, char value) {
  switch (value) {
    case ' ': return texts.blank;
    case 'E': return texts.exempt;
    case 'P': return texts.proceed;
    case 'T': return texts.product_rate;
    default: return nullptr;
  }
}

// Blanks serve as the empty part of a search key. They also fill the numeric members, which hold
// no usable number until a record has been read over them.
template <typename Record>
Record blank_record() {
  Record r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

// Holds one run of the report: the frame, the pager, the open files, the selection and the record
// count. An object is meant for a single run, since the count and the last product are set only at
// construction.
class Tax008 {
 public:
  // The pager's header callback captures this, so the object must stay where it was built.
  explicit Tax008(platform::HWND window)
      : run_(window, kSetup), pager_(run_.listing(), {54, true}, [this](jobframe::Listing& l, int page) {
          return header(l, page);
        }) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.take_time();
    run_.paint(160, 80,
               format("%8s TAX008 %4s%7s Product File Report Started\n", run_.run_time().c_str(), taxdata::kRelease,
                      taxdata::kBuild));
    // open_files has already shown the specific error, so this box only adds that the run stops.
    if (!open_files()) {
      run_.clear_progress();
      run_.box(format("%8s TAX008 - Could Not Open Files, Execution Stopped\n", run_.run_time().c_str()));
      return end(0);
    }
    // The first page comes before the card is read; its header needs neither the card nor a
    // product.
    pager_.new_page();
    std::string card;
    if (!jobframe::read_card(card_, jobframe::kProductCardWidth, card)) {
      run_.clear_progress();
      run_.box(taxdata::taxio_error_text());
      return end(0);
    }
    // An empty text means the card was accepted. The check needs the loaded state table and fills
    // the selection that list uses.
    if (const std::string refused = jobframe::check_product_card(card, kCardRules, states_, selection_);
        !refused.empty()) {
      run_.clear_progress();
      run_.box(refused);
      return end(0);
    }
    if (!list()) {
      run_.clear_progress();
      run_.box(taxdata::taxio_error_text());
      return end(0);
    }
    run_.clear_progress();
    run_.take_time();
    run_.box(format("%8s TAX008 %4s%7s  Product File Report Completed Execution.\n Records Read:            %ld.\n%s\n",
                    run_.run_time().c_str(), taxdata::kRelease, taxdata::kBuild, read_,
                    "See File TAX008.OUT for Full Report Information."));
    // The result can still become 0 here if closing the product files fails, even though the
    // completion box was shown.
    return end(1);
  }

 private:
  // The state table, the card and the product files; each failure shows its text.
  bool open_files() {
    // The card is opened only once the state table is loaded.
    if (!taxdata::taxioseq_load_states(states_) || !card_.open()) {
      run_.box(taxdata::taxio_error_text());
      return false;
    }
    if (!taxdata::taxiodb_open_product_files('r')) {
      run_.box(taxdata::taxio_error_text());
      if (!card_.close()) run_.box(taxdata::taxio_error_text());
      return false;
    }
    // Set only after a successful open, so that end does not close product files that were never
    // opened.
    products_open_ = true;
    return true;
  }

  // False when a read failed.
  bool list() {
    // The blank key starts the walk at the beginning of the state file. Reaching the end is the
    // successful way out; leaving the loop means that a read failed.
    ProductWalk walk('1');
    ProdStPF record = blank_record<ProdStPF>();
    bool end = false;
    for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
      if (end) return true;
      // Counted before the selection, so the totals include state records that are not printed.
      count();
      const int state = taxdata::two_digit_number(record.state_code);
      if (!selection_.selects(std::string_view(record.product_code, 5), state)) continue;
      // Must precede state_block: a page turned while the block is being written prints the
      // product from state_.
      state_ = record;
      state_block(record, state);
      // Counties come before cities. Both walks use other files than the state walk, so its
      // position is kept for the next state record.
      if (!list_level<ProdCnPF>('2') || !list_level<ProdLoPF>('3')) return false;
    }
    return false;
  }

  // The county or city records of the current state record.
  template <typename Record>
  bool list_level(char level) {
    // Only product and state are filled in, so the walk starts at the first record of that pair,
    // or at a later one if the pair has none.
    ProductWalk walk(level);
    Record record = blank_record<Record>();
    std::memcpy(record.product_code, state_.product_code, 5);
    std::memcpy(record.state_code, state_.state_code, 2);
    bool end = false;
    for (bool ok = walk.first(reinterpret_cast<char*>(&record), end); ok; ok = walk.next(reinterpret_cast<char*>(&record), end)) {
      // The end flag is tested before the key, as there may be no new record to compare. A changed
      // key is a normal end: after product 00100 in state 13, a record for state 17 stops the list
      // and is not counted.
      if (end || std::memcmp(record.product_code, state_.product_code, 5) != 0 ||
          std::memcmp(record.state_code, state_.state_code, 2) != 0)
        return true;
      count();
      // The record type selects the county or the city version.
      local_block(record);
    }
    return false;
  }

  void count() {
    ++read_;
    if (read_ % kCountEvery != 0) return;
    // The old count is cleared first so that the new one is not drawn over it.
    run_.clear_at(185, 120);
    run_.paint(195, 120, format("TAX008 - %ld records processed\n", read_));
  }

  void state_block(const ProdStPF& r, int state) {
    // The heading is printed once for a run of records with the same product; later states of that
    // product only reserve room. Pages after the first repeat the product in their header.
    if (std::memcmp(r.product_code, last_product_, 5) != 0) {
      pager_.reserve(3);
      pager_.write(format(" PRODUCT   %-5.5s   %-12.12s\n\n", r.product_code, r.description), 3);
      std::memcpy(last_product_, r.product_code, 5);
    } else {
      pager_.reserve(9);
    }
    pager_.reserve(3);
    // A state code that is not a number gives a negative index, so the name is left empty instead
    // of reading the table.
    const char* name = state >= 0 ? states_[static_cast<std::size_t>(state)].name : "";
    pager_.write(format(" STATE  %-20.20s      CURRENT RATE     CURRENT DATE     PRIOR RATE\n", name), 1);
    pager_.write(format("                                   %-5.5f          %-10.10s       %-5.5f\n", number(r.current_rate),
                        listed_date(r.effective_date).c_str(), number(r.prior_rate)),
                 1);
    rules(r, "STATE ");
    indicators(r);
    pager_.write("\n", 1);
  }

  void local_block(const ProdCnPF& r) {
    pager_.reserve(3);
    pager_.write("       COUNTY CODE            CURRENT RATE     CURRENT DATE     PRIOR RATE\n", 1);
    pager_.write(format("         %-3.3s                   %-5.5f          %-10.10s       %-5.5f\n", r.county_code,
                        number(r.current_rate), listed_date(r.effective_date).c_str(), number(r.prior_rate)),
                 1);
    rules(r, "COUNTY");
    // The twelfth character of the description acts as a flag in county and city records, whereas
    // in a state record the whole description is printed as text.
    if (r.description[11] == 'U') text_line("          USE RATE ON TAX FILE FOR COUNTY RATE      ");
    pager_.write("\n", 1);
  }

  void local_block(const ProdLoPF& r) {
    pager_.reserve(3);
    pager_.write("       CITY NAME              CURRENT RATE     CURRENT DATE     PRIOR RATE\n", 1);
    pager_.write(format("        %-14.14s         %-5.5f          %-10.10s         %-5.5f\n", r.location,
                        number(r.current_rate), listed_date(r.effective_date).c_str(), number(r.prior_rate)),
                 1);
    rules(r, "CITY  ");
    if (r.description[11] == 'U') text_line("          USE RATE ON TAX FILE FOR CITY RATE        ");
    pager_.write("\n", 1);
  }

  // The maximum-tax lines and the not-valid line of a record.
  template <typename Record>
  void rules(const Record& r, const char* level_word) {
    // One date serves both rules: 20240101 prints as EFFECTIVE 01/01/2024 for the current rule and
    // as PRIOR TO 01/01/2024 for the prior one. A blank code means there is no such rule and
    // prints nothing.
    const std::string date = listed_date(r.max_effective_date);
    if (!taxdata::field_is_blank(r.max_tax_code, 2)) rule_line(current_rule(r), date, level_word);
    if (!taxdata::field_is_blank(r.prior_max_tax_code, 2)) rule_line(prior_rule(r), date, level_word);
    if (std::fabs(number(r.max_rate_2) - number(kNotForConsumerUse)) < taxdata::kTolerance)
      text_line("          THIS PRODUCT NOT VALID FOR CONSUMER USE TAX");
  }

  void rule_line(const MaxTaxRule& m, const std::string& date, const char* level_word) {
    pager_.reserve(2);
    const int code = taxdata::two_digit_number(m.code);
    if (code == 6) pager_.reserve(3);
    // Both headings must take the same two arguments in the same order, because one format call
    // serves either.
    const char* heading = m.prior ? "          MAX TAX CODE %-2.2s PRIOR TO  %-10.10s " : "          MAX TAX CODE %-2.2s EFFECTIVE %-10.10s ";
    // The heading has no line break of its own, so the text of a new code in explanation must
    // supply one.
    pager_.write(format(heading, m.code, date.c_str()) + explanation(m, code, level_word), 1);
  }

  void indicators(const ProdStPF& r) {
    pager_.reserve(6);
    // Reports whether a line was printed, which lets the caller stop at the first unknown value.
    const auto indicator = [&](const IndicatorTexts& texts, char value) {
      const char* text = indicator_text(texts, value);
      if (text != nullptr) text_line(text);
      return text != nullptr;
    };
    // Compared with zero, not with a blank or the character '0', either of which would count as
    // set.
    const auto flag = [&](char value, const char* text) {
      if (value != 0) text_line(text);
    };
    // The order matters, because an unknown value hides all that follows: with "E" for the state
    // and "X" for the county, only the state exemption line appears.
    if (!indicator(kStateIndicator, r.state_taxability)) return;
    if (!indicator(kCountyIndicator, r.county_taxability)) return;
    flag(r.county_records, "            EXCEPT FOR THE COUNTIES LISTED BELOW    ");
    if (!indicator(kCityIndicator, r.city_taxability)) return;
    flag(r.city_records, "            EXCEPT FOR THE CITIES LISTED BELOW      ");
    if (!indicator(kTransitIndicator, r.special_taxability)) return;
    flag(r.max_record, "          STANDARD MAX TAX PROCESSING DOES NOT APPLY");
  }

  // Pads or cuts the text to 53 characters after one leading blank, and counts it as one line.
  void text_line(const char* text) { pager_.write(format(" %-53.53s\n", text), 1); }

  // Returns the number of lines it wrote, which must match the line breaks: 3 on page 1 and 4 on
  // later pages, where the product is repeated. Page 1 omits the product because no state record
  // has been read yet.
  int header(jobframe::Listing& l, int page) {
    int lines = 0;
    if (page == 1) {
      l.write(" TAX008  DETAIL\n");
      lines += 1;
    }
    l.write(format(" TAX008 %-4.4s%-7.7s RUN DATE %-10.10s             PRODUCT FILE", taxdata::kRelease, taxdata::kBuild,
                   run_.run_date().c_str()));
    l.write(format("                   PAGE %-3.3d\n\n", page));
    lines += 2;
    if (page > 1) {
      l.write(format(" PRODUCT   %-5.5s   %-12.12s\n\n", state_.product_code, state_.description));
      lines += 2;
    }
    return lines;
  }

  std::uint32_t end(std::uint32_t result) {
    run_.end_busy();
    run_.listing().close();
    // A failed close of the product files turns the result to 0, whereas a failed close of the
    // card is only shown.
    if (products_open_ && !taxdata::taxiodb_close_product_files()) {
      run_.box(taxdata::taxio_error_text());
      result = 0;
    }
    products_open_ = false;
    if (!card_.close()) run_.box(taxdata::taxio_error_text());
    return result;
  }

  // Must be declared before the pager, which is constructed from this object's listing.
  jobframe::JobRun run_;
  jobframe::Pager pager_;
  taxdata::StateTable states_;
  jobframe::InputFile card_{"parm008", "tax008"};
  bool products_open_ = false;
  jobframe::ProductSelection selection_;
  // Blank until the first selected state record; list_level and the page header read it
  // afterwards.
  ProdStPF state_ = blank_record<ProdStPF>();
  char last_product_[5] = {' ', ' ', ' ', ' ', ' '};
  long read_ = 0;
};

}  // namespace

std::uint32_t run_tax008(platform::HWND window) { return Tax008(window).run(); }

}  // namespace qltreprt

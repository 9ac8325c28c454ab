// TAX032, the audit detail query: every audit line that card parm032 selects, in full, in file
// order or sorted by company, division, invoice and line, into tax032.out.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "audit_fields.h"
#include "jobs/frame/input_file.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "report_jobs.h"
#include "tax032_card.h"
#include "tax032_listing.h"
#include "taxdata/audit_files.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/version_text.h"
#include "temp_record_file.h"

namespace qltreprt {
namespace {

using jobframe::format;

constexpr const char* kTitle = "TAX032 - Audit File Query Results";
constexpr jobframe::JobSetup kSetup{kTitle, "tax032.out", false};
constexpr int kStateEntries = 62;

const recfile::KeyDescEntry kSortKey[] = {{0, 20, 129}, {20, 20, 32}, {40, 20, 32}, {60, 5, 32}, {-1, 0, 0}};

bool same(const char* field, const std::string& value) { return std::memcmp(field, value.data(), value.size()) == 0; }

class Tax032 {
 public:
  explicit Tax032(platform::HWND window) : run_(window, kSetup) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.take_time();
    run_.paint(220, 80, format("Generating Tax032 %4s%7s Report.\n", taxdata::kRelease, taxdata::kBuild));
    if (!taxdata::taxiodb_open_audit_file('r')) {
      run_.box(format("%s\n%s\n", taxdata::taxio_error_text(), "ERROR: Unable to open permanent audit file.\n"));
      return stop();
    }
    if (!read_card()) {
      run_.clear_progress();
      run_.box("Could not process PARM032 file\n");
      taxdata::taxiodb_close_audit_file();
      return stop();
    }
    if (!taxdata::taxioseq_load_states(states_)) {
      run_.clear_progress();
      run_.box("Could not process State Name file\n");
      taxdata::taxiodb_close_audit_file();
      return stop();
    }
    select_states();
    run_.paint(160, 120, "Searching Audit file for matching criteria.       \n");
    Tax032Listing listing(run_.listing(), card_, states_, selected_, run_.run_date());
    listing.first_page();
    const bool read_to_end = query(listing);
    const bool closed = taxdata::taxiodb_close_audit_file();
    const bool ok = read_to_end && closed;
    if (!ok) {
      run_.box(format("Audit Records Read    = %.*ld\nAudit Records Written = %.*ld\n- Error occured while processing - \n %s",
                      4, read_, 4, written_, taxdata::taxio_error_text()));
    } else if (written_ > 0) {
      run_.box(format("Audit Records Read    = %.*ld\nAudit Records Written = %.*ld\n", 4, read_, 4, written_));
    } else {
      run_.box("No records found that match selection parameters.\n");
    }
    run_.end_busy();
    run_.clear_progress();
    if (ok)
      run_.box(written_ > 0 ? format("Done Generating Tax032 %4s%7s Report.\nSee File TAX032.OUT for Full Report Information.",
                                     taxdata::kRelease, taxdata::kBuild)
                            : format("Report Tax032 %4s%7s not Generated.\nNo Matching Criteria Found.",
                                     taxdata::kRelease, taxdata::kBuild));
    const bool listed = run_.listing().close();
    return ok && listed ? 1 : 0;
  }

 private:
  std::uint32_t stop() {
    run_.end_busy();
    run_.listing().close();
    return 0;
  }

  bool read_card() {
    jobframe::InputFile file("parm032", "tax032");
    std::string line;
    const bool read = file.open() && jobframe::read_card(file, kTax032JobLayout.width, line);
    file.close();
    if (!read) return false;
    std::string message;
    if (check_tax032_card(std::string_view(line).substr(0, file.line_length()), card_, message)) return true;
    if (!message.empty()) run_.box(message);
    return false;
  }

  void select_states() {
    std::memset(selected_, 0, sizeof selected_);
    if (card_.all_states) return;
    const std::string list = card_.states();
    bool any = false;
    for (int i = 0; i < kStateEntries; ++i) {
      const std::string code = list.substr(static_cast<std::size_t>(i) * 2, 2);
      int number = taxdata::two_digit_number(code.c_str());
      if (number < 0)
        for (int row = 1; row < taxdata::kStateRows && number < 0; ++row)
          if (states_[static_cast<std::size_t>(row)].present && same(states_[static_cast<std::size_t>(row)].alpha_code, code))
            number = row;
      if (number >= 1 && number < taxdata::kStateRows) {
        selected_[number] = any = true;
        run_.paint(160, 120, format("State %2d from parameter file. \n", number));
      } else if (!blank_text(code)) {
        run_.paint(160, 120, format("Ignoring illegal state %s form parameter file. \n", code.c_str()));
      }
    }
    if (!any) card_.all_states = true;
  }

  bool passes(const TaxAuditRec& a) const {
    if (!card_.selects_type(a.tax_type[1])) return false;
    const std::string company = card_.company(), customer = card_.customer(), invoice = card_.invoice();
    if (!blank_text(company) && !same(a.company_id, company)) return false;
    if (!blank_text(customer) && !same(a.customer_number, customer)) return false;
    if (!blank_text(invoice) && !same(a.invoice_number, invoice)) return false;
    if (card_.reason_errors() && std::memcmp(a.sc_code_2, "PPPP", 4) != 0) return false;
    const std::string location = card_.location(), user = card_.user_product();
    if (!blank_text(location) && !same(a.business_location, location)) return false;
    if (!blank_text(user) && !same(a.user_product_code, user)) return false;
    if (!blank_text(card_.tax_product()) && !same(a.tax_product_code, card_.tax_product_key())) return false;
    if (card_.has_start && card_.has_end && !dates_pass(a)) return false;
    if (card_.all_states) return true;
    const int state = taxdata::two_digit_number(a.state_number);
    return state >= 1 && state < taxdata::kStateRows && selected_[state];
  }

  bool dates_pass(const TaxAuditRec& a) const {
    const std::string from = card_.start_date(), to = card_.end_date();
    const auto within = [&](const char* date) { return date_within(date, from.c_str(), to.c_str()); };
    switch (card_.date_type) {
      case 'I': return within(a.invoice_date);
      case 'F': return within(a.fiscal_date);
      case 'T': return within(a.processing_date);
      case 'O': return within(a.processing_date) && within(a.invoice_date);
      case 'P': return within(a.processing_date) && within(a.fiscal_date);
      default: return true;
    }
  }

  // Reads the audit file to its end, listing or sorting what passes; false after a failure.
  bool query(Tax032Listing& listing) {
    std::unique_ptr<TempRecordFile> sorted;
    if (card_.sort_by_division) {
      sorted = std::make_unique<TempRecordFile>(taxdata::Structure::AuditTmpRc, "Audit",
                                                static_cast<std::uint32_t>(taxdata::kAuditRecordSize), kSortKey);
      if (!sorted->create() || !sorted->open('u')) {
        run_.paint(160, 120, taxdata::taxio_error_text());
        run_.box(format("%s\n%s\n", taxdata::taxio_error_text(), "ERROR: Unable allocate memory for temp audit file.\n"));
        sorted->remove();
        return false;
      }
    }
    char raw[taxdata::kAuditRecordSize];
    bool end = false;
    bool ok = true;
    while (ok) {
      if (!taxdata::taxiodb_read_audit(raw, end)) {
        ok = false;
        break;
      }
      if (end) break;
      ++read_;
      TaxAuditRec audit;
      std::memcpy(&audit, raw, sizeof audit);
      if (!passes(audit)) continue;
      if (!sorted) {
        listing.record(audit);
        ++written_;
      } else if (sorted->add(raw, true)) {
        ++written_;
      } else {
        run_.paint(160, 120, taxdata::taxio_error_text());
        ok = false;
      }
    }
    if (!sorted) return ok;
    if (ok) ok = list_sorted(*sorted, listing);
    if (!sorted->remove()) ok = false;
    return ok;
  }

  bool list_sorted(TempRecordFile& sorted, Tax032Listing& listing) {
    if (!sorted.close() || !sorted.open('r')) return false;
    TaxAuditRec audit;
    bool end = false;
    if (!sorted.first(&audit, end)) return end;
    do listing.record(audit);
    while (sorted.next(&audit, end));
    return end;
  }

  jobframe::JobRun run_;
  Tax032Card card_;
  taxdata::StateTable states_;
  bool selected_[taxdata::kStateRows] = {};
  long read_ = 0;
  long written_ = 0;
};

}  // namespace

std::uint32_t run_tax032(platform::HWND window) { return Tax032(window).run(); }

}  // namespace qltreprt

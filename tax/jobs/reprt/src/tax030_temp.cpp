// Selecting audit lines into tmpdb030.
#include "tax030_temp.h"

#include <cstring>
#include <string>

#include "audit_fields.h"
#include "jobs/frame/job_text.h"
#include "taxdata/audit_files.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"

namespace qltreprt {
namespace {

// The five parts lie one after another, bytes 33 to 104, and their lengths 20, 2, 20, 20 and 10
// are those of the fields break_level compares from the outside in. The control breaks depend on
// this order. The entry with -1 ends the table.
const recfile::KeyDescEntry kTempKey[] = {{33, 20, 129}, {53, 2, 32}, {55, 20, 32}, {75, 20, 32}, {95, 10, 32},
                                          {-1, 0, 0}};

constexpr char kPolice[] = " (POLICE)";
constexpr std::size_t kPoliceLast = 11;  // the mark still fits a 20-character group

template <std::size_t N, std::size_t M>
void put(char (&to)[N], const char (&from)[M]) {
  static_assert(M >= N);
  std::memcpy(to, from, N);
}

// A name of 26 characters with " (POLICE)" after its last non-blank character for the flags
// "P", "Q" and "R".
std::string police_name(const char (&name)[26], char flag) {
  std::string text(name, 26);
  if (flag != 'P' && flag != 'Q' && flag != 'R') return text;
  const std::size_t last = text.find_last_not_of(' ');
  std::size_t at = last == std::string::npos ? 0 : last + 1;
  if (at > kPoliceLast) at = kPoliceLast;
  // "SPRINGFIELD PARK" has 16 characters, so the mark moves back to position 11 and overwrites
  // what follows: "SPRINGFIELD (POLICE)", exactly 20 characters.
  text.replace(at, sizeof kPolice - 1, kPolice);
  text.resize(26, ' ');
  return text;
}

// The field is blanked first, so short text is padded and empty text leaves only blanks; longer
// text is cut at n.
void put_text(char* to, std::size_t n, const std::string& text) {
  std::memset(to, ' ', n);
  std::memcpy(to, text.data(), text.size() < n ? text.size() : n);
}

bool dates_pass(const Tax030Card& card, const TaxAuditRec& a) {
  const char* from = card.from_date.c_str();
  const char* to = card.to_date.c_str();
  // Neither date may lie after the range, but only one of them has to reach its start. With a
  // range of April, a March invoice processed in April passes, while a May date in either field
  // fails.
  const auto both = [&](const char* t, const char* x) {
    return std::memcmp(t, to, 8) <= 0 && std::memcmp(x, to, 8) <= 0 &&
           (std::memcmp(t, from, 8) >= 0 || std::memcmp(x, from, 8) >= 0);
  };
  switch (card.date_type) {
    case 'I': return date_within(a.invoice_date, from, to);
    case 'F': return date_within(a.fiscal_date, from, to);
    case 'T': return date_within(a.processing_date, from, to);
    case 'O': return both(a.processing_date, a.invoice_date);
    case 'P': return both(a.processing_date, a.fiscal_date);
    default: return true;
  }
}

bool selected(const Tax030Card& card, const std::vector<CodeName>& states, const TaxAuditRec& a) {
  if (find_code(states, std::string(a.state_number, 2)) == nullptr) return false;
  if (!card.any_company() && std::memcmp(a.company_id, card.company.data(), 20) != 0) return false;
  return dates_pass(card, a) && card.selects_type(a.tax_type[1]);
}

// A blank secondary name does not count as different, so its tax stays with the primary place.
bool differs(const char (&secondary)[26], const char (&primary)[26]) {
  return !taxdata::field_is_blank(secondary) && std::memcmp(secondary, primary, 26) != 0;
}

double rounded(double x) { return taxdata::round_to_places(x, 2); }

// Turns an audit record into one temporary record, or into two when a secondary tax belongs to
// another county or city, so that the county and city groups can show that tax under its own
// place.
class Builder {
 public:
  Builder(const Tax030Card& card, Tax030TempFile& file) : card_(card), file_(file) {}

  bool add(const TaxAuditRec& a) {
    Tax030TempRec r;
    // Text fields not set below stay blank. Blanks are no usable value for a double, so each of
    // the six amounts must be assigned before it is read.
    std::memset(&r, ' ', sizeof r);
    const bool has_company = !taxdata::field_is_blank(a.company_id);
    if (has_company) {
      put(r.company_id, a.company_id);
      put(r.business_location, a.business_location);
    }
    if (card_.division_summary) put(r.division, a.division);
    put(r.state, a.state_number);
    groups(r, police_name(a.county_name, a.county_ex_code), police_name(a.city_name, a.city_ex_code), a);
    put(r.invoice_number, a.invoice_number);
    r.exempt = audit_amount(a.exempt_amount[1]);
    r.taxable = audit_amount(a.taxable_amount[1]);
    r.state_tax = audit_amount(a.tax_amount[1]);
    r.county_tax = audit_amount(a.tax_amount[2]);
    r.city_tax = audit_amount(a.tax_amount[3]);
    const std::string date = mmddccyy(a.invoice_date);
    std::memcpy(r.invoice_date, date.data(), 8);
    r.exemption_indicator = a.calc_type;
    // Taken before the signs change, so a credit that is not of type 'E' keeps its mark when an
    // exempt amount of 100 becomes -100.
    r.mark = r.exempt > 0 ? '*' : ' ';
    put(r.customer_id, a.customer_number);
    r.tax_type = a.tax_type[1];
    put(r.return_code, a.return_code);
    put(r.reason_code, a.reason_code[1]);
    put(r.certificate, a.certificate_number[1]);
    put(r.misc_text, a.misc_text);
    r.jurisdiction_flag = a.local_point;
    std::memcpy(r.product_code, a.user_product_code, sizeof r.product_code);

    const double sec_county = audit_amount(a.tax_amount[5]);
    const double sec_local = audit_amount(a.tax_amount[6]);
    bool split = false;
    r.transit_tax = 0;
    if (sec_county != 0 && differs(a.sec_county_name, a.county_name)) split = true;
    else r.transit_tax = sec_county;
    // With secondary taxes of 3 for the county and 2 for the city and no differing names,
    // transit_tax is 3 and then 5. If only the city differs, the 3 is taken back and the full 5
    // moves to the second record; if the county differs, the city is not looked at.
    if (!split && sec_local != 0) {
      if (differs(a.sec_city_name, a.city_name)) {
        split = true;
        r.transit_tax = 0;
      } else {
        r.transit_tax += sec_local;
      }
    }
    const bool credit = a.credit_flag != ' ';
    const bool exempt_line = a.calc_type == 'E';
    double* amounts[kTax030Amounts] = {&r.exempt, &r.taxable, &r.state_tax, &r.county_tax, &r.city_tax, &r.transit_tax};
    for (int i = 0; i < kTax030Amounts; ++i) {
      // Index 0 is the exempt amount. A line of type 'E' keeps it and negates the other five, with
      // or without the credit flag; another line negates all six, and only when the flag is set.
      // Exempt 100 and state tax 6 become 100 and -6 on an 'E' line, but -100 and -6 on another
      // credit.
      const bool flip = credit ? !(i == 0 && exempt_line) : (exempt_line && i != 0);
      if (flip) *amounts[i] = -*amounts[i];
      *amounts[i] = rounded(*amounts[i]);
    }
    if (!file_.add(&r)) return false;
    if (!split) return true;

    Tax030TempRec transit = r;
    groups(transit, std::string(a.sec_county_name, 26), std::string(a.sec_city_name, 26), a);
    // The first record already carries these amounts, so they are zero in the copy and are not
    // added to the totals twice.
    transit.exempt = transit.taxable = transit.state_tax = transit.county_tax = transit.city_tax = 0;
    transit.transit_tax = rounded(credit ? -(sec_county + sec_local) : sec_county + sec_local);
    // The line's exempt mark stays, so that the totals this record ends still show the exemption.
    return file_.add(&transit);
  }

 private:
  void groups(Tax030TempRec& r, const std::string& county, const std::string& city, const TaxAuditRec& a) const {
    switch (card_.customer_location) {
      case 'C':
        put_text(r.group1, 20, "");
        put_text(r.group2, 20, std::string(a.customer_number, 20));
        break;
      case 'L':
        put_text(r.group1, 20, std::string(a.business_location, 13));
        put_text(r.group2, 20, "");
        break;
      case 'B':
        put_text(r.group1, 20, std::string(a.business_location, 13));
        put_text(r.group2, 20, std::string(a.customer_number, 20));
        break;
      default:
        put_text(r.group1, 20, county);
        put_text(r.group2, 20, city);
    }
  }

  const Tax030Card& card_;
  Tax030TempFile& file_;
};

}  // namespace

Tax030TempFile::Tax030TempFile()
    : TempRecordFile(taxdata::Structure::AuditTmpRc, "tmpdb030", sizeof(Tax030TempRec), kTempKey) {}

bool build_tax030_temp(const Tax030Card& card, const std::vector<CodeName>& states, Tax030TempFile& file,
                       std::string& message) {
  if (!taxdata::taxiodb_open_audit_file('r')) {
    message = jobframe::format("%s\n%s", "ERROR: Unable to open permanent audit file.\n", taxdata::taxio_error_text());
    return false;
  }
  bool ok = file.create() && file.open('u');
  Builder builder(card, file);
  char raw[taxdata::kAuditRecordSize];
  bool end = false;
  while (ok) {
    if (!taxdata::taxiodb_read_audit(raw, end)) {
      ok = false;
      break;
    }
    if (end) break;
    TaxAuditRec audit;
    std::memcpy(&audit, raw, sizeof audit);
    if (selected(card, states, audit) && !builder.add(audit)) ok = false;
  }
  // Both files are closed whatever happened in the loop, and a failed close fails the build too.
  if (!file.close()) ok = false;
  if (!taxdata::taxiodb_close_audit_file()) ok = false;
  if (!ok) message = taxdata::taxio_error_text();
  return ok;
}

}  // namespace qltreprt

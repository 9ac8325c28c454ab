// Page header and record blocks of the audit detail query.
#include "tax032_listing.h"

#include <cstring>

#include "amount_text.h"
#include "jobs/frame/job_text.h"
#include "report_fields.h"
#include "taxdata/field.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;

constexpr int kPageLines = 54;
constexpr const char* kColumnHeaders[] = {
    "   LOCATION NAME          EX AD CERTIFICATE              REAS.CD   S/C           EXEMPT            TAXABLE                TAX  CC TT",
    "                          CD CD                                                                                                  "};

std::string text(const char* field, std::size_t n) { return std::string(field, n); }

std::string date_text(const char (&field)[8]) { return listed_date(field); }

// A digit field with its leading zeros shown as blanks.
std::string without_leading_zeros(const char* field, std::size_t n) {
  std::string s(field, n);
  for (char& c : s) {
    if (c != '0') break;
    c = ' ';
  }
  return s;
}

const char* selection_label(const Tax032Card& card, std::string& value) {
  struct Key {
    const char* label;
    std::string value;
  };
  const Key keys[] = {{"CUSTOMER ID:", card.customer()},
                      {"INVOICE ID:", card.invoice()},
                      {"REASON RATE ERRORS:", card.reason_errors() ? "P" : " "},
                      {"LOCATION ID:", card.location()},
                      {"USER PRODUCT CODE:", card.user_product()},
                      {"TAX PRODUCT CODE:", card.tax_product()}};
  for (const Key& k : keys)
    if (!blank_text(k.value)) {
      value = k.value;
      return k.label;
    }
  value.clear();
  return "NO OTHER PARAMETERS FOR SELECTION";
}

const char* date_selection(char date_type) {
  switch (date_type) {
    case 'F': return "FISCAL DATE";
    case 'I': return "INVOICE DATE";
    case 'O': return "TRANSACTION AND INVOICE DATES";
    case 'P': return "TRANSACTION AND FISCAL DATES";
    case 'T': return "TRANSACTION DATE";
    default: return "NO DATE SELECTED";
  }
}

}  // namespace

Tax032Listing::Tax032Listing(jobframe::Listing& listing, const Tax032Card& card, const taxdata::StateTable& states,
                             const bool (&selected)[taxdata::kStateRows], std::string run_date)
    : listing_(listing), card_(card), states_(states), selected_(selected), run_date_(std::move(run_date)) {}

std::string Tax032Listing::header_lines() const {
  std::string out = format(
      "%-6.6s         %-4.4s%-7.7s       **** S A L E S T A X     A U D I T     R E P O R T ****       RUN ON: %-10.10s PAGE:%5d\n",
      "TAX032", taxdata::kRelease, taxdata::kBuild, run_date_.c_str(), page_);
  const bool dated = card_.has_start && card_.has_end;
  const std::string from = dated ? listed_date(card_.start_date().c_str()) : "";
  const std::string to = dated ? listed_date(card_.end_date().c_str()) : "";
  out += format("FROM DATE: %-10.10s TO %-10.10s              TRANSACTIONS SELECTED BY: %-30.30s     SORT BY DIVISION: %-3.3s\n",
                from.c_str(), to.c_str(), date_selection(card_.date_type), card_.sort_by_division ? "YES" : "NO");
  std::string types(10, ' ');
  const char letters[] = "SURVC";
  const int places[] = {1, 3, 5, 9, 7};  // S U R V C
  for (int i = 0; i < 5; ++i)
    if (card_.all_types || card_.types[i]) types[static_cast<std::size_t>(places[i])] = letters[i];
  out += format("TRANSACTION TYPES SELECTED: %-10.10s\n", types.c_str());
  if (card_.all_states) {
    out += "ALL STATES SELECTED\n";
  } else {
    std::string first, second;
    int n = 0;
    for (int s = 1; s < taxdata::kStateRows; ++s) {
      if (!selected_[s]) continue;
      (n++ < 38 ? first : second) += std::string(states_[static_cast<std::size_t>(s)].alpha_code, 2) + " ";
    }
    out += format("SELECTED STATES: %s\n                 %s\n", first.c_str(), second.c_str());
  }
  std::string value;
  const char* label = selection_label(card_, value);
  const std::string company = card_.company();
  const bool by_company = !blank_text(company);
  out += format("%-12.12s %-20.20s         SELECTION BY : %s\n", by_company ? "FOR COMPANY:" : "",
                by_company ? company.c_str() : "", format("%s %-25.25s\r", label, value.c_str()).c_str());
  return out + "\n";
}

void Tax032Listing::new_page() {
  ++page_;
  listing_.write(header_lines());
  count_ = 6;
}

void Tax032Listing::line(const std::string& text, bool level_line) {
  if (count_ + 1 > kPageLines) {
    new_page();
    if (level_line) {
      for (const char* h : kColumnHeaders) listing_.write(std::string(h) + "\n");
      count_ += 2;
    }
  }
  listing_.write(text + "\n");
  ++count_;
}

std::string Tax032Listing::state_name(const char (&number)[2]) const {
  const int n = taxdata::two_digit_number(number);
  if (n <= 0 || n >= taxdata::kStateRows) return std::string();
  return text(states_[static_cast<std::size_t>(n)].name, 26);
}

std::string Tax032Listing::state_code(const char (&code)[2]) const {
  const int n = taxdata::two_digit_number(code);
  if (n <= 0 || n >= taxdata::kStateRows || !states_[static_cast<std::size_t>(n)].present) return text(code, 2);
  return text(states_[static_cast<std::size_t>(n)].alpha_code, 2);
}

void Tax032Listing::record(const TaxAuditRec& a) {
  line(format("LA INVOICE #/LIN/DT:  %-20.20s %-5.5s %-10.10s          COMPANY:%-20.20s    DIVISION:%-20.20s",
              text(a.invoice_number, 20).c_str(), text(a.invoice_line, 5).c_str(), date_text(a.invoice_date).c_str(),
              text(a.company_id, 20).c_str(), text(a.division, 20).c_str()));
  line(format("LB CUSTOMER NAME/ID %-20.20s %-20.20s        DATES: TRANS:%-10.10s FISCAL:%-10.10s DELIVERY:%-10.10s",
              text(a.customer_name, 20).c_str(), text(a.customer_number, 20).c_str(),
              date_text(a.processing_date).c_str(), date_text(a.fiscal_date).c_str(),
              date_text(a.delivery_date).c_str()));
  line(format("LC BUS.LOCN:%-13.13s COST CTR:%-10.10s JOB #:%-10.10s AFE:%-26.26s  PROD:%-25.25s ",
              text(a.business_location, 13).c_str(), text(a.cost_center, 10).c_str(), text(a.job_number, 10).c_str(),
              text(a.afe_number, 26).c_str(), text(a.user_product_code, 25).c_str()));
  line(format("LD CONTRACT:    %-13.13s  INSTALL:    %-13.13s  CURR 1/2/FCTR:%-3.3s %-3.3s %-15.15s  UOM:%-15.15s ITEMS:%-7.7s",
              edit_mask_amount(audit_amount(a.contract_amount)).c_str(),
              edit_mask_amount(audit_amount(a.installation_amount)).c_str(), text(a.currency_1, 3).c_str(),
              text(a.currency_2, 3).c_str(), text(a.currency_factor, 15).c_str(), text(a.measure_unit, 15).c_str(),
              without_leading_zeros(a.number_of_items, 7).c_str()));
  line(format("LE JURIS:    STATE ------>: S-T:%-2.2s        POO:%-2.2s        POA:%-2.2s        S-F:%-2.2s               VOLUME:%-15.15s EXP:%-3.3s",
              state_code(a.ship_to.state).c_str(), state_code(a.order_origin.state).c_str(),
              state_code(a.order_accept.state).c_str(), state_code(a.ship_from.state).c_str(),
              text(a.volume, 15).c_str(), text(a.volume_exponent, 3).c_str()));
  const int basis = taxdata::field_to_int(a.basis_percent, 6);
  line(format("LF ROUND:%c  BASIS:%-5.2f      PART:%-20.20s   MISC:%-50.50s", a.rounding_flag,
              (basis < 0 ? 0 : basis) * 0.001, text(a.part_number, 20).c_str(), text(a.misc_text, 50).c_str()));
  line(format("LG ZIP-GEO-CNTY: %-5.5s-%-2.2s-%3.3s GROSS:     %-13.13s%c FREIGHT: %-13.13s%c %c                   DISCOUNT:%-13.13s",
              text(a.zip_code, 5).c_str(), text(a.geo_code, 2).c_str(), text(a.county_code, 3).c_str(),
              edit_mask_amount(audit_amount(a.gross_amount)).c_str(), ' ',
              edit_mask_amount(audit_amount(a.freight_amount)).c_str(), ' ', a.state_marker,
              edit_mask_amount(audit_amount(a.discount_amount)).c_str()));
  for (const char* h : kColumnHeaders) line(h);
  level_lines(a);
  line("  ");
  if (count_ > kPageLines) new_page();
}

void Tax032Listing::level_lines(const TaxAuditRec& a) {
  const bool credit = a.credit_flag != ' ';
  const bool exempt_line = a.calc_type == 'E';
  struct Amounts {
    std::string exempt, taxable, tax;
    char exempt_mark, taxable_mark, tax_mark;
  };
  const auto amounts = [&](const char (&exempt)[13], const char (&taxable)[13], const char (&tax)[13]) {
    Amounts m{edit_mask_amount(audit_amount(exempt)), edit_mask_amount(audit_amount(taxable)),
              edit_mask_amount(audit_amount(tax)), ' ', ' ', ' '};
    const auto mark = [](const std::string& s, bool on) { return on && !blank_text(s) ? '-' : ' '; };
    m.exempt_mark = mark(m.exempt, credit && !exempt_line);
    m.taxable_mark = mark(m.taxable, credit || exempt_line);
    m.tax_mark = mark(m.tax, credit || exempt_line);
    return m;
  };
  const auto tail = [](const Amounts& m, const std::string& level_code, char tax_type) {
    return format("%-13.13s%c     %-13.13s%c     %-13.13s%c %-2.2s %c", m.exempt.c_str(), m.exempt_mark,
                  m.taxable.c_str(), m.taxable_mark, m.tax.c_str(), m.tax_mark, level_code.c_str(), tax_type);
  };
  const auto full = [&](int level, int exempt_index) {
    return amounts(a.exempt_amount[exempt_index], a.taxable_amount[level], a.tax_amount[level]);
  };
  const std::string state = state_name(a.state_number);

  line(format("FD %-23.23s          %-25.25s  %-2.2s   %c %c    ", "COUNTRY CODE:", text(a.certificate_number[0], 25).c_str(),
              text(a.reason_code[0], 2).c_str(), a.sc_code_1[0], a.sc_code_2[0]) +
           tail(full(0, 0), without_leading_zeros(a.level_code[0], 2), a.tax_type[0]),
       true);
  line(format("ST %-23.23s   %c     %-25.25s  %-2.2s   %c %c    ", state.c_str(), a.state_ad_code,
              text(a.certificate_number[1], 25).c_str(), text(a.reason_code[1], 2).c_str(), a.sc_code_1[1], a.sc_code_2[1]) +
           tail(full(1, 1), text(a.level_code[1], 2), a.tax_type[1]),
       true);
  if (audit_amount(a.tax_amount[4]) != 0)
    line(format("SS %-23.23s                                                 ", state.c_str()) +
             tail(full(4, 5), text(a.level_code[4], 2), a.tax_type[4]),
         true);
  if (audit_amount(a.tax_amount[2]) != 0)
    line(format("CN %-23.23s%c  %c    %-25.25s   %-2.2s   %c %c    ", text(a.county_name, 26).c_str(), a.county_ex_code,
                a.county_ad_code, text(a.certificate_number[2], 25).c_str(), text(a.reason_code[2], 2).c_str(),
                a.sc_code_1[2], a.sc_code_2[2]) +
             tail(full(2, 2), text(a.level_code[2], 2), a.tax_type[2]),
         true);
  if (audit_amount(a.tax_amount[5]) != 0)
    line(format("SC %-23.23s%c  %c                                            ", text(a.sec_county_name, 26).c_str(),
                a.sec_county_ex_code, a.sec_county_ad_code) +
             tail(full(5, 6), text(a.level_code[5], 2), a.tax_type[5]),
         true);
  if (audit_amount(a.tax_amount[3]) != 0)
    line(format("CT %-23.23s%c  %c    %-25.25s   %-2.2s   %c %c    ", text(a.city_name, 26).c_str(), a.city_ex_code,
                a.city_ad_code, text(a.certificate_number[3], 25).c_str(), text(a.reason_code[3], 2).c_str(),
                a.sc_code_1[3], a.sc_code_2[3]) +
             tail(full(3, 3), text(a.level_code[3], 2), a.tax_type[3]),
         true);
  if (audit_amount(a.tax_amount[6]) != 0)
    line(format("SL %-23.23s%c  %c                                            ", text(a.city_name, 26).c_str(),
                a.sec_city_ex_code, a.sec_city_ad_code) +
             tail(full(6, 7), text(a.level_code[6], 2), a.tax_type[6]),
         true);
}

}  // namespace qltreprt

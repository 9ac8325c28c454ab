// Field lists of the QLTTAXCALC records.
#include "calc_records.h"

#include "levels.h"

namespace taxengine {
namespace {

// Moves the fields of the eight QLTTAXCALC records to and from the parameter block. Each helper
// lists its fields once, block side first and record side second, and the direction held by
// Transfer decides which side is written, so one list serves both ways. The taxes and rates
// helpers also add up totals, but only on the way out, when the dispatcher has already run.
void address(CalcAddressRec& a, Tax010Parm& p, const Transfer& t) {
  t.text(p.state_code, a.state_code);
  t.text(p.zip_code, a.zip_code);
  t.text(p.geo_code, a.geo_code);
  t.text(p.zip_ext, a.zip_ext);
  t.text(p.sec_zip_code, a.sec_zip_code);
  t.text(p.sec_geo_code, a.sec_geo_code);
  t.text(p.sec_zip_ext, a.sec_zip_ext);
  t.text(p.county_code, a.county_code);
  t.text(p.county_name, a.county_name);
  t.text(p.city_name, a.city_name);
  t.text(p.sec_county_code, a.sec_county_code);
  t.text(p.sec_county_name, a.sec_county_name);
  t.text(p.sec_city_name, a.sec_city_name);
  t.bytes(&p.local_point, &a.local_point, 1);
}

void amounts(ShortAmountsRec& a, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.gross_amount, &a.gross_amount, sizeof a.gross_amount);
  t.bytes(&p.tax_amount, &a.tax_amount, sizeof a.tax_amount);
  // Only the state slot of the per-level array is moved; on the way in the other slots keep what
  // the block already holds.
  t.bytes(&p.exempt_amount[exempt_index(Level::state)], &a.state_exempt_amount, sizeof a.state_exempt_amount);
  t.bytes(&p.freight_amount, &a.freight_amount, sizeof a.freight_amount);
}

void product(CalcProductRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.calc_type, &r.calc_type, 1);
  t.bytes(&p.credit_flag, &r.credit_flag, 1);
  t.bytes(&p.item_count, &r.item_count, sizeof r.item_count);
  t.text(p.product_code, r.product_code, sizeof r.product_code);
  // Federal to secondary state; federal to secondary city; federal to city.
  t.bytes(p.level_type, r.level_type, sizeof r.level_type);
  t.bytes(&p.no_tax_all, &r.no_tax_all, 1);
  t.bytes(p.level_not_taxed, r.level_not_taxed, sizeof r.level_not_taxed);
  t.bytes(&p.exempt_all, &r.exempt_all, 1);
  t.bytes(p.level_exempt, r.level_exempt, sizeof r.level_exempt);
}

void overrides(CalcOverrideRec& r, Tax010Parm& p, const Transfer& t) {
  // Pairs match by index alone, record pair i to block pair i, with no lookup through kTaxOrder as
  // the general records have.
  for (int i = 0; i < 6; ++i) {
    t.bytes(&p.override_pair[i].amount, &r.pair[i].amount, sizeof r.pair[i].amount);
    t.bytes(&p.override_pair[i].percent, &r.pair[i].percent, sizeof r.pair[i].percent);
  }
}

void customer(CalcCustomerRec& c, Tax010Parm& p, const Transfer& t) {
  t.text(p.customer_id, c.customer_id);
  t.text(p.invoice_number, c.invoice_number, sizeof c.invoice_number);
  t.text(p.invoice_date, c.invoice_date);
  // Of the per-level reason codes and certificates, this record moves the state entry alone.
  t.text(p.reason_code[QLT_CERT_STATE], c.state_reason_code);
  t.text(p.exempt_cert[QLT_CERT_STATE], c.state_exempt_cert);
  t.text(p.ship_from_state, c.ship_from_state);
  t.text(p.division, c.division, sizeof c.division);
  t.text(p.misc_text, c.misc_text, sizeof c.misc_text);
  t.text(p.business_location, c.business_location);
  t.yes_no(p.audit_flag, c.audit_flag);
  t.bytes(&p.open_option, &c.open_option, 1);
}

void codes(ShortCodesRec& c, Tax010Parm& p, const Transfer& t) {
  // Moved in as well as out, so the dispatcher starts with the caller's old return code and not
  // the cleared one.
  t.bytes(&p.return_code, &c.return_code, sizeof c.return_code);
  t.bytes(p.level_code, c.level_code, sizeof c.level_code);
}

// The first six levels of the tax order; on the way back their total.
void taxes(ShortTaxesRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(p.level_tax, r.level_tax, sizeof r.level_tax);
  if (t.in()) return;
  // Each addition of doubles rounds, so another order could change the last digits of the total
  // for the same six taxes.
  constexpr Level kSumOrder[] = {Level::county, Level::state, Level::federal,
                                 Level::sec_city, Level::sec_county, Level::city};
  double total = 0.0;
  for (Level l : kSumOrder) total += level_tax(p, l);
  r.total = total;
}

void rates(ShortRatesRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(p.level_rate, r.level_rate, sizeof r.level_rate);
  if (t.in()) return;
  // The running total is a float, rounded after each addition, and follows kTaxOrder instead of
  // the order used for the taxes.
  float total = 0.0f;
  for (int i = 0; i < 6; ++i) total += level_rate(p, kTaxOrder[i]);
  r.total = total;
}

}  // namespace

void transfer_calc_records(const CalcRecords& r, Tax010Parm& p, Direction direction) {
  const Transfer t(direction);
  // The address is tested like the others, although QLTTAXCALC refuses a request without one
  // before it gets here.
  if (r.address != nullptr) address(*r.address, p, t);
  if (r.amounts != nullptr) amounts(*r.amounts, p, t);
  if (r.product != nullptr) product(*r.product, p, t);
  if (r.overrides != nullptr) overrides(*r.overrides, p, t);
  if (r.customer != nullptr) customer(*r.customer, p, t);
  if (r.codes != nullptr) codes(*r.codes, p, t);
  if (r.taxes != nullptr) taxes(*r.taxes, p, t);
  if (r.rates != nullptr) rates(*r.rates, p, t);
}

}  // namespace taxengine

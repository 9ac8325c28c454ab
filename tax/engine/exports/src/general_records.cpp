// Field lists of the general records.
#include "general_records.h"

#include <cstddef>

#include "blocks.h"
#include "levels.h"

namespace taxengine {
namespace {

// Maps the nine general records onto the parameter block, one helper to a record, each listing its
// fields once with the block side first; the direction in Transfer picks the side that is written.
// Plain fields pass straight across, while overrides go through level accessors and a run of
// product fields moves as one stretch of bytes. Callers transfer in before the dispatch and out
// after it, and the totals of taxes and rates are added up only on the way out.
void header(LineHeaderRec& h, Tax010Parm& p, const Transfer& t) {
  t.text(p.prefix_code, h.prefix_code);
  t.text(p.state_code, h.state_code);
  t.text(p.zip_code, h.zip_code);
  t.text(p.geo_code, h.geo_code);
  t.text(p.zip_ext, h.zip_ext);
  t.text(p.sec_zip_code, h.sec_zip_code);
  t.text(p.sec_geo_code, h.sec_geo_code);
  t.text(p.sec_zip_ext, h.sec_zip_ext);
  t.text(p.county_code, h.county_code);
  t.text(p.county_name, h.county_name);
  t.text(p.city_name, h.city_name);
  t.text(p.sec_county_code, h.sec_county_code);
  t.text(p.sec_county_name, h.sec_county_name);
  t.text(p.sec_city_name, h.sec_city_name);
  // The record keeps the two letters in the other order.
  t.bytes(&p.local_point, &h.local_point, 1);
  t.bytes(&p.line_marker, &h.line_marker, 1);
}

void amounts(AmountsRec& a, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.gross_amount, &a.gross_amount, sizeof a.gross_amount);
  t.bytes(&p.tax_amount, &a.tax_amount, sizeof a.tax_amount);
  // The length is taken from the record's array, as with the other arrays here, so the block's
  // array must be at least as long.
  t.bytes(p.exempt_amount, a.exempt_amount, sizeof a.exempt_amount);
  t.bytes(&p.contract_amount, &a.contract_amount, sizeof a.contract_amount);
  t.bytes(&p.installation_amount, &a.installation_amount, sizeof a.installation_amount);
  t.bytes(&p.freight_amount, &a.freight_amount, sizeof a.freight_amount);
  t.bytes(&p.discount_amount, &a.discount_amount, sizeof a.discount_amount);
  t.bytes(p.basis_amount, a.basis_amount, sizeof a.basis_amount);
}

void product(ProductRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.calc_type, &r.calc_type, 1);
  t.bytes(&p.credit_flag, &r.credit_flag, 1);
  t.bytes(&p.item_count, &r.item_count, sizeof r.item_count);
  t.text(p.volume, r.volume);
  t.text(p.volume_exp, r.volume_exp);
  t.text(p.unit_of_measure, r.unit_of_measure);
  t.text(p.product_code, r.product_code);
  t.bytes(&p.rounding_flag, &r.rounding_flag, 1);
  t.bytes(&p.product_option, &r.product_option, 1);
  t.bytes(&p.basis_percent, &r.basis_percent, sizeof r.basis_percent);
  // item_mode to the last level_exempt flag, one to one.
  constexpr std::size_t kRun = offsetof(Tax010Parm, unused_327) - offsetof(Tax010Parm, item_mode);
  // Stops the build when the two runs differ in length: the block's from item_mode up to
  // unused_327, the record's from item_mode to its very end, any padding included. Equal length
  // does not prove equal order, so a field moved within one struct must be moved in the other too.
  static_assert(kRun == sizeof(ProductRec) - offsetof(ProductRec, item_mode));
  // Starts at item_mode on both sides and runs on past it, so the fields that follow are moved
  // here and need no lines of their own.
  t.bytes(block_bytes(p, offsetof(Tax010Parm, item_mode)), &r.item_mode, kRun);
}

void overrides(OverrideRec& r, Tax010Parm& p, const Transfer& t) {
  for (int i = 0; i < 8; ++i) {
    // Pair i belongs to the level at place i of kTaxOrder. Both directions use the same lookup, so
    // a level's override goes out in the pair it came in by.
    const Level l = kTaxOrder[i];
    // Setting and reading a level are separate calls, so the direction is tested here and not left
    // to Transfer.
    if (t.in()) {
      set_override_amount(p, l, r.pair[i].amount);
      set_override_percent(p, l, r.pair[i].percent);
    } else {
      r.pair[i].amount = override_amount(p, l);
      r.pair[i].percent = override_percent(p, l);
    }
  }
}

void customer(CustomerRec& c, Tax010Parm& p, const Transfer& t) {
  t.text(p.invoice_date, c.invoice_date);
  t.bytes(&p.invoice_code_1, &c.invoice_code_1, 1);
  t.bytes(&p.invoice_code_2, &c.invoice_code_2, 1);
  t.text(p.customer_id, c.customer_id);
  t.text(p.customer_name, c.customer_name);
  t.text(p.user_field_1, c.user_field_1);
  t.text(p.user_field_2, c.user_field_2);
  t.text(p.afe_number, c.afe_number);
  t.text(p.invoice_number, c.invoice_number);
  t.bytes(&p.invoice_line, &c.invoice_line, sizeof c.invoice_line);
  t.text(p.part_number, c.part_number);
  t.text(p.fiscal_date, c.fiscal_date);
  t.text(p.delivery_date, c.delivery_date);
  t.bytes(&p.invoice_code_3, &c.invoice_code_3, 1);
  // Reason code and certificate belong together by index; QLT_CERT_STATE in the QLTTAXCALC lists
  // picks one entry of these same arrays.
  for (int i = 0; i < 4; ++i) {
    t.text(p.reason_code[i], c.reason_code[i]);
    t.text(p.exempt_cert[i], c.exempt_cert[i]);
  }
  t.text(p.ship_from_state, c.ship_from_state);
  t.text(p.company_id, c.company_id);
  t.text(p.division, c.division);
  t.text(p.misc_text, c.misc_text);
  t.text(p.business_location, c.business_location);
  t.text(p.cost_center, c.cost_center);
  t.text(p.currency_1, c.currency_1);
  t.text(p.currency_2, c.currency_2);
  t.text(p.currency_factor, c.currency_factor);
  t.text(p.customer_options, c.customer_options);
  t.yes_no(p.audit_flag, c.audit_flag);
  t.bytes(&p.open_option, &c.open_option, 1);
}

void codes(CodesRec& c, Tax010Parm& p, const Transfer& t) {
  // Goes in too, so with this record given the dispatcher starts from the caller's old codes and
  // not from the cleared ones.
  t.bytes(&p.return_code, &c.return_code, sizeof c.return_code);
  t.bytes(p.level_code, c.level_code, sizeof c.level_code);
}

void taxes(TaxesRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(p.level_tax, r.level_tax, sizeof r.level_tax);
  // By now the caller's level taxes are in the block; the total is a result and is not read.
  if (t.in()) return;
  // The order is part of the result, because each addition of doubles rounds: 0.1 + 0.2 + 0.3
  // gives 0.6000000000000001 from the left, but 0.6 when the last two are added first.
  constexpr Level kSumOrder[] = {Level::county,    Level::state,    Level::federal,    Level::district,
                                 Level::sec_state, Level::sec_city, Level::sec_county, Level::city};
  double total = 0.0;
  for (Level l : kSumOrder) total += level_tax(p, l);
  r.total = total;
}

void rates(RatesRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(p.level_rate, r.level_rate, sizeof r.level_rate);
  if (t.in()) return;
  // Kept in float, so it is rounded at each step and can differ in the last digits from a sum of
  // the same rates in double.
  float total = 0.0f;
  // Takes in the whole table, where the short rates record stops after six places; a rate in the
  // seventh or eighth place counts here and not there.
  for (Level l : kTaxOrder) total += level_rate(p, l);
  r.total = total;
}

void options(OptionsRec& o, Tax010Parm& p, const Transfer& t) {
  t.text(p.job_number, o.job_number);
  t.bytes(p.line_flags, o.line_flags, sizeof o.line_flags);
}

}  // namespace

void transfer_general_records(const GeneralRecords& r, Tax010Parm& p, Direction direction) {
  // One Transfer serves all the helpers, so a single call cannot mix directions.
  const Transfer t(direction);
  // Exports that read the function code have refused a null header before this point; the test
  // keeps the function usable without one.
  if (r.header != nullptr) header(*r.header, p, t);
  if (r.amounts != nullptr) amounts(*r.amounts, p, t);
  if (r.product != nullptr) product(*r.product, p, t);
  if (r.overrides != nullptr) overrides(*r.overrides, p, t);
  if (r.customer != nullptr) customer(*r.customer, p, t);
  if (r.codes != nullptr) codes(*r.codes, p, t);
  if (r.taxes != nullptr) taxes(*r.taxes, p, t);
  if (r.rates != nullptr) rates(*r.rates, p, t);
  if (r.options != nullptr) options(*r.options, p, t);
}

}  // namespace taxengine

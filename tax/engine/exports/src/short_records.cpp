// Field lists of the QLTTAXSIMPL and QLTTAXMIN records.
#include "short_records.h"

#include "calc_records.h"
#include "levels.h"

namespace taxengine {
namespace {

// The block's field goes first and the record's second in each call. Transfer picks the source
// from its direction, so swapping the two would reverse both copies. The calls without a length
// take it from the array type and compile only when both fields have the same width.
void simpl_address(SimplAddressRec& a, Tax010Parm& p, const Transfer& t) {
  t.text(p.state_code, a.state_code);
  t.text(p.zip_code, a.zip_code);
  t.text(p.geo_code, a.geo_code);
  t.text(p.county_code, a.county_code);
  t.text(p.county_name, a.county_name);
  t.text(p.city_name, a.city_name);
  t.bytes(&p.local_point, &a.local_point, 1);
}

// County name and local point are not in this list, so for QLTTAXMIN the transfer leaves those two
// block fields as it found them.
void min_address(MinAddressRec& a, Tax010Parm& p, const Transfer& t) {
  t.text(p.state_code, a.state_code);
  t.text(p.zip_code, a.zip_code);
  t.text(p.geo_code, a.geo_code);
  t.text(p.county_code, a.county_code);
  t.text(p.city_name, a.city_name);
}

void simpl_product(SimplProductRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.calc_type, &r.calc_type, 1);
  t.bytes(&p.credit_flag, &r.credit_flag, 1);
  t.bytes(&p.item_count, &r.item_count, sizeof r.item_count);
  // The length is the record field's. The copy touches exactly that many characters on either
  // side, so the block's field must be at least as wide.
  t.text(p.product_code, r.product_code, sizeof r.product_code);
  t.bytes(&level_type(p, Level::state), &r.state_type, 1);
  t.bytes(&p.no_tax_all, &r.no_tax_all, 1);
}

void min_product(MinProductRec& r, Tax010Parm& p, const Transfer& t) {
  t.bytes(&p.item_count, &r.item_count, sizeof r.item_count);
  t.text(p.product_code, r.product_code, sizeof r.product_code);
  t.bytes(&level_type(p, Level::state), &r.state_type, 1);
  t.text(p.invoice_date, r.invoice_date);
  // The flag does not come back as typed: a blank becomes 1 in the block and returns as 'Y', and
  // '0' returns as 'N'.
  t.yes_no(p.audit_flag, r.audit_flag);
}

void simpl_customer(SimplCustomerRec& c, Tax010Parm& p, const Transfer& t) {
  t.text(p.customer_id, c.customer_id);
  t.text(p.invoice_number, c.invoice_number, sizeof c.invoice_number);
  t.text(p.invoice_date, c.invoice_date);
  t.text(p.reason_code[QLT_CERT_STATE], c.state_reason_code);
  t.text(p.exempt_cert[QLT_CERT_STATE], c.state_exempt_cert);
  t.text(p.ship_from_state, c.ship_from_state);
  t.text(p.division, c.division, sizeof c.division);
  t.text(p.misc_text, c.misc_text, sizeof c.misc_text);
  t.text(p.business_location, c.business_location);
  t.yes_no(p.audit_flag, c.audit_flag);
}

void only_state_letter(Tax010Parm& p) {
  for (Level l : kAllLevels)
    if (l != Level::state) level_type(p, l) = ' ';
}

}  // namespace

// Must hold before transfer_simpl_records is called, since that function tests none of its
// pointers.
bool SimplRecords::complete() const {
  return address != nullptr && amounts != nullptr && product != nullptr && customer != nullptr &&
         codes != nullptr && taxes != nullptr && rates != nullptr;
}

bool MinRecords::complete() const {
  return address != nullptr && amounts != nullptr && product != nullptr && codes != nullptr && taxes != nullptr &&
         rates != nullptr;
}

void transfer_simpl_records(const SimplRecords& r, Tax010Parm& p, Direction direction) {
  const Transfer t(direction);
  simpl_address(*r.address, p, t);
  simpl_product(*r.product, p, t);
  simpl_customer(*r.customer, p, t);
  // The list is positional. The nulls stand for the calc address, product, override and customer
  // records, whose fields the functions above have handled or which this request does not carry.
  transfer_calc_records({nullptr, r.amounts, nullptr, nullptr, nullptr, r.codes, r.taxes, r.rates}, p, direction);
}

void transfer_min_records(const MinRecords& r, Tax010Parm& p, Direction direction) {
  const Transfer t(direction);
  min_address(*r.address, p, t);
  min_product(*r.product, p, t);
  transfer_calc_records({nullptr, r.amounts, nullptr, nullptr, nullptr, r.codes, r.taxes, r.rates}, p, direction);
}

void simpl_letters(Tax010Parm& p) {
  only_state_letter(p);
  // simpl_product copies no such flag from the caller, so it is settled here.
  p.exempt_all = 0;
}

void min_letters(Tax010Parm& p) {
  only_state_letter(p);
  // min_product has no calc_type to copy, whereas simpl_product takes the letter from the caller.
  p.calc_type = 'G';
}

}  // namespace taxengine

// Field lists of the jurisdiction records.
#include "jurisdiction_records.h"

namespace taxengine {
namespace {

// Moves the ten jurisdiction records to and from the blocks. The five addresses share one helper,
// because both sides are AddressGroup structs and only the group in the block differs. The fields
// land in the jurisdiction block, except for the control record's invoice number, which is why
// transfer_juris_records takes the parameter block as well. The direction in Transfer decides
// which side is written.
void address(AddressGroup& a, AddressGroup& g, const Transfer& t) {
  t.text(g.addr_prefix, a.addr_prefix);
  t.text(g.state, a.state);
  t.text(g.county, a.county);
  t.text(g.city, a.city);
  t.text(g.zip, a.zip);
  t.text(g.geo, a.geo);
  t.text(g.zip_ext, a.zip_ext);
}

void control(JurControlRec& c, Tax010Parm& p, JurisBlock& j, const Transfer& t) {
  t.bytes(&j.delivery_code, &c.delivery_code, 1);
  t.bytes(&j.use_code, &c.use_code, 1);
  // The general customer record moves this same block field, so when both sets are given the one
  // moved in last decides its value.
  t.text(p.invoice_number, c.invoice_number);
  t.bytes(j.juris_codes, c.juris_codes, sizeof c.juris_codes);
}

void local_point(LocalPointRec& l, JurisBlock& j, const Transfer& t) {
  // A different field from the parameter block's local_point, which the header and address records
  // of the other sets move.
  t.bytes(&j.local_point, &l.local_point, 1);
  t.text(j.tax_state, l.tax_state);
  t.text(j.tax_city, l.tax_city);
  t.text(j.tax_zip, l.tax_zip);
  t.text(j.tax_geo, l.tax_geo);
  t.text(j.tax_zip_ext, l.tax_zip_ext);
}

void letters(TypeLettersRec& l, JurisBlock& j, const Transfer& t) {
  // Each letter is moved by name, so record and block need not keep them in the same order.
  t.bytes(&j.state_type, &l.state_type, 1);
  t.bytes(&j.county_type, &l.county_type, 1);
  t.bytes(&j.city_type, &l.city_type, 1);
  t.bytes(&j.fourth_type, &l.fourth_type, 1);
  t.bytes(&j.extra_type, &l.extra_type, 1);
  t.bytes(&j.sec_state_type, &l.sec_state_type, 1);
  t.bytes(&j.sec_county_type, &l.sec_county_type, 1);
  t.bytes(&j.sec_city_type, &l.sec_city_type, 1);
}

void secondary(SecondaryRec& r, JurisBlock& j, const Transfer& t) {
  t.text(j.sec_city, r.sec_city);
  t.text(j.sec_zip, r.sec_zip);
  t.text(j.sec_geo, r.sec_geo);
  t.text(j.sec_zip_ext, r.sec_zip_ext);
  t.text(j.sec_county, r.sec_county);
}

void codes(JurCodesRec& c, JurisBlock& j, const Transfer& t) {
  // Also moved in, so the dispatcher finds the caller's old codes here when the record is given
  // and cleared ones when it is not.
  t.bytes(&j.juris_rc, &c.juris_rc, sizeof c.juris_rc);
  t.bytes(j.point_rc, c.point_rc, sizeof c.point_rc);
}

}  // namespace

void transfer_juris_records(const JurisRecords& r, Tax010Parm& p, JurisBlock& j, Direction direction) {
  const Transfer t(direction);
  // A group that is left out keeps its cleared state in the block, so nothing from an earlier
  // request shows up in its place.
  if (r.ship_from != nullptr) address(*r.ship_from, j.ship_from, t);
  if (r.ship_to != nullptr) address(*r.ship_to, j.ship_to, t);
  if (r.order_accept != nullptr) address(*r.order_accept, j.order_accept, t);
  if (r.order_origin != nullptr) address(*r.order_origin, j.order_origin, t);
  if (r.fifth_group != nullptr) address(*r.fifth_group, j.fifth_group, t);
  if (r.control != nullptr) control(*r.control, p, j, t);
  if (r.local_point != nullptr) local_point(*r.local_point, j, t);
  if (r.letters != nullptr) letters(*r.letters, j, t);
  if (r.secondary != nullptr) secondary(*r.secondary, j, t);
  if (r.codes != nullptr) codes(*r.codes, j, t);
}

}  // namespace taxengine

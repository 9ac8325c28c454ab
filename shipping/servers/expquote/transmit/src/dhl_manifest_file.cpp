/*
 * Builds the text of the carrier's manifest: one record line for a shipment and two trailer lines
 * with the totals. dhl_record_line sums a shipment's packages, lists the fields with their widths
 * in a fixed order and passes them through dhl_manifest_field, which cuts, cleans and ends each
 * one. A reader knows a field by its position alone, so blank fields are written too, and the
 * drive and FTP forms differ in a few places. ManifestTotals gathers sums over the shipments and
 * must have seen them all before dhl_trailer_lines prints it. Files are left to the caller.
 */
#include "dhl_manifest_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "expquote/rating/dhl_rates.h"
#include "foundation/base/date.h"

namespace dhl {
namespace {

// A record's character array may be full to its last byte and then has no terminator, so the
// length is limited to the array's size.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Takes a count of tenths: 25 becomes "2.5".
std::string tenths(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%ld", value / 10, value % 10);
  return text;
}

// The sign is written separately, because -50 / 100 is 0 and would lose it: -50 becomes "-0.50".
std::string cents(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%02ld", value < 0 ? "-" : "", std::labs(value) / 100, std::labs(value) % 100);
  return text;
}

std::string number(long value) { return std::to_string(value); }

// Thousandths of a pound in tenths, rounded up.
long weight_tenths(int32_t thousandths) { return thousandths <= 0 ? 0 : (thousandths + 99) / 100; }

std::string yymmdd(uint32_t date) {
  foundation::DateRec rec{};
  foundation::date_from_long(date, &rec);
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", rec.year % 100, rec.month, rec.day);
  return text;
}

// Only the USA has a name here; another country gives a blank unless the consignee's address
// brings its own name.
std::string country_name(int16_t country) { return country == kCountryUsa ? "UNITED STATES" : ""; }

// Adds one blank field for each width. The number of widths matters more than their values:
// leaving one out moves each later field of the record.
void empties(std::vector<ManifestField>& fields, std::initializer_list<size_t> widths) {
  for (size_t width : widths) fields.push_back({"", width});
}

// A package's dimensional weight in whole pounds, its actual weight when it has none.
long dimensional_pounds(const DhlPackage& p) {
  return p.record.dim_weight > 0 ? p.record.dim_weight : dhl_whole_pounds(p.record.weight);
}

// The greater of actual and dimensional weight. It differs from dimensional_pounds when the
// dimensional weight is the smaller one: with 5 pounds actual and 3 dimensional this gives 5, the
// other 3.
long billable_pounds(const DhlPackage& p) {
  return std::max<long>(dhl_whole_pounds(p.record.weight), p.record.dim_weight);
}

// Writes one content block. Without a line it writes the same fields with blank or zero values, so
// the block keeps its length and the fields behind it their places.
void content_line(std::vector<ManifestField>& fields, size_t number_of_line, const CommodityLineData* line, bool ftp) {
  const std::string description = line != nullptr ? text_of(line->description) : "";
  const std::string harmonised = line != nullptr ? text_of(line->harmonized_code) : "";
  // The product is formed in 64 bits because it can pass the 32-bit range before the division:
  // 50000 * 50000 is 2500000000. With a unit weight of 1500 and a quantity of 2000 the result is
  // 3000 thousandths, 30 tenths, printed as "3.0".
  const long weight = line != nullptr ? weight_tenths(static_cast<int32_t>(
                                            static_cast<int64_t>(line->unit_weight) * line->quantity / 1000))
                                      : 0;
  fields.push_back({number(static_cast<long>(number_of_line)), 5});
  empties(fields, {8});
  fields.push_back({tenths(weight), 12});
  fields.push_back({"LBS.", 8});
  fields.push_back({"1", 1});
  fields.push_back({"0.0", 12});
  for (int n = 0; n < 3; ++n) fields.push_back({"0", 4});
  fields.push_back({"USD", 3});
  fields.push_back({"2", 1});
  fields.push_back({cents(line != nullptr ? line->line_value : 0), 12});
  if (ftp) fields.push_back({"", 2});  // the country of manufacture is not kept as a code
  fields.push_back({description, 75});
  fields.push_back({harmonised, 15});
  empties(fields, {44, 44, 30, 30, 30, 20, 20, 12, 2, 18, 18, 7, 7});
}

}  // namespace

// Cuts the value to its width, replaces separators and line ends, drops trailing spaces and adds
// the separator. The width is a maximum and nothing is padded to it: "Smith|Jones" with width 30
// gives "Smith Jones|". A value with nothing left becomes one space, so two separators never stand
// side by side.
std::string dhl_manifest_field(const ManifestField& field) {
  std::string value = field.value.substr(0, field.width);
  // A separator or line end inside a value would shift every later field of the record.
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '|' || c == '\r' || c == '\n' || c == '\0'; }, ' ');
  while (!value.empty() && value.back() == ' ') value.pop_back();
  if (value.empty()) value = " ";
  return value + "|";
}

// Whole pounds are multiplied by ten, since the trailer prints all three weights with tenths(): 5
// pounds are kept as 50 and printed as "5.0". The charges stay in cents.
void ManifestTotals::add(const ManifestShipment& shipment) {
  ++shipments;
  for (const ShipmentPackage& item : shipment.packages) {
    const DhlPackage& p = item.package;
    ++packages;
    weight += weight_tenths(p.record.weight);
    billable += 10 * billable_pounds(p);
    dimensional += 10 * dimensional_pounds(p);
    base += p.extra.base;
    special += p.extra.special;
  }
}

std::string dhl_record_line(const foundation::DhlShipperRecord& s, const std::string& shipment_id,
                            const ManifestShipment& shipment, bool ftp) {
  // The shipment must have at least one package, as front() is undefined on an empty list.
  // Airbill, consignee, date, reference and class letter come from this first package, while
  // weights, charges and contents are gathered from all of them.
  const DhlPackage& first = shipment.packages.front().package;
  const foundation::DhlPackageRecord& p = first.record;
  const StandardAddressRecord& c = p.consignee;
  long weight = 0, billable = 0, dimensional = 0, declared = 0, base = 0, saturday = 0, insurance = 0, aod = 0,
       dutiable = 0, remote = 0;
  std::vector<const CommodityLineData*> contents;
  std::string duties;
  for (const ShipmentPackage& item : shipment.packages) {
    const DhlPackage& q = item.package;
    weight += weight_tenths(q.record.weight);
    billable += billable_pounds(q);
    dimensional += dimensional_pounds(q);
    declared += q.record.declared_value;
    base += q.extra.base;
    saturday += q.record.saturday_delivery_charge + q.record.saturday_pickup_charge;
    insurance += q.record.insurance_charge;
    aod += q.extra.aod_charge;
    dutiable += q.extra.dutiable_charge;
    remote += q.extra.remote_charge;
    for (const CommodityLineData& line : item.contents) {
      // Keeps the address of the line inside the shipment, which is valid while the caller's
      // object lives. Both loops must go by reference; a copy would leave the pointer dangling.
      contents.push_back(&line);
      // The first description that is not blank stands for the whole shipment; it is used twice
      // below, and its absence sets the flag in front of it to 1.
      if (duties.empty() && !text_of(line.description).empty()) duties = text_of(line.description);
    }
  }
  const std::string date = yymmdd(p.ship_date);
  std::vector<ManifestField> f;
  f.push_back({ftp ? "SPS 1.9.2" : "SPS 1.630", 10});
  f.push_back({text_of(p.airbill), 11});
  f.push_back({text_of(s.airport), 3});
  f.push_back({text_of(p.destination), 3});
  f.push_back({shipment_id, 9});
  f.push_back({text_of(s.account), 9});
  f.push_back({text_of(s.head.company), 30});
  f.push_back({text_of(s.head.contact), 30});
  f.push_back({text_of(s.head.address1), 30});
  f.push_back({text_of(s.head.address2), 30});
  empties(f, {30});
  f.push_back({text_of(s.head.city), 20});
  f.push_back({text_of(s.head.state), 9});
  f.push_back({text_of(s.head.postal), 12});
  f.push_back({country_name(s.head.country), 30});
  empties(f, {2});
  f.push_back({text_of(p.reference), 36});
  f.push_back({text_of(s.head.phone), 18});
  f.push_back({text_of(s.fax), 18});
  empties(f, {7, 7, 3, 1});
  f.push_back({text_of(first.extra.rcpid), 10});
  empties(f, {9});
  f.push_back({text_of(c.company), 30});
  f.push_back({text_of(c.contact), 30});
  f.push_back({text_of(c.address1), 30});
  f.push_back({text_of(c.address2), 30});
  empties(f, {30});
  f.push_back({text_of(c.city), 20});
  f.push_back({text_of(c.state), 9});
  f.push_back({text_of(c.postal), 9});
  // The name given in the consignee's address goes before the one derived from the country number.
  f.push_back({text_of(c.country_name).empty() ? country_name(c.country_id) : text_of(c.country_name), 30});
  empties(f, {2});
  f.push_back({text_of(c.phone), 18});
  empties(f, {18, 7, 7, 4});
  f.push_back({ftp ? "N" : kDriveTransferCode, 1});
  empties(f, {12, 7});
  // A package without a class letter counts as 'W'. The zero byte itself would be turned into a
  // blank by dhl_manifest_field.
  const std::string class_letter(1, first.extra.class_letter != 0 ? first.extra.class_letter : 'W');
  f.push_back({class_letter, 1});
  f.push_back({ftp ? class_letter : "", 3});
  f.push_back({date, 6});
  f.push_back({"1200", 4});
  f.push_back({date, 6});
  f.push_back({"1200", 4});
  f.push_back({number(static_cast<long>(shipment.packages.size())), 4});
  f.push_back({p.piece_listing != 0 ? kDomesticLabelCode : kAirwaybillCode, 1});
  f.push_back({tenths(weight), 12});
  // Billable and dimensional weight are sums of whole pounds, so ".0" is simply appended, unlike
  // the actual weight, which is summed in tenths.
  f.push_back({number(billable) + ".0", 12});
  f.push_back({number(dhl_dim_divisor(c.country_id)), 12});
  f.push_back({number(dimensional) + ".0", 12});
  long contents_value = 0;
  for (const CommodityLineData* line : contents) contents_value += line->line_value;
  f.push_back({cents(contents_value), 12});
  // The declared value is in whole dollars and is brought to cents for printing: 250 becomes 25000
  // and prints as "250.00". The line values above are in cents already.
  f.push_back({cents(declared * 100), 12});
  empties(f, {2, 10, 2, 16, 6, 12, 2, 4, 2, 6});
  f.push_back({date, 6});
  f.push_back({"1200", 4});
  empties(f, {6, 4});
  f.push_back({duties.empty() ? "1" : "0", 3});
  f.push_back({duties, 44});
  // Base and remote charge are printed as one amount under "!", the others each under a code of
  // their own.
  const std::pair<const char*, long> charges[] = {
      {"S", saturday}, {"I", insurance}, {"T", aod}, {"Q", dutiable}, {"!", base + remote}};
  long charge_lines = 0;
  // The count is written ahead of the blocks, so it must use the same test for zero as the loop
  // below. With only insurance and base charged it is 2, and 12 fields follow, six for each
  // charge. From here on a field's position depends on this count.
  for (const auto& charge : charges) charge_lines += charge.second != 0 ? 1 : 0;
  f.push_back({number(charge_lines), 3});
  for (const auto& [code, amount] : charges) {
    if (amount == 0) continue;
    f.push_back({code, 1});
    empties(f, {2});
    f.push_back({"USD", 3});
    f.push_back({cents(amount), 12});
    f.push_back({"0.00", 12});
    f.push_back({"2", 1});
  }
  f.push_back({number(static_cast<long>(contents.size())), 3});
  f.push_back({kContentBlockCode, 1});
  f.push_back({duties, 16});
  f.push_back({text_of(s.tax_id), 16});
  empties(f, {16, 16, 16});
  // A shipment without contents still gets one blank block, numbered 1.
  if (contents.empty()) {
    content_line(f, 1, nullptr, ftp);
  } else {
    for (size_t n = 0; n < contents.size(); ++n) content_line(f, n + 1, contents[n], ftp);
  }
  if (ftp) f.push_back({"0", 3});
  std::string line;
  for (const ManifestField& field : f) line += dhl_manifest_field(field);
  return line + "\n";
}

// Both lines carry the same seven totals and differ only in their first two fields: the shipment
// ID in one, a fixed "1" in the other. Shipments and packages are therefore fields 3 and 4 of each
// line.
std::string dhl_trailer_lines(const std::string& shipment_id, const ManifestTotals& t) {
  std::string counts;
  for (const std::string& value : {number(t.shipments), number(t.packages), tenths(t.weight), tenths(t.billable),
                                   tenths(t.dimensional), cents(t.base), cents(t.special)}) {
    counts += dhl_manifest_field({value, 10});
  }
  return dhl_manifest_field({"INVOICE", 10}) + dhl_manifest_field({shipment_id, 9}) + counts + "\n" +
         dhl_manifest_field({"INV TOT", 10}) + dhl_manifest_field({"1", 9}) + counts + "\n";
}

}  // namespace dhl

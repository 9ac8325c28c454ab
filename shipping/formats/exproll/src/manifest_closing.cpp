// The manifest's remittance copy and shipment summary, each after a page head of its own.
#include <string>

#include "manifest.h"

namespace exproll {
namespace {

// Writes the two closing parts from the totals that write_details has left in the manifest, so
// both must run after it. Each starts with write_page_head, prints its figures, and then the terms
// in between changes of print size. The remittance shows one line for all shipments, while the
// summary breaks them down by shipment type and by service.
constexpr uint8_t kCompressedPrint = 5;
constexpr uint8_t kNormalPrint = 6;
const char kTermsHeading[] = "                           DHL'S TERMS AND CONDITIONS";

ShipmentTotals all_shipments(const Manifest& manifest) {
  ShipmentTotals all;
  for (const ShipmentTotals& totals : manifest.shipment_totals) {
    all.shipments += totals.shipments;
    all.pieces += totals.pieces;
    all.weight += totals.weight;
    all.net += totals.net;
  }
  return all;
}

void write_terms(const Manifest& manifest, ReportWriter& out) {
  // Uses text and not line: line takes a printf format, so a percent sign in the terms would be
  // read as a conversion.
  for (const std::string& line : manifest.texts.terms) out.text(line);
}

}  // namespace

void write_remittance(Manifest& manifest, ReportWriter& out) {
  write_page_head(manifest, out, PageKind::kRemittance);
  const ShipmentTotals all = all_shipments(manifest);
  out.line("%126sNET", "");
  // An empty string under a width is padding: PCS ends in column 35 and WEIGHT in column 46, where
  // the numbers of the total line end too.
  out.line("%32sPCS%5sWEIGHT%78sCHARGES", "", "", "");
  out.rule('-');
  out.line("TOTAL  ALL  ACTIVITY         %6ld %7ld.00%75s%s", all.pieces, all.weight, "", cents_field(all.net).c_str());
  out.command(kCompressedPrint);
  out.blank();
  out.text(kTermsHeading);
  out.command(kNormalPrint);
  out.blank();
  out.line("Please remit %s, the total billed to shipper, to the above DHL address.  Additional charges may be "
           "assessed based on",
           cents_field(all.net).c_str());
  for (const std::string& line : manifest.texts.remit_note) out.text(line);
  write_terms(manifest, out);
  out.command(kCompressedPrint);
  out.blank();
  out.line("Total due from shipper: $%s.           Amount Paid: ________________", cents_text(all.net).c_str());
  out.blank();
  out.text("             PLEASE DETACH AND RETURN THIS PAGE WITH YOUR PAYMENT.");
}

void write_summary(Manifest& manifest, ReportWriter& out) {
  write_page_head(manifest, out, PageKind::kSummary);
  out.line("%62sNET", "");
  out.line("%26sSHIPMENTS     PCS     WEIGHT    CHARGES", "");
  out.rule('-');
  for (int type = 0; type < kShipmentTypes; ++type) {
    const ShipmentTotals& totals = manifest.shipment_totals[type];
    // A type whose net is zero gets no row, but its shipments, pieces and weight still count in
    // the total row below.
    if (totals.net == 0) continue;
    out.line("%-20.20s          %5ld %7ld %7ld.00 %s", kTypeNames[type], totals.shipments, totals.pieces,
             totals.weight, cents_field(totals.net).c_str());
  }
  out.blank();
  const ShipmentTotals all = all_shipments(manifest);
  out.line("TOTAL  ALL  ACTIVITY          %5ld %7ld %7ld.00 %s", all.shipments, all.pieces, all.weight,
           cents_field(all.net).c_str());
  out.blank();
  out.blank();
  long service_charges = 0;
  for (int service = 0; service < kServiceTypes; ++service) {
    const ServiceTotals& totals = manifest.service_totals[service];
    if (totals.amount == 0) continue;
    // Service names follow the three shipment types in kTypeNames, so service 0 is entry 3,
    // "PACKAGE CHARGE".
    out.line("%-20.20s          %5ld                    %s", kTypeNames[kShipmentTypes + service], totals.count,
             cents_field(totals.amount).c_str());
    service_charges += totals.amount;
  }
  out.blank();
  // Adds up the service amounts printed above. The net total comes from the packages' net_charge
  // instead, so the two are separate sums and nothing here makes them agree.
  out.line("TOTAL SERVICE CHARGES%34s%s", "", cents_field(service_charges).c_str());
  out.command(kCompressedPrint);
  out.text(kTermsHeading);
  out.command(kNormalPrint);
  write_terms(manifest, out);
  out.command(kCompressedPrint);
  out.blank();
  out.text("INVOICE NUMBERS CREATED:");
  out.text(manifest.invoice);
}

}  // namespace exproll

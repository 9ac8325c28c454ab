// The manifest's page heads.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/shipper_address.h"
#include "manifest.h"

namespace exproll {
namespace {

// Starts a page and prints what the report's three kinds of page share: title, account, customer
// address beside the remittance address, and origin station. The kind chooses the lines under the
// title and whether the detail columns' headings follow. The callers print whatever else their
// page needs after it.
constexpr uint8_t kNormalPrint = 6;
constexpr int kTitleWidth = 96;
constexpr int kCustomerLines = 5;
constexpr int kCustomerWidth = 30;
constexpr int kRemittanceColumn = 91;

const char kDetailHeading1[] =
    "     SHIPPER      AIRBILL   DEST                         CONSIGNEE              SHIP    SERVICE               "
    "SERVICE         NET";
const char kDetailHeading2[] =
    "    REFERENCE      NUMBER       PCS     WEIGHT              INFO                TYPE    INFORMATION            "
    "CHARGE       CHARGES";

// The shipper's name, address and phone in five lines of 30.
void customer_lines(const Manifest& manifest, char lines[kCustomerLines][kCustomerWidth + 1]) {
  // na_fmt_addr leaves the lines one behind another, each ended by a zero byte. The buffer starts
  // as zeros, so lines it does not fill come out empty and the page head keeps its height.
  const AddressRecord address = foundation::shp_address_record(manifest.shipper.head);
  char buffer[kCustomerLines * (kCustomerWidth + 1) + 1] = {};
  foundation::na_fmt_addr(&address, kCustomerLines, kCustomerWidth, buffer,
                          _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE | _KMRNA_FF_INC_PHONE);
  const char* at = buffer;
  for (int i = 0; i < kCustomerLines; ++i) {
    std::snprintf(lines[i], kCustomerWidth + 1, "%.*s", kCustomerWidth, at);
    at += std::strlen(at) + 1;
  }
}

}  // namespace

void write_page_head(Manifest& manifest, ReportWriter& out, PageKind kind) {
  // Must come before the title, which prints the writer's current page number.
  out.new_page();
  out.command(kNormalPrint);
  char title[80];
  std::snprintf(title, sizeof title, "DHL WORLDWIDE EXPRESS - %.30s", manifest.shipper.head.company);
  out.line("Page No. %4hd     %s%s", static_cast<short>(out.page()), centred_in(title, kTitleWidth).c_str(),
           manifest.heading_date);
  char invoice[96];
  std::snprintf(invoice, sizeof invoice, "INVOICE NUMBER: %s", manifest.invoice);
  switch (kind) {
    case PageKind::kDetail:
      out.centred("SHIPMENT DETAIL INVOICE");
      out.centred(invoice);
      break;
    case PageKind::kRemittance:
      out.centred("R E M I T T A N C E");
      out.centred("INVOICE REMITTANCE COPY");
      out.centred(invoice);
      break;
    case PageKind::kSummary:
      // No invoice number here: write_summary prints it at the end of its page.
      out.centred("SHIPMENT SUMMARY");
      break;
  }
  // The precision bounds the read to nine characters, so the account needs no zero byte within
  // them.
  out.line("DHL ACCT NUMBER:  %.9s", manifest.shipper.account);
  char customer[kCustomerLines][kCustomerWidth + 1];
  customer_lines(manifest, customer);
  for (int i = 0; i < kCustomerLines; ++i) {
    char line[kSpoolLineSize];
    std::snprintf(line, sizeof line, "%s%-30.30s", i == 0 ? "       CUSTOMER:  " : "                  ", customer[i]);
    std::string text = line;
    if (static_cast<size_t>(i) < manifest.texts.remittance.size()) {
      // The customer part is 18 + 30 = 48 characters, so this pads it to 90 and the remittance
      // text starts in column 91. Remittance lines past the fifth are not printed.
      text.resize(kRemittanceColumn - 1, ' ');
      text += manifest.texts.remittance[static_cast<size_t>(i)];
    }
    out.text(text);
  }
  out.blank();
  out.line(" ORIGIN STATION:  %.3s", manifest.shipper.airport);
  // The remittance and summary write column headings of their own.
  if (kind != PageKind::kDetail) return;
  out.rule('=');
  out.text(kDetailHeading1);
  out.text(kDetailHeading2);
  out.rule('=');
}

}  // namespace exproll

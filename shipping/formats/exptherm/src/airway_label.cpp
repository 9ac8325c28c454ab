// One airwaybill label: the long layout (7.5 inches and more) and the short one place the same
// elements at their own heights.
#include <cstdio>
#include <cstring>
#include <string>

#include "airway_print_job.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/date.h"
#include "foundation/ipc/token_stubs.h"
#include "formats/engine/label_job.h"
#include "formats/engine/label_primitives.h"

using namespace labelengine;

namespace exptherm {
namespace {

// Draws one airwaybill label and adds its finished text to the reply. print_label opens a label
// job, lets the place functions fill it from the shipper at the top to the foot at the bottom,
// then closes it, takes its text and frees it. The place functions share the AirwayPrintJob that
// the first walk filled, so apart from the foot the labels of a bundle show the same data, taken
// from the first package and the totals. print_airway_label is the second walk's entry, while the
// consignee copy calls print_label directly.
constexpr int16_t kData = 153;
constexpr int16_t kCanada = 999;
constexpr int16_t kRule = 398;

std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Binds the open label job, the layout and an error buffer, so that the place functions pass only
// positions and contents. It does not own the label job, which print_label frees, and must not be
// used after that.
class AirwayLabel {
 public:
  AirwayLabel(LabelJob* label, bool long_layout) : label_(label), long_(long_layout) {}

  // The height of the layout: long or short.
  int16_t y(int16_t long_y, int16_t short_y) const { return long_ ? long_y : short_y; }

  void text(int16_t x, int16_t y, int16_t size, const std::string& text) {
    lbl_text(label_, error_, x, y, 0, size, 0, text.c_str());
  }
  void reverse(int16_t x, int16_t y, int16_t size, int16_t box_x, int16_t box_y, int16_t width, int16_t height,
               const char* text) {
    lbl_text_reverse(label_, error_, x, y, 0, size, 0, box_x, box_y, width, height, text);
  }
  void rule(int16_t y) { lbl_line(label_, error_, 0, y, kRule, 2); }
  void box(int16_t x, int16_t y, int16_t width, int16_t height) { lbl_box(label_, error_, x, y, width, height, 2); }
  void code39(int16_t x, int16_t y, int16_t height, int16_t length, const std::string& data) {
    lbl_barcode(label_, error_, x, y, 0, kCode39, 15, 27, height, length, data.c_str());
  }

 private:
  LabelJob* label_;
  bool long_;
  char error_[kLabelErrorSize] = {};
};

void place_shipper(AirwayLabel& label, const AirwayPrintJob& job) {
  label.text(5, label.y(695, 558), 12, "FR:");
  // The sixth short height is a filler: the loop below stops one line earlier in the short layout,
  // where fill_from produces five lines at most.
  const int16_t long_y[] = {700, 688, 676, 664, 652, 640}, short_y[] = {563, 553, 543, 533, 523, 0};
  for (int n = 0; n < (job.long_layout ? kLines : kLines - 1); ++n)
    if (job.from[n][0] != '\0') label.text(35, label.y(long_y[n], short_y[n]), 8, job.from[n]);
  const foundation::DhlShipperRecord& s = job.shipper;
  label.text(235, label.y(700, 563), 10, "ACCT: " + text_of(s.account, sizeof s.account));
  char line[96];
  const std::string reference = text_of(job.first.reference, sizeof job.first.reference);
  if (!foundation::txt_is_blank(reference.c_str())) {
    // Pads or cuts the reference to exactly 20 characters.
    std::snprintf(line, sizeof line, "REF: %-20.20s", reference.c_str());
    label.text(235, label.y(688, 553), 8, line);
  }
  const std::string ein = text_of(s.tax_id, sizeof s.tax_id);
  // The tax number appears on dutiable shipments only; when it or another optional line is left
  // out, its place stays empty and the lines below do not move up.
  if (job.type == kDutiable && !foundation::txt_is_blank(ein.c_str()))
    label.text(235, label.y(664, 543), 8, "Shpr EIN: " + ein);
  char date[foundation::kDateTextSize];
  foundation::date_format(5, job.first.ship_date, nullptr, date, sizeof date);
  label.text(235, label.y(652, 533), 8, std::string("DATE: ") + date);
  const std::string phone = text_of(s.head.phone, sizeof s.head.phone);
  if (!foundation::txt_is_blank(phone.c_str())) label.text(235, label.y(640, 523), 8, "PH " + phone);
  label.rule(label.y(633, 519));
}

void place_receiver(AirwayLabel& label, const AirwayPrintJob& job) {
  label.text(5, label.y(608, 495), 12, "TO:");
  const int16_t long_y[] = {618, 603, 588, 573, 558, 543}, short_y[] = {505, 493, 481, 469, 457, 445};
  for (int n = 0; n < kLines; ++n)
    if (job.to[n][0] != '\0') label.text(45, label.y(long_y[n], short_y[n]), label.y(14, 12), job.to[n]);
  const std::string phone = text_of(job.first.consignee.phone, sizeof job.first.consignee.phone);
  if (!foundation::txt_is_blank(phone.c_str())) label.text(45, label.y(528, 433), 10, "PH: " + phone);
  label.rule(label.y(524, 429));
}

void place_contents(AirwayLabel& label, const AirwayPrintJob& job) {
  label.text(5, label.y(510, 420), 8, "DESCRIPTION:");
  label.text(83, label.y(510, 420), 8, job.description[0]);
  // The short layout has room for the first description line only, so the other two are left out
  // there.
  if (job.long_layout) {
    label.text(83, 499, 8, job.description[1]);
    label.text(83, 488, 8, job.description[2]);
  }
  char line[96];
  const bool to_canada = job.first.consignee.country_id == kCanada;
  if (job.type != kDomestic) {
    // Documents to Canada print NVD whatever the value. Otherwise a value of 0 leaves a gap before
    // USD, and an amount in cents is split, so 12345 prints as 123.45 and 5 as 0.05.
    if (job.type == kDocuments && to_canada)
      std::snprintf(line, sizeof line, "CUSTOMS VALUE: NVD");
    else if (job.customs_value == 0)
      std::snprintf(line, sizeof line, "CUSTOMS VALUE:          USD");
    else
      std::snprintf(line, sizeof line, "CUSTOMS VALUE: %ld.%02ld USD", static_cast<long>(job.customs_value / 100),
                    static_cast<long>(job.customs_value % 100));
    label.text(5, label.y(477, 411), 8, line);
  }
  // The sum is rounded up once to whole pounds, not package by package: 2500 and 500 make 3000 and
  // print as 3.00, while 3001 prints as 4.00.
  std::snprintf(line, sizeof line, "WEIGHT: %ld.00 lbs.", static_cast<long>((job.total_weight + 999) / 1000));
  label.text(225, label.y(477, 411), 8, line);
  if (job.type == kDocuments && job.pieces > 1) {
    std::snprintf(line, sizeof line, "For (%hd) Pieces", job.pieces);
    label.text(255, label.y(468, 402), 8, line);
    // line still holds the piece count, which a shipment to Canada shows a second time further
    // left.
    if (to_canada) label.text(90, label.y(468, 402), 8, line);
  }
  if (job.type == kDutiable) {
    label.text(5, label.y(459, 393), 8, std::string("SCHEDULE B No.: ") + job.schedule_b);
    label.text(5, label.y(447, 384), 8, std::string("EXPORT LIC.# / SYMBOL: ") + job.export_licence);
  }
  // The dimensional weight is already in whole pounds, so it is not rounded; 0 means there is none
  // to print.
  if (job.total_dim_weight != 0) {
    std::snprintf(line, sizeof line, "Dim Wgt: %ld.00 lbs.", static_cast<long>(job.total_dim_weight));
    label.text(225, label.y(459, 393), 8, line);
  }
}

void place_terms(AirwayLabel& label, const AirwayPrintJob& job) {
  static const char* const kDomesticTerms[] = {"All services are subject to DHL's published service conditions."};
  static const char* const kDocumentTerms[] = {"DHL standard terms and conditions apply. Warsaw Convention may",
                                               "also apply. Shipment may be carried via intermediate stopping",
                                               "places which DHL deems appropriate."};
  static const char* const kDutiableTerms[] = {"These commodities, technology, or software were exported from",
                                               "the United States in accordance with the Export Administration",
                                               "regulations. Diversion contrary to U.S. law prohibited. Shipment",
                                               "may be carried via intermediate stopping places which DHL deems",
                                               "appropriate."};
  // The three types differ in their terms and in the large mark below them, and each branch must
  // stay above the rule that closes the section.
  if (job.type == kDomestic) {
    label.text(5, label.y(417, 357), 8, kDomesticTerms[0]);
    label.box(12, label.y(335, 275), 160, 52);
    label.text(68, label.y(366, 306), 16, "U.S.");
    label.text(30, label.y(343, 283), 16, "DOMESTIC");
  } else if (job.type == kDocuments) {
    for (int n = 0; n < 3; ++n)
      label.text(5, static_cast<int16_t>(label.y(426, 366) - 9 * n), 8, kDocumentTerms[n]);
    label.box(12, label.y(335, 275), 160, 52);
    label.text(45, label.y(342, 282), 36, "DOX");
  } else {
    // Five lines need a higher start: 435 down to 399 in the long layout and 375 down to 339 in
    // the short one, just above the rule at 391 or 331.
    for (int n = 0; n < 5; ++n)
      label.text(5, static_cast<int16_t>(label.y(435, 375) - 9 * n), 8, kDutiableTerms[n]);
    label.reverse(45, label.y(342, 282), 36, 10, label.y(333, 273), 160, 52, "WPX");
  }
  label.rule(label.y(391, 331));
}

// Takes the first package's flags, so the labels of a bundle carry the same marks. Each mark has
// its own fixed place, and a missing one does not shift the others.
void place_marks(AirwayLabel& label, const foundation::DhlPackageRecord& first) {
  if (first.proof_of_delivery != 0) label.text(178, label.y(372, 312), 12, "POD");
  if (first.insurance_charge != 0) label.text(218, label.y(372, 312), 12, "INS");
  if (first.saturday_delivery != 0)
    label.reverse(256, label.y(372, 312), 12, 250, label.y(370, 310), 86, 15, "SATURDAY");
  if (first.duty_paid != 0)
    label.reverse(176, label.y(335, 275), 12, 174, label.y(333, 273), 215, 16, "DELIVER DUTY PAID (DDP)");
}

void place_routing(AirwayLabel& label, const AirwayPrintJob& job) {
  const std::string origin = text_of(job.shipper.airport, sizeof job.shipper.airport);
  const std::string destination = text_of(job.first.destination, sizeof job.first.destination);
  const char* kinds = "XNDP";  // letter packaging, then by type
  // Letter packaging wins over the type, so a domestic letter is still X. Otherwise job.type is
  // itself the index, which ties the values of the type constants to the order of the letters.
  const char kind = job.first.packaging == foundation::kDhlPackagingLetter ? kinds[0] : kinds[job.type];
  // Origin, destination and kind are joined without separators: a letter from ORD to LHR is coded
  // as ORDLHRX.
  label.code39(150, label.y(220, 160), 110, 200, origin + destination + kind);
  label.text(15, label.y(296, 236), 14, "DEST:");
  label.text(15, label.y(230, 170), 48, destination);
  const std::string airbill = text_of(job.first.airbill, sizeof job.first.airbill);
  label.text(15, label.y(178, 145), 14, "Airwaybill:");
  // Both coordinates depend on the layout: the number stands at 112, 178 on the long label and at
  // 180, 135 on the short one.
  label.text(label.y(112, 180), label.y(178, 135), 18, airbill);
  label.text(15, label.y(160, 135), 8, "(Non-Negotiable)");
  // These heights need no short variant, because collect_first gives this stock the long length.
  if (job.stock_9004) {
    label.text(272, 196, 14, airbill);
    label.text(272, 162, 14, airbill);
  }
  label.code39(56, label.y(48, 33), 97, 265, airbill);
  label.text(label.y(140, 100), label.y(33, 15), 14, "ORIGIN: " + origin);
}

void place_foot(AirwayLabel& label, const AirwayPrintJob& job, const foundation::DhlPackageRecord& package) {
  char line[64];
  // The consignee copy stands for the whole shipment and shows the total; a package label shows
  // its own number, such as 2 OF 3. This is the one section that reads the package being printed.
  if (job.consignee_copy) {
    std::snprintf(line, sizeof line, "Total Pcs:  %hd", job.pieces);
    label.text(label.y(140, 220), 15, 14, line);
    label.text(100, 3, 8, "Consignee Copy");
    label.reverse(225, 3, 8, 222, 0, 130, 12, "PLEASE PLACE IN POUCH");
  } else {
    std::snprintf(line, sizeof line, "No. of Pcs:  %hd OF %hd", package.package_n, job.pieces);
    label.text(label.y(140, 220), 15, 14, line);
    label.text(140, 1, 8, "Affix to package.");
  }
  if (job.dhl_mark) label.text(10, 1, 24, "=DHL=");
}

}  // namespace

int16_t print_label(AirwayPrintJob& job, const foundation::DhlPackageRecord& package) {
  // Counted before opening, so the number passed to lbl_open starts at 1 and the consignee copy
  // continues the sequence of the package labels.
  ++job.labels;
  LabelJob* opened = nullptr;
  char error[kLabelErrorSize] = {};
  // Without an opened label nothing is drawn or added to the reply, and there is nothing to free.
  if (lbl_open(&opened, error, job.printer, job.width, job.length, job.labels, "EXPTHERM.INI") == 0)
    return fmtframe::kStatusPrinterNotSupported;
  AirwayLabel label(opened, job.long_layout);
  place_shipper(label, job);
  place_receiver(label, job);
  place_contents(label, job);
  place_terms(label, job);
  place_marks(label, job.first);
  place_routing(label, job);
  place_foot(label, job, package);
  // The text is taken only after a close that returns 1, and it has to reach the reply before
  // lbl_free releases the label.
  if (lbl_close(opened, error) == 1) foundation::tok_add_string(job.reply, kData, lbl_take_text(opened));
  lbl_free(opened);
  return 0;
}

// The position is not used, since the foot takes the piece number from the package record itself.
uint16_t print_airway_label(TransactionItem& item, int16_t, void* user) {
  auto& job = *static_cast<AirwayPrintJob*>(user);
  return static_cast<uint16_t>(print_label(job, fmtframe::frame_package_record<foundation::DhlPackageRecord>(item)));
}

}  // namespace exptherm

// The second walk: one label per package, refused for what UPS does not take from this label,
// placed element by element; an element the engine refuses stops the walk with "Could not print"
// rather than sending a label without it.
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/date.h"
#include "foundation/base/text_fields.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_packages.h"
#include "formats/engine/label_job.h"
#include "formats/engine/label_primitives.h"
#include "maxi_fields.h"
#include "maxi_print_job.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/iso_country.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_maxicode_texts.h"
#include "ups/rating/ups_services.h"

using namespace labelengine;

namespace densemrk {
namespace {

constexpr int16_t kData = 153;
constexpr int16_t kUnitedStates = 998;
constexpr int16_t kEarlyAm = 24;
constexpr int16_t kCodCash = 1;
constexpr int16_t kSedExport = 3;
constexpr size_t kMaxiCodeListSize = 256;

// Record fields may fill their whole array with no terminator, so the length is bounded by the
// array size.
std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string upper(std::string text) {
  foundation::txt_upper(text.data());
  return text;
}

// An unknown country still yields three digits, never null: postal_barcode_data appends the result
// as a C string.
const char* iso_numeric(int16_t country) {
  const ups::IsoCountryRow* row = ups::ups_country_iso(country);
  return row != nullptr ? row->numeric : "000";
}

// 180, 118 or 0 for the package.
int16_t refusal(const MaxiPrintJob& job, const UpsPackageRecord& package, const std::string& tracking) {
  // The exact length matters beyond this test: place_service later reads fixed positions up to the
  // eighteenth character without checking again.
  if (tracking.size() != 18 || tracking.compare(0, 2, "1Z") != 0) return fmtframe::kStatusNothingToPrint;
  const bool pld = ups::ups_shipper_pld(job.shipper), poa = ups::ups_shipper_poa(job.shipper);
  // Services 10 to 14 need all three: the PRINT_INTL option and both shipper flags. Service 24
  // below needs only the first of those flags, whatever the option says.
  if (package.service >= 10 && package.service <= 14 && (!job.options.print_intl || !pld || !poa))
    return fmtframe::kStatusNothingToPrint;
  if (package.service == kEarlyAm && !pld) return fmtframe::kStatusNothingToPrint;
  const StandardAddressRecord& to = package.consignee;
  if (job.ship_to.count == 0 || foundation::txt_is_blank_n(to.city, sizeof to.city)) return kStatusMissingRecipient;
  // State and postal code are required only for a United States address; elsewhere a ship-to block
  // and a city are enough.
  if (to.country_id == kUnitedStates &&
      (foundation::txt_is_blank_n(to.state, sizeof to.state) || foundation::txt_is_blank_n(to.postal, sizeof to.postal)))
    return kStatusMissingRecipient;
  return 0;
}

// The label being placed: every element goes through here, and the first refusal is kept.
class LabelPlacer {
 public:
  explicit LabelPlacer(LabelJob* label) : label_(label) {}
  bool ok() const { return ok_; }

  void text(int16_t x, int16_t y, int16_t size, const std::string& text) {
    take(lbl_text(label_, error_, x, y, 0, size, 0, text.c_str()));
  }
  void line(int16_t x, int16_t y, int16_t width, int16_t height) {
    take(lbl_line(label_, error_, x, y, width, height));
  }
  void black_box(int16_t x, int16_t y, int16_t width, int16_t height) {
    take(lbl_text_reverse(label_, error_, x, y, 0, 8, 0, x, y, width, height, ""));
  }
  void barcode(int16_t x, int16_t y, int16_t kind, int16_t narrow, int16_t ratio, int16_t height, int16_t length,
               const char* data) {
    take(lbl_barcode(label_, error_, x, y, 0, kind, narrow, ratio, height, length, data));
  }
  // The data with the job language's switch from subset from to subset to inserted at position.
  std::string with_switch(std::string data, size_t position, char from, char to) {
    // Room for a switch code of three characters. It starts zeroed, so if a refused call writes
    // nothing, nothing is inserted into the data.
    char code[4] = {};
    // npos means that no switch is needed. The size test also keeps insert from throwing on a
    // position past the end.
    if (position == std::string::npos || position > data.size()) return data;
    take(lbl_code128_shift(label_, error_, from, to, code));
    return data.insert(position, code);
  }

 private:
  void take(int answer) {
    // Later elements are still tried after a refusal. Since ok_ never goes back to true,
    // place_label can read it once, at its end.
    if (answer == 0) ok_ = false;
  }

  LabelJob* label_;
  char error_[kLabelErrorSize] = {};
  bool ok_ = true;
};

// Tightens the spacing as lines are added, so that the block stays above what is printed below it.
// With few at 5, five lines step by 13, six by 12 and seven by 11, which puts the seventh at 570 -
// 66 = 504, still above "SHIP" at 488.
int16_t line_step(int lines, int few, int16_t normal, int16_t next, int16_t crowded) {
  return lines <= few ? normal : lines == few + 1 ? next : crowded;
}

void place_addresses(LabelPlacer& place, const MaxiPrintJob& job) {
  const AddressBlock& from = job.ship_from;
  const int16_t from_step = line_step(from.count, 5, 13, 12, 11);
  for (int n = 0; n < from.count; ++n) place.text(10, static_cast<int16_t>(570 - n * from_step), 8, from.line[n]);
  place.text(10, 488, 12, "SHIP");
  place.text(10, 468, 12, " TO:");
  const AddressBlock& to = job.ship_to;
  // Seven lines at a step of 15 end at 488 - 90 - 4 = 394, above the rule at 372. The last line is
  // set larger, 16 instead of 12, and is moved down 4 more to make room for that.
  const int16_t to_step = to.count <= 6 ? 17 : 15;
  for (int n = 0; n < to.count; ++n) {
    const bool last = n == to.count - 1;
    place.text(60, static_cast<int16_t>(488 - n * to_step - (last ? 4 : 0)), last ? 16 : 12, to.line[n]);
  }
}

void place_top(LabelPlacer& place, const MaxiPrintJob& job, const UpsPackageRecord& package, bool domestic) {
  char field[96];
  // A letter shows no weight. For other packages the weight is cut to whole pounds, so 2500 prints
  // as "2 LBS", and a negative weight prints as 0.
  if (package.pkg_type == kUpsPkgLetter)
    std::snprintf(field, sizeof field, "LTR");
  else
    std::snprintf(field, sizeof field, "%lu LBS", static_cast<unsigned long>(package.weight < 0 ? 0 : package.weight / 1000));
  place.text(220, 565, 12, field);
  if (job.options.n_of_n) {
    std::snprintf(field, sizeof field, "%hd OF %hd", package.package_n, package.package_m);
    place.text(310, 565, 12, field);
  }
  if (!domestic) {
    const char* number = job.shipment_number;
    // Prints the number in groups of 4, 4 and the rest: "999AA17RCD8" becomes "999A A17R CD8". The
    // strnlen tests move the pointer on only when the group before is full, so a short number
    // gives empty groups instead of a read past its terminator.
    std::snprintf(field, sizeof field, "SHP#: %.4s %.4s %s", number, strnlen(number, 4) == 4 ? number + 4 : "",
                  strnlen(number, 8) == 8 ? number + 8 : "");
    place.text(255, 548, 8, upper(field));
    // The shipment total is rounded up to the next pound, unlike the package weight above: 12001
    // prints as 13.
    std::snprintf(field, sizeof field, "SHP WT: %ld LBS", static_cast<long>((job.total_weight + 999) / 1000));
    place.text(255, 535, 8, field);
    char date[foundation::kDateTextSize];
    foundation::date_format(2, package.ship_date, nullptr, date, sizeof date);
    place.text(255, 522, 8, upper(std::string("DATE: ") + date));
  }
  place_addresses(place, job);
}

void place_postal(LabelPlacer& place, const UpsPackageRecord& package, bool domestic) {
  const StandardAddressRecord& to = package.consignee;
  char field[96];
  std::snprintf(field, sizeof field, "(%s) SHIP TO POSTAL CODE", domestic ? "420" : "421");
  place.text(128, 357, 8, field);
  const std::string postal = text_of(to.postal, sizeof to.postal);
  const std::string data = postal_barcode_data(domestic, to.zip_number, iso_numeric(to.country_id), postal);
  // The symbol starts in subset C, so only data with letters or an odd digit count needs a switch.
  // "421124V6B3K9" gets it at 6, before the V; "420606011234" is twelve digits and goes unchanged.
  const std::string barcode = place.with_switch(data, postal_switch_position(data), 'C', 'B');
  place.barcode(155, 290, kCode128C, 15, 30, 50, 200, barcode.c_str());
  // Splits the ZIP number as postal_barcode_data does, so the printed line and the bars agree:
  // 606011234 gives 60601 and 1234. Change both places together.
  const long zip5 = static_cast<long>(to.zip_number / 10000), zip4 = static_cast<long>(to.zip_number % 10000);
  if (!domestic)
    std::snprintf(field, sizeof field, "(421) %s %.9s", iso_numeric(to.country_id), postal.c_str());
  else if (zip4 != 0)
    std::snprintf(field, sizeof field, "(420) %05ld-%04ld", zip5, zip4);
  else
    std::snprintf(field, sizeof field, "(420) %05ld", zip5);
  place.text(192, 263, 10, upper(field));
}

void place_service(LabelPlacer& place, const std::string& tracking) {
  const ServiceTexts service = ups_service_texts(tracking);
  // Names under 17 characters get the larger type: "UPS NEXT DAY AIR" has 16 and prints at 20,
  // "UPS NEXT DAY AIR SAVER" has 22 and prints at 18.
  if (service.name != nullptr) place.text(10, 220, std::strlen(service.name) < 17 ? 20 : 18, service.name);
  const char* t = tracking.c_str();
  char field[64];
  // Spaces the number in groups of 2, 3, 3, 2, 4 and 4: 1Z999AA10112345611 prints as "1Z 999 AA1
  // 01 1234 5611". Only the text is spaced; the barcode below takes the number without blanks.
  std::snprintf(field, sizeof field, "TRACKING #: %c%c %c%c%c %c%c%c %c%c %c%c%c%c %s", t[0], t[1], t[2], t[3], t[4],
                t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13], t + 14);
  place.text(10, 206, 8, upper(field));
  // A null level covers both the ground services of the table and a service code the table does
  // not know, so either one gets the box.
  if (service.level != nullptr)
    place.text(300, 206, 36, service.level);
  else
    place.black_box(340, 198, 58, 54);
  const size_t kept = tracking_switch_position(tracking);
  const std::string barcode = place.with_switch(tracking, kept, 'B', 'C');
  // An all-digit number packs its 16 digits into 8 symbols after the 2 in subset B, 10 in all;
  // otherwise it takes 8 and 5, 13 in all. The shorter symbol leaves room for the wider narrow
  // bar, 20 instead of 15.
  place.barcode(40, 88, kCode128B, kept == 2 ? 20 : 15, 30, 100, 320, barcode.c_str());
}

// The package's child item of the kind, its data after the item header; null when it has none.
const uint8_t* child_data(const MaxiPrintJob& job, TransactionItem& item, int16_t kind) {
  TransactionItem* child = nullptr;
  if (job.host == nullptr || job.host->transactions == nullptr) return nullptr;
  if (trn_get_item(*job.host->transactions, item, kind, &child) != 1 || child == nullptr) return nullptr;
  // Points into the child item's own bytes, so the result is good only while that item lives; both
  // callers copy from it at once.
  return child->bytes().data() + sizeof(ItemHeader);
}

std::string billing_text(const MaxiPrintJob& job, TransactionItem& item, const UpsPackageRecord& package) {
  // A third-party package without its child item falls through to the paytype tests below and is
  // billed by those.
  if (package.tpb != 0) {
    if (const uint8_t* data = child_data(job, item, ups::kItemTypeThirdParty); data != nullptr) {
      ups::UpsThirdPartyItem payer{};
      // The data comes without its item header, so it is copied in behind the header of payer,
      // which stays zero.
      std::memcpy(reinterpret_cast<uint8_t*>(&payer) + sizeof(ItemHeader), data, sizeof payer - sizeof(ItemHeader));
      return "BILLING: T/P " + text_of(payer.account, sizeof payer.account);
    }
  }
  if (package.paytype == 1) return "BILLING: SDV";
  if (package.paytype == 2) return "BILLING: F/C " + text_of(package.rcpacct, sizeof package.rcpacct);
  return "BILLING: P/P";
}

void place_notes(LabelPlacer& place, const MaxiPrintJob& job, TransactionItem& item, const UpsPackageRecord& package,
                 bool domestic, const ExportDetailData* detail) {
  // Each note printed moves the next one down by 13, so an absent note leaves no gap: the first
  // note present is at 60, the second at 47. The order of the tests is therefore the order on the
  // label.
  int16_t y = 60;
  auto note = [&](const std::string& text) {
    place.text(10, y, 10, upper(text));
    y = static_cast<int16_t>(y - 13);
  };
  if (package.aod_sig != 0) note("ADULT SIGNATURE REQUIRED");
  if (package.cod_amount != 0) {
    char field[64];
    const long cents = static_cast<long>(package.cod_amount);
    // The amount is in cents: 12550 prints as "$125.50", and the padding keeps 12505 from reading
    // as "$125.5".
    std::snprintf(field, sizeof field, "COD%s $%ld.%02ld", package.cod_type == kCodCash ? " CASH" : "", cents / 100,
                  cents % 100);
    note(field);
  }
  if (package.haz != 0) note("HAZARDOUS MATERIAL");
  if (!domestic) {
    note(billing_text(job, item, package));
    if (detail != nullptr)
      note("DESC: " + text_of(detail->package_description, sizeof detail->package_description));
  }
  if (!foundation::txt_is_blank(text_of(package.ref, sizeof package.ref).c_str()))
    note("REFERENCE: " + text_of(package.ref, sizeof package.ref));
}

void place_document_marks(LabelPlacer& place, const MaxiPrintJob& job, const UpsPackageRecord& package,
                          const ExportDetailData* detail) {
  place.text(275, 50, 20, package.document != 0 ? "EDI-DOC" : "INV");
  std::string marks;
  // Each mark brings its own slash and "CO" closes the list, so the text runs from "CO" alone to
  // "POA/SED/CO". Without export detail there is no SED mark.
  if (ups::ups_shipper_poa(job.shipper)) marks += "POA/";
  if (detail != nullptr && detail->sed_type == kSedExport) marks += "SED/";
  place.text(300, 37, 10, marks + "CO");
}

bool place_label(LabelJob* label, const MaxiPrintJob& job, TransactionItem& item, const UpsPackageRecord& package,
                 const std::string& tracking) {
  LabelPlacer place(label);
  // Domestic follows from the service, not from the ship-to country. It decides between the 420
  // and 421 barcode data, the shipment lines at the top, the billing and description notes and the
  // document marks.
  const bool domestic = ups::ups_is_domestic_service(package.service);
  const int16_t right = static_cast<int16_t>(job.width - 2);
  place.line(0, 75, right, 5);
  place.line(0, 197, right, 1);
  place.line(0, 252, right, 5);
  place.line(0, 372, right, 1);
  place.line(120, 257, 1, 115);
  // Any other variant leaves out the weight, count, shipment lines and both addresses; the rules
  // and everything from the postal barcode down are placed just the same.
  if (job.variant == kStandard) place_top(place, job, package, domestic);
  if (job.options.print_maxicode) {
    char list[kMaxiCodeListSize];
    // Without the symbol's text the label is given up here, before the lower part is placed, and
    // the caller reports that it could not print.
    if (ups::ups_shipment_text_fields(package, list, sizeof list) == 0) return false;
    place.barcode(10, 265, kMaxiCode, 0, 0, 100, 100, list);
  }
  place_postal(place, package, domestic);
  place_service(place, tracking);
  // Declared out here because found points to it and is still used by the notes and document marks
  // below; inside the if it would be gone by then.
  ExportDetailData detail{};
  const ExportDetailData* found = nullptr;
  if (!domestic)
    if (const uint8_t* data = child_data(job, item, kItemTypeExportDetail); data != nullptr) {
      std::memcpy(&detail, data, sizeof detail);
      found = &detail;
    }
  place_notes(place, job, item, package, domestic, found);
  if (!domestic) place_document_marks(place, job, package, found);
  return place.ok();
}

}  // namespace

uint16_t print_package_label(TransactionItem& item, int16_t, void* user) {
  auto& job = *static_cast<MaxiPrintJob*>(user);
  const auto package = fmtframe::frame_package_record<UpsPackageRecord>(item);
  const std::string tracking = text_of(package.tracknbr, sizeof package.tracknbr);
  // Refusals come before the count and before the label is opened, so a refused package uses up no
  // label number and leaves nothing to free.
  if (int16_t status = refusal(job, package, tracking); status != 0) return static_cast<uint16_t>(status);
  ++job.labels;
  LabelJob* label = nullptr;
  char error[kLabelErrorSize] = {};
  if (lbl_open(&label, error, job.printer, job.width, job.length, job.labels, "DENSEMRK.INI") == 0)
    return fmtframe::kStatusCouldNotPrint;
  // The label is closed only if every element was placed, and its text is taken only after a
  // successful close. The reply thus never gets a partial label.
  const bool placed = place_label(label, job, item, package, tracking) && lbl_close(label, error) == 1;
  if (placed) foundation::tok_add_string(job.reply, kData, lbl_take_text(label));
  // Runs whether or not placing succeeded, and must stay after lbl_take_text, which still needs
  // the label.
  lbl_free(label);
  return placed ? 0 : fmtframe::kStatusCouldNotPrint;
}

}  // namespace densemrk

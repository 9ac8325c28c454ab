// The pickup summary page: a template of the host's resource file whose fields (";" and a
// number) take the day's values. The template is data of the resource file, so a value never
// runs past the line buffer, whatever room the template left for it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/frame/frame_status.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/print_spool.h"
#include "pkgroll/manifest_page.h"
#include "pkgroll/manifest_report.h"

namespace pkgroll {
namespace {

constexpr int16_t kSummaryTemplate = 1;
constexpr uint8_t kReportPageStart = 6;
constexpr long kFirstCategoryField = 50;

std::string count_text(int32_t count) {
  char text[16];
  std::snprintf(text, sizeof text, "%7ld", static_cast<long>(count));
  return text;
}

// The value of a field; false for a number that names none.
bool field_value(const ManifestDocument& document, const ManifestTotals& totals, long field, std::string& value) {
  const foundation::ShipperHead& shipper = document.shipper.head;
  char text[96];
  switch (field) {
    case 1: value = document.shipper_number(); return true;
    case 2: value = shipper.company; return true;
    case 3: value = document.pickup_number; return true;
    case 4: value = shipper.address1; return true;
    case 5: value = shipper.address2; return true;
    case 6: {
      foundation::DateRec date{};
      foundation::date_from_long(document.ship_day, &date);
      std::snprintf(text, sizeof text, "%02hd/%02hd/%02hd", date.month, date.day, static_cast<int16_t>(date.year % 100));
      value = text;
      return true;
    }
    case 7:
      std::snprintf(text, sizeof text, "%s, %s  %s", shipper.city, shipper.state, shipper.postal);
      value = text;
      return true;
    case 18: value = count_text(totals.packages); return true;
    case 19: value = Cents(totals.charges, 10).text; return true;
    case 20: value = Cents(totals.cod_charges, 10).text; return true;
    case 21: value = Cents(totals.declared_charges, 10).text; return true;
    case 22:
      value = Cents(int64_t{totals.charges} + totals.cod_charges + totals.declared_charges, 10).text;
      return true;
    default:
      if (field >= kFirstCategoryField && field < kFirstCategoryField + kCategoryCount) {
        value = count_text(totals.category_packages[field - kFirstCategoryField]);
        return true;
      }
      return false;
  }
}

}  // namespace

void manifest_fill_template(const ManifestDocument& document, const ManifestTotals& totals, char* line,
                            size_t capacity) {
  if (capacity == 0) return;
  line[capacity - 1] = '\0';
  const size_t room = capacity - 1;
  size_t from = 0;
  while (true) {
    char* mark = std::strchr(line + from, ';');
    if (mark == nullptr) return;
    size_t at = static_cast<size_t>(mark - line);
    size_t code_end = at + 1;
    long field = 0;
    while (std::isdigit(static_cast<unsigned char>(line[code_end])) != 0) {
      if (field < 1000) field = field * 10 + (line[code_end] - '0');
      ++code_end;
    }
    // The code gives way to blanks; a known field's value is then copied over from the ";" on.
    std::memset(line + at, ' ', code_end - at);
    std::string value;
    if (!field_value(document, totals, field, value)) value.clear();
    size_t length = std::strlen(line);
    for (size_t n = 0; n < value.size() && at + n < room; ++n) {
      line[at + n] = value[n];
      if (at + n >= length) line[at + n + 1] = '\0', length = at + n + 1;
    }
    // The value itself may hold a ";": the search goes on after it.
    from = std::min(std::max(code_end, at + value.size()), std::strlen(line));
  }
}

int16_t manifest_pickup_summary(ManifestDocument& document) {
  if (foundation::res_exists(kSummaryTemplate) == 0) return 0;
  const auto* data = static_cast<const char*>(foundation::res_get(kSummaryTemplate));
  if (data == nullptr) return 0;
  const size_t size = foundation::res_size_of(kSummaryTemplate);
  bool written = spool_new_page(document.spool) == 1 && spool_control_line(document.spool, kReportPageStart) == 1;
  for (size_t at = 0; written && at < size && data[at] != '\0';) {
    const size_t length = strnlen(data + at, size - at);
    if (spool_page_full(document.spool))
      written = spool_new_page(document.spool) == 1 && spool_control_line(document.spool, kReportPageStart) == 1;
    char* line = spool_line_buffer(document.spool);
    const size_t kept = std::min(length, kSpoolLineSize - 1);
    std::memcpy(line, data + at, kept);
    line[kept] = '\0';
    manifest_fill_template(document, document.total, line, kSpoolLineSize);
    written = written && spool_write_line(document.spool) == 1;
    at += length + 1;
  }
  foundation::res_release(kSummaryTemplate);
  return written ? 0 : fmtframe::kStatusWriteFailed;
}

}  // namespace pkgroll

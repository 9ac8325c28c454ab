// The summary manifest's page head and its lines.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/frame/frame_status.h"
#include "foundation/base/version_stamp.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/print_spool.h"
#include "pkgrecap/summary_document.h"

namespace pkgrecap {
namespace {

// Writes the manifest's lines and puts a head on each page. The sections write through
// summary_line, which calls summary_page_head when the page is full. The head writes its own lines
// through write, which makes no page check, so a head can never start another head. What a head
// holds depends on the document's state: the page number, whether a pickup record was read, and
// whether the high value section is being printed.
constexpr int kSide = 35;
// Two sides and the middle make a head line of 35 + 35 + 35 = 105 columns.
constexpr int kMiddle = 35;
constexpr uint8_t kReportPageStart = 6;
constexpr int16_t kNextDayAirChart = 121;
constexpr const char* kStars = "*******************";
constexpr const char* kColumnHeads =
    "               PREPAID SERVICE                                    # PACKAGES            PUBLISHED CHARGES";
// The high value section's head; a null line is a rule.
constexpr const char* kHighValueHeads[] = {
    "                                   DECLARED VALUE OVER $1000 SUMMARY", nullptr,
    "TRACKING NUMBER                           PACKAGE ID                 REFERENCE NUMBER          DECL VALUE",
    nullptr};

// Cuts or pads to exactly the width, which keeps the parts joined after it in their columns.
std::string left(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}
// Text that is too long keeps its first characters, not its last. Cutting first also keeps the
// padding count from going below zero.
std::string right(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.insert(0, static_cast<size_t>(width) - out.size(), ' ');
  return out;
}
// Blanks at both ends are dropped first, so a blank-padded field is centred by its text. An odd
// blank goes to the right: "ABC" in 6 columns gets one blank before and two after.
std::string centred(const std::string& text, int width) {
  const size_t first = text.find_first_not_of(' ');
  std::string trimmed = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (trimmed.size() > static_cast<size_t>(width)) trimmed.resize(static_cast<size_t>(width));
  std::string out(static_cast<size_t>(width - static_cast<int>(trimmed.size())) / 2, ' ');
  out += trimmed;
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}
std::string blanks(int width) { return std::string(static_cast<size_t>(width), ' '); }

// Month and day are not padded, the year has two digits: 2 March 2005 gives 3/2/05.
std::string short_date(foundation::DateLong value) {
  foundation::DateRec date{};
  foundation::date_from_long(value, &date);
  char text[24];
  std::snprintf(text, sizeof text, "%hd/%hd/%02hd", date.month, date.day, static_cast<int16_t>(date.year % 100));
  return text;
}

// The effective date of the Next Day Air chart; blank when the resource file has no such chart.
std::string rate_date() {
  if (foundation::res_exists(kNextDayAirChart) == 0) return "";
  const auto* chart = static_cast<const uint8_t*>(foundation::res_get(kNextDayAirChart));
  if (chart == nullptr) return "";
  std::string text;
  // A chart too short to hold a date leaves the text blank but still reaches the release below.
  if (foundation::res_size_of(kNextDayAirChart) >= sizeof(foundation::DateLong)) {
    foundation::DateLong effective = 0;
    std::memcpy(&effective, chart, sizeof effective);
    text = short_date(effective);
  }
  // Comes after the date has been copied out, and pairs with the successful res_get above.
  foundation::res_release(kNextDayAirChart);
  return text;
}

bool write(SummaryDocument& document, const std::string& text) {
  // The text goes in as an argument, not as the format, so a percent sign in a company name prints
  // as it stands.
  std::snprintf(spool_line_buffer(document.spool), kSpoolLineSize, "%s", text.c_str());
  return spool_write_line(document.spool) == 1;
}

}  // namespace

// The widths are minimums, so a longer book number just lengthens the text. Book 1 and page 5 give
// 000000105, and 105 is 15 times 7, so the digit is 0. The remainder stays at 6 or less, so each
// step handles at most 69. A negative book gives a remainder of zero or below, and a minus sign
// before the page ends the reading there.
long summary_check_digit(int32_t book, int32_t page) {
  char text[32];
  std::snprintf(text, sizeof text, "%07ld%02ld", static_cast<long>(book), static_cast<long>(page));
  // Read as a number: an optional sign and the digits after it, taken modulo 7 as they come so
  // that no text overflows.
  const char* at = text;
  const bool negative = *at == '-';
  if (negative) ++at;
  long remainder = 0;
  for (; std::isdigit(static_cast<unsigned char>(*at)) != 0; ++at) remainder = (remainder * 10 + (*at - '0')) % 7;
  return negative ? -remainder : remainder;
}

int16_t summary_page_head(SummaryDocument& document) {
  const foundation::ShipperHead& shipper = document.shipper.head;
  // Without a second address line, company and address each print one line lower, so the block
  // stays joined to the city line with no gap.
  const bool one_line_address = shipper.address2[0] == '\0' || std::string(shipper.address2).find_first_not_of(' ') ==
                                                                    std::string::npos;
  char version[48], pickup[48] = "", place[96], page[16];
  std::snprintf(version, sizeof version, "Kesmoor Dravenport %s", foundation::lib_version_text(2));
  if (document.has_pickup_record)
    std::snprintf(pickup, sizeof pickup, "%07ld %02ld %ld", static_cast<long>(document.pickup_book),
                  static_cast<long>(document.pickup_page),
                  summary_check_digit(document.pickup_book, document.pickup_page));
  std::snprintf(place, sizeof place, "%s, %s  %s", shipper.city, shipper.state, shipper.postal);
  // Adds 1 because the text is made before spool_new_page moves to the new page; the test for page
  // 1 further down runs after it.
  std::snprintf(page, sizeof page, "Page %hd", static_cast<int16_t>(document.spool.page + 1));
  const std::string rate = rate_date();

  if (spool_new_page(document.spool) != 1 || spool_control_line(document.spool, kReportPageStart) != 1)
    return fmtframe::kStatusWriteFailed;
  // The account centred in 17 columns between two stars is 19 wide, like the heading above it, so
  // the sides of the box line up.
  std::vector<std::string> lines = {
      blanks(kSide + kMiddle) + right(kStars, kSide),
      left("PICKUP DATE " + short_date(document.ship_day), kSide) + centred(version, kMiddle) +
          right("* UPS SHIPPER NO. *", kSide),
      blanks(kSide) + centred("PICKUP RECORD", kMiddle) + right("*" + centred(document.shipper.account, 17) + "*", kSide),
      blanks(kSide) + centred(one_line_address ? "" : shipper.company, kMiddle) + right(kStars, kSide),
      left("RATE UPDATED " + rate, kSide) + centred(one_line_address ? shipper.company : shipper.address1, kMiddle),
      left("PICKUP RECORD NO.", kSide) + centred(one_line_address ? shipper.address1 : shipper.address2, kMiddle),
      left(pickup, kSide) + centred(place, kMiddle) + right(page, kSide),
      std::string(kSummaryWidth, '='),
  };
  if (document.spool.page == 1) {
    lines.emplace_back(kColumnHeads);
    lines.emplace_back(kSummaryWidth, '-');
  }
  // Set while the high value section prints, so that rows carried over to a new page stand under
  // its headings again.
  if (document.declared_value_section) {
    for (const char* head : kHighValueHeads) lines.emplace_back(head != nullptr ? head : std::string(kSummaryWidth, '-'));
  }
  for (const std::string& line : lines)
    if (!write(document, line)) return fmtframe::kStatusWriteFailed;
  return 0;
}

bool summary_line(SummaryDocument& document, const char* format, ...) {
  // Must come before the formatting: the head is written through the same spool line buffer and
  // would overwrite a line already placed there.
  if (spool_page_full(document.spool) && summary_page_head(document) != 0) return false;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(spool_line_buffer(document.spool), kSpoolLineSize, format, arguments);
  va_end(arguments);
  return spool_write_line(document.spool) == 1;
}

bool summary_rule(SummaryDocument& document, char mark) {
  // The temporary string lives until summary_line returns, so its pointer stays valid for the
  // call.
  return summary_line(document, "%s", std::string(kSummaryWidth, mark).c_str());
}

}  // namespace pkgrecap

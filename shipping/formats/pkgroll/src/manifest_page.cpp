// Lines and the page head of the manifests.
#include "pkgroll/manifest_page.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/frame_status.h"
#include "foundation/server/print_spool.h"

namespace pkgroll {
namespace {

// Builds the lines and page heads that the manifest sections print through the document's spool.
// Each formatted line is composed in the spool's own line buffer and then written, so only one
// line exists at a time. A section stores its head in document.head through manifest_section_head;
// manifest_head_when_full prints that stored head again once the spool reports a full page.
// Guarded lines make that check themselves, while plain lines leave the room on the page to the
// caller.
constexpr uint8_t kReportPageStart = 6;

// vsnprintf cuts a line that is too long for the spool buffer. The arguments must not point into
// that buffer, as it is overwritten while they are read.
bool write_formatted(ManifestDocument& document, const char* format, va_list arguments) {
  std::vsnprintf(spool_line_buffer(document.spool), kSpoolLineSize, format, arguments);
  return spool_write_line(document.spool) == 1;
}

// text cut to width: at the left, centred or at the right of exactly width characters.
std::string left(const char* text, int width) {
  std::string out(text, strnlen(text, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}
std::string right(const char* text, int width) {
  // Taking at most width characters first keeps the count of padding blanks from going below zero.
  std::string out(text, strnlen(text, static_cast<size_t>(width)));
  out.insert(0, static_cast<size_t>(width) - out.size(), ' ');
  return out;
}
std::string centred(const char* text, int width) {
  std::string trimmed(text);
  const size_t first = trimmed.find_first_not_of(' ');
  trimmed = first == std::string::npos ? "" : trimmed.substr(first, trimmed.find_last_not_of(' ') - first + 1);
  if (trimmed.size() > static_cast<size_t>(width)) trimmed.resize(static_cast<size_t>(width));
  // An odd spare blank falls to the right: "ABC" in width 10 leaves 7 spare, so 3 go before it and
  // 4 after.
  std::string out(static_cast<size_t>(width - static_cast<int>(trimmed.size())) / 2, ' ');
  out += trimmed;
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// The text goes in as an argument, so a percent sign in a shipper's name or address is not taken
// for a conversion.
bool head_line(ManifestDocument& document, const std::string& text) {
  return manifest_line(document, "%s", text.c_str());
}

}  // namespace

bool manifest_line(ManifestDocument& document, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const bool written = write_formatted(document, format, arguments);
  va_end(arguments);
  return written;
}

bool manifest_blank(ManifestDocument& document) { return spool_blank_line(document.spool) == 1; }

bool manifest_rule(ManifestDocument& document) {
  return manifest_line(document, "%s", std::string(static_cast<size_t>(document.width()), '-').c_str());
}

bool manifest_guarded_line(ManifestDocument& document, const char* format, ...) {
  // The check comes before the formatting because a page head is composed in the same line buffer.
  // A failed head reaches the caller only as false, without its status.
  if (manifest_head_when_full(document) != 0) return false;
  va_list arguments;
  va_start(arguments, format);
  const bool written = write_formatted(document, format, arguments);
  va_end(arguments);
  return written;
}

int16_t manifest_page_header(ManifestDocument& document, const PageHead& head) {
  const int width = document.width();
  const int side = width / 3;
  // The middle column takes the remainder of the division: width 100 gives 33, 34 and 33, so a
  // head line fills the width exactly.
  const int middle = width - 2 * side;
  const foundation::UpsShipperRecord& shipper = document.shipper;
  if (spool_new_page(document.spool) != 1 || spool_control_line(document.spool, kReportPageStart) != 1)
    return fmtframe::kStatusWriteFailed;

  foundation::DateRec date{};
  foundation::date_from_long(document.ship_day, &date);
  char day[foundation::kDateTextSize];
  foundation::date_format_default(date, day, sizeof day);
  char pickup[40], place[96], page[16];
  std::snprintf(pickup, sizeof pickup, "Pickup Record # %s", document.pickup_number);
  std::snprintf(place, sizeof place, "%s, %s  %s", shipper.head.city, shipper.head.state, shipper.head.postal);
  std::snprintf(page, sizeof page, "Page %hd", static_cast<int16_t>(document.spool.page));
  const char* service = document.hundredweight ? "UPS Hundredweight Service" : "United Parcel Service";

  std::string third = place;
  // With a page number the place may run across the left and middle columns; without one it stands
  // alone, unpadded.
  if (head.page_number) third = left(place, side + middle) + right(page, side);
  const std::string lines[] = {
      left(shipper.head.address1, side) + centred(shipper.head.company, middle) + right(day, side),
      left(shipper.head.address2, side) + centred(document.shipper_number(), middle) + right(pickup, side),
      third,
      std::string(static_cast<size_t>(side), ' ') + centred(service, middle),
      std::string(static_cast<size_t>(side), ' ') + centred(head.title, middle),
  };
  for (const std::string& line : lines)
    if (!head_line(document, line)) return fmtframe::kStatusWriteFailed;
  if (!manifest_rule(document)) return fmtframe::kStatusWriteFailed;
  bool headed = false;
  for (const char* heading : head.headings) {
    // The first null ends the headings, so a heading placed after a gap is not printed. With no
    // heading at all, the second rule is left out too.
    if (heading == nullptr) break;
    if (!manifest_line(document, "%s", heading)) return fmtframe::kStatusWriteFailed;
    headed = true;
  }
  if (headed && !manifest_rule(document)) return fmtframe::kStatusWriteFailed;
  return 0;
}

int16_t manifest_section_head(ManifestDocument& document, const PageHead& head) {
  // Storing the head first makes later full pages of this section repeat it. Calling
  // manifest_page_header directly leaves the stored head as it was.
  document.head = head;
  return manifest_page_header(document, head);
}

int16_t manifest_head_when_full(ManifestDocument& document) {
  return spool_page_full(document.spool) ? manifest_page_header(document, document.head) : 0;
}

}  // namespace pkgroll

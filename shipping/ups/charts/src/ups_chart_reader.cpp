/*
 * Turns stored chart images back into rows: rate charts field by field, charges and discounts as
 * copies of the row structs that the compiler appended. The three readers check lengths as they go
 * and return nullopt for an image that is cut short or has an unknown row, never a partial result.
 */
#include "ups/charts/ups_chart_reader.h"

#include <cstring>

#include "byte_io.h"

namespace ups {
namespace {

// The count is compared with the bytes left before resize, so a short image fails here without a
// large allocation.
bool values(ByteReader& r, size_t count, std::vector<int32_t>* out) {
  if (count > r.left() / 4) return false;
  out->resize(count);
  for (int32_t& value : *out)
    if (!r.i32(&value)) return false;
  return true;
}

// strnlen stops at the field size, so a field without a terminator is read whole and not beyond.
std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// at must not be past the end of the image, or the unsigned subtraction wraps. The bytes are
// copied because a row can lie at any offset, aligned or not.
template <typename Row>
bool take(std::span<const uint8_t> image, size_t at, Row* row) {
  if (image.size() - at < sizeof(Row)) return false;
  std::memcpy(row, image.data() + at, sizeof(Row));
  return true;
}

}  // namespace

std::optional<UpsRateChart> ups_rate_chart_read(std::span<const uint8_t> image) {
  ByteReader r(image);
  UpsRateChart chart;
  if (!r.u32(&chart.date) || !r.text(&chart.name)) return std::nullopt;
  for (std::string zone;;) {
    if (!r.text(&zone)) return std::nullopt;
    if (zone.empty()) break;
    chart.zones.push_back(zone);
  }
  if (chart.zones.empty()) return std::nullopt;
  // Fixes the length of every rate list below; the image itself stores no counts.
  const size_t zones = chart.zones.size();
  for (;;) {
    UpsRateRow row;
    if (!r.i16(&row.key)) return std::nullopt;
    // The only successful way out. An image that ends without kRowEnd fails at the next key, and
    // bytes behind the marker are not looked at.
    if (row.key == kRowEnd) return chart;
    bool ok = true;
    switch (row.key) {
      case kRowLetter: ok = values(r, zones, &row.rates); break;
      case kRowMinimums:
        ok = r.i16(&row.first) && r.i16(&row.second) && values(r, zones, &row.rates) && values(r, zones, &row.minimums);
        break;
      case kRowTier: ok = r.i16(&row.first) && r.i16(&row.second) && values(r, zones, &row.rates); break;
      // Any other positive key is a plain row, and the key is its upper weight: a key of 5 is
      // followed by the rates for up to 5 pounds.
      default: ok = row.key > 0 && values(r, zones, &row.rates); break;
    }
    if (!ok) return std::nullopt;
    chart.rows.push_back(std::move(row));
  }
}

std::optional<std::vector<ChargeRow>> ups_charge_rows_read(std::span<const uint8_t> image) {
  // There is no header or count, so the size must be a whole number of rows; an empty image gives
  // an empty list.
  if (image.size() % sizeof(ChargeRow) != 0) return std::nullopt;
  std::vector<ChargeRow> rows(image.size() / sizeof(ChargeRow));
  if (!rows.empty()) std::memcpy(rows.data(), image.data(), image.size());
  return rows;
}

std::optional<std::vector<UpsDiscountRow>> ups_discount_rows_read(std::span<const uint8_t> image) {
  std::vector<UpsDiscountRow> rows;
  for (size_t at = 0; at < image.size();) {
    UpsDiscountRow row;
    // Reads the head alone to learn the type, then the full row from the same offset, since the
    // head is its first part. at moves on by the size of the full row only.
    if (!take(image, at, &row.head)) return std::nullopt;
    switch (row.head.type) {
      case kDiscountZone: {
        ZoneDiscountRow zone;
        if (!take(image, at, &zone)) return std::nullopt;
        row.zone_from = field(zone.zone_from, sizeof zone.zone_from);
        row.zone_to = field(zone.zone_to, sizeof zone.zone_to);
        at += sizeof zone;
        break;
      }
      case kDiscountCountry: {
        CountryDiscountRow country;
        if (!take(image, at, &country)) return std::nullopt;
        row.country = country.country;
        row.postal_from = field(country.postal_from, sizeof country.postal_from);
        row.postal_to = field(country.postal_to, sizeof country.postal_to);
        at += sizeof country;
        break;
      }
      case kDiscountCity: {
        CityDiscountRow city;
        if (!take(image, at, &city)) return std::nullopt;
        row.city = field(city.city, sizeof city.city);
        at += sizeof city;
        break;
      }
      // The size of an unknown type is not known, so the next row could not be found.
      default: return std::nullopt;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace ups

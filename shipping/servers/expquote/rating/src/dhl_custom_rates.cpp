/*
 * Keeps a shipper's own DHL rates as resources and prices a weight from them. Three tables (rate
 * rows, station directory, special rates) are packed into fixed-size rows and tied together by a
 * small header that holds their resource ids and the rating series. The rows carry no field marks,
 * so each packing function and its parser must name the same fields in the same order and widths.
 * To price a shipment, dhl_custom_rate goes from the station to a rate code, from the code to a
 * rate row, and from the row to cents.
 */
#include "expquote/rating/dhl_custom_rates.h"

#include <algorithm>
#include <cstring>

#include "expquote/tables/dhl_server_state.h"

namespace dhl {
namespace {

// Field widths in bytes, terminator included: a name keeps 7 characters, a station 3, a code 5.
// Changing one changes the row size and makes stored tables unreadable.
constexpr size_t kNameField = 8;
constexpr size_t kTextField = 26;
constexpr size_t kStationField = 4;
constexpr size_t kCodeField = 6;

// Appends fields to the caller's vector, which must outlive the writer. Numbers go in with the
// machine's own byte order and without padding.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void number(int32_t value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof value);
  }
  void text(const std::string& value, size_t field) {
    const size_t at = bytes_.size();
    bytes_.resize(at + field, 0);
    // The field was filled with zeros and at most field - 1 characters are copied, so a terminator
    // always remains and longer text is cut.
    std::memcpy(bytes_.data() + at, value.data(), std::min(value.size(), field - 1));
  }
  void byte(char value) { bytes_.push_back(static_cast<uint8_t>(value)); }

 private:
  std::vector<uint8_t>& bytes_;
};

// Takes the fields back in the order Writer put them. It does not check for the end, so the reads
// for one row must not add up to more than the row size given to parse_rows.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int32_t number() {
    int32_t value = 0;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::string text(size_t field) {
    const char* start = reinterpret_cast<const char*>(bytes_.data() + at_);
    // Moves on by the whole field however short the text is, so that the next read starts at the
    // next field.
    at_ += field;
    return std::string(start, strnlen(start, field));
  }
  char byte() { return static_cast<char>(bytes_[at_++]); }
  void skip(size_t count) { at_ += count; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Each whole row of the bytes read by the row reader; nothing when the bytes are not whole rows.
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> parse_rows(std::span<const uint8_t> bytes, size_t row_size, ReadRow read_row) {
  // Empty input passes and gives an empty list, not nothing.
  if (bytes.size() % row_size != 0) return std::nullopt;
  std::vector<Row> rows;
  for (size_t at = 0; at < bytes.size(); at += row_size) {
    Reader reader(bytes.subspan(at, row_size));
    rows.push_back(read_row(reader));
  }
  return rows;
}

// The position of the series letter, which also picks the code and zone in a directory row; -1 for
// an unknown letter. The test for 0 is needed because strchr finds the terminator when asked for
// it.
int series_index(char series) {
  const char* at = std::strchr(kSeriesLetters, series);
  return series != 0 && at != nullptr ? static_cast<int>(at - kSeriesLetters) : -1;
}

}  // namespace

std::vector<uint8_t> dhl_rate_rows_bytes(const std::vector<CustomRateRow>& rows) {
  std::vector<uint8_t> bytes;
  Writer out(bytes);
  for (const CustomRateRow& row : rows) {
    out.text(row.name, kNameField);
    out.number(row.minimum);
    for (int32_t weight : row.breaks) out.number(weight);
    for (int32_t rate : row.rates) out.number(rate);
    out.number(row.above);
    out.number(row.check);
    for (const std::string& text : row.texts) out.text(text, kTextField);
    for (int32_t value : row.values) out.number(value);
  }
  return bytes;
}

std::vector<uint8_t> dhl_directory_bytes(const std::vector<DirectoryRow>& rows) {
  std::vector<uint8_t> bytes;
  Writer out(bytes);
  for (const DirectoryRow& row : rows) {
    out.text(row.station, kStationField);
    for (const std::string& code : row.rate_codes) out.text(code, kCodeField);
    for (char zone : row.zones) out.byte(zone);
    // Two filler bytes end the row; dhl_parse_directory skips them.
    out.byte(0);
    out.byte(0);
  }
  return bytes;
}

// A row takes 4 + 1 + 1 + 6 = 12 bytes, which kSpecialRateRowSize has to match.
std::vector<uint8_t> dhl_special_rates_bytes(const std::vector<SpecialRateRow>& rows) {
  std::vector<uint8_t> bytes;
  Writer out(bytes);
  for (const SpecialRateRow& row : rows) {
    out.text(row.station, kStationField);
    out.byte(row.class_letter);
    out.byte(row.mark);
    out.text(row.rate_code, kCodeField);
  }
  return bytes;
}

std::optional<std::vector<CustomRateRow>> dhl_parse_rate_rows(std::span<const uint8_t> bytes) {
  return parse_rows<CustomRateRow>(bytes, kRateRowSize, [](Reader& in) {
    CustomRateRow row;
    row.name = in.text(kNameField);
    row.minimum = in.number();
    for (int32_t& weight : row.breaks) weight = in.number();
    for (int32_t& rate : row.rates) rate = in.number();
    row.above = in.number();
    row.check = in.number();
    for (std::string& text : row.texts) text = in.text(kTextField);
    for (int32_t& value : row.values) value = in.number();
    return row;
  });
}

std::optional<std::vector<DirectoryRow>> dhl_parse_directory(std::span<const uint8_t> bytes) {
  return parse_rows<DirectoryRow>(bytes, kDirectoryRowSize, [](Reader& in) {
    DirectoryRow row;
    row.station = in.text(kStationField);
    for (std::string& code : row.rate_codes) code = in.text(kCodeField);
    for (char& zone : row.zones) zone = in.byte();
    in.skip(2);
    return row;
  });
}

std::optional<std::vector<SpecialRateRow>> dhl_parse_special_rates(std::span<const uint8_t> bytes) {
  return parse_rows<SpecialRateRow>(bytes, kSpecialRateRowSize, [](Reader& in) {
    SpecialRateRow row;
    row.station = in.text(kStationField);
    row.class_letter = in.byte();
    row.mark = in.byte();
    row.rate_code = in.text(kCodeField);
    return row;
  });
}

// Gives the rates whole or not at all: a zero id, a short header, a loaded mark of 0, an unknown
// series or one missing or broken table each yield nothing.
std::optional<CustomRates> dhl_read_custom_rates(foundation::ResourceAccess& resources, int16_t header_id) {
  if (header_id == 0) return std::nullopt;
  const std::optional<std::vector<uint8_t>> header = resources.read(header_id);
  if (!header || header->size() < kCustomHeaderSize) return std::nullopt;
  int16_t loaded = 0;
  int16_t ids[3] = {};
  std::memcpy(&loaded, header->data(), 2);
  // The header holds the loaded mark in bytes 0 and 1, the series in byte 2 and the three ids from
  // byte 3. The ids lie at an odd offset, so they are copied out instead of read through a
  // pointer.
  std::memcpy(ids, header->data() + 3, sizeof ids);
  CustomRates rates;
  rates.series = static_cast<char>((*header)[2]);
  if (loaded == 0 || series_index(rates.series) < 0) return std::nullopt;
  const std::optional<std::vector<uint8_t>> rows[3] = {resources.read(ids[0]), resources.read(ids[1]),
                                                       resources.read(ids[2])};
  if (!rows[0] || !rows[1] || !rows[2]) return std::nullopt;
  auto rate_rows = dhl_parse_rate_rows(*rows[0]);
  auto directory = dhl_parse_directory(*rows[1]);
  auto specials = dhl_parse_special_rates(*rows[2]);
  if (!rate_rows || !directory || !specials) return std::nullopt;
  rates.rates = std::move(*rate_rows);
  rates.directory = std::move(*directory);
  rates.specials = std::move(*specials);
  return rates;
}

// Stores the tables and then the header that points to them. Ids found in an old header are used
// again, so loading new rates overwrites the same resources. *header_id changes only after
// everything is written; on false the caller still has its old value.
bool dhl_write_custom_rates(foundation::ResourceAccess& resources, int16_t* header_id, const CustomRates& rates) {
  int16_t ids[3] = {};
  const std::optional<std::vector<uint8_t>> old = *header_id != 0 ? resources.read(*header_id) : std::nullopt;
  if (old && old->size() >= kCustomHeaderSize) std::memcpy(ids, old->data() + 3, sizeof ids);
  int16_t next = kFirstShipperResource;
  auto place = [&](int16_t* id) {
    // An id already in use stays; only a missing one is looked up.
    if (*id > 0) return true;
    const std::optional<int16_t> free = foundation::res_next_free_id(resources, next);
    // Reserve it at once, so that the next free id is another.
    if (!free || !resources.write(*free, std::vector<uint8_t>{})) return false;
    *id = *free;
    // The next search starts behind the id just taken.
    next = static_cast<int16_t>(*free + 1);
    return true;
  };
  int16_t header = *header_id;
  if (!place(&header) || !place(&ids[0]) || !place(&ids[1]) || !place(&ids[2])) return false;
  if (!resources.write(ids[0], dhl_rate_rows_bytes(rates.rates)) ||
      !resources.write(ids[1], dhl_directory_bytes(rates.directory)) ||
      !resources.write(ids[2], dhl_special_rates_bytes(rates.specials))) {
    return false;
  }
  std::vector<uint8_t> bytes(kCustomHeaderSize, 0);
  const int16_t loaded = 1;
  std::memcpy(bytes.data(), &loaded, 2);
  bytes[2] = static_cast<uint8_t>(rates.series);
  std::memcpy(bytes.data() + 3, ids, sizeof ids);
  if (!resources.write(header, bytes)) return false;
  *header_id = header;
  return true;
}

// Charges each pound at the rate of the step it falls in, on top of the row's minimum. With
// minimum 1000, breaks 5 and 10, rates 200 and 150 and 100 above, 12 pounds cost 1000 + 5 x 200 +
// 5 x 150 + 2 x 100 = 2950. A break of 0 ends the steps, and the pounds left over go at the rate
// above. The 64-bit sum leaves the range check to dhl_custom_rate.
int64_t dhl_custom_row_charge(const CustomRateRow& row, int32_t pounds) {
  int64_t charge = row.minimum;
  int32_t covered = 0;
  for (size_t n = 0; n < kWeightBreaks && row.breaks[n] > 0 && covered < pounds; ++n) {
    const int32_t upto = std::min(pounds, row.breaks[n]);
    charge += static_cast<int64_t>(upto - covered) * row.rates[n];
    covered = upto;
  }
  if (pounds > covered) charge += static_cast<int64_t>(pounds - covered) * row.above;
  return charge;
}

// Finds the rate for a class letter, station and weight. Nothing comes back when any link from
// station to rate row is missing.
std::optional<CustomRate> dhl_custom_rate(const CustomRates& rates, char class_letter, const std::string& station,
                                          int32_t pounds) {
  const int series = series_index(rates.series);
  if (series < 0) return std::nullopt;
  const auto entry = std::find_if(rates.directory.begin(), rates.directory.end(),
                                  [&](const DirectoryRow& row) { return row.station == station; });
  if (entry == rates.directory.end()) return std::nullopt;
  std::string code = entry->rate_codes[static_cast<size_t>(series)];
  const char zone = entry->zones[static_cast<size_t>(series)];
  // A station without a code or zone in this series has no rate, even if a special rate names it,
  // because this test comes first.
  if (code.empty() || zone == 0) return std::nullopt;
  for (const SpecialRateRow& special : rates.specials) {
    if (special.station == station && special.class_letter == class_letter) {
      // The first special rate for the station and class replaces the code only; the zone stays
      // the directory's.
      code = special.rate_code;
      break;
    }
  }
  // Rate rows are found by code, class letter and zone run together: code Z12, class X and zone B
  // look for Z12XB. The longest code of 5 makes 7 characters, just what the name field keeps.
  const std::string name = code + class_letter + zone;
  const auto row = std::find_if(rates.rates.begin(), rates.rates.end(),
                                [&](const CustomRateRow& candidate) { return candidate.name == name; });
  if (row == rates.rates.end()) return std::nullopt;
  const int64_t charge = dhl_custom_row_charge(*row, pounds);
  // The result is a 32-bit amount, so a charge that does not fit, or a negative one, counts as no
  // rate.
  if (charge < 0 || charge > INT32_MAX) return std::nullopt;
  return CustomRate{static_cast<int32_t>(charge), zone};
}

}  // namespace dhl

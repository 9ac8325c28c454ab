/*
 * Turns rate table resources into RateTable values and back, and computes charges from them. A
 * table has named zone columns and rows led by a weight break; negative breaks mark rows whose
 * value is a formula rather than a flat charge. dhl_standard_rate picks the table and row for a
 * query, and both lookups end in row_charge. A missing zone, row or weight comes back as nullopt,
 * not as a charge of 0.
 */
#include "expquote/rating/dhl_rates.h"

#include <cstring>

namespace dhl {
namespace {

constexpr size_t kNameSize = 8;
constexpr int32_t kTableWeightLimit = 100;

template <typename T>
bool take(std::span<const uint8_t> bytes, size_t& at, T* value) {
  // On a short input neither the position nor the value changes.
  if (at + sizeof(T) > bytes.size()) return false;
  std::memcpy(value, bytes.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

template <typename T>
void put(std::vector<uint8_t>& bytes, T value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

std::optional<size_t> column_of(const RateTable& table, char zone) {
  for (size_t n = 0; n < table.names.size(); ++n) {
    // Only one-character names can match, so a column with a longer name is not found by zone.
    if (table.names[n].size() == 1 && table.names[n][0] == zone) return n;
  }
  return std::nullopt;
}

// What the row charges for the weight, the row before it given for a -3 row.
std::optional<int32_t> row_charge(const RateTable& table, size_t index, size_t column, int32_t pounds) {
  const RateRow& row = table.rows[index];
  const int32_t value = row.values[column];
  if (row.weight_break == kBreakTimesWeight) return value * pounds;
  if (row.weight_break == kBreakPerPoundAbove) {
    // This row builds on the one before it, which must exist and have a real weight as its break.
    if (index == 0 || table.rows[index - 1].weight_break < 0) return std::nullopt;
    const RateRow& before = table.rows[index - 1];
    // With 4000 at a break of 50 before it and a value of 70, 53 pounds cost 4000 + 70 * 3 = 4210.
    return before.values[column] + value * (pounds - before.weight_break);
  }
  return value;
}

}  // namespace

std::optional<RateTable> dhl_parse_rate_table(std::span<const uint8_t> bytes) {
  size_t at = 0;
  int16_t names = 0, rows = 0;
  // A table without columns is refused, but one without rows parses; lookups in it find nothing.
  if (!take(bytes, at, &names) || !take(bytes, at, &rows) || names <= 0 || rows < 0) return std::nullopt;
  RateTable table;
  for (int16_t n = 0; n < names; ++n) {
    if (at + kNameSize > bytes.size()) return std::nullopt;
    const char* name = reinterpret_cast<const char*>(bytes.data() + at);
    // A name that fills all eight bytes has no terminator, hence the bounded length.
    table.names.emplace_back(name, strnlen(name, kNameSize));
    at += kNameSize;
  }
  for (int16_t r = 0; r < rows; ++r) {
    RateRow row;
    if (!take(bytes, at, &row.weight_break)) return std::nullopt;
    row.values.resize(static_cast<size_t>(names));
    for (int32_t& value : row.values) {
      if (!take(bytes, at, &value)) return std::nullopt;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::vector<uint8_t> dhl_rate_table_bytes(const RateTable& table) {
  std::vector<uint8_t> bytes;
  put(bytes, static_cast<int16_t>(table.names.size()));
  put(bytes, static_cast<int16_t>(table.rows.size()));
  for (const std::string& name : table.names) {
    char field[kNameSize] = {};
    // Names are zero-padded to eight bytes; longer ones are cut.
    std::memcpy(field, name.data(), std::min(name.size(), kNameSize));
    bytes.insert(bytes.end(), field, field + kNameSize);
  }
  for (const RateRow& row : table.rows) {
    put(bytes, row.weight_break);
    // A row with too few values is filled with zeros, since the parser expects one value for each
    // name.
    for (size_t n = 0; n < table.names.size(); ++n) put(bytes, n < row.values.size() ? row.values[n] : 0);
  }
  return bytes;
}

std::optional<int32_t> dhl_table_rate(const RateTable& table, char zone, int32_t pounds) {
  const std::optional<size_t> column = column_of(table, zone);
  if (!column) return std::nullopt;
  for (size_t n = 0; n < table.rows.size(); ++n) {
    const int32_t weight_break = table.rows[n].weight_break;
    // The first row that fits wins, so breaks must ascend. A negative break takes whatever weight
    // reaches it, and rows after it are not reached by this search.
    if (weight_break < 0 || pounds <= weight_break) return row_charge(table, n, *column, pounds);
  }
  return std::nullopt;
}

// Picks the row by position, counted from 1, without comparing the weight with its break.
std::optional<int32_t> dhl_table_row_rate(const RateTable& table, size_t row, char zone, int32_t pounds) {
  const std::optional<size_t> column = column_of(table, zone);
  if (!column || row == 0 || row > table.rows.size()) return std::nullopt;
  return row_charge(table, row - 1, *column, pounds);
}

int32_t dhl_dim_divisor(int16_t country) {
  return country == 224 || country == 269 || country == 998 ? 194 : 166;
}

int32_t dhl_dim_weight(uint16_t length, uint16_t width, uint16_t height, int16_t country) {
  // Widened before multiplying: three uint16_t factors can exceed 32 bits but fit int64_t.
  const int64_t volume = static_cast<int64_t>(length) * width * height;
  if (volume == 0) return 0;
  const int32_t divisor = dhl_dim_divisor(country);
  // Rounds up: 12 x 12 x 12 is 1728, which gives 11 with divisor 166 and 9 with 194.
  return static_cast<int32_t>((volume + divisor - 1) / divisor);
}

// Any started pound counts: 1000 thousandths give 1 and 1001 give 2.
int32_t dhl_whole_pounds(int32_t thousandths) { return thousandths <= 0 ? 0 : (thousandths + 999) / 1000; }

std::optional<int32_t> dhl_standard_rate(const StandardRates& rates, const RateQuery& query) {
  // A letter has a fixed row in the heavy table and returns before the surcharge for
  // non-documents.
  if (query.letter) return dhl_table_row_rate(rates.heavy, 1, query.zone, 1);
  std::optional<int32_t> rate;
  if (query.pounds <= kTableWeightLimit) {
    const RateTable& table = query.service == 1 ? rates.domestic : rates.international;
    rate = dhl_table_rate(table, query.zone, query.pounds);
  } else {
    // Rows of the heavy table by position: 1 letters, 2 the surcharge, 3 up to 300 pounds, 4 up to
    // 500, 5 beyond. Reordering them would change charges without any error.
    const size_t row = query.pounds <= 300 ? 3 : query.pounds <= 500 ? 4 : 5;
    rate = dhl_table_row_rate(rates.heavy, row, query.zone, query.pounds);
  }
  if (!rate) return std::nullopt;
  if (!query.documents) {
    const std::optional<int32_t> surcharge = dhl_table_row_rate(rates.heavy, 2, query.zone, query.pounds);
    // A zone without a surcharge row adds nothing; the base rate still stands.
    if (surcharge) *rate += *surcharge;
  }
  return rate;
}

}  // namespace dhl

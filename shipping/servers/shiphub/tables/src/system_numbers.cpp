/*
 * Hands out numbers that run from a start to a stop and begin again, and keeps them in one
 * resource. The public methods take the mutex and then use row_of and save, which do not lock and
 * rely on the caller holding it. load must come first, since it sets the resource access that save
 * writes through. A change is made in memory, written out, and taken back if the write fails.
 */
#include "shiphub/tables/system_numbers.h"

#include "byte_fields.h"
#include "shiphub/tables/hub_status.h"

namespace shiphub {

// The sum is formed in 64 bits because 2147483646 + 2 does not fit in 32. With range 1 to 10 and
// step 1, 9 gives 10 and 10 gives 1.
int32_t next_system_number(int32_t value, int32_t start, int32_t stop, int32_t step) {
  const int64_t v = value, a = start, b = stop, s = step;
  const int64_t candidate = v + s;
  if (s >= 0) {
    // The current value is tested as well as the candidate, so a value left outside a changed
    // range returns to start. A step of 0 takes this branch and repeats a value that is in range.
    if (v < a || b < v || b < candidate) return start;
  } else if (a < v || v < b || candidate < b) {
    return start;
  }
  return static_cast<int32_t>(candidate);  // between start and stop, so within 32 bits
}

std::vector<uint8_t> system_numbers_to_bytes(std::span<const SystemNumber> rows) {
  // A 16-bit row count comes first, then the rows, with fields at offsets 0, 2, 6, 10 and 14 of
  // each row.
  std::vector<uint8_t> bytes(2 + rows.size() * kSystemNumberRowSize, 0);
  put16(bytes.data(), static_cast<uint16_t>(rows.size()));
  uint8_t* row = bytes.data() + 2;
  for (const SystemNumber& number : rows) {
    put16(row, static_cast<uint16_t>(number.id));
    put32(row + 2, static_cast<uint32_t>(number.value));
    put32(row + 6, static_cast<uint32_t>(number.start));
    put32(row + 10, static_cast<uint32_t>(number.stop));
    put32(row + 14, static_cast<uint32_t>(number.step));
    row += kSystemNumberRowSize;
  }
  return bytes;
}

std::optional<std::vector<SystemNumber>> system_numbers_from_bytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const size_t count = get16(bytes.data());
  // The count is checked against the real size before a row is read; bytes beyond the counted rows
  // are ignored.
  if (bytes.size() < 2 + count * kSystemNumberRowSize) return std::nullopt;
  std::vector<SystemNumber> rows(count);
  const uint8_t* row = bytes.data() + 2;
  for (SystemNumber& number : rows) {
    number.id = static_cast<int16_t>(get16(row));
    number.value = static_cast<int32_t>(get32(row + 2));
    number.start = static_cast<int32_t>(get32(row + 6));
    number.stop = static_cast<int32_t>(get32(row + 10));
    number.step = static_cast<int32_t>(get32(row + 14));
    row += kSystemNumberRowSize;
  }
  return rows;
}

bool SystemNumbers::load(foundation::ResourceAccess& resources) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The address is kept for later saves, so the resource access must outlive its use here.
  resources_ = &resources;
  rows_.clear();
  std::optional<std::vector<uint8_t>> bytes = resources.read(kSystemNumberResource);
  // A resource that cannot be read means an empty table and counts as success; bytes that do not
  // parse return false, also with no rows.
  if (!bytes) return true;
  std::optional<std::vector<SystemNumber>> rows = system_numbers_from_bytes(*bytes);
  if (!rows) return false;
  rows_ = std::move(*rows);
  return true;
}

std::vector<SystemNumber> SystemNumbers::list(std::optional<int16_t> id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!id) return rows_;
  std::vector<SystemNumber> one;
  for (const SystemNumber& row : rows_) {
    if (row.id == *id) one.push_back(row);
  }
  return one;
}

// An unknown id gets a new row with default values, so asking for a number creates its row. The
// reference holds until rows_ next grows or is replaced.
SystemNumber& SystemNumbers::row_of(int16_t id) {
  for (SystemNumber& row : rows_) {
    if (row.id == id) return row;
  }
  SystemNumber fresh;
  fresh.id = id;
  rows_.push_back(fresh);
  return rows_.back();
}

bool SystemNumbers::save() {
  return resources_ != nullptr && resources_->write(kSystemNumberResource, system_numbers_to_bytes(rows_));
}

int16_t SystemNumbers::take_next(int16_t id, int32_t* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  SystemNumber& row = row_of(id);
  const SystemNumber before = row;
  row.value = next_system_number(row.value, row.start, row.stop, row.step);
  // The number is handed out after it is saved, so a restart does not repeat it.
  if (!save()) {
    row = before;
    return kStatusWriteFailure;
  }
  *value = row.value;
  return 0;
}

int16_t SystemNumbers::modify(int16_t id, std::optional<int32_t> value, std::optional<int32_t> start,
                              std::optional<int32_t> stop, std::optional<int32_t> step) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy is taken before row_of, which may append a row; restoring the whole table removes
  // that row too.
  const std::vector<SystemNumber> before = rows_;
  SystemNumber& row = row_of(id);
  if (value) row.value = *value;
  if (start) row.start = *start;
  if (stop) row.stop = *stop;
  if (step) row.step = *step;
  if (!save()) {
    rows_ = before;
    return kStatusWriteFailure;
  }
  return 0;
}

}  // namespace shiphub

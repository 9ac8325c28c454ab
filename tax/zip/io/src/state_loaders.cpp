// Loading the state table, the valid ZIP ranges and the ZIP exceptions from ZIPIN.
#include <cstring>
#include <new>

#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/zipioseq.h"

namespace zipio {
namespace {

// The state number of two digits at p, or -1.
int state_number(const char* p) { return field_is_numeric(p, 2) ? (p[0] - '0') * 10 + (p[1] - '0') : -1; }

void fail(ZipTextFile& file, std::uint32_t kind, IoOp operation, int line, std::uint32_t detail) {
  toolkit_set_error(kind, operation, line, "zipioseq", file.path(), detail);
}

// Reads every line of width characters; store(line, state) keeps one. The state number lies at
// state_column. The state table words a read error instead of the end as bad data (kind 5).
template <typename Store>
bool load_lines(const char* name, std::size_t width, std::size_t state_column, bool data_kind_errors, Store store) {
  ZipTextFile file(name);
  if (!file.open()) return false;
  char line[128];
  bool end = false;
  try {
    while (file.read(line, width, end)) {
      const int state = state_number(line + state_column);
      if (state < 0) {
        fail(file, io_kind::data, IoOp::reading, __LINE__, data_detail::invalid_state);
        file.close();
        return false;
      }
      store(line, state);
    }
  } catch (const std::bad_alloc&) {
    fail(file, io_kind::data, IoOp::allocating, __LINE__, data_detail::memory);
    file.close();
    return false;
  }
  if (!end) {
    if (data_kind_errors) fail(file, io_kind::data, IoOp::reading, __LINE__, data_detail::extra_data);
    file.close();
    return false;
  }
  return file.close();
}

}  // namespace

bool zipioseq_load_states(ZipStateTable& table) {
  return load_lines("zipstapd", 80, 0, true, [&](const char* line, int state) {
    ZipStateEntry& e = table[state];
    e.number = state;
    std::memcpy(e.alpha_code, line + 2, sizeof e.alpha_code);
    std::memcpy(e.name, line + 4, sizeof e.name);
    e.present = 1;
  });
}

bool zipioseq_load_ranges(ZipStateTable& table) {
  zipioseq_free_ranges(table);
  return load_lines("zipvalzp", 81, 0, false, [&](const char* line, int state) {
    ZipRange r;
    std::memcpy(r.low, line + 2, sizeof r.low);
    std::memcpy(r.high, line + 7, sizeof r.high);
    table[state].ranges.push_back(r);
  });
}

bool zipioseq_load_exceptions(ZipStateTable& table) {
  zipioseq_free_exceptions(table);
  return load_lines("zpexseq", 81, 7, false, [&](const char* line, int state) {
    ZipException e;
    std::memcpy(e.zip, line, sizeof e.zip);
    std::memcpy(e.kept, line + 5, sizeof e.kept);
    table[state].exceptions.push_back(e);
  });
}

void zipioseq_free_ranges(ZipStateTable& table) {
  for (ZipStateEntry& e : table) std::vector<ZipRange>().swap(e.ranges);
}

void zipioseq_free_exceptions(ZipStateTable& table) {
  for (ZipStateEntry& e : table) std::vector<ZipException>().swap(e.exceptions);
}

}  // namespace zipio

// The input is an update file: its lines, cut at a line end and padded to 80 characters as ZIP040
// reads them, go through the record checks in file order with the previous record kept, the
// hash totals and the listing's record and marks lines. A line the job would refuse as too long
// is passed over. Every listed line keeps its 128 columns, and marks fall only on marked fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hash_totals.h"
#include "update_checks.h"
#include "update_listing.h"

namespace {

zipio::ZipStateTable make_states() {
  zipio::ZipStateTable table{};
  for (int state : {6, 34, 36, 52}) {
    table[static_cast<std::size_t>(state)].present = 1;
    table[static_cast<std::size_t>(state)].number = state;
  }
  return table;
}

void check_lines(const zipio::ZipUpdateRec& record, const postload::FieldMarks& marks) {
  if (postload::update_record_line(record, "INVALID").size() != 128) std::abort();
  const std::string line = postload::marks_line(marks);
  if (line.size() != 128) std::abort();
  if (!marks.any() && line.find('*') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zipio::ZipStateTable states = make_states();
  postload::HashTotals totals;
  zipio::ZipUpdateRec previous;
  std::memset(&previous, 0, sizeof previous);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (text.size() > 81) continue;
    zipio::ZipUpdateRec record;
    std::memset(&record, ' ', sizeof record);
    std::memcpy(&record, text.data(), text.size() < sizeof record ? text.size() : sizeof record);
    postload::FieldMarks marks;
    if (record.transaction == 'H') {
      totals.prove(record, marks);
    } else if (record.transaction == 'T') {
      marks = postload::check_range(previous, record);
    } else {
      totals.add(record, states);
      marks = postload::check_update_record(record, states);
    }
    check_lines(record, marks);
    previous = record;
  }
  return 0;
}

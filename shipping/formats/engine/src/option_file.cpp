// The option file has a reader of its own: a name is matched, ignoring case, against the leading
// characters of the keys in order, so that a shortened name (even an empty one) sets the first
// key it starts; blanks are part of the name.
#include "option_file.h"

#include <cstring>

#include "foundation/base/file_io.h"
#include "foundation/base/number_text.h"
#include "foundation/base/text_fields.h"

namespace labelengine {
namespace {

constexpr size_t kLongestLine = 100;  // a longer line ends the reading

enum Key { kPrintSpeed, kSlewSpeed, kDarkness, kQuantity, kNoKey };

constexpr const char* kKeys[] = {"PRINT_SPEED", "SLEW_SPEED", "DARKNESS", "QUANTITY"};

Key match_key(const char* name, size_t length) {
  for (int key = kPrintSpeed; key < kNoKey; ++key)
    if (foundation::txt_compare_n_nocase(name, kKeys[key], length) == 0) return static_cast<Key>(key);
  return kNoKey;
}

void take_line(LabelJob& job, char* line) {
  char* equals = std::strchr(line, '=');
  if (equals == nullptr) return;
  *equals = '\0';
  const char* value = equals + 1;
  switch (match_key(line, static_cast<size_t>(equals - line))) {
    case kPrintSpeed:
      job.print_speed = static_cast<int16_t>(foundation::num_parse_scaled(value, 2));
      break;
    case kSlewSpeed:
      job.slew_speed = static_cast<int16_t>(foundation::num_parse_scaled(value, 2));
      break;
    case kDarkness:
      job.darkness = static_cast<int16_t>(foundation::txt_to_long(value));
      break;
    case kQuantity:
      job.quantity = static_cast<int16_t>(foundation::txt_to_long(value));
      break;
    case kNoKey:
      break;
  }
}

}  // namespace

void read_label_options(LabelJob& job, const char* name) {
  int handle;
  if (name == nullptr || foundation::fio_open(name, 0, &handle) == 0) return;
  // One byte beyond the longest line, so that a line of exactly that length still finds its end.
  char line[kLongestLine + 2];
  while (foundation::fio_read_line(handle, line, kLongestLine + 1) == 1) take_line(job, line);
  foundation::fio_close(handle);
}

}  // namespace labelengine

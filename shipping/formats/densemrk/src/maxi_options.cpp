// Lines are read as the engine reads its keys from the same file: a line longer than 100
// characters ends the reading, the name before "=" is matched ignoring case as a leading part of
// a key, in the order of the keys. Values are trimmed of blanks and compared ignoring case.
#include "maxi_options.h"

#include <cstring>
#include <initializer_list>

#include "foundation/base/file_io.h"
#include "foundation/base/text_fields.h"

namespace densemrk {
namespace {

constexpr size_t kLongestLine = 100;

enum Key { kNOfN, kMapPrinter, kPrintIntl, kPrintMaxiCode, kNoKey };

constexpr const char* kKeys[] = {"N_OF_N", "MAP_PRINTER", "PRINT_INTL", "PRINT_MAXICODE"};

Key match_key(const char* name, size_t length) {
  for (int key = kNOfN; key < kNoKey; ++key)
    if (foundation::txt_compare_n_nocase(name, kKeys[key], length) == 0) return static_cast<Key>(key);
  return kNoKey;
}

bool is_one_of(const char* value, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (foundation::txt_compare_nocase(value, word) == 0) return true;
  return false;
}

bool switched_off(const char* value) { return is_one_of(value, {"0", "OFF", "FALSE", "NO"}); }
bool switched_on(const char* value) { return is_one_of(value, {"1", "ON", "TRUE", "YES"}); }

void take_line(MaxiOptions& options, char* line) {
  char* equals = std::strchr(line, '=');
  if (equals == nullptr) return;
  *equals = '\0';
  char* value = foundation::txt_trim_left(foundation::txt_trim_right(equals + 1));
  switch (match_key(line, static_cast<size_t>(equals - line))) {
    case kNOfN:
      options.n_of_n = !switched_off(value);
      break;
    case kMapPrinter:
      options.map_printer = static_cast<uint16_t>(foundation::txt_to_long(value));
      break;
    case kPrintIntl:
      options.print_intl = switched_on(value);
      break;
    case kPrintMaxiCode:
      options.print_maxicode = !switched_off(value);
      break;
    case kNoKey:
      break;
  }
}

}  // namespace

void read_maxi_options(const char* name, MaxiOptions& options) {
  int handle;
  if (foundation::fio_open(name, 0, &handle) == 0) return;
  char line[kLongestLine + 2];
  while (foundation::fio_read_line(handle, line, kLongestLine + 1) == 1) take_line(options, line);
  foundation::fio_close(handle);
}

}  // namespace densemrk

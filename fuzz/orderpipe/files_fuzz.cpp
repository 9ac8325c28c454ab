// The pipeline host's order file and configuration text from outside bytes (the first byte picks).
// Configuration values that read and write again read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "orderpipe/order_file.h"
#include "orderpipe/settings_files.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void read_order(const std::string& text) {
  orderpipe::OrderFile file;
  std::string error;
  if (!orderpipe::ParseOrderFile(text, &file, &error)) check(!error.empty());
}

void read_config(const std::string& text) {
  orderpipe::TextPairs values;
  std::string error;
  if (!orderpipe::ParseConfigText(text, &values, &error)) {
    check(!error.empty());
    return;
  }
  std::string written;
  if (!orderpipe::FormatConfigText(values, &written, &error)) return;
  orderpipe::TextPairs again;
  check(orderpipe::ParseConfigText(written, &again, &error));
  check(again == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    read_order(text);
  } else {
    read_config(text);
  }
  return 0;
}

// INI documents and registry hive text from outside bytes; the first byte picks the reader.
// An INI document untouched by edits writes back its bytes, and an edit reads back; a hive read
// and written reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini_document.h"
#include "registry_hive.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void read_ini(std::string_view text) {
  platform::IniDocument document(text);
  check(document.text() == text);
  for (const std::string& section : document.section_names()) {
    check(document.key_names(section).has_value());
    check(document.entries(section).has_value());
  }
  // Edits work on the first section of a name; a document with none has none after the erase.
  const bool had_section = document.key_names("FUZZ").has_value();
  document.set("FUZZ", "key", "value");
  platform::IniDocument again(document.text());
  check(again.value("fuzz", "KEY") == std::optional<std::string>("value"));
  document.erase_section("FUZZ");
  if (!had_section) check(!platform::IniDocument(document.text()).key_names("FUZZ").has_value());
}

void read_hive(std::string_view text) {
  const std::string written = platform::registry::serialize(platform::registry::parse(text));
  check(platform::registry::serialize(platform::registry::parse(written)) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    read_ini(text);
  } else {
    read_hive(text);
  }
  return 0;
}

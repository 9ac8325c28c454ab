// The record manager's Create and Create Supplemental Index definitions from outside bytes (the
// first byte picks which). A definition that is taken must describe keys that fit its records,
// and every key value must store and come back as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "btrieve/btrieve.h"
#include "file_create.h"
#include "key_def.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void check_key(const btrieve::KeyDef& key, uint32_t record_length, const uint8_t* fill, size_t fill_size) {
  check(key.record_extent() <= record_length);
  check(key.length() <= btrieve::kMaxKeyLength);
  std::string record(record_length, '\0');
  for (size_t i = 0; i < record.size() && fill_size > 0; ++i) record[i] = static_cast<char>(fill[i % fill_size]);
  const std::string raw = key.raw_from_record(record);
  check(raw.size() == key.length());
  const std::string blob = key.encode(reinterpret_cast<const uint8_t*>(raw.data()));
  const std::string back = key.decode(blob);
  check(back.size() == key.length());
  check(key.encode(reinterpret_cast<const uint8_t*>(back.data())) == blob);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t* spec = data + 1;
  const size_t length = size - 1;
  if (data[0] % 2 == 0) {
    btrieve::FileDef def;
    std::vector<btrieve::KeyDef> keys;
    if (btrieve::parse_create_spec(spec, length, def, keys) != btrieve::kOk) return 0;
    check(def.record_length > 0);
    for (const btrieve::KeyDef& key : keys) check_key(key, def.record_length, data, size);
  } else {
    // A supplemental index over records of the length its first two bytes give.
    const uint32_t record_length = btrieve::spec_get16(spec);
    btrieve::KeyDef key;
    size_t consumed = 0;
    if (btrieve::parse_key_spec(spec + 2, length - 2, record_length, key, consumed) != btrieve::kOk) return 0;
    check(consumed <= length - 2);
    check_key(key, record_length, data, size);
  }
  return 0;
}

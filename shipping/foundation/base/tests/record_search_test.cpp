// Binary search over sorted records in memory and in a file, with every record found and the
// gaps between them missed.
#include "foundation/base/record_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/base/file_io.h"
#include "foundation/base/memory.h"
#include "platform/os.h"
#include "scratch_files.h"

namespace foundation {
namespace {

// Searches the same sorted table twice, once in memory and once from a file holding its raw bytes.
// Keys are even numbers written as three digits, so each odd number is a known gap. Both searches
// share one comparison function, which receives the key first and the record second.
struct Record {
  char key[4];
  int32_t value;
};
// The array is written to the file byte for byte, so the record must be four key bytes and four
// value bytes with no padding.
static_assert(sizeof(Record) == 8);

// Comparing bytes gives numeric order only because make() pads the keys with zeros: "008" sorts
// before "010".
int by_key(const void* key, const void* record) {
  return std::memcmp(key, static_cast<const Record*>(record)->key, 4);
}

Record make(int i) {
  Record record{};
  std::snprintf(record.key, sizeof record.key, "%03d", i * 2);
  record.value = i;
  return record;
}

class RecordSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kCount; ++i) records_[i] = make(i);
  }
  static constexpr int kCount = 37;
  Record records_[kCount];
};

TEST_F(RecordSearch, InMemory) {
  for (int i = 0; i < kCount; ++i) {
    char key[4];
    std::memcpy(key, records_[i].key, 4);
    auto* found = static_cast<const Record*>(bsearch_records(records_, kCount, sizeof(Record), key, by_key));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->value, i);
    // The last digit is even, so adding one never carries: "072" becomes "073", which lies past
    // the last record.
    key[2] = static_cast<char>(key[2] + 1);  // an odd number: between two records
    EXPECT_EQ(bsearch_records(records_, kCount, sizeof(Record), key, by_key), nullptr);
  }
  EXPECT_EQ(bsearch_records(records_, 0, sizeof(Record), "000", by_key), nullptr);
}

TEST_F(RecordSearch, InAFile) {
  ScratchFiles files;
  files.write("records", std::string(reinterpret_cast<const char*>(records_), sizeof records_));
  int handle;
  ASSERT_EQ(fio_open(files.path("records").c_str(), 0, &handle), 1);
  for (int i = 0; i < kCount; ++i) {
    auto* found = static_cast<Record*>(fio_bsearch_records(handle, sizeof(Record), records_[i].key, by_key));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->value, i);
    // A record found in a file comes back in memory that the caller has to free, unlike the
    // pointer into the array above.
    mem_free(found);
  }
  EXPECT_EQ(fio_bsearch_records(handle, sizeof(Record), "001", by_key), nullptr);
  EXPECT_EQ(fio_bsearch_records(handle, 0, "000", by_key), nullptr);
  {
    platform::OsOverride restore;
    // Every read now reports 3 bytes, less than one record of 8, and the search must give null.
    // The block confines the replacement to this one search.
    platform::os().pread = [](int, void*, size_t, off_t) -> ssize_t { return 3; };
    EXPECT_EQ(fio_bsearch_records(handle, sizeof(Record), records_[0].key, by_key), nullptr);
  }
  fio_close(handle);
}

}  // namespace
}  // namespace foundation

// Sorting fixed-size record files through the three-block buffer, against an in-memory sort of
// the same records.
#include "foundation/base/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "scratch_files.h"

namespace foundation {
namespace {

using Record = std::string;

// The key bytes of a record in comparison order: numbers turned most significant byte first.
std::string key_of(const Record& record, const SortKey* keys) {
  std::string key;
  for (const SortKey* k = keys; k->length != 0; ++k) {
    std::string part = record.substr(k->offset, k->length);
    if (k->kind == kSortKeyNumber) std::reverse(part.begin(), part.end());
    key += part;
  }
  return key;
}

std::vector<Record> records_of(const std::string& bytes, size_t size) {
  std::vector<Record> out;
  for (size_t i = 0; i + size <= bytes.size(); i += size) out.push_back(bytes.substr(i, size));
  return out;
}

struct Layout {
  size_t record_size;
  std::vector<SortKey> keys;  // ended by a zero key
};

// The manifest's package list: station text, grouping text, MSN and position numbers.
const Layout kPackageList{24, {{4, 0, kSortKeyBytes}, {11, 4, kSortKeyBytes}, {4, 15, kSortKeyNumber},
                               {4, 19, kSortKeyNumber}, {0, 0, 0}}};
// A short number key first, so that many records share a key.
const Layout kSmallNumber{7, {{1, 6, kSortKeyNumber}, {2, 0, kSortKeyNumber}, {0, 0, 0}}};
const Layout kBytesOnly{5, {{2, 1, kSortKeyBytes}, {0, 0, 0}}};

TEST(RecordSort, RandomFilesSortAsInMemory) {
  ScratchFiles scratch;
  std::mt19937 random(4173);
  const std::string path = scratch.path("XMIT.TMP");
  for (const Layout* layout : {&kPackageList, &kSmallNumber, &kBytesOnly}) {
    for (int order : {1, 0, 2}) {
      for (size_t block : {1, 2, 3, 4}) {
        for (int trial = 0; trial < 6; ++trial) {
          const size_t count = 1 + random() % 300;
          const size_t header = random() % 3;
          std::string bytes(count * layout->record_size, '\0');
          // A narrow alphabet, so that keys repeat.
          for (char& c : bytes) c = static_cast<char>("\x00\x01\x7f\x80\xff" "AB"[random() % 7]);
          const std::string tail = trial % 2 == 0 ? std::string() : std::string("tail");
          scratch.write("XMIT.TMP", bytes + tail);

          const size_t buffer = 3 * block * layout->record_size;
          ASSERT_EQ(fio_sort_records_within(path.c_str(), layout->record_size, order, header, layout->keys.data(),
                                            buffer),
                    0);
          const std::string sorted = scratch.read("XMIT.TMP");
          ASSERT_EQ(sorted.size(), bytes.size() + tail.size());
          EXPECT_EQ(sorted.substr(bytes.size()), tail);

          std::vector<Record> before = records_of(bytes, layout->record_size);
          std::vector<Record> after = records_of(sorted.substr(0, bytes.size()), layout->record_size);
          const size_t kept = std::min(header, count);
          EXPECT_TRUE(std::equal(before.begin(), before.begin() + kept, after.begin())) << "header moved";
          // Equal keys may come in any order: compare the keys, and the records as a set.
          std::vector<Record> expected(before.begin() + kept, before.end());
          const SortKey* keys = layout->keys.data();
          std::stable_sort(expected.begin(), expected.end(), [&](const Record& a, const Record& b) {
            return order == 1 ? key_of(a, keys) < key_of(b, keys) : key_of(a, keys) > key_of(b, keys);
          });
          std::vector<Record> got(after.begin() + kept, after.end());
          for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(key_of(got[i], keys), key_of(expected[i], keys)) << "record " << i << " of " << count;
          std::sort(expected.begin(), expected.end());
          std::sort(got.begin(), got.end());
          ASSERT_EQ(got, expected) << "records lost or made up";
        }
      }
    }
  }
}

TEST(RecordSort, DefaultBufferSortsAFileLargerThanIt) {
  ScratchFiles scratch;
  // 24-byte records: three blocks of 3640 records fit the 256 KB buffer; 12000 records do not.
  std::string bytes;
  for (uint32_t i = 0; i < 12000; ++i) {
    uint32_t value = (i * 7919u) % 12000u;
    char record[24] = {};
    std::memcpy(record + 15, &value, 4);
    bytes.append(record, sizeof record);
  }
  scratch.write("big", bytes);
  const SortKey keys[] = {{4, 15, kSortKeyNumber}, {0, 0, 0}};
  ASSERT_EQ(fio_sort_records(scratch.path("big").c_str(), 24, 1, 0, keys), 0);
  const std::string sorted = scratch.read("big");
  for (uint32_t i = 0; i < 12000; ++i) {
    uint32_t value = 0;
    std::memcpy(&value, sorted.data() + i * 24 + 15, 4);
    ASSERT_EQ(value, i);
  }
}

TEST(RecordSort, RefusedCalls) {
  ScratchFiles scratch;
  const SortKey keys[] = {{4, 0, kSortKeyBytes}, {0, 0, 0}};
  EXPECT_EQ(fio_sort_records(scratch.path("absent").c_str(), 8, 1, 0, keys), kSortFailed);
  scratch.write("short", "abcdefgh");
  const SortKey outside[] = {{4, 6, kSortKeyBytes}, {0, 0, 0}};
  EXPECT_EQ(fio_sort_records(scratch.path("short").c_str(), 8, 1, 0, outside), kSortFailed);
  EXPECT_EQ(fio_sort_records(scratch.path("short").c_str(), 0, 1, 0, keys), kSortFailed);
  // Nothing to sort beyond the header.
  EXPECT_EQ(fio_sort_records(scratch.path("short").c_str(), 4, 1, 2, keys), 0);
  EXPECT_EQ(scratch.read("short"), "abcdefgh");
}

}  // namespace
}  // namespace foundation

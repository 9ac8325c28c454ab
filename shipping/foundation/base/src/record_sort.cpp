// Sorting fixed-size records of a file through a three-block buffer.
#include "foundation/base/record_sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/base/file_io.h"
#include "foundation/base/memory.h"

namespace foundation {
namespace {

constexpr size_t kBufferStep = 8 * 1024;

class RecordOrder {
 public:
  RecordOrder(const SortKey* keys, bool ascending) : keys_(keys), ascending_(ascending) {}

  bool before(const uint8_t* a, const uint8_t* b) const {
    const int difference = compare(a, b);
    return ascending_ ? difference < 0 : difference > 0;
  }

 private:
  int compare(const uint8_t* a, const uint8_t* b) const {
    for (const SortKey* key = keys_; key->length != 0; ++key) {
      const uint8_t* x = a + key->offset;
      const uint8_t* y = b + key->offset;
      if (key->kind == kSortKeyBytes) {
        if (int d = std::memcmp(x, y, key->length); d != 0) return d;
        continue;
      }
      for (size_t i = key->length; i > 0; --i)
        if (x[i - 1] != y[i - 1]) return x[i - 1] < y[i - 1] ? -1 : 1;
    }
    return 0;
  }

  const SortKey* keys_;
  bool ascending_;
};

// The records of the file as an array of positions into one buffer, sorted through pointers so
// that records of any size move only once.
class SortBuffer {
 public:
  SortBuffer(void* bytes, size_t record_size) : bytes_(static_cast<uint8_t*>(bytes)), size_(record_size) {}
  ~SortBuffer() { mem_free(bytes_); }
  SortBuffer(const SortBuffer&) = delete;
  SortBuffer& operator=(const SortBuffer&) = delete;

  uint8_t* at(size_t record) { return bytes_ + record * size_; }
  void move(size_t to, size_t from, size_t count) { std::memmove(at(to), at(from), count * size_); }

  // Sorts the first count records of the buffer in place.
  void sort(size_t count, const RecordOrder& order) {
    std::vector<const uint8_t*> pointers(count);
    for (size_t i = 0; i < count; ++i) pointers[i] = at(i);
    std::sort(pointers.begin(), pointers.end(),
              [&](const uint8_t* a, const uint8_t* b) { return order.before(a, b); });
    std::vector<uint8_t> sorted(count * size_);
    for (size_t i = 0; i < count; ++i) std::memcpy(sorted.data() + i * size_, pointers[i], size_);
    std::memcpy(bytes_, sorted.data(), sorted.size());
  }

 private:
  uint8_t* bytes_;
  size_t size_;
};

class RecordFile {
 public:
  RecordFile(int handle, size_t record_size) : handle_(handle), size_(record_size) {}
  ~RecordFile() { fio_close(handle_); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool read(size_t first, size_t count, uint8_t* into) const {
    size_t done = 0;
    return seek(first) && fio_read(handle_, into, count * size_, &done) && done == count * size_;
  }
  bool write(size_t first, size_t count, const uint8_t* from) const {
    size_t done = 0;
    return seek(first) && fio_write(handle_, from, count * size_, &done) && done == count * size_;
  }

 private:
  bool seek(size_t record) const {
    return fio_seek(handle_, static_cast<int64_t>(record * size_), 0, nullptr) != 0;
  }

  int handle_;
  size_t size_;
};

bool keys_fit(const SortKey* keys, size_t record_size) {
  for (const SortKey* key = keys; key->length != 0; ++key)
    if (static_cast<size_t>(key->offset) + key->length > record_size) return false;
  return true;
}

// The buffer of three blocks: from the largest size down while the system refuses it; the last
// try fails as every allocation of the family does.
void* allocate_blocks(size_t buffer_bytes, size_t record_size, size_t* block_records) {
  for (size_t bytes = buffer_bytes;; bytes -= kBufferStep) {
    const size_t records = std::max<size_t>(1, bytes / (3 * record_size));
    if (bytes <= kBufferStep) {
      *block_records = records;
      return mem_alloc(3 * records * record_size);
    }
    if (void* block = mem_try_alloc(3 * records * record_size); block != nullptr) {
      *block_records = records;
      return block;
    }
  }
}

// Sorts records [first, end) of the file.
bool sort_range(const RecordFile& file, SortBuffer& buffer, size_t block, size_t first, size_t end,
                const RecordOrder& order) {
  while (end - first > 3 * block) {
    // Block 0 of the buffer keeps the smallest records seen, block 2 the largest.
    if (!file.read(first, block, buffer.at(0)) || !file.read(end - block, block, buffer.at(2 * block))) return false;
    for (size_t middle = first + block; middle < end - block; middle += block) {
      const size_t count = std::min(block, end - block - middle);
      if (!file.read(middle, count, buffer.at(block))) return false;
      // A short middle block: the largest records close up behind it for the sort, and go back.
      if (count < block) buffer.move(block + count, 2 * block, block);
      buffer.sort(block + count + block, order);
      if (count < block) buffer.move(2 * block, block + count, block);
      if (!file.write(middle, count, buffer.at(block))) return false;
    }
    if (!file.write(first, block, buffer.at(0)) || !file.write(end - block, block, buffer.at(2 * block))) return false;
    first += block;
    end -= block;
  }
  const size_t rest = end - first;
  if (rest < 2) return true;
  if (!file.read(first, rest, buffer.at(0))) return false;
  buffer.sort(rest, order);
  return file.write(first, rest, buffer.at(0));
}

}  // namespace

int16_t fio_sort_records(const char* name, size_t record_size, int order, size_t header_records, const SortKey* keys) {
  return fio_sort_records_within(name, record_size, order, header_records, keys, kSortBufferBytes);
}

int16_t fio_sort_records_within(const char* name, size_t record_size, int order, size_t header_records,
                                const SortKey* keys, size_t buffer_bytes) {
  if (record_size == 0 || keys == nullptr || !keys_fit(keys, record_size)) return kSortFailed;
  int handle = -1;
  if (!fio_open(name, 2, &handle)) return kSortFailed;
  RecordFile file(handle, record_size);
  int64_t bytes = 0;
  if (!fio_size(handle, &bytes)) return kSortFailed;
  const size_t records = static_cast<size_t>(bytes) / record_size;
  if (records <= header_records) return 0;
  size_t block = 0;
  SortBuffer buffer(allocate_blocks(buffer_bytes, record_size, &block), record_size);
  const RecordOrder record_order(keys, order == 1);
  return sort_range(file, buffer, block, header_records, records, record_order) ? 0 : kSortFailed;
}

}  // namespace foundation

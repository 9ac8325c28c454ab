// What the record manager's tests share: a scratch directory, position blocks, the call itself,
// and builders of Create definitions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "btrieve/btrieve.h"
#include "engine.h"

namespace btrieve_test {

// Drives the engine through its single call entry point, the way a client would, with buffers that
// the helpers build and own. create_spec lays out a definition, create_file and open_file pass it
// or a path on, and the PositionBlock ties later calls to one open file. OpenFile keeps that block
// with a key buffer and the last record read, so consecutive calls share them. The engine is one
// shared instance, which is why EngineTest stops it around each test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "btrieve_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Starts zeroed and is passed to each call on the same open file, so it must live as long as that
// file is in use.
struct PositionBlock {
  uint8_t bytes[btrieve::kPositionBlockSize] = {};
};

// key_number and key_length change places on the way to the engine. The default key_length of 255
// describes the key buffers used here; a smaller buffer needs its own length. A null block is
// passed on as null.
inline int16_t call(uint16_t op, PositionBlock* block, void* data, uint32_t* length, void* key, int8_t key_number,
                    uint8_t key_length = 255) {
  return btrieve::Engine::instance().call(op, block ? block->bytes : nullptr, data, length, key, key_length,
                                          key_number);
}

struct SegmentSpec {
  uint16_t position;
  uint16_t length;
  uint16_t flags;
  // The default lets a test leave out the type in a braced list.
  uint8_t type = 0;
};

inline void put_segment(std::vector<uint8_t>& out, const SegmentSpec& s) {
  uint8_t spec[btrieve::kSpecSize] = {};
  btrieve::spec_put16(spec + btrieve::key_spec::kPosition, s.position);
  btrieve::spec_put16(spec + btrieve::key_spec::kLength, s.length);
  btrieve::spec_put16(spec + btrieve::key_spec::kFlags, s.flags);
  spec[btrieve::key_spec::kType] = s.type;
  // Remembers the old end before growing, as that is where the new spec belongs.
  const size_t at = out.size();
  out.resize(at + sizeof spec);
  std::memcpy(out.data() + at, spec, sizeof spec);
}

// A Create definition; each key is one segment unless its flags carry kKeySegmented.
inline std::vector<uint8_t> create_spec(uint16_t record_length, uint16_t page_size, uint16_t file_flags,
                                        uint16_t key_count, std::initializer_list<SegmentSpec> segments) {
  // One block for the file comes first, then one for each segment. Two keys, one of them with two
  // segments, need a key_count of 2 and three segments: 16 + 3 * 16 = 64 bytes. key_count is not
  // checked against the list.
  std::vector<uint8_t> out(btrieve::kSpecSize, 0);
  btrieve::spec_put16(&out[btrieve::file_spec::kRecordLength], record_length);
  btrieve::spec_put16(&out[btrieve::file_spec::kPageSize], page_size);
  btrieve::spec_put16(&out[btrieve::file_spec::kKeyCount], key_count);
  btrieve::spec_put16(&out[btrieve::file_spec::kFileFlags], file_flags);
  for (const SegmentSpec& s : segments) put_segment(out, s);
  return out;
}

// The definition travels in the data buffer and the path in the key buffer, with mode in the place
// of the key number. spec is a copy, so the caller's definition is untouched.
inline int16_t create_file(const std::string& path, std::vector<uint8_t> spec, int8_t mode = 0) {
  uint32_t length = static_cast<uint32_t>(spec.size());
  std::string key = path;
  // Fills the buffer with zeros to the 255 bytes that call announces by default; a longer path
  // would be cut.
  key.resize(255, '\0');
  return call(btrieve::kOpCreate, nullptr, spec.data(), &length, key.data(), mode);
}

inline int16_t open_file(PositionBlock& block, const std::string& path, int8_t mode = btrieve::kOpenNormal) {
  std::string key = path;
  key.resize(255, '\0');
  uint32_t length = 0;
  return call(btrieve::kOpOpen, &block, nullptr, &length, key.data(), mode);
}

inline int16_t close_file(PositionBlock& block) {
  uint32_t length = 0;
  return call(btrieve::kOpClose, &block, nullptr, &length, nullptr, 0);
}

// Stores the low byte first: 0x01020304 becomes 04 03 02 01. The record must already reach offset
// + 4, since nothing is resized.
inline void put_u32(std::string& record, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>(value >> (8 * i));
}
inline uint32_t get_u32(const std::string& record, size_t offset) {
  uint32_t v = 0;
  // Goes through uint8_t because char may be signed; byte 0x80 would otherwise widen to 0xffffff80
  // and spoil the higher bytes.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(record[offset + i])) << (8 * i);
  return v;
}

// Works on a copy of the record and a key buffer of its own, so whatever the engine writes back to
// either is dropped. OpenFile::write keeps the key instead.
inline int16_t insert(PositionBlock& block, std::string record, int8_t key_number = 0) {
  uint32_t length = static_cast<uint32_t>(record.size());
  char key[255] = {};
  return call(btrieve::kOpInsert, &block, record.data(), &length, key, key_number);
}

inline int16_t stop_engine() {
  uint32_t length = 0;
  return call(btrieve::kOpStop, nullptr, nullptr, &length, nullptr, 0);
}

// One open file: calls by position block with a record buffer and a key buffer of their own.
class OpenFile {
 public:
  int16_t open(const std::string& path, int8_t mode = btrieve::kOpenNormal) { return open_file(block, path, mode); }
  int16_t close() { return close_file(block); }

  // Any get or step operation; record and key hold what came back.
  int16_t get(uint16_t op, int8_t key_number, const std::string& key_value = {}) {
    // Clears what the previous call left, so a short key_value is followed by zeros and not by old
    // key bytes.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, key_value.data(), std::min(key_value.size(), sizeof key));
    uint8_t data[70000];
    uint32_t length = sizeof data;
    int16_t status = call(op, &block, data, &length, key, key_number);
    // length went in as the buffer's size and is read back as the record's. On any status but kOk
    // the record is emptied, so a test can't mistake an earlier record for a result.
    record.assign(reinterpret_cast<const char*>(data), status == btrieve::kOk ? length : 0);
    return status;
  }
  // Passes the shared key buffer as the last call left it, without clearing it.
  int16_t write(uint16_t op, std::string data, int8_t key_number = 0) {
    uint32_t length = static_cast<uint32_t>(data.size());
    return call(op, &block, data.data(), &length, key, key_number);
  }
  int16_t remove() {
    uint32_t length = 0;
    return call(btrieve::kOpDelete, &block, nullptr, &length, key, 0);
  }
  // The position comes back as 4 bytes in the data buffer; pos is meaningful only when the status
  // is kOk.
  int16_t position(uint32_t& pos) {
    uint8_t data[4];
    uint32_t length = sizeof data;
    int16_t status = call(btrieve::kOpGetPosition, &block, data, &length, key, 0);
    pos = btrieve::spec_get32(data);
    return status;
  }
  int16_t direct(uint32_t pos, int8_t key_number) {
    uint8_t data[70000];
    // The wanted position goes in through the first 4 bytes of the same buffer that receives the
    // record.
    btrieve::spec_put32(data, pos);
    uint32_t length = sizeof data;
    int16_t status = call(btrieve::kOpGetDirect, &block, data, &length, key, key_number);
    record.assign(reinterpret_cast<const char*>(data), status == btrieve::kOk ? length : 0);
    return status;
  }
  // Stat's record count, or -1.
  long count() {
    uint8_t data[2048];
    uint32_t length = sizeof data;
    if (call(btrieve::kOpStat, &block, data, &length, key, 0) != btrieve::kOk) return -1;
    return static_cast<long>(btrieve::spec_get32(data + btrieve::file_spec::kRecordCount));
  }

  PositionBlock block;
  char key[255] = {};
  std::string record;
};

// Sends an operation with no position block, data or key, so it suits only operations that need
// none of them.
inline int16_t step_op(uint16_t op) {
  uint32_t length = 0;
  return call(op, nullptr, nullptr, &length, nullptr, 0);
}

// Every test starts and ends with the engine stopped, so no test sees another's files.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { stop_engine(); }
  void TearDown() override { stop_engine(); }
  // Destroyed after TearDown has run, so the engine is stopped before the directory is deleted.
  ScratchDir dir_;
};

}  // namespace btrieve_test

// What the Transaction Manager's tests share: the record manager bound once (the test program lives
// apart from bin/, so WBTRV32.so is loaded from $BIN_DIR first, as it would sit beside a server),
// a scratch directory, captured log lines, the UPS item type table and shipment builders.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "../src/tm_btrieve.h"

namespace tm_test {

inline std::vector<std::string>& log_lines() {
  static std::vector<std::string> lines;
  return lines;
}
inline void capture_line(const char* line) { log_lines().push_back(line); }

// Loads the record manager from the build's bin directory and binds it through the product's path.
inline void bind_record_manager() {
  static bool bound = false;
  if (bound) return;
  const char* bin = std::getenv("BIN_DIR");
  ASSERT_NE(bin, nullptr);
  ASSERT_NE(dlopen((std::string(bin) + "/WBTRV32.so").c_str(), RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
  char message[256] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1) << message;
  bound = true;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tm_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  // A path with the separator at the end, as the Transaction Manager's directory prefixes are.
  std::string prefix() const { return path_ + "/"; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The UPS rate server's item types.
inline const std::vector<ItemTypeEntry>& ups_types() {
  static const std::vector<ItemTypeEntry> types{{0, 620}, {1, 208}, {2, 252}, {-1, 264}, {-2, 160}};
  return types;
}

// Where package() marks a package with its MSN, inside the smallest package of the tests.
constexpr size_t kMark = 60;

// A package: the top item with its record header values and a mark in its carrier bytes.
inline TransactionItemPtr package(int32_t msn, int32_t bundle = 1, uint16_t shipper = 7, uint16_t length = 620) {
  auto top = std::make_unique<TransactionItem>(kItemTypePackage, length);
  RecordHeader head = load_as<RecordHeader>(top->bytes().data());
  head.msn = msn;
  head.bundle_id = bundle;
  head.shipper_id = shipper;
  head.ship_date = 6000u << 16;
  store_as(top->bytes().data(), head);
  top->bytes()[kMark] = static_cast<uint8_t>(msn);
  return top;
}

inline int32_t msn_of(const TransactionItem& item) { return load_as<RecordHeader>(item.bytes().data()).msn; }

// A field table row.
inline FieldRow field_row(uint16_t id, uint16_t offset, uint16_t length, uint16_t key_type, bool on) {
  FieldRow row{};
  store_as<uint16_t>(row.id, id);
  std::snprintf(row.name, sizeof row.name, "FIELD%u", id);
  store_as<uint16_t>(row.offset, offset);
  store_as<uint16_t>(row.length, length);
  store_as<uint16_t>(row.key_type, key_type);
  row.flags = static_cast<uint8_t>(0x01 | (on ? kFieldSwitchedOn : 0));
  return row;
}

// A call on an open file's position block, around the Transaction Manager (for looking at what the
// record manager holds).
inline int16_t raw_call(TransactionFile& file, uint16_t op, void* data, uint32_t& length, int8_t key_number,
                        const void* key_value = nullptr, size_t key_size = 0) {
  char key[trn_btrieve::kKeyLength] = {};
  if (key_value) std::memcpy(key, key_value, key_size);
  return trn_btrieve::call(op, file.position_block.get(), data, &length, key, key_number);
}

// Stat of an open file.
inline std::vector<uint8_t> stat_of(TransactionFile& file) {
  std::vector<uint8_t> out(2048);
  uint32_t length = static_cast<uint32_t>(out.size());
  EXPECT_EQ(raw_call(file, trn_btrieve::kStat, out.data(), length, 0), 0);
  out.resize(length);
  return out;
}

class TmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bind_record_manager();
    log_lines().clear();
    trn_set_log_sink(capture_line);
  }
  void TearDown() override {
    trn_set_log_sink(nullptr);
    trn_stop_engine();
  }
  std::string trans() const { return dir_.prefix() + "TRANS.$"; }
  ScratchDir dir_;
};

}  // namespace tm_test

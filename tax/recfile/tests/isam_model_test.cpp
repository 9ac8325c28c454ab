// Random adds, rewrites, deletes and walks over three keys, checked against std::map and
// std::multimap models, with the files reopened between rounds and their trees checked by the
// independent reader.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "test_support.h"

namespace {

using namespace recfile;

// 40-byte records: 6-byte unique code, 10-byte name (repeats), 4-byte raw amount (repeats).
constexpr uint16_t kLength = 40;
// Each entry is offset, length and flags, and offset -1 ends the list. Key 0 lacks 0x80 and so
// refuses repeats; the other two admit them through the tie-breaker. Bytes 20 to 39 belong to no
// key.
const KeyDescEntry kKeys[] = {{0, 6, 1}, {6, 10, 0x80 | 1}, {16, 4, 0x80 | 5}, {-1, 0, 0}};

// Keys with repeats order by key bytes, then by the serial the record got when it was added
// (a rewrite keeps it).
struct Model {
  // std::string compares its bytes as unsigned, so 0xFF sorts after 0x03. The file must order raw
  // keys the same way for the walks to agree.
  std::map<std::string, std::pair<std::string, uint32_t>> by_code;  // code -> record, serial
  std::map<std::pair<std::string, uint32_t>, std::string> by_name, by_amount;
  uint32_t last_serial = 0;

  static std::string name_of(const std::string& r) { return r.substr(6, 10); }
  static std::string amount_of(const std::string& r) { return r.substr(16, 4); }
  void add(const std::string& r, uint32_t serial = 0) {
    // Serials start at 1, which leaves 0 free to mean a new record. The code must not be present
    // already, or the old name and amount entries would stay behind.
    if (serial == 0) serial = ++last_serial;
    std::string code = r.substr(0, 6);
    by_code[code] = {r, serial};
    by_name[{name_of(r), serial}] = code;
    by_amount[{amount_of(r), serial}] = code;
  }
  uint32_t erase(const std::string& code) {
    // Copies record and serial out of the map, because both are still needed after the entry is
    // gone. at() throws on a code the model doesn't hold.
    auto [r, serial] = by_code.at(code);
    by_name.erase({name_of(r), serial});
    by_amount.erase({amount_of(r), serial});
    by_code.erase(code);
    return serial;
  }
  std::vector<std::string> order(int key) const {
    std::vector<std::string> codes;
    if (key == 0) {
      for (auto& [code, r] : by_code) codes.push_back(code);
    } else {
      for (auto& [k, code] : key == 1 ? by_name : by_amount) codes.push_back(code);
    }
    return codes;
  }
};

std::string random_record(std::mt19937& random) {
  std::string r(kLength, '\0');
  char code[7];
  // Just 400 codes for 1800 operations, so repeated adds, deletes and rewrites of existing records
  // come up often.
  std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(random() % 400));
  std::memcpy(&r[0], code, 6);
  static const char* names[] = {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS"};
  // strncpy fills the rest of the ten bytes with zeros, so equal names give equal keys.
  std::strncpy(&r[6], names[random() % 5], 10);
  // About a third of the bytes are 0xFF and the rest 0 to 3. That gives many repeats and also
  // checks that high bytes are not compared as negative.
  for (int i = 0; i < 4; ++i) r[16 + i] = static_cast<char>(random() % 3 == 0 ? 0xFF : random() % 4);
  for (int i = 20; i < kLength; ++i) r[i] = static_cast<char>('a' + random() % 26);
  return r;
}

std::vector<std::string> walk(IsamFile& file, int key, bool forward) {
  std::vector<std::string> codes;
  EXPECT_EQ(isam_select_key(file, key), 0);
  uint8_t* buffer = isam_alloc_record(&file, 0);
  int got;
  if (forward) {
    got = isam_read_first(file, buffer);
  } else {
    got = isam_read_first(file, buffer);  // then to the last entry
    // Reading past the last entry sets kStatusEnd and leaves the last record in the buffer, where
    // the backward walk begins. On an empty file got is 0 and both loops are skipped.
    while (got > 0 && isam_read_next(file, buffer) > 0 && isam_last_status(file) != kStatusEnd) {
    }
  }
  while (got > 0) {
    codes.emplace_back(reinterpret_cast<char*>(buffer), 6);
    got = forward ? isam_read_next(file, buffer) : isam_read_prev(file, buffer);
    // The status is checked after the read: at either end the buffer still holds the record
    // already collected, and without the break it would be listed twice.
    if (isam_last_status(file) == (forward ? kStatusEnd : kStatusStart)) break;
  }
  isam_free_record(buffer);
  // Turns the backward list round, so one model order serves both directions.
  if (!forward) std::reverse(codes.begin(), codes.end());
  return codes;
}

TEST(IsamModel, RandomOperationsAgreeWithTheModel) {
  recfile_test::TempDir dir;
  std::string name = dir.file("model");
  ASSERT_EQ(isam_create(name.c_str(), kLength, kKeys), 0);
  // A fixed seed makes a failing run repeatable, step by step.
  std::mt19937 random(20261231);
  Model model;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Even rounds open the file exclusively and odd ones shared, so both ways of writing work on a
    // file the other has left.
    uint16_t access = round % 2 ? (kUpdate | kShared) : (kUpdate | kExclusive);
    IsamPtr file = isam_open(name.c_str(), access);
    ASSERT_TRUE(file) << isam_error_text();
    uint8_t* buffer = isam_alloc_record(file.get(), 0);
    for (int op = 0; op < 300; ++op) {
      std::string r = random_record(random);
      std::string code = r.substr(0, 6);
      bool present = model.by_code.count(code) != 0;
      // 0 to 4 add, 5 to 7 delete and 8 to 9 rewrite. Half the operations are adds, some of which
      // are refused as repeats.
      int action = static_cast<int>(random() % 10);
      if (action < 5) {
        std::memcpy(buffer, r.data(), kLength);
        // A repeated unique key is no hard failure: the add returns 0 with kKeyPresent, and the
        // walks later show that no key kept a trace of it.
        ASSERT_EQ(isam_add(*file, buffer), present ? 0 : kLength) << isam_error_text();
        if (present) {
          EXPECT_EQ(last_error().code, kKeyPresent);
        } else {
          model.add(r);
        }
        continue;
      }
      ASSERT_EQ(isam_select_key(*file, 0), 0);
      // Reading by key 0 needs just the six code bytes in the buffer. The record found becomes the
      // current one, on which the delete and the rewrite below act.
      std::memcpy(buffer, code.data(), 6);
      ASSERT_EQ(isam_read_equal(*file, buffer), present ? kLength : 0) << isam_error_text();
      if (!present) continue;
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), kLength), model.by_code[code].first);
      if (action < 8) {
        ASSERT_EQ(isam_delete(*file), 0) << isam_error_text();
        model.erase(code);
      } else {
        std::memcpy(buffer + 6, r.data() + 6, kLength - 6);  // same code, new name and amount
        ASSERT_EQ(isam_rewrite(*file, buffer), kLength) << isam_error_text();
        // The arguments are evaluated before add runs, so erase has removed the old entry and
        // returned its serial. The record keeps its place among equal names.
        model.add(code + r.substr(6), model.erase(code));
      }
    }
    isam_free_record(buffer);
    for (int key = 0; key < 3; ++key) {
      EXPECT_EQ(walk(*file, key, true), model.order(key)) << "key " << key;
      EXPECT_EQ(walk(*file, key, false), model.order(key)) << "key " << key << " backward";
    }
    ASSERT_EQ(isam_close(std::move(file)), 0);
    for (const char* tree : {"0", "1", "2"}) {
      auto t = recfile_test::read_with_python("tree", name + ".nx", tree);
      EXPECT_EQ(t["problems.count"], "0") << t["problems.0"];
      // Each record has one entry in each tree, repeats included, so the three counts must equal
      // the number of records.
      EXPECT_EQ(t["entries.count"], std::to_string(model.by_code.size()));
    }
  }
}

}  // namespace

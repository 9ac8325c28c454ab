// Record operations one by one: inserts and their refusals, gets along keys of each type, currency
// after updates and deletes, positions, steps, key-only gets, and supplemental indexes.
#include "btrieve_fixture.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

// 32-byte records: key 0 unique 4-byte binary at 1; key 1 duplicate, modifiable 4-byte unsigned
// binary at 5; key 2 duplicate, modifiable 8-byte zero-terminated string at 9.
constexpr uint16_t kRecordLength = 32;

// Key positions in the create spec count from 1 and the offsets here from 0, so key 1 at position
// 5 is written at offset 4 and key 2 at position 9 at offset 8. Offsets 16 to 31 belong to no key
// and keep the fill, which lets a test tell two versions of a record apart.
std::string record(uint32_t id, uint32_t group, const std::string& name, char fill = '.') {
  std::string r(kRecordLength, fill);
  put_u32(r, 0, id);
  put_u32(r, 4, group);
  std::string padded = name;
  // Short names are filled up with zeros, which end the string for key 2; a name longer than 8
  // bytes would be cut and one of exactly 8 has no terminator.
  padded.resize(8, '\0');
  r.replace(8, 8, padded);
  return r;
}

std::string u32(uint32_t v) {
  std::string s(4, '\0');
  put_u32(s, 0, v);
  return s;
}

// Gives each test an empty three-key file, already open as f_. A test that needs another handle or
// another layout opens an OpenFile of its own beside it.
class Records : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path_ = dir_.file("R.DAT");
    ASSERT_EQ(create_file(path_, create_spec(kRecordLength, 512, 0, 3,
                                             {{1, 4, kKeyBinary},
                                              {5, 4, kKeyDuplicates | kKeyModifiable | kKeyExtendedType,
                                               kTypeUnsignedBinary},
                                              {9, 8, kKeyDuplicates | kKeyModifiable | kKeyExtendedType, kTypeZstring}})),
              kOk);
    ASSERT_EQ(f_.open(path_), kOk);
  }
  std::string path_;
  OpenFile f_;
};

TEST_F(Records, BinaryKeysOrderAsUnsignedNumbers) {
  // Values that differ only in their high bytes, and ones that would be negative as signed numbers.
  const uint32_t ids[] = {0x00000100, 0x000000ff, 0x80000000, 0x7fffffff, 0xffffffff, 0, 0x00010000};
  for (uint32_t id : ids) ASSERT_EQ(f_.write(kOpInsert, record(id, 0, "n")), kOk);
  std::vector<uint32_t> seen;
  // The loop ends on any status other than kOk, so an error would also stop it; the list compared
  // below and the further Get Next, which must still say end of file, show that it ran off the
  // end.
  for (int16_t s = f_.get(kOpGetFirst, 0); s == kOk; s = f_.get(kOpGetNext, 0)) seen.push_back(get_u32(f_.record, 0));
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0xff, 0x100, 0x10000, 0x7fffffff, 0x80000000, 0xffffffff}));
  EXPECT_EQ(f_.get(kOpGetNext, 0), kEndOfFile);

  // Key 0 exists in the file, so a strict comparison must pass over it to 0xff.
  ASSERT_EQ(f_.get(kOpGetGreater, 0, u32(0)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 0xffu);
  EXPECT_EQ(get_u32(std::string(f_.key, 4), 0), 0xffu);  // the found key comes back
  ASSERT_EQ(f_.get(kOpGetLessOrEqual, 0, u32(0x7fffffff)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 0x7fffffffu);
  ASSERT_EQ(f_.get(kOpGetLess, 0, u32(0x7fffffff)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 0x10000u);
  ASSERT_EQ(f_.get(kOpGetGreaterOrEqual, 0, u32(0x80000000)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 0x80000000u);
  ASSERT_EQ(f_.get(kOpGetLast, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 0xffffffffu);
  // Range gets that run past either end give kEndOfFile, while an equal get for a missing value
  // gives kKeyNotFound; callers have to tell the two apart.
  EXPECT_EQ(f_.get(kOpGetGreater, 0, u32(0xffffffff)), kEndOfFile);
  EXPECT_EQ(f_.get(kOpGetEqual, 0, u32(5)), kKeyNotFound);
  EXPECT_EQ(f_.get(kOpGetLess, 0, u32(0)), kEndOfFile);
}

// The ids are inserted as 3, 1, 2, 9, out of order, so that insertion order among the equal groups
// cannot be mistaken for order by id.
TEST_F(Records, DuplicatesComeInInsertionOrderBothWays) {
  ASSERT_EQ(f_.write(kOpInsert, record(3, 7, "c")), kOk);
  ASSERT_EQ(f_.write(kOpInsert, record(1, 7, "a")), kOk);
  ASSERT_EQ(f_.write(kOpInsert, record(2, 6, "b")), kOk);
  ASSERT_EQ(f_.write(kOpInsert, record(9, 7, "d")), kOk);
  std::vector<uint32_t> forward, backward;
  // Get Equal has to land on the first duplicate of group 7, or the walk would miss some. Record 2
  // of group 6 sorts before the start and is not seen.
  for (int16_t s = f_.get(kOpGetEqual, 1, u32(7)); s == kOk; s = f_.get(kOpGetNext, 1))
    forward.push_back(get_u32(f_.record, 0));
  // This walk starts at the end of the whole key, so after the three records of group 7 it goes on
  // into group 6 and ends with id 2.
  for (int16_t s = f_.get(kOpGetLast, 1); s == kOk; s = f_.get(kOpGetPrevious, 1))
    backward.push_back(get_u32(f_.record, 0));
  EXPECT_EQ(forward, (std::vector<uint32_t>{3, 1, 9}));
  EXPECT_EQ(backward, (std::vector<uint32_t>{9, 1, 3, 2}));
  // Less or equal stands on the last duplicate, so a backward walk from it sees them all.
  ASSERT_EQ(f_.get(kOpGetLessOrEqual, 1, u32(7)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 9u);
}

TEST_F(Records, ZeroTerminatedStringsCompareUpToTheirEnd) {
  std::string tail_a = record(1, 0, "AB"), tail_b = record(2, 0, "ABC");
  // Key 2 covers offsets 8 to 15: 'A', 'B', the terminator at 10, then this byte, which is inside
  // the key field but past the string's end.
  tail_a[11] = 'x';  // bytes after the terminator do not count
  ASSERT_EQ(f_.write(kOpInsert, tail_a), kOk);
  ASSERT_EQ(f_.write(kOpInsert, tail_b), kOk);
  ASSERT_EQ(f_.write(kOpInsert, record(3, 0, "AA")), kOk);
  // The length is given because a string built from the literal alone would stop at the inner
  // zero. The bytes after the zero differ from those stored in record 1, and the key must still
  // match it.
  std::string ab("AB\0zzzzz", 8);
  ASSERT_EQ(f_.get(kOpGetEqual, 2, ab), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 1u);
  ASSERT_EQ(f_.get(kOpGetNext, 2), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 2u);
  ASSERT_EQ(f_.get(kOpGetFirst, 2), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 3u);
}

// Tries one refusal after another against a file with a single record: a repeated unique key, a
// record one byte short, one a byte too long, and a key number past the last key, 2.
TEST_F(Records, RefusedInsertsChangeNothing) {
  ASSERT_EQ(f_.write(kOpInsert, record(1, 1, "a")), kOk);
  EXPECT_EQ(f_.write(kOpInsert, record(1, 2, "b")), kDuplicateKey);
  EXPECT_EQ(f_.write(kOpInsert, record(2, 2, "b").substr(0, 31)), kDataBufferLength);
  EXPECT_EQ(f_.write(kOpInsert, record(2, 2, "b") + "x"), kDataBufferLength);
  EXPECT_EQ(f_.write(kOpInsert, record(2, 2, "b"), 3), kInvalidKeyNumber);
  EXPECT_EQ(f_.count(), 1);
  // The refused record left no entry on the other keys either.
  EXPECT_EQ(f_.get(kOpGetEqual, 1, u32(2)), kKeyNotFound);
}

TEST_F(Records, VariableLengthRecordsKeepTheirLength) {
  const std::string path = dir_.file("V.DAT");
  ASSERT_EQ(create_file(path, create_spec(8, 512, kFileVariableLength, 1, {{1, 4, kKeyBinary}})), kOk);
  OpenFile v;
  ASSERT_EQ(v.open(path), kOk);
  // 4 bytes of id and 5000 of filler make 5004, far beyond the fixed part of 8.
  std::string long_record = u32(5) + std::string(5000, 'L');
  ASSERT_EQ(v.write(kOpInsert, long_record), kOk);
  EXPECT_EQ(v.write(kOpInsert, u32(6) + "abc"), kDataBufferLength);  // shorter than the fixed part
  ASSERT_EQ(v.get(kOpGetEqual, 0, u32(5)), kOk);
  EXPECT_EQ(v.record, long_record);

  // A buffer too small for the record gets what fits and status 22.
  uint8_t small[100];
  // The length goes both ways: it tells the engine the room in the buffer and comes back as the
  // number of bytes stored, here 100 and not the record's full 5004.
  uint32_t length = sizeof small;
  char key[255] = {};
  std::memcpy(key, u32(5).data(), 4);
  EXPECT_EQ(call(kOpGetEqual, &v.block, small, &length, key, 0), kDataBufferLength);
  EXPECT_EQ(length, sizeof small);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 100), long_record.substr(0, 100));
}

TEST_F(Records, CurrencyStatusesAndBufferChecks) {
  ASSERT_EQ(f_.write(kOpInsert, record(1, 1, "a")), kOk);
  // Currency belongs to the handle: f_ has just inserted a record, yet a second open of the same
  // file starts with no position, so next, update, delete and position are all refused.
  OpenFile fresh;
  ASSERT_EQ(fresh.open(path_), kOk);
  EXPECT_EQ(fresh.get(kOpGetNext, 0), kInvalidPositioning);
  EXPECT_EQ(fresh.write(kOpUpdate, record(1, 1, "a")), kInvalidPositioning);
  EXPECT_EQ(fresh.remove(), kInvalidPositioning);
  uint32_t pos;
  EXPECT_EQ(fresh.position(pos), kInvalidPositioning);
  ASSERT_EQ(fresh.get(kOpGetFirst, 0), kOk);
  // The key path now runs along key 0, and Get Next may not switch to another key; a get that sets
  // a new path is needed first.
  EXPECT_EQ(fresh.get(kOpGetNext, 1), kDifferentKeyNumber);
  EXPECT_EQ(fresh.get(kOpGetFirst, 3), kInvalidKeyNumber);
  EXPECT_EQ(fresh.get(kOpGetFirst, -1), kInvalidKeyNumber);

  uint8_t data[64];
  uint32_t length = sizeof data;
  char key[255] = {};
  // The last argument is the key buffer's length; 7 bytes cannot take the 8-byte key 2.
  EXPECT_EQ(call(kOpGetFirst, &fresh.block, data, &length, key, 2, 7), kKeyBufferTooShort);
  EXPECT_EQ(call(kOpGetFirst, &fresh.block, nullptr, &length, key, 0), kDataBufferLength);
  EXPECT_EQ(call(kOpGetFirst, &fresh.block, data, nullptr, key, 0), kDataBufferLength);
  EXPECT_EQ(fresh.close(), kOk);
}

TEST_F(Records, UpdatesMoveModifiableKeysOnly) {
  ASSERT_EQ(f_.write(kOpInsert, record(1, 5, "a")), kOk);
  ASSERT_EQ(f_.write(kOpInsert, record(2, 5, "b")), kOk);
  ASSERT_EQ(f_.get(kOpGetEqual, 0, u32(1)), kOk);
  // The id would change from 1 to 3, and key 0 was created without kKeyModifiable. The refusal
  // keeps the current record, since the next update goes through without another get.
  EXPECT_EQ(f_.write(kOpUpdate, record(3, 5, "a")), kKeyNotModifiable);
  ASSERT_EQ(f_.write(kOpUpdate, record(1, 9, "z", '!')), kOk);
  // Record 1 moved from group 5 to 9, so group 5 now holds record 2 alone and the next record
  // along key 1 is the moved one.
  EXPECT_EQ(f_.get(kOpGetEqual, 1, u32(5)), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 2u);
  EXPECT_EQ(f_.get(kOpGetNext, 1), kOk);
  EXPECT_EQ(get_u32(f_.record, 4), 9u);
  EXPECT_EQ(f_.record[31], '!');
  EXPECT_EQ(f_.get(kOpGetEqual, 2, "z"), kOk);
}

// After a delete there is no current record, so a second delete is refused, but the place in the
// order remains: with 2 gone next gives 3, and with 3 gone as well previous gives 1.
TEST_F(Records, DeleteKeepsThePlaceForNextAndStep) {
  for (uint32_t id = 1; id <= 4; ++id) ASSERT_EQ(f_.write(kOpInsert, record(id, 0, "n")), kOk);
  ASSERT_EQ(f_.get(kOpGetEqual, 0, u32(2)), kOk);
  ASSERT_EQ(f_.remove(), kOk);
  EXPECT_EQ(f_.remove(), kInvalidPositioning);
  ASSERT_EQ(f_.get(kOpGetNext, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 3u);
  ASSERT_EQ(f_.remove(), kOk);
  ASSERT_EQ(f_.get(kOpGetPrevious, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 1u);

  ASSERT_EQ(f_.get(kOpStepFirst, 0), kOk);
  ASSERT_EQ(f_.remove(), kOk);
  // Records 2 and 3 were deleted above and 1 just now, so the step from the place of 1 must pass
  // all the gaps to reach 4.
  ASSERT_EQ(f_.get(kOpStepNext, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 4u);
  EXPECT_EQ(f_.get(kOpStepNext, 0), kEndOfFile);
  EXPECT_EQ(f_.count(), 1);
}

// The ids are inserted as 30, 10, 20, so physical order differs from key order and a step that
// followed key 0 would show.
TEST_F(Records, StepsGoInPhysicalOrderAndDropTheKeyPath) {
  for (uint32_t id : {30u, 10u, 20u}) ASSERT_EQ(f_.write(kOpInsert, record(id, 0, "n")), kOk);
  std::vector<uint32_t> seen;
  for (int16_t s = f_.get(kOpStepFirst, 0); s == kOk; s = f_.get(kOpStepNext, 0)) seen.push_back(get_u32(f_.record, 0));
  EXPECT_EQ(seen, (std::vector<uint32_t>{30, 10, 20}));
  EXPECT_EQ(f_.get(kOpGetNext, 0), kInvalidPositioning);
}

TEST_F(Records, PositionsLeadBackToTheirRecords) {
  for (uint32_t id : {10u, 20u, 30u}) ASSERT_EQ(f_.write(kOpInsert, record(id, 0, "n")), kOk);
  ASSERT_EQ(f_.get(kOpGetEqual, 0, u32(20)), kOk);
  uint32_t pos = 0;
  ASSERT_EQ(f_.position(pos), kOk);
  // Moves the handle away from record 20, so that the direct get has to find it by its position
  // and not by what is current.
  ASSERT_EQ(f_.get(kOpGetFirst, 0), kOk);
  ASSERT_EQ(f_.direct(pos, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 20u);
  // Get Direct sets the key path too.
  ASSERT_EQ(f_.get(kOpGetNext, 0), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 30u);
  EXPECT_EQ(f_.direct(pos + 1000, 0), kInvalidRecordAddress);
  // The position is a good one here, so the refusal comes from the key number.
  EXPECT_EQ(f_.direct(pos, 5), kInvalidKeyNumber);
}

TEST_F(Records, KeyOnlyGetsLeaveTheDataBufferAlone) {
  ASSERT_EQ(f_.write(kOpInsert, record(0, 0, "ctl")), kOk);
  EXPECT_EQ(f_.get(kOpGetGreater + kKeyOnlyBias, 0, u32(0)), kEndOfFile);
  ASSERT_EQ(f_.write(kOpInsert, record(42, 0, "n")), kOk);
  uint8_t data[64];
  // A pattern the record does not hold at its start, so a write into the buffer would be noticed.
  std::memset(data, 0xAB, sizeof data);
  uint32_t length = sizeof data;
  char key[255] = {};
  // The zeroed key buffer doubles as the search value 0, so the get passes record 0 and writes the
  // found key, 42, back over it.
  ASSERT_EQ(call(kOpGetGreater + kKeyOnlyBias, &f_.block, data, &length, key, 0), kOk);
  EXPECT_EQ(get_u32(std::string(key, 4), 0), 42u);
  EXPECT_EQ(data[0], 0xAB);
  EXPECT_EQ(length, sizeof data);
  uint32_t pos;
  // A key-only get reads an index entry and not a record, so there is no physical position to hand
  // out.
  EXPECT_EQ(f_.position(pos), kInvalidPositioning);
  EXPECT_EQ(f_.get(kOpGetPrevious, 0), kOk);  // the key path is set
  EXPECT_EQ(get_u32(f_.record, 0), 0u);
}

TEST_F(Records, SupplementalIndexesAreBuiltUsedAndDropped) {
  for (uint32_t id = 1; id <= 5; ++id) {
    std::string r = record(id, id % 2, "n");
    // Offset 20 is position 21 in the index spec. The letter falls as the id rises, 'd' for id 1
    // down to '`' for id 5, so the new index runs opposite to key 0.
    r[20] = static_cast<char>('e' - id);
    ASSERT_EQ(f_.write(kOpInsert, r), kOk);
  }
  std::vector<uint8_t> spec;
  put_segment(spec, {21, 1, kKeyDuplicates | kKeyModifiable | kKeyExtendedType, kTypeString});
  uint32_t length = static_cast<uint32_t>(spec.size());
  // The file has keys 0 to 2, so the new index becomes key 3.
  ASSERT_EQ(call(kOpCreateIndex, &f_.block, spec.data(), &length, f_.key, 0), kOk);
  ASSERT_EQ(f_.get(kOpGetFirst, 3), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 5u);

  // A unique index over duplicate values is refused and leaves no trace.
  std::vector<uint8_t> unique;
  // Position 5 holds the group, which is id % 2 and so just 0 or 1 over five records; without
  // kKeyDuplicates the index cannot be built.
  put_segment(unique, {5, 4, kKeyBinary});
  length = static_cast<uint32_t>(unique.size());
  EXPECT_EQ(call(kOpCreateIndex, &f_.block, unique.data(), &length, f_.key, 0), kDuplicateKey);
  uint8_t stat[256];
  length = sizeof stat;
  ASSERT_EQ(call(kOpStat, &f_.block, stat, &length, f_.key, 0), kOk);
  EXPECT_EQ(spec_get16(stat + file_spec::kKeyCount), 4);
  // The stat buffer has 16 bytes for the file and then 16 for each key segment; with one segment
  // to a key, key 3 is at 16 + 3 * 16 = 64 and key 1 at 32.
  EXPECT_EQ(spec_get16(stat + 64 + key_spec::kFlags) & kKeySupplemental, kKeySupplemental);
  EXPECT_EQ(spec_get32(stat + 64 + key_spec::kUniqueValues), 5u);
  // Counts distinct values, not records: five records share the two groups 0 and 1, while the
  // letters of key 3 are all different.
  EXPECT_EQ(spec_get32(stat + 32 + key_spec::kUniqueValues), 2u);

  length = 0;
  // Key 1 was made with the file, and just supplemental indexes can be dropped.
  EXPECT_EQ(call(kOpDropIndex, &f_.block, nullptr, &length, f_.key, 1), kOperationNotAllowed);
  EXPECT_EQ(call(kOpDropIndex, &f_.block, nullptr, &length, f_.key, 9), kInvalidKeyNumber);
  ASSERT_EQ(call(kOpDropIndex, &f_.block, nullptr, &length, f_.key, 3), kOk);
  EXPECT_EQ(f_.get(kOpGetFirst, 3), kInvalidKeyNumber);

  // The index survives a reopen, with its flags.
  ASSERT_EQ(call(kOpCreateIndex, &f_.block, spec.data(), &(length = 16), f_.key, 0), kOk);
  ASSERT_EQ(f_.close(), kOk);
  ASSERT_EQ(f_.open(path_), kOk);
  ASSERT_EQ(f_.get(kOpGetLast, 3), kOk);
  EXPECT_EQ(get_u32(f_.record, 0), 1u);
}

TEST_F(Records, DroppingAnIndexRenumbersTheKeysAfterIt) {
  ASSERT_EQ(f_.write(kOpInsert, record(1, 0, "n")), kOk);
  std::vector<uint8_t> spec;
  put_segment(spec, {21, 1, kKeyDuplicates | kKeyModifiable});
  uint32_t length = 16;
  ASSERT_EQ(call(kOpCreateIndex, &f_.block, spec.data(), &length, f_.key, 0), kOk);
  // The spec has to describe one segment for this call, so the first index's segment is taken out
  // before the second is put in.
  spec.clear();
  put_segment(spec, {22, 2, kKeyDuplicates | kKeyModifiable | kKeyBinary});
  length = 16;
  ASSERT_EQ(call(kOpCreateIndex, &f_.block, spec.data(), &length, f_.key, 0), kOk);
  ASSERT_EQ(f_.get(kOpGetFirst, 4), kOk);
  length = 0;
  ASSERT_EQ(call(kOpDropIndex, &f_.block, nullptr, &length, f_.key, 3), kOk);
  // The walk on the old key 4 goes on as key 3.
  EXPECT_EQ(f_.get(kOpGetNext, 3), kEndOfFile);
  uint8_t stat[256];
  length = sizeof stat;
  ASSERT_EQ(call(kOpStat, &f_.block, stat, &length, f_.key, 0), kOk);
  // The entry at 64, that of key 3, now describes the index at position 22, which was key 4 before
  // the drop.
  EXPECT_EQ(spec_get16(stat + 64 + key_spec::kPosition), 22);
  EXPECT_EQ(stat[64 + key_spec::kKeyNumber], 3);
}

TEST_F(Records, SegmentedKeysOrderSegmentBySegment) {
  const std::string path = dir_.file("S.DAT");
  // Two segments make one key, hence the count of 1: kKeySegmented on the first says that the key
  // goes on in the next, and the last one goes without it.
  ASSERT_EQ(create_file(path, create_spec(12, 512, 0, 1,
                                          {{1, 4, kKeySegmented | kKeyDuplicates | kKeyExtendedType, kTypeZstring},
                                           {5, 2, kKeyDuplicates | kKeyBinary}})),
            kOk);
  OpenFile s;
  ASSERT_EQ(s.open(path), kOk);
  // The number is stored low byte first, so 0x0200 becomes 00 02 and 0x0001 becomes 01 00.
  // Compared byte by byte 0x0200 would come first; as numbers 1 does, which is what the binary
  // segment must give.
  auto rec = [](const std::string& name, uint16_t n) {
    std::string r(12, '\0');
    r.replace(0, name.size(), name);
    r[4] = static_cast<char>(n & 0xff);
    r[5] = static_cast<char>(n >> 8);
    return r;
  };
  ASSERT_EQ(s.write(kOpInsert, rec("B", 1)), kOk);
  ASSERT_EQ(s.write(kOpInsert, rec("A", 0x0200)), kOk);
  ASSERT_EQ(s.write(kOpInsert, rec("A", 0x0001)), kOk);
  std::vector<std::string> seen;
  for (int16_t st = s.get(kOpGetFirst, 0); st == kOk; st = s.get(kOpGetNext, 0)) seen.push_back(s.record);
  // The name decides first, so "B" with 1 comes after "A" with 0x200; the number counts only
  // between the two records named "A".
  EXPECT_EQ(seen, (std::vector<std::string>{rec("A", 1), rec("A", 0x200), rec("B", 1)}));
}

}  // namespace
}  // namespace btrieve_test

// Keyed record files: key descriptions, adds that meet a present key, the search modes, walks,
// rewrites and deletes, and what open refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "node_cache.h"
#include "recfile/error.h"
#include "recfile/isam.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::file_bytes;
using recfile_test::read_with_python;
using recfile_test::TempDir;

// 50-byte records: a unique 7-byte code, then a 20-byte name that may repeat.
struct Rec {
  // Not null-terminated when full: a 7-character code takes up the whole field, so readers must
  // bound the length.
  char code[7];
  // Puts the name at offset 10 and the note at 30, the offsets that the key table and
  // Record::note() spell out as plain numbers.
  char pad[3];
  char name[20];
  char note[20];
};
// The length 50 is repeated as a literal in the create calls and in the expected return values, so
// a field of another size must stop the build here.
static_assert(sizeof(Rec) == 50);

// Entries are offset, length and flags, and an offset of -1 ends the list. Key 0 is the code at
// 0..6; key 1 is the name at 10..29, where 0x80 lets values repeat.
const KeyDescEntry kKeys[] = {{0, 7, 1}, {10, 20, 0x80 | 1}, {-1, 0, 0}};

// Owns one record buffer from the library. The library keeps a 4-byte serial directly in front of
// the bytes it hands out, so the buffer has to come from isam_alloc_record and not from a plain
// array.
class Record {
 public:
  Record() : bytes_(isam_alloc_record(nullptr, sizeof(Rec))) {}
  ~Record() { isam_free_record(bytes_); }
  // Delegating to the default constructor first means the buffer exists before set() copies into
  // it.
  Record(const char* code, const char* name, const char* note = "") : Record() { set(code, name, note); }
  // Builds the record in a zeroed Rec, so short values are padded with zeros and bytes of an
  // earlier read do not survive. Text longer than its field is cut. The serial in front of the
  // buffer is left as it was.
  void set(const char* code, const char* name, const char* note = "") {
    Rec r{};
    std::memcpy(r.code, code, std::min(std::strlen(code), sizeof r.code));
    std::memcpy(r.name, name, std::min(std::strlen(name), sizeof r.name));
    std::memcpy(r.note, note, std::min(std::strlen(note), sizeof r.note));
    std::memcpy(bytes_, &r, sizeof r);
  }
  uint8_t* data() { return bytes_; }
  // strnlen stops at 7 because a full code runs straight on into the padding with no terminator of
  // its own.
  std::string code() const { return std::string(reinterpret_cast<const char*>(bytes_), strnlen(reinterpret_cast<const char*>(bytes_), 7)); }
  std::string note() const { return std::string(reinterpret_cast<const char*>(bytes_ + 30), strnlen(reinterpret_cast<const char*>(bytes_ + 30), 20)); }
  // Meaningful after the library has filled it in, by a read or a rewrite; set() never writes it.
  uint32_t serial() const { return load_u32(bytes_ - 4); }

 private:
  uint8_t* bytes_;
};

// Gives each test a fresh two-key file, open for exclusive update. Tests that look at the files
// from outside close or reopen first when they need what a close writes.
class Isam : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_last_error();
    ASSERT_EQ(isam_create(name.c_str(), 50, kKeys), 0);
    open(kUpdate | kExclusive);
  }
  // Returns void because gtest's ASSERT macros leave the function with a plain return.
  void open(uint16_t access) {
    file = isam_open(name.c_str(), access);
    ASSERT_TRUE(file) << isam_error_text();
  }
  void reopen(uint16_t access = kUpdate | kExclusive) {
    // The close takes over the handle, so the member must be filled again by open() before it is
    // used.
    ASSERT_EQ(isam_close(std::move(file)), 0);
    open(access);
  }
  void add(const char* code, const char* name, const char* note = "") {
    Record r(code, name, note);
    // An add returns the record length, here 50. A key that is already present gives 0 and an
    // error gives -1, so testing for non-zero would not tell success from failure.
    ASSERT_EQ(isam_add(*file, r.data()), 50) << isam_error_text();
  }
  // Declaration order matters: name is initialised from dir, and file, declared last, is destroyed
  // before the directory that holds its files.
  TempDir dir;
  std::string name = dir.file("cust");
  IsamPtr file;
};

TEST(IsamCreate, KeyDescriptionsAreChecked) {
  TempDir dir;
  // Keys are refused for the sum of their parts as well as for a single part: 30 + 30 + 45 = 105
  // is over 100 although no segment is, and offset 45 with length 10 ends at 55 in a 50-byte
  // record.
  struct Case {
    const char* what;
    std::vector<KeyDescEntry> keys;
    int code;
  } cases[] = {
      {"continuation first", {{0, 4, 0x20 | 1}, {-1, 0, 0}}, kBadKeyDescription},
      {"eleven keys",
       {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1},
        {10, 1, 1}, {-1, 0, 0}},
       kBadKeyCount},
      {"no key", {{-1, 0, 0}}, kBadKeyCount},
      {"key of length 0", {{0, 0, 1}, {-1, 0, 0}}, kBadKeyDescription},
      {"negative offset", {{-2, 4, 1}, {-1, 0, 0}}, kBadKeyDescription},
      {"segment over 100", {{0, 101, 1}, {-1, 0, 0}}, kBadKeyDescription},
      {"segment past the record", {{45, 10, 1}, {-1, 0, 0}}, kBadKeyDescription},
      {"key over 100 in segments", {{0, 30, 1}, {30, 30, 0x20}, {0, 45, 0x20}, {-1, 0, 0}}, kBadKeyDescription},
      // Their trees would be made 2 and 4 bytes long, and open would refuse the file.
      {"16-bit key of 4 bytes", {{0, 4, 3}, {-1, 0, 0}}, kBadKeyDescription},
      {"32-bit key in parts of 2 and 4", {{0, 2, 4}, {2, 4, 0x20}, {-1, 0, 0}}, kBadKeyDescription},
  };
  // Runs on through the accepted keys below, so no file name is used twice in the directory.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_last_error();
    std::string name = dir.file("k" + std::to_string(n++));
    EXPECT_EQ(isam_create(name.c_str(), 50, c.keys.data()), -1);
    EXPECT_EQ(last_error().code, c.code);
    isam_delete_files(name.c_str());
  }
  // With repeats the key is 4 longer in the tree, and the tree allows 100 with 4 more.
  clear_last_error();
  // The record is 100 bytes so that the segment itself fits and the tree's limit is what refuses
  // it: 93 + 4 + 4 = 101. The 92-byte key further down comes to exactly 100 and is accepted.
  EXPECT_EQ(isam_create(dir.file("long").c_str(), 100, std::vector<KeyDescEntry>{{0, 93, 0x80 | 1}, {-1, 0, 0}}.data()), -1);
  EXPECT_EQ(last_error().code, kKeyTooLong);
  // Integer keys of their own width, or with flags that keep the tree at the key's length.
  for (const std::vector<KeyDescEntry>& keys : {std::vector<KeyDescEntry>{{0, 2, 3}, {-1, 0, 0}},
                                                 std::vector<KeyDescEntry>{{0, 2, 4}, {2, 2, 0x20}, {-1, 0, 0}},
                                                 std::vector<KeyDescEntry>{{0, 4, 0x40 | 3}, {-1, 0, 0}}}) {
    std::string name = dir.file("k" + std::to_string(n++));
    ASSERT_EQ(isam_create(name.c_str(), 50, keys.data()), 0) << isam_error_text();
    // Creating the file is half the check; opening it shows that the stored description and the
    // trees made from it agree.
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    ASSERT_TRUE(file) << isam_error_text();
    EXPECT_EQ(isam_close(std::move(file)), 0);
  }
  std::string name = dir.file("ok");
  ASSERT_EQ(isam_create(name.c_str(), 100, std::vector<KeyDescEntry>{{0, 92, 0x80 | 1}, {-1, 0, 0}}.data()), 0);
  EXPECT_TRUE(isam_file_exists(name.c_str()));
  isam_delete_files(name.c_str());
  EXPECT_FALSE(isam_file_exists(name.c_str()));
}

// A flush writes the headers out while the file stays open: a copy taken then opens with every
// record added so far. Its failures are recorded as operation 307.
TEST_F(Isam, FlushWritesTheHeadersOfAnOpenFile) {
  add("A1", "ONE");
  add("A2", "TWO");
  add("A3", "ONE");
  ASSERT_EQ(isam_flush(*file), 0) << isam_error_text();
  std::string copy = dir.file("copy");
  // Both files are copied while the original handle is still open, so what the copy shows was
  // written by the flush and not by a close.
  for (const char* ext : {".dt", ".nx"}) recfile_test::write_bytes(copy + ext, file_bytes(name + ext));
  IsamPtr copied = isam_open(copy.c_str(), kReadOnly | kExclusive);
  ASSERT_TRUE(copied) << isam_error_text();
  Record r;
  int count = 0;
  // A step past the last record still returns 50 and gives that record again, with kStatusEnd. The
  // status must therefore end the loop before the count goes up; the return value alone would
  // never do so.
  for (int got = isam_read_first(*copied, r.data()); got > 0 && isam_last_status(*copied) != kStatusEnd;
       got = isam_read_next(*copied, r.data()))
    ++count;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(isam_close(std::move(copied)), 0);

  // A default-constructed handle has no files behind it, which is enough to make the flush fail.
  IsamFile none;
  clear_last_error();
  EXPECT_EQ(isam_flush(none), -1);
  EXPECT_EQ(last_error().function, 307);
  EXPECT_EQ(last_error().code, kBadArgument);
}

TEST_F(Isam, StoredKeyDescriptionAndTrees) {
  std::vector<uint8_t> dt = file_bytes(name + ".dt");
  // An empty data file is 312 bytes of header and key description start plus the 1024-byte user
  // header: 312 + 1024 = 1336.
  ASSERT_EQ(dt.size(), 1336u);
  // The 16-bit words from offset 312: the number of keys, then for each key its flags, offset and
  // length with -1 behind them. Flags come first here, unlike in KeyDescEntry. Key 1 is thus 0x81,
  // 10, 20, -1.
  const int16_t expected[] = {2, 1, 0, 7, -1, 0x80 | 1, 10, 20, -1, -1, 0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(load_i16(&dt[312 + 2 * i]), expected[i]) << i;
  auto h = read_with_python("header", name + ".nx");
  EXPECT_EQ(h["0.key_length"], "7");
  // 20 bytes of name plus the 4-byte serial that keeps repeated names apart.
  EXPECT_EQ(h["1.key_length"], "24");
  EXPECT_EQ(h["1.kind"], "17");  // string keys with the serial in front
  EXPECT_EQ(h["1.order"], "12");
  // A slot holds the 50-byte record and its 4-byte serial.
  EXPECT_EQ(read_with_python("header", name + ".dt")["0.block_size"], "54");
}

TEST_F(Isam, RepeatedKeysSortBySerial) {
  add("A1", "SMITH");
  add("A2", "JONES");
  add("A3", "SMITH");
  ASSERT_EQ(isam_select_key(*file, 1), 0);
  Record r;
  std::vector<std::string> walk;
  // The code is pushed before the status is looked at, so the last record shows up twice and the
  // expected walk ends in A3, A3. The limit of 5 ends the loop should kStatusEnd never come.
  for (int got = isam_read_first(*file, r.data()); got > 0 && walk.size() < 5; got = isam_read_next(*file, r.data())) {
    walk.push_back(r.code());
    if (isam_last_status(*file) == kStatusEnd) break;
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"A2", "A1", "A3", "A3"}));
  ASSERT_EQ(isam_close(std::move(file)), 0);
  auto tree = read_with_python("tree", name + ".nx", "1");
  // Entry 0 is JONES, so the two SMITHs are entries 1 and 2. The serial is stored low byte first:
  // 1 reads as 01000000.
  EXPECT_EQ(tree["entries.1.key"].substr(0, 8), "01000000") << "serial 1 leads A1's key";
  EXPECT_EQ(tree["entries.2.key"].substr(0, 8), "03000000");
  EXPECT_EQ(tree["problems.count"], "0");
}

TEST_F(Isam, KeyAlreadyPresentChangesNothing) {
  // Both passes work on the same file, hence a code for each mode: E1 from the exclusive pass
  // would be a present key in the shared one.
  for (uint16_t access : {kUpdate | kExclusive, kUpdate | kShared}) {
    SCOPED_TRACE(access);
    reopen(access);
    add(access & kShared ? "S1" : "E1", "FIRST");
    // Taken after the good add and before the refused one, so any byte that the refused add wrote
    // would show.
    std::vector<uint8_t> dt = file_bytes(name + ".dt"), nx = file_bytes(name + ".nx");
    Record twin(access & kShared ? "S1" : "E1", "SECOND");
    EXPECT_EQ(isam_add(*file, twin.data()), 0);
    EXPECT_EQ(last_error().code, kKeyPresent);
    EXPECT_EQ(file_bytes(name + ".dt"), dt);
    EXPECT_EQ(file_bytes(name + ".nx"), nx);
  }
  // A rewrite onto another record's code is refused the same way.
  Record r("S1", "");
  // The read makes S1 the current record, which is the one a rewrite replaces.
  ASSERT_EQ(isam_read_equal(*file, r.data()), 50);
  Record changed("E1", "FIRST");
  EXPECT_EQ(isam_rewrite(*file, changed.data()), 0);
  EXPECT_EQ(last_error().code, kKeyPresent);
  Record again("S1", "");
  // S1 must still be found under its old code, so the refused rewrite did not take its key out.
  ASSERT_EQ(isam_read_equal(*file, again.data()), 50);
}

// Four records searched by name: R1 is 10, R2 and R3 share 20, R4 is 30. They are added in that
// order to a new file, so their record numbers are 1 to 4.
class SearchModes : public Isam {
 protected:
  void SetUp() override {
    Isam::SetUp();
    add("R1", "10");
    add("R2", "20");
    add("R3", "20");
    add("R4", "30");
    ASSERT_EQ(isam_select_key(*file, 1), 0);
  }
  // The code of the record read, "" for not found.
  std::string read(const char* key, int mode) {
    // The buffer serves both ways: the search key goes in through the name field, and a found
    // record overwrites it.
    Record r("", key);
    int got = isam_read_key(*file, r.data(), mode);
    // EXPECT and not ASSERT, as a function that returns a string cannot use ASSERT.
    EXPECT_GE(got, 0) << isam_error_text();
    return got > 0 ? r.code() : "";
  }
};

TEST_F(SearchModes, TableOfModes) {
  // As the cases show, 1 looks below the key, 2 above it, 3 at or below, 4 at or above, and 5 for
  // an exact match. With equal keys, 3, 4 and 5 land on the first, R2; a search for 25 in mode 3
  // comes from above and lands on the last, R3.
  struct Case {
    const char* key;
    int mode;
    const char* want;
  } cases[] = {
      {"20", 1, "R1"}, {"20", 2, "R4"}, {"20", 3, "R2"}, {"25", 3, "R3"}, {"25", 4, "R4"}, {"25", 5, ""},
      {"35", 7, "R4"}, {"30", 2, ""},   {"10", 1, ""},   {"20", 5, "R2"}, {"20", 4, "R2"}, {"05", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.key, c.mode), c.want) << c.key << " mode " << c.mode;
  // Mode 6 inverts the search key: 0xCE 0xCF and the zeros behind become "10" and 0xFF bytes.
  EXPECT_EQ(read("\xCE\xCF", 6), "R2");
  Record r("", "20");
  // An unknown mode is an error, -1, and not the 0 of a key that was not found.
  EXPECT_EQ(isam_read_key(*file, r.data(), 8), -1);
  EXPECT_EQ(last_error().code, kBadArgument);
}

TEST(SearchModesDescending, InvertedSearchLandsWhereTheSearchOfItsKeyDoes) {
  TempDir dir;
  std::string name = dir.file("desc");
  // 0x40 makes the name key descending. The serial is part of the tree key, so its order turns
  // round as well and the newest of equal names comes first.
  const KeyDescEntry keys[] = {{0, 7, 1}, {10, 20, 0x40 | 0x80 | 1}, {-1, 0, 0}};
  ASSERT_EQ(isam_create(name.c_str(), 50, keys), 0);
  IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(file);
  // Enough equal keys to fill several nodes.
  auto add = [&](const char* code, const char* key) {
    Record r(code, key);
    ASSERT_EQ(isam_add(*file, r.data()), 50);
  };
  add("HIGH", "30");
  std::vector<std::string> equal;
  for (int i = 0; i < 60; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "E%02d", i);
    add(code, "20");
    // Inserting at the front builds the expected order, E59 down to E00.
    equal.insert(equal.begin(), code);
  }
  add("LOW", "10");
  ASSERT_EQ(isam_select_key(*file, 1), 0);
  // Tree order: 30, then the equal 20s newest first, then 10.
  std::vector<std::string> walk;
  Record r;
  for (int got = isam_read_first(*file, r.data()); got > 0 && isam_last_status(*file) != kStatusEnd;
       got = isam_read_next(*file, r.data())) {
    walk.push_back(r.code());
  }
  std::vector<std::string> want{"HIGH"};
  want.insert(want.end(), equal.begin(), equal.end());
  want.push_back("LOW");
  ASSERT_EQ(walk, want);
  for (const char* key : {"20", "25", "05"}) {
    SCOPED_TRACE(key);
    Record plain("", key);
    // Not every key need be found, so the result of the plain search is kept and compared, rather
    // than assumed to be 50.
    int want = isam_read_key(*file, plain.data(), 7);
    Record inverted("", key);
    // Bytes 10 to 29 are the whole name field. The zero padding has to be inverted too, since mode
    // 6 inverts the full key back before it searches.
    for (int i = 10; i < 30; ++i) inverted.data()[i] = static_cast<uint8_t>(~inverted.data()[i]);
    EXPECT_EQ(isam_read_key(*file, inverted.data(), 6), want);
    EXPECT_EQ(inverted.code(), plain.code());
  }
  Record first("", "20");
  ASSERT_EQ(isam_read_key(*file, first.data(), 7), 50);
  EXPECT_EQ(first.code(), "E59") << "the first of the equal keys in tree order";
}

TEST_F(SearchModes, PositionOnlyReadsNothing) {
  Record r("", "30");
  // The length comes back as for a read, but the buffer keeps its empty code. The position is set
  // while the contents count as unread, so the rewrite below is refused.
  ASSERT_EQ(isam_read_key(*file, r.data(), 5 | kPositionOnly), 50);
  EXPECT_EQ(r.code(), "");
  EXPECT_EQ(isam_current_recno(*file), 4u);
  Record w("R4", "31");
  EXPECT_EQ(isam_rewrite(*file, w.data()), -1);
  EXPECT_EQ(last_error().code, kNotReadWithContents);
}

// The calls build on one another, since every step starts from the record the previous one left
// current.
TEST_F(SearchModes, WalksStopAtTheEnds) {
  Record r;
  ASSERT_EQ(isam_read_first(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusStart);
  EXPECT_EQ(isam_read_prev(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusStart);
  EXPECT_EQ(r.code(), "R1");
  EXPECT_EQ(isam_read_next(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusNewKey);
  EXPECT_EQ(isam_read_next(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusPositioned) << "same key bytes";
  // From R3 there is one record ahead, so a move of 5 stops at R4 and still succeeds.
  EXPECT_EQ(isam_read_relative(*file, r.data(), 5), 50);
  EXPECT_EQ(r.code(), "R4");
  EXPECT_EQ(isam_read_next(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusEnd);
  EXPECT_EQ(r.code(), "R4");
  // Two back from R4 passes R3 and reaches R2; a move of 0 then reads the current record again.
  EXPECT_EQ(isam_read_relative(*file, r.data(), -2), 50);
  EXPECT_EQ(r.code(), "R2");
  EXPECT_EQ(isam_read_relative(*file, r.data(), 0), 50);
  EXPECT_EQ(r.code(), "R2");
}

TEST_F(SearchModes, DeleteMovesToTheNextOrTheLast) {
  Record r("", "20");
  ASSERT_EQ(isam_read_key(*file, r.data(), 5), 50);
  ASSERT_EQ(isam_delete(*file), 0);
  EXPECT_EQ(isam_current_recno(*file), 3u) << "the next along the current key";
  Record last("", "30");
  ASSERT_EQ(isam_read_key(*file, last.data(), 5), 50);
  ASSERT_EQ(isam_delete(*file), 0);
  EXPECT_EQ(isam_current_recno(*file), 3u) << "nothing follows: the new last";
  Record cur;
  // Reading by number makes record 3 current with its contents, ready for the delete that follows.
  ASSERT_EQ(isam_read_recno(*file, 3, cur.data()), 50);
  EXPECT_EQ(cur.code(), "R3");
  ASSERT_EQ(isam_delete(*file), 0);
  ASSERT_EQ(isam_read_first(*file, cur.data()), 50);
  ASSERT_EQ(isam_delete(*file), 0);
  EXPECT_EQ(isam_current_recno(*file), 0u) << "the file is empty: no current record";
  EXPECT_EQ(isam_delete(*file), -1);
  EXPECT_EQ(last_error().code, kNoCurrentRecord);
  EXPECT_EQ(isam_rewrite(*file, cur.data()), -1);
  EXPECT_EQ(last_error().code, kNoCurrentRecord);
  // An empty file gives 0, nothing found, and not an error.
  EXPECT_EQ(isam_read_first(*file, cur.data()), 0);
  // Closes the handle, so that the header read next is the one left on disk.
  reopen();
  EXPECT_EQ(read_with_python("header", name + ".dt")["0.used_count"], "0");
}

TEST_F(Isam, RewriteMovesKeysAndKeepsTheSerial) {
  add("B1", "OLD", "x");
  add("B2", "OTHER");
  Record r("B1", "");
  ASSERT_EQ(isam_read_equal(*file, r.data()), 50);
  uint32_t serial = r.serial();
  Record changed("B9", "NEW", "y");
  ASSERT_EQ(isam_rewrite(*file, changed.data()), 50);
  // The new buffer was never read into, so the rewrite itself must have put the old record's
  // serial in front of it.
  EXPECT_EQ(changed.serial(), serial);
  Record gone("B1", "");
  EXPECT_EQ(isam_read_equal(*file, gone.data()), 0);
  ASSERT_EQ(isam_select_key(*file, 1), 0);
  Record by_name("", "NEW");
  ASSERT_EQ(isam_read_key(*file, by_name.data(), 5), 50);
  EXPECT_EQ(by_name.code(), "B9");
  EXPECT_EQ(by_name.note(), "y");
  EXPECT_EQ(isam_select_key(*file, 2), -1);
  EXPECT_EQ(last_error().code, kKeyNumberOutOfRange);
  reopen();
  auto tree = read_with_python("tree", name + ".nx", "1");
  // Two records, two entries: the entry for OLD was removed when the one for NEW went in. A
  // leftover would make three.
  EXPECT_EQ(tree["entries.count"], "2");
  EXPECT_EQ(tree["problems.count"], "0");
}

TEST_F(Isam, ReadByNumber) {
  add("C1", "N1");
  add("C2", "N2");
  Record r;
  ASSERT_EQ(isam_read_recno(*file, 2, r.data()), 50);
  EXPECT_EQ(r.code(), "C2");
  EXPECT_EQ(isam_read_next(*file, r.data()), 50);
  EXPECT_EQ(isam_last_status(*file), kStatusEnd);
  // Number 0 gives 0, nothing read, while a number past the last slot or a freed slot gives -1.
  EXPECT_EQ(isam_read_recno(*file, 0, r.data()), 0);
  EXPECT_EQ(isam_read_recno(*file, 3, r.data()), -1) << "beyond the file";
  ASSERT_EQ(isam_read_recno(*file, 1, r.data()), 50);
  ASSERT_EQ(isam_delete(*file), 0);
  EXPECT_EQ(isam_read_recno(*file, 1, r.data()), -1) << "a freed slot holds no record";
  EXPECT_EQ(isam_current_recno(*file), 0u);
}

TEST_F(Isam, OpenRefusesFilesThatDoNotAgree) {
  add("D1", "N");
  ASSERT_EQ(isam_close(std::move(file)), 0);
  std::string dt = name + ".dt", nx = name + ".nx";
  std::vector<uint8_t> dt_saved = file_bytes(dt), nx_saved = file_bytes(nx);
  // The offsets from 312 follow the stored key description: the count at 312, the first segment's
  // offset at +4 and its length at +6. An offset of 45 with the 7-byte length ends at 52, past the
  // 50-byte record.
  struct Case {
    const char* what;
    const std::string& path;
    long offset;
    int16_t value;
    int code;
  } cases[] = {
      {"counts differ", dt, 24, 2, kCountsDiffer},
      {"eleven keys stored", dt, 312, 11, kBadKeyCount},
      {"segment past the record", dt, 312 + 4, 45, kBadKeyDescription},
      {"segment of length 0", dt, 312 + 6, 0, kBadKeyDescription},
      {"user header not 1024", dt, 16, 1000, kBadFile},
      {"tree not of the key", nx, 50, -1, kBadKeyDescription},
      {"not closed cleanly", dt, 18, 38, kNotClosedCleanly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recfile_test::patch_u16(c.path, c.offset, static_cast<uint16_t>(c.value));
    if (c.offset == 16) recfile_test::patch_u32(dt, 12, 312 + 1000 + 54);  // keep the slot grid
    clear_last_error();
    EXPECT_FALSE(isam_open(name.c_str(), kUpdate | kShared));
    EXPECT_EQ(last_error().code, c.code);
    // Both files are put back whichever was patched, so one case cannot cause the next one's
    // error.
    recfile_test::write_bytes(dt, dt_saved);
    recfile_test::write_bytes(nx, nx_saved);
  }
  EXPECT_FALSE(isam_open(dir.file("none").c_str(), kShared));
  EXPECT_EQ(last_error().code, kDataFileMissing);
  // With the saved bytes back, the same open succeeds, so the refusals came from the patches.
  open(kUpdate | kShared);
}

TEST_F(Isam, WalksThroughDamagedNodesStopWith22) {
  for (int i = 0; i < 60; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "C%03d", i);
    add(code, "N");
  }
  ASSERT_EQ(isam_close(std::move(file)), 0);
  const std::vector<uint8_t> sound = file_bytes(name + ".nx");
  // The tree's root is given by its byte offset in the file, stored at offset 40 of the index.
  const uint32_t root = load_u32(sound.data() + 40);
  const size_t k = 7;  // key 0, in tree 0
  // A node starts with a 1-byte count and a 4-byte link, and entries follow from byte 5. An entry
  // is the 7-byte key, a 4-byte child and 4 bytes more, 15 in all, so the child of entry 1 is at
  // node + 5 + 15 + 7 = node + 27.
  auto child = [&](uint32_t node, int i) { return load_u32(sound.data() + node + 5 + i * (k + 8) + k); };
  const uint32_t first_leaf = load_u32(sound.data() + root + 1);
  ASSERT_NE(first_leaf, 0u);
  ASSERT_GE(sound[root], 2) << "a root with two entries at least";
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    // The two directions differ because the link at byte 1 of a leaf is followed going forward but
    // not going backward.
    bool forward_fails, backward_fails;
  } cases[] = {
      {"a child points back at the root", root + 5 + k, root, true, true},
      {"a leaf leads back to an earlier leaf", child(root, 0) + 1, first_leaf, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = sound;
    store_u32(bytes.data() + c.at, c.value);
    recfile_test::write_bytes(name + ".nx", bytes);
    open(kReadOnly | kShared);
    for (bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "forward" : "backward");
      // "~" sorts after every code that starts with C, so mode 7 lands on the last record, where
      // the backward walk begins.
      Record r(forward ? "" : "~", "");
      int got = forward ? isam_read_first(*file, r.data()) : isam_read_key(*file, r.data(), 7);
      ASSERT_EQ(got, 50);
      int steps = 0;
      clear_last_error();
      // The cap of 1000 turns a walk that goes round in circles into a failed check instead of a
      // hang.
      while (got > 0 && steps < 1000) {
        got = forward ? isam_read_next(*file, r.data()) : isam_read_prev(*file, r.data());
        if (got > 0 && isam_last_status(*file) == (forward ? kStatusEnd : kStatusStart)) break;
        ++steps;
      }
      // Sixty records are 59 steps apart from end to end, and the step that reports the end breaks
      // out uncounted. Reaching 60 means that some record was visited twice.
      EXPECT_LT(steps, 60);
      if (forward ? c.forward_fails : c.backward_fails) {
        EXPECT_EQ(got, -1);
        EXPECT_EQ(last_error().code, kBadFile);
        // The failure must last: a second call may not slip past the damaged node and carry on.
        EXPECT_EQ(forward ? isam_read_next(*file, r.data()) : isam_read_prev(*file, r.data()), -1) << "and again";
      } else {
        EXPECT_EQ(got, 50);
      }
    }
    ASSERT_EQ(isam_close(std::move(file)), 0);
  }
}

TEST_F(Isam, ErrorText) {
  Record r;
  EXPECT_EQ(isam_rewrite(*file, r.data()), -1);
  char want[64];
  // The line number is taken from the recorded error, so the expected text does not depend on
  // where in the library the check stands.
  std::snprintf(want, sizeof want, "Error %4d (line %4d, ISAMV3)", kNoCurrentRecord, last_error().line);
  EXPECT_STREQ(isam_error_text(), want);
  EXPECT_EQ(last_error().function, 309);
}

TEST_F(Isam, BuffersAndSizes) {
  EXPECT_EQ(isam_record_length(*file), 50);
  // Key number -1 stands for the file's keys together, which is why key 1's cache is looked at
  // next.
  EXPECT_EQ(isam_set_buffers(file.get(), -1, kCacheOwn, 50), 0);
  EXPECT_EQ(file->keys[1].tree->cache->pages(), 50u);
  EXPECT_EQ(isam_set_buffers(file.get(), 5, kCacheOwn, 5), -1);
  EXPECT_EQ(last_error().code, kKeyNumberOutOfRange);
  // The same call that worked on the exclusive handle is refused on a shared one.
  reopen(kUpdate | kShared);
  EXPECT_EQ(isam_set_buffers(file.get(), 0, kCacheOwn, 5), -1);
  EXPECT_EQ(last_error().code, kNotInThisMode);
  // With neither a handle nor a length there is no size to allocate, and the result is null with
  // kNoMemory.
  EXPECT_EQ(isam_alloc_record(nullptr, 0), nullptr);
  EXPECT_EQ(last_error().code, kNoMemory);
  EXPECT_EQ(isam_set_buffers(nullptr, 0, kCacheOwn, 5), 0);
}

}  // namespace

// The record manager against a model of its own: std::multimap indexes over decoded key values
// (numbers as numbers, strings as strings), duplicates in insertion order, two position blocks with
// their currencies, and steps that end or abort. Random operations cover every get, step, position
// and change operation; statuses, records and returned keys must agree at every call.
#include <map>
#include <random>
#include <tuple>

#include "btrieve_fixture.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

// 24-byte records: id (unique 4-byte binary at 1), group (duplicate 4-byte unsigned binary at 5),
// name (duplicate 6-byte zero-terminated string at 9), code and number (a duplicate key of a 2-byte
// string at 15 and a 2-byte binary at 17), then 6 bytes of payload.
constexpr size_t kRecord = 24;
constexpr int kKeys = 4;

using ModelKey = std::tuple<uint64_t, std::string, uint64_t>;

uint32_t le32(const std::string& r, size_t at) { return get_u32(r, at); }
uint16_t le16(const std::string& r, size_t at) {
  // The casts to uint8_t stop bytes of 0x80 and above from being extended as negative numbers.
  return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

// Decodes one key into a tuple whose order is the order expected of the engine. A key leaves the
// parts it does not use constant, so they do not affect comparison. Numbers compare unsigned, so
// 0xffffffff sorts last, and the composite key compares its two-byte code first and its number
// second.
ModelKey model_key(int key, const std::string& r) {
  switch (key) {
    case 0: return {le32(r, 0), "", 0};
    case 1: return {le32(r, 4), "", 0};
    case 2: return {0, std::string(r.c_str() + 8, strnlen(r.data() + 8, 6)), 0};
    default: return {0, r.substr(14, 2), le16(r, 16)};
  }
}

// The key as the engine hands it back: the record's bytes, a string after its end zero-padded.
std::string returned_key(int key, const std::string& r) {
  switch (key) {
    case 0: return r.substr(0, 4);
    case 1: return r.substr(4, 4);
    case 2: {
      // Goes through the decoded value to drop the bytes after the end: a stored "AB\0xyz" comes
      // back as "AB\0\0\0\0".
      std::string name = std::get<1>(model_key(2, r));
      name.resize(6, '\0');
      return name;
    }
    default: return r.substr(14, 4);
  }
}

// Where one position block stands. physical 0 means no physical place and key -1 no key path.
// value and serial mark the place in the index by themselves, so a walk can go on after its record
// was deleted or changed.
struct Currency {
  uint32_t physical = 0;
  bool on_record = false;
  int key = -1;
  ModelKey value;
  uint64_t serial = 0;
};

// All that a step can undo, kept in one copyable struct so that a step can save and restore it
// whole.
struct State {
  std::map<uint32_t, std::pair<std::string, uint64_t>> records;  // position -> bytes, insertion serial
  std::multimap<ModelKey, uint32_t> index[kKeys];
};

class Model {
 public:
  State state;
  Currency at[2];
  uint64_t next_serial = 1;

  // Throws if there is no record at pos, so entries and currencies must be resolved while the
  // record exists.
  uint64_t serial(uint32_t pos) const { return state.records.at(pos).second; }

  // The record must already be in state.records, since both its keys and its serial are read from
  // there.
  void add_entries(uint32_t pos) {
    const std::string& r = state.records.at(pos).first;
    for (int k = 0; k < kKeys; ++k) {
      auto& idx = state.index[k];
      ModelKey mk = model_key(k, r);
      // Among equal values the earlier insertion comes first.
      auto range = idx.equal_range(mk);
      auto hint = range.first;
      while (hint != range.second && serial(hint->second) < serial(pos)) ++hint;
      // The hint decides the place among equal keys. An updated record keeps its serial, so it may
      // belong in the middle: serial 5 joining entries with 3 and 7 goes before the 7.
      idx.insert(hint, {mk, pos});
    }
  }
  // Must run before the record's bytes change or go, because the entries are found by keys decoded
  // from them. The loop stops at the erase, which invalidates the iterator.
  void remove_entries(uint32_t pos) {
    const std::string& r = state.records.at(pos).first;
    for (int k = 0; k < kKeys; ++k) {
      auto range = state.index[k].equal_range(model_key(k, r));
      for (auto it = range.first; it != range.second; ++it) {
        if (it->second == pos) {
          state.index[k].erase(it);
          break;
        }
      }
    }
  }

  using It = std::multimap<ModelKey, uint32_t>::iterator;
  // The first entry after (value, serial), or before it.
  It after(int k, const ModelKey& value, uint64_t s) {
    auto& idx = state.index[k];
    auto range = idx.equal_range(value);
    for (auto it = range.first; it != range.second; ++it)
      if (serial(it->second) > s) return it;
    // No equal value with a later serial, so the next entry is the first with a greater value, or
    // end() if there is none.
    return range.second;
  }
  It before(int k, const ModelKey& value, uint64_t s) {
    auto& idx = state.index[k];
    auto range = idx.equal_range(value);
    for (auto it = range.second; it != range.first;) {
      --it;
      if (serial(it->second) < s) return it;
    }
    // Nothing smaller exists when the range starts at begin(); end() then stands for not found, as
    // it does in after().
    return range.first == idx.begin() ? idx.end() : std::prev(range.first);
  }
};

std::string u32(uint32_t v) {
  std::string s(4, '\0');
  put_u32(s, 0, v);
  return s;
}

// Drives the engine and the model through the same operations. Each one picks its input at random,
// works out the expected status from the model, compares, and changes the model just where the
// engine must have changed too.
class ModelRun {
 public:
  ModelRun(const std::string& path, unsigned seed) : rng_(seed) {
    EXPECT_EQ(create_file(path, create_spec(kRecord, 1024, 0, 4,
                                            {{1, 4, kKeyBinary},
                                             {5, 4, kKeyDuplicates | kKeyModifiable | kKeyExtendedType,
                                              kTypeUnsignedBinary},
                                             {9, 6, kKeyDuplicates | kKeyModifiable | kKeyExtendedType, kTypeZstring},
                                             {15, 2, kKeySegmented | kKeyDuplicates | kKeyModifiable},
                                             {17, 2, kKeyDuplicates | kKeyModifiable | kKeyBinary}})),
              kOk);
    // Both blocks open the same file, so each has to cope with records that the other one changes
    // or deletes.
    for (OpenFile& f : files_) EXPECT_EQ(f.open(path), kOk);
  }

  void run(int operations) {
    // Stops at the first disagreement, since after it the two sides differ and later failures
    // would say nothing new.
    for (int i = 0; i < operations && !::testing::Test::HasFailure(); ++i) {
      SCOPED_TRACE("operation " + std::to_string(i));
      one_operation();
    }
    // A run may end inside a step, which is completed before the files are counted and closed.
    if (in_step_) {
      EXPECT_EQ(step_op(kOpEndStep), kOk);
    }
    for (OpenFile& f : files_) {
      EXPECT_EQ(f.count(), static_cast<long>(model_.state.records.size()));
      EXPECT_EQ(f.close(), kOk);
    }
  }

 private:
  // Values that differ in their high bytes, and ones negative as signed numbers.
  uint32_t number() {
    // The pool catches wrong byte orders: 0x100 is stored as 00 01 00 00 and 0xff as ff 00 00 00,
    // so a plain byte comparison would put 256 before 255.
    static const uint32_t pool[] = {0, 1, 0xff, 0x100, 0x10000, 0x01000000, 0x7fffffff, 0x80000000, 0xff000000,
                                    0xffffffff, 0x00ff00ff, 42};
    return pool[rng_() % std::size(pool)];
  }
  std::string name() {
    // Few names, so duplicates are common. The empty one and the prefixes "A", "AA", "AB" and
    // "ABC" test how strings of different lengths sort.
    static const char* pool[] = {"", "A", "AB", "ABC", "B", "ZZZZZ", "AA"};
    std::string n = pool[rng_() % std::size(pool)];
    std::string field = n + '\0';
    while (field.size() < 6) field += static_cast<char>('a' + rng_() % 26);  // bytes after the end
    return field;
  }
  std::string code() {
    static const char* pool[] = {"aa", "ab", "b\0", "\0\0", "zz"};
    // The explicit length of 2 keeps the zero bytes, where a plain conversion would cut "b\0" to
    // one character.
    return std::string(pool[rng_() % std::size(pool)], 2);
  }
  std::string make_record() {
    // The pool modulo 64 leaves 0, 1, 42 and 63, and the optional top bit doubles that to eight
    // ids. Inserts therefore meet duplicates often, and the file holds at most eight records at a
    // time.
    std::string r = u32(number() % 64 + (rng_() % 3 == 0 ? 0x80000000u : 0));
    r += u32(number());
    r += name();
    r += code();
    uint16_t n = static_cast<uint16_t>(number());
    r += static_cast<char>(n & 0xff);
    r += static_cast<char>(n >> 8);
    for (int i = 0; i < 6; ++i) r += static_cast<char>(rng_());
    return r;
  }
  std::string search_value(int key) {
    switch (key) {
      case 0: return u32(number() % 64);
      // The added 1 asks now and then for values that may lie between stored ones; 0xffffffff + 1
      // wraps to 0.
      case 1: return u32(number() + (rng_() % 4 == 0 ? 1 : 0));
      case 2: return name();
      default: {
        std::string v = code();
        uint16_t n = static_cast<uint16_t>(number());
        v += static_cast<char>(n & 0xff);
        v += static_cast<char>(n >> 8);
        return v;
      }
    }
  }

  void one_operation() {
    const int h = static_cast<int>(rng_() % 2);
    // Out of 100: 3 step toggles, 22 inserts, 8 updates, 7 deletes, 6 physical steps, 4 position
    // checks and 50 gets.
    const unsigned choice = rng_() % 100;
    if (choice < 3) return toggle_step();
    if (choice < 25) return do_insert(h);
    if (choice < 33) return do_update(h);
    if (choice < 40) return do_delete(h);
    if (choice < 46) return do_step(h, rng_() % 3 == 0);
    if (choice < 50) return do_position(h);
    do_get(h);
  }

  void toggle_step() {
    if (!in_step_) {
      ASSERT_EQ(step_op(kOpBeginStep), kOk);
      // Saved once the engine has begun the step, with no operation in between, so it is the state
      // an abort must bring back.
      saved_ = model_.state;
      in_step_ = true;
    } else if (rng_() % 4 == 0) {
      ASSERT_EQ(step_op(kOpAbortStep), kOk);
      // The serial counter is outside State and is not wound back. The gap does no harm, since
      // serials are compared for order alone.
      model_.state = saved_;
      // An abort takes the position of both blocks, not just of the one that made the changes.
      // Ending a step leaves them as they are.
      model_.at[0] = model_.at[1] = Currency{};
      in_step_ = false;
    } else {
      ASSERT_EQ(step_op(kOpEndStep), kOk);
      in_step_ = false;
    }
  }

  void expect_record(int h, uint32_t pos, int key) {
    const std::string& want = model_.state.records.at(pos).first;
    EXPECT_EQ(files_[h].record, want);
    if (key >= 0) {
      // Compares as many bytes as the key has; building from a pointer and a length keeps zeros
      // inside the key.
      EXPECT_EQ(std::string(files_[h].key, returned_key(key, want).size()), returned_key(key, want));
    }
  }

  void do_insert(int h) {
    std::string r = make_record();
    bool duplicate = false;
    // Key 0 is the unique one, so an equal id anywhere in the model predicts the refusal. A
    // refused insert leaves the currency as it was.
    for (auto& [pos, rec] : model_.state.records) duplicate |= le32(rec.first, 0) == le32(r, 0);
    int16_t status = files_[h].write(kOpInsert, r, 0);
    ASSERT_EQ(status, duplicate ? kDuplicateKey : kOk);
    if (duplicate) return;
    uint32_t pos = 0;
    // The engine picks the address of a new record, so the model learns it by asking. The check
    // below makes sure that it is not the address of a live record.
    ASSERT_EQ(files_[h].position(pos), kOk);
    ASSERT_EQ(model_.state.records.count(pos), 0u);
    model_.state.records[pos] = {r, model_.next_serial++};
    model_.add_entries(pos);
    model_.at[h] = Currency{pos, true, 0, model_key(0, r), model_.serial(pos)};
  }

  void do_update(int h) {
    Currency& c = model_.at[h];
    // on_record alone is not enough, since the other block may have deleted the record in the
    // meantime.
    const bool exists = c.on_record && model_.state.records.count(c.physical);
    std::string r = make_record();
    const bool keep_id = rng_() % 4 != 0;
    // Three times in four the old id is kept, so that most updates can succeed; the others try to
    // change the key that may not change.
    if (exists && keep_id) r.replace(0, 4, model_.state.records.at(c.physical).first.substr(0, 4));
    const int key = c.key >= 0 ? c.key : 0;
    int16_t status = files_[h].write(kOpUpdate, r, static_cast<int8_t>(key));
    if (!exists) {
      EXPECT_EQ(status, kInvalidPositioning);
      return;
    }
    // Compares the values and not keep_id, because a fresh random id can happen to equal the old
    // one.
    const bool id_changes = le32(r, 0) != le32(model_.state.records.at(c.physical).first, 0);
    ASSERT_EQ(status, id_changes ? kKeyNotModifiable : kOk);
    if (id_changes) return;
    // The order matters: entries are removed under the old bytes, then the record changes, then
    // entries are added under the new ones.
    model_.remove_entries(c.physical);
    model_.state.records[c.physical].first = r;
    model_.add_entries(c.physical);
    c.key = key;
    // The place moves with the record: a following Get Next starts from the new value, with the
    // serial unchanged.
    c.value = model_key(key, r);
    c.serial = model_.serial(c.physical);
  }

  void do_delete(int h) {
    Currency& c = model_.at[h];
    const bool exists = c.on_record && model_.state.records.count(c.physical);
    int16_t status = files_[h].remove();
    if (!exists) {
      EXPECT_EQ(status, kInvalidPositioning);
      return;
    }
    ASSERT_EQ(status, kOk);
    model_.remove_entries(c.physical);
    model_.state.records.erase(c.physical);
    // Only the record itself is lost. physical, key, value and serial stay, so both Step Next and
    // Get Next go on from the gap.
    c.on_record = false;
  }

  void do_step(int h, bool first) {
    Currency& c = model_.at[h];
    int16_t status = files_[h].get(first ? kOpStepFirst : kOpStepNext, 0);
    if (!first && c.physical == 0) {
      EXPECT_EQ(status, kInvalidPositioning);
      return;
    }
    // The map is ordered by address, so this finds the next live record even if the current one is
    // gone. Address 0 stands for none, so starting from 0 gives the first.
    auto it = model_.state.records.upper_bound(first ? 0 : c.physical);
    if (it == model_.state.records.end()) {
      EXPECT_EQ(status, kEndOfFile);
      return;
    }
    ASSERT_EQ(status, kOk);
    expect_record(h, it->first, -1);
    // A physical step leaves no key path, so a Get Next or Get Previous right after it is refused
    // with kInvalidPositioning.
    c = Currency{it->first, true, -1, {}, 0};
  }

  void do_position(int h) {
    Currency& c = model_.at[h];
    uint32_t pos = 0;
    int16_t status = files_[h].position(pos);
    if (!c.on_record) {
      EXPECT_EQ(status, kInvalidPositioning);
      return;
    }
    ASSERT_EQ(status, kOk);
    // The position is still reported when the other block has deleted the record; the loss shows
    // up in Get Direct below, as kInvalidRecordAddress.
    ASSERT_EQ(pos, c.physical);
    // Get Direct from the other block, on a random key.
    const int other = 1 - h, key = static_cast<int>(rng_() % kKeys);
    status = files_[other].direct(pos, static_cast<int8_t>(key));
    if (!model_.state.records.count(pos)) {
      EXPECT_EQ(status, kInvalidRecordAddress);
      return;
    }
    ASSERT_EQ(status, kOk);
    expect_record(other, pos, key);
    const std::string& r = model_.state.records.at(pos).first;
    // Get Direct moves the other block onto the chosen key's path at this record; the asking block
    // stays where it is.
    model_.at[other] = Currency{pos, true, key, model_key(key, r), model_.serial(pos)};
  }

  void do_get(int h) {
    static const uint16_t ops[] = {kOpGetEqual,         kOpGetNext, kOpGetPrevious,    kOpGetGreater,
                                   kOpGetGreaterOrEqual, kOpGetLess, kOpGetLessOrEqual, kOpGetFirst,
                                   kOpGetLast};
    const uint16_t op = ops[rng_() % std::size(ops)];
    const bool key_only = rng_() % 5 == 0;
    Currency& c = model_.at[h];
    // Walks mostly stay on their key path.
    const int key = (op == kOpGetNext || op == kOpGetPrevious) && c.key >= 0 && rng_() % 8 != 0
                        ? c.key
                        : static_cast<int>(rng_() % kKeys);
    // Made for every operation, also for those that do not search by value.
    const std::string value = search_value(key);
    int16_t status = files_[h].get(static_cast<uint16_t>(op + (key_only ? kKeyOnlyBias : 0)),
                                   static_cast<int8_t>(key), value);

    auto& idx = model_.state.index[key];
    Model::It found = idx.end();
    int16_t expected = kOk;
    const ModelKey wanted = model_key(key, [&] {
      // Lay the search value into a record so that it decodes like a stored one.
      std::string r(kRecord, '\0');
      // Offsets of the four keys in a record, counted from 0.
      const size_t at[] = {0, 4, 8, 14};
      r.replace(at[key], value.size(), value);
      return r;
    }());
    switch (op) {
      case kOpGetNext:
      case kOpGetPrevious:
        if (c.key < 0) {
          // The order of the checks is part of what is tested: having no key path comes before
          // being on another key's path.
          expected = kInvalidPositioning;
        } else if (c.key != key) {
          expected = kDifferentKeyNumber;
        } else {
          found = op == kOpGetNext ? model_.after(key, c.value, c.serial) : model_.before(key, c.value, c.serial);
        }
        break;
      case kOpGetEqual: {
        auto it = idx.lower_bound(wanted);
        if (it != idx.end() && it->first == wanted) {
          found = it;
        } else {
          expected = kKeyNotFound;
        }
        break;
      }
      case kOpGetGreater: found = idx.upper_bound(wanted); break;
      case kOpGetGreaterOrEqual: found = idx.lower_bound(wanted); break;
      // With stored values 1, 3, 3, 5 and a search for 3, the entry before lower_bound is the 1.
      // For less or equal, the entry before upper_bound is the later 3, while greater finds the 5
      // and greater or equal the earlier 3.
      case kOpGetLess: {
        auto it = idx.lower_bound(wanted);
        found = it == idx.begin() ? idx.end() : std::prev(it);
        break;
      }
      case kOpGetLessOrEqual: {
        auto it = idx.upper_bound(wanted);
        found = it == idx.begin() ? idx.end() : std::prev(it);
        break;
      }
      case kOpGetFirst: found = idx.begin(); break;
      case kOpGetLast: found = idx.empty() ? idx.end() : std::prev(idx.end()); break;
    }
    // Running off either end of the index and searching an empty one share this status; the cases
    // with a status of their own have set it already.
    if (expected == kOk && found == idx.end()) expected = kEndOfFile;
    ASSERT_EQ(status, expected) << "op " << op << " key " << key;
    // A get that fails leaves the currency alone, so a walk that hit the end can turn round from
    // its last entry.
    if (expected != kOk) return;

    const uint32_t pos = found->second;
    if (key_only) {
      const std::string& r = model_.state.records.at(pos).first;
      EXPECT_EQ(std::string(files_[h].key, returned_key(key, r).size()), returned_key(key, r));
      // A key-only get sets the key path but no physical place, so Update, Delete, Get Position
      // and Step Next are refused after it while Get Next works.
      c = Currency{0, false, key, found->first, model_.serial(pos)};
    } else {
      expect_record(h, pos, key);
      c = Currency{pos, true, key, found->first, model_.serial(pos)};
    }
  }

  // The seed fixes the whole sequence, so a failing seed can be run again.
  std::mt19937 rng_;
  Model model_;
  State saved_;
  bool in_step_ = false;
  OpenFile files_[2];
};

// Each seed is a test of its own, with a fresh file and model.
class Differential : public EngineTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Differential, EngineAgreesWithTheModel) {
  ModelRun run(dir_.file("MODEL.DAT"), GetParam());
  // Many operations on few records keep returning to the same keys, so gaps, duplicates and
  // aborted steps occur in many combinations.
  run.run(4000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Differential, ::testing::Values(1u, 2u, 3u, 20240917u));

}  // namespace
}  // namespace btrieve_test

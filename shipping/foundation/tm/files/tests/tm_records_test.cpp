// Record operations: writing and reading trees, walks that keep their place, deletes, index walks,
// raw records between files, the tag record, and the file lock.
#include <future>
#include <thread>

#include "../src/tm_access.h"
#include "foundation/tm/tm_tags.h"
#include "tm_fixture.h"

namespace tm_test {
namespace {

// A transactions file with supplemental indexes on a number (80) and a text field (97), so that
// walks by the primary key, by an index and in physical order can be compared on the same records.
class Records : public TmTest {
 protected:
  void SetUp() override {
    TmTest::SetUp();
    if (HasFatalFailure()) return;
    rows_ = {field_row(256, 12, 4, 14, true), field_row(80, 28, 2, 14, true), field_row(97, 41, 8, 11, true), FieldRow{}};
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file_, status, true, rows_), 1);
  }
  // Writes packages with these MSNs; shipper = MSN % 3, name "N<msn % 2>" at 41.
  void write(std::initializer_list<int32_t> msns) {
    for (int32_t msn : msns) {
      auto pkg = package(msn, msn, static_cast<uint16_t>(msn % 3));
      // The 8 bytes are the width of field 97, terminator included: MSN 3 gives "N1", MSN 4 "N0".
      std::snprintf(reinterpret_cast<char*>(pkg->bytes().data() + 41), 8, "N%d", msn % 2);
      ASSERT_EQ(trn_write(file_, *pkg, nullptr), 1);
    }
  }
  std::vector<int32_t> walk_forward() {
    std::vector<int32_t> out;
    TransactionItemPtr tree;
    uint32_t position = 0;
    for (int ok = trn_get_from(file_, tree, position); ok; ok = trn_get_next(file_, tree, position))
      out.push_back(msn_of(*tree));
    return out;
  }
  std::vector<FieldRow> rows_;
  TransactionFile file_;
};

TEST_F(Records, TreesComeBackWithTheirChildren) {
  auto pkg = package(42);
  TransactionItem* child = trn_child(file_, *pkg, 1, true, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->length(), 208);
  child->bytes()[8] = 'x';
  // A child of a child, so that the tree is two levels deep below the package when it is written
  // and read back.
  trn_child(file_, *child, -2, true, nullptr)->bytes()[9] = 'y';
  ASSERT_NE(trn_child(file_, *pkg, -1, true, nullptr), nullptr);
  EXPECT_EQ(trn_child(file_, *pkg, 77, true, nullptr), nullptr);  // not in the table
  ASSERT_EQ(trn_write(file_, *pkg, nullptr), 1);

  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(file_, 42, tree, position), 1);
  EXPECT_NE(position, 0u);
  ASSERT_EQ(tree->children().size(), 2u);
  // Type 0 stands for any kind here, unlike in trn_get_item.
  TransactionItem* first = trn_child(file_, *tree, 0, false, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->bytes()[8], 'x');
  EXPECT_EQ(first->children()[0]->bytes()[9], 'y');
  // The last argument is the child to search behind. The next line finds nothing, because first,
  // the only child of type 1, is itself not considered again.
  EXPECT_EQ(trn_child(file_, *tree, -1, false, first), tree->children()[1].get());
  EXPECT_EQ(trn_child(file_, *tree, 1, false, first), nullptr);
  EXPECT_EQ(trn_item_size(file_, -2), 160);
  // A size of 0 means the type is not in the file's table.
  EXPECT_EQ(trn_item_size(file_, 5), 0);

  auto copy = trn_copy_item(*tree);
  trn_free_children(*tree);
  EXPECT_TRUE(tree->children().empty());
  EXPECT_EQ(copy->children()[0]->children()[0]->bytes()[9], 'y');
  // Not finding an MSN is no failure: the result is 0 but last_status stays kTrnOk. Callers need
  // both to tell an absent package from a read that went wrong.
  EXPECT_EQ(trn_get_equal(file_, 43, tree, position), 0);
  EXPECT_EQ(file_.last_status, kTrnOk);
}

TEST_F(Records, WalksInKeyOrderPassOverTheControlRecord) {
  // Out of order on purpose: the key walks sort the MSNs, while the step walk returns them as they
  // were written.
  write({5, 1, 3});
  EXPECT_EQ(walk_forward(), (std::vector<int32_t>{1, 3, 5}));
  TransactionItemPtr tree;
  uint32_t position = 0;
  std::vector<int32_t> back;
  for (int ok = trn_get_last(file_, tree, position); ok; ok = trn_get_prev(file_, tree, position))
    back.push_back(msn_of(*tree));
  EXPECT_EQ(back, (std::vector<int32_t>{5, 3, 1}));
  std::vector<int32_t> physical;
  for (int ok = trn_step_first(file_, tree, position); ok; ok = trn_step_next(file_, tree, position))
    physical.push_back(msn_of(*tree));
  EXPECT_EQ(physical, (std::vector<int32_t>{5, 1, 3}));
  EXPECT_EQ(trn_count(file_), 3);
  EXPECT_EQ(trn_is_empty(file_), 0);
}

TEST_F(Records, AWalkGoesOnFromItsPlaceAfterOtherOperations) {
  write({1, 2, 3, 4});
  TransactionItemPtr tree, other;
  uint32_t position = 0, elsewhere = 0;
  ASSERT_EQ(trn_get_from(file_, tree, position), 1);
  ASSERT_EQ(trn_get_equal(file_, 4, other, elsewhere), 1);  // moves the handle
  ASSERT_EQ(trn_index_find(file_, 80, nullptr, other, elsewhere), 1);  // and its key path
  // The walk depends only on the position passed in. The two calls before moved the handle to
  // other records and another index, yet the walk still goes from MSN 1 to 2.
  ASSERT_EQ(trn_get_next(file_, tree, position), 1);
  EXPECT_EQ(msn_of(*tree), 2);

  // Rewriting the walk's record at its position keeps the walk going.
  tree->bytes()[200] = 'w';
  // With a position the write replaces the record there; with nullptr it adds a new one.
  ASSERT_EQ(trn_write(file_, *tree, &position), 1);
  ASSERT_EQ(trn_get_next(file_, tree, position), 1);
  EXPECT_EQ(msn_of(*tree), 3);
  ASSERT_EQ(trn_read_at(file_, position, tree), 1);
  EXPECT_EQ(msn_of(*tree), 3);
  ASSERT_EQ(trn_get_equal(file_, 2, tree, position), 1);
  EXPECT_EQ(tree->bytes()[200], 'w');
}

TEST_F(Records, DeletesAndAWalkThatDeletesAsItGoes) {
  write({1, 2, 3, 4, 5});
  EXPECT_EQ(trn_delete_key(file_, 9), kTrnUnknownPackage);
  EXPECT_EQ(trn_delete_key(file_, 0), kTrnUnknownPackage);  // never the control record
  ASSERT_EQ(trn_delete_key(file_, 5), kTrnOk);
  TransactionItemPtr tree;
  uint32_t position = 0;
  // After a delete, position names a record that is gone, and trn_get_next still has to find the
  // one behind it. MSN 2 is deleted and the walk goes on to 3, then 4.
  for (int ok = trn_get_from(file_, tree, position); ok; ok = trn_get_next(file_, tree, position)) {
    if (msn_of(*tree) % 2 == 0) {
      ASSERT_EQ(trn_delete_at(file_, position), kTrnOk);
    }
  }
  EXPECT_EQ(walk_forward(), (std::vector<int32_t>{1, 3}));
  // No record lies at this position, and the delete must refuse it without removing anything, as
  // the count of 2 confirms.
  EXPECT_EQ(trn_delete_at(file_, position + 1000), kTrnUnknownPackage);
  EXPECT_EQ(trn_count(file_), 2);
}

TEST_F(Records, IndexWalks) {
  write({1, 2, 3, 4, 5, 6, 7});
  // Field 80 is the shipper id (MSN % 3).
  const uint16_t one = 1;
  TransactionItemPtr tree;
  uint32_t position = 0;
  std::vector<int32_t> ones;
  // With a value, the walk ends where the index moves on to another value. The same value has to
  // be passed to trn_index_next as to trn_index_find.
  for (int ok = trn_index_find(file_, 80, &one, tree, position); ok;
       ok = trn_index_next(file_, 80, &one, tree, position))
    ones.push_back(msn_of(*tree));
  EXPECT_EQ(ones, (std::vector<int32_t>{1, 4, 7}));

  // Without a value: the index's first shipment, and on through the values.
  std::vector<int32_t> all;
  for (int ok = trn_index_find(file_, 80, nullptr, tree, position); ok;
       ok = trn_index_next(file_, 80, nullptr, tree, position))
    all.push_back(msn_of(*tree));
  // Value 0 has MSNs 3 and 6, value 1 has 1, 4 and 7, value 2 has 2 and 5. Within one value they
  // come in the order they were written.
  EXPECT_EQ(all, (std::vector<int32_t>{3, 6, 1, 4, 7, 2, 5}));

  // Goes to the first entry above the value and not to the value itself: behind shipper 1 comes
  // shipper 2, with MSN 2 first.
  ASSERT_EQ(trn_index_greater(file_, 80, &one, tree, position), 1);
  EXPECT_EQ(msn_of(*tree), 2);
  const uint16_t none = 9;
  EXPECT_EQ(trn_index_find(file_, 80, &none, tree, position), 0);
  EXPECT_EQ(trn_index_find(file_, 55, nullptr, tree, position), 0);  // no index on the field

  // A zero-terminated string field compares as text: bytes after its end do not count.
  char name[8] = {'N', '1', '\0', 'z', 'z', 'z', 'z', 'z'};
  std::vector<int32_t> odd;
  for (int ok = trn_index_find(file_, 97, name, tree, position); ok;
       ok = trn_index_next(file_, 97, name, tree, position))
    odd.push_back(msn_of(*tree));
  EXPECT_EQ(odd, (std::vector<int32_t>{1, 3, 5, 7}));
}

TEST_F(Records, RawRecordsMoveBetweenFiles) {
  write({2, 1});
  TransactionFile shp;
  uint16_t status = 0;
  const std::string path = dir_.prefix() + "$B!$B$_!.SHP";
  ASSERT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_types(), shp, status, true, {}), 1);
  // Only a view of the record's bytes, which it does not own.
  std::span<const uint8_t> record;
  uint32_t position = 0;
  for (int ok = trn_raw_first(file_, record, position); ok; ok = trn_raw_next(file_, record, position))
    ASSERT_EQ(trn_raw_write(shp, record, nullptr), 1);
  EXPECT_EQ(trn_count(shp), 2);

  // A rewrite at a saved position, with a record read from another file.
  ASSERT_EQ(trn_raw_first(shp, record, position), 1);
  // The view is read-only, so the change needs a copy. Offsets in a raw record and in the top
  // item's bytes() agree, which is why byte 300 is looked for at 300 again below.
  std::vector<uint8_t> changed(record.begin(), record.end());
  changed[300] = 'r';
  ASSERT_EQ(trn_raw_write(shp, changed, &position), 1);
  TransactionItemPtr tree;
  ASSERT_EQ(trn_read_at(shp, position, tree), 1);
  EXPECT_EQ(tree->bytes()[300], 'r');
  // The primary key refuses a second copy.
  ASSERT_EQ(trn_raw_first(file_, record, position), 1);
  // The record goes back to the file it came from as a new one. Its MSN is already there, so the
  // write is refused.
  EXPECT_EQ(trn_raw_write(file_, std::vector<uint8_t>(record.begin(), record.end()), nullptr), 0);
  EXPECT_EQ(file_.last_status, kTrnWriteFailed);
}

TEST_F(Records, TaggedFieldsOfACloseOutFile) {
  TransactionFile shp;
  uint16_t status = 0;
  const std::string path = dir_.prefix() + "$B!$B$_!.SHP";
  ASSERT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_types(), shp, status, true, {}), 1);
  ASSERT_EQ(trn_write(shp, *package(1, 5), nullptr), 1);
  // 700 bytes are more than the 622 of the fixed record length, so the tag record has to grow
  // beyond it. a and c have the same length, which a replacement requires.
  const std::vector<uint8_t> a{'a', 'b', 'c'}, b(700, 'B'), c{'x', 'y', 'z'};
  std::span<const uint8_t> found;
  EXPECT_EQ(trn_find_tagged_field(shp, 1, found), 0);
  ASSERT_EQ(trn_put_tagged_field(shp, 1, a), 1);
  ASSERT_EQ(trn_put_tagged_field(shp, 2, b), 1);
  ASSERT_EQ(trn_find_tagged_field(shp, 2, found), 1);
  EXPECT_EQ(std::vector<uint8_t>(found.begin(), found.end()), b);
  ASSERT_EQ(trn_replace_tagged_field(shp, 1, c), 1);
  EXPECT_EQ(trn_replace_tagged_field(shp, 1, b), 0);  // another length
  // The head takes 8 bytes and the value 3, so 11 are needed; 16 is enough, and the 10 tried
  // further down is one short.
  uint8_t whole[16];
  ASSERT_EQ(trn_get_tagged_field(shp, 1, whole, sizeof whole), 1);
  EXPECT_EQ(load_as<TagFieldHead>(whole).id, 1);
  EXPECT_EQ(load_as<TagFieldHead>(whole).length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(whole + 8), 3), "xyz");
  EXPECT_EQ(trn_get_tagged_field(shp, 1, whole, 10), 0);  // too small for head and value
  // The tag record and the control record are no shipments.
  EXPECT_EQ(trn_count(shp), 1);
  TransactionItemPtr tree;
  uint32_t position = 0;
  std::vector<int32_t> seen;
  for (int ok = trn_get_from(shp, tree, position); ok; ok = trn_get_next(shp, tree, position))
    seen.push_back(msn_of(*tree));
  EXPECT_EQ(seen, (std::vector<int32_t>{1}));
  EXPECT_EQ(trn_put_tagged_field(file_, 1, a), 0);  // a transactions file has none
}

TEST_F(Records, ADamagedTagChainIsUnexpectedContent) {
  TransactionFile shp;
  uint16_t status = 0;
  const std::string path = dir_.prefix() + "$B!$B$_!.SHP";
  ASSERT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_types(), shp, status, true, {}), 1);
  ASSERT_EQ(trn_put_tagged_field(shp, 1, std::vector<uint8_t>{1, 2, 3}), 1);
  // Lengthen the field past the record through the record manager itself.
  uint8_t record[65535];
  uint32_t length = sizeof record;
  // The tag record's bundle id, one above the 0xFFFFFFFE of the control record.
  const uint32_t tag_key = 0xFFFFFFFF;
  // Reads the tag record and makes it current for the kUpdate below. That call writes back the
  // length returned here, so the record keeps its size and only the field's own length is wrong.
  ASSERT_EQ(raw_call(shp, trn_btrieve::kGetEqual, record, length, 0, &tag_key, 4), 0);
  // The first tagged field's head starts at offset 20, and its length follows 4 bytes in. A length
  // of 5000 reaches far beyond the record.
  store_as<uint32_t>(record + 20 + 4, 5000);
  ASSERT_EQ(raw_call(shp, trn_btrieve::kUpdate, record, length, 0), 0);
  std::span<const uint8_t> found;
  EXPECT_EQ(trn_find_tagged_field(shp, 1, found), 0);
  EXPECT_EQ(shp.last_status, kTrnUnexpectedContent);
  // Adding a field fails as well: with a damaged chain nothing is appended.
  EXPECT_EQ(trn_put_tagged_field(shp, 2, std::vector<uint8_t>{1}), 0);
}

TEST_F(Records, ADamagedShipmentIsUnexpectedContentAndTheWalkStops) {
  write({1, 2});
  uint8_t record[65535];
  uint32_t length = sizeof record;
  const int32_t msn = 1;
  ASSERT_EQ(raw_call(file_, trn_btrieve::kGetEqual, record, length, 0, &msn, 4), 0);
  // The top item's length is at offset 2 of the record.
  store_as<uint16_t>(record + 2, 7000);  // the top item runs past the record
  ASSERT_EQ(raw_call(file_, trn_btrieve::kUpdate, record, length, 0), 0);
  TransactionItemPtr tree;
  uint32_t position = 0;
  // The walk does not pass over the damaged MSN 1 to reach 2. The damage stays with that one
  // record, though: 2 can still be read by its key.
  EXPECT_EQ(trn_get_from(file_, tree, position), 0);
  EXPECT_EQ(file_.last_status, kTrnUnexpectedContent);
  EXPECT_EQ(trn_get_equal(file_, 2, tree, position), 1);
}

TEST_F(Records, AFileHeldTooLongIsAConflictingTask) {
  platform::Mutex& mutex = *file_.mutex;
  // taken tells this thread that the mutex is held, done tells the holder to let go. The order of
  // events then does not depend on timing.
  std::promise<void> taken, done;
  std::thread holder([&] {
    EXPECT_EQ(mutex.wait(platform::INFINITE), platform::WAIT_OBJECT_0);
    taken.set_value();
    done.get_future().wait();
    mutex.release();
  });
  taken.get_future().wait();
  {
    TrnFileAccess access(file_, kTrnNotOpen, std::chrono::milliseconds(20));
    // EXPECT and not ASSERT: returning here would leave the holder waiting and destroy a thread
    // that has not been joined, which ends the program.
    EXPECT_FALSE(access.held());
    EXPECT_EQ(file_.last_status, kTrnConflictingTask);
  }
  done.set_value();
  // The join makes sure the mutex has been released before the next attempt, so 20 ms are enough
  // for it.
  holder.join();
  TrnFileAccess access(file_, kTrnNotOpen, std::chrono::milliseconds(20));
  EXPECT_TRUE(access.held());
}

TEST_F(Records, TheGateLockHoldsTheFileAndLeavesTheGateOpen) {
  {
    TrnFileAccess access(file_);
    ASSERT_TRUE(access.held());
    // Taking the file through this form must not leave the gate shut for as long as the file is
    // held.
    EXPECT_TRUE(foundation::server_gate().is_open());
    // Starts at the opposite of the expected result, so a thread that never set it would fail the
    // test.
    bool other_held = true;
    // The temporary access lives to the end of the statement, so a lock it did get would be
    // released at once.
    std::thread other([&] { other_held = TrnFileAccess(file_, kTrnNotOpen, std::chrono::milliseconds(20)).held(); });
    other.join();
    EXPECT_FALSE(other_held);
  }
  bool other_held = false;
  std::thread other([&] { other_held = TrnFileAccess(file_, kTrnNotOpen, std::chrono::milliseconds(20)).held(); });
  other.join();
  EXPECT_TRUE(other_held) << "released at the end of the access";
}

TEST_F(Records, AnOwnerThatEndsWithoutReleasingLeavesTheFileUsable) {
  // The thread ends while it owns the mutex. The next access must take over the abandoned mutex as
  // held and not report a conflict.
  std::thread([&] { EXPECT_EQ(file_.mutex->wait(platform::INFINITE), platform::WAIT_OBJECT_0); }).join();
  TrnFileAccess access(file_);
  EXPECT_TRUE(access.held());
  EXPECT_EQ(file_.last_status, kTrnOk);
}

TEST_F(Records, OperationsOnAClosedFile) {
  trn_close(file_);
  TransactionItemPtr tree;
  uint32_t position = 0;
  EXPECT_EQ(trn_get_from(file_, tree, position), 0);
  EXPECT_EQ(file_.last_status, kTrnNotOpen);
  EXPECT_EQ(trn_write(file_, *package(1), nullptr), 0);
  // trn_delete_key returns a status and not 1 or 0, so a closed file reads like an MSN that is not
  // there.
  EXPECT_EQ(trn_delete_key(file_, 1), kTrnUnknownPackage);
  // 0 here does not mean that there are shipments; a closed file is merely not reported as empty.
  EXPECT_EQ(trn_is_empty(file_), 0);
}

}  // namespace
}  // namespace tm_test

// Opening Transaction Manager files: what a new file looks like, refusals, older item sizes
// (rebuilt or converted), the supplemental indexes of the field table, and recovery.
#include "../src/tm_create.h"
#include "tm_fixture.h"

namespace tm_test {
namespace {

class Open : public TmTest {};

// Each expected page is the one that wastes the least. For M = 136, fifteen records take 2040 of
// 2048 bytes, so 8 are left, fewer than the 16 that 4096 would leave. For M = 658, 4096 loses to
// 2048 because it leaves 148 against 74.
TEST_F(Open, PageSizesOfTheUpsRecord) {
  // M = 622 + 4 + 32 = 658: 2048 leaves 74; M = 666: 2048 leaves 50.
  EXPECT_EQ(trn_page_size(622, true), 2048);
  EXPECT_EQ(2048 % 658, 74);
  // With false as the second argument, each record needs 8 bytes more, hence 666 instead of 658.
  EXPECT_EQ(trn_page_size(622, false), 2048);
  EXPECT_EQ(2048 % 666, 50);
  EXPECT_EQ(trn_page_size(100, true), 2048);  // M = 136: 512 leaves 104, 1536 40, 2048 8
  // 4060 + 36 = 4096, so one record fills the page exactly. One byte more makes 4097, and the
  // answer is 0 for no usable page.
  EXPECT_EQ(trn_page_size(4060, true), 4096);
  EXPECT_EQ(trn_page_size(4061, true), 0);
}

TEST_F(Open, ANewTransactionsFile) {
  TransactionFile file;
  // Preset to a value other than success, so that the check below shows trn_open filled it in.
  uint16_t status = 99;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, true, {}), 1);
  EXPECT_EQ(status, kTrnOk);
  EXPECT_TRUE(file.is_transactions());
  std::vector<uint8_t> stat = stat_of(file);
  // The package item of ups_types() is 620 bytes; the record has 2 bytes more.
  EXPECT_EQ(load_as<uint16_t>(&stat[0]), 622);   // record length
  EXPECT_EQ(load_as<uint16_t>(&stat[2]), 2048);  // page size
  EXPECT_EQ(load_as<uint16_t>(&stat[4]), 1);     // keys
  EXPECT_EQ(load_as<uint32_t>(&stat[6]), 1u);    // the control record
  EXPECT_EQ(load_as<uint16_t>(&stat[10]), 0x41);
  // Key positions count from 1: the MSN lies at offset 12 of the record, so the primary key is at
  // 13.
  EXPECT_EQ(load_as<uint16_t>(&stat[16]), 13);
  EXPECT_EQ(load_as<uint16_t>(&stat[18]), 4);
  EXPECT_EQ(load_as<uint16_t>(&stat[20]), 4);

  uint8_t control[65535];
  // The length works both ways: it goes in as the room in the buffer and comes back as the length
  // of the record read, which the 622 check relies on.
  uint32_t length = sizeof control;
  // Stepping follows the physical order, not a key. The control record is the only record of a new
  // file, so the first step must land on it.
  ASSERT_EQ(raw_call(file, trn_btrieve::kStepFirst, control, length, 0), 0);
  EXPECT_EQ(length, 622u);
  const ControlHeader head = load_as<ControlHeader>(control);
  EXPECT_EQ(head.type, -3);
  EXPECT_EQ(head.format_version, 2);
  // The control record carries a key value for both kinds of file. In a transactions file, keyed
  // on the MSN, its 0 sorts before the shipments; in a close-out file, keyed on the bundle id,
  // 0xFFFFFFFE sorts it behind them.
  EXPECT_EQ(head.msn, 0);
  EXPECT_EQ(head.bundle_id, 0xFFFFFFFEu);
  EXPECT_EQ(head.magic, 0x12733721u);
  EXPECT_EQ(head.header_length, 32);
  EXPECT_EQ(head.record_header_length, 40);
  EXPECT_EQ(head.type_count, 5);
  // The table of item types starts right after the 32-byte header. With two bytes of type and two
  // of size per entry, offset 12 is the fourth of the five entries: type -1, size 264.
  EXPECT_EQ(load_as<int16_t>(control + 32 + 12), -1);
  EXPECT_EQ(load_as<uint16_t>(control + 32 + 14), 264);
  // The record manager counts one record, yet trn_count answers 0, since the control record is no
  // shipment.
  EXPECT_EQ(trn_count(file), 0);
  EXPECT_EQ(trn_is_empty(file), 1);
}

TEST_F(Open, ANewCloseOutFile) {
  TransactionFile file;
  uint16_t status = 99;
  const std::string path = dir_.prefix() + "$B!$B$_!.SHP";
  ASSERT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_types(), file, status, true, {}), 1);
  std::vector<uint8_t> stat = stat_of(file);
  EXPECT_EQ(load_as<uint16_t>(&stat[2]), 2048);
  // A close-out file is keyed on the bundle id at offset 16, hence position 17, where a
  // transactions file has 13 for the MSN.
  EXPECT_EQ(load_as<uint16_t>(&stat[16]), 17);
  EXPECT_EQ(load_as<uint16_t>(&stat[20]), 7);
  // The control record's key value sorts above every shipment, so the file never counts as empty.
  EXPECT_EQ(trn_is_empty(file), 0);
  EXPECT_EQ(trn_count(file), 0);
}

TEST_F(Open, FixedLengthFilesForASingleItemType) {
  // With a single type in the table a package can have no children, so the file is created with
  // flags of 0 in place of the 0x41 that a table of several types gives.
  const std::vector<ItemTypeEntry> one{{0, 100}};
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, one, file, status, true, {}), 1);
  EXPECT_EQ(load_as<uint16_t>(&stat_of(file)[10]), 0);
  auto pkg = package(5, 1, 7, 100);
  ASSERT_EQ(trn_write(file, *pkg, nullptr), 1);
  pkg->children().push_back(std::make_unique<TransactionItem>(1, 20));
  EXPECT_EQ(trn_write(file, *pkg, nullptr), 0);  // a child does not fit a fixed-length record
  EXPECT_EQ(file.last_status, kTrnWriteFailed);
}

TEST_F(Open, RefusalsLeaveTheHandleCleared) {
  TransactionFile file;
  uint16_t status = 0;
  // The sixth argument says whether a missing file may be created. With false, a missing file is
  // refused with a status of its own, apart from a file that exists but cannot be opened.
  EXPECT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 0);
  EXPECT_EQ(status, kTrnFileMissing);
  EXPECT_FALSE(file.is_open());

  FILE* junk = std::fopen(trans().c_str(), "w");
  std::fputs("this is no record file, however long it may be; it is text all the way through.\n", junk);
  std::fclose(junk);
  EXPECT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 0);
  EXPECT_EQ(status, kTrnOpenFailed);
  EXPECT_FALSE(file.is_open());
  // A count of 0 alone does not mean an empty file: on a closed handle it is also 0, and only
  // last_status tells the two apart.
  EXPECT_EQ(trn_count(file), 0);
  EXPECT_EQ(file.last_status, kTrnNotOpen);
}

TEST_F(Open, AFileWithoutItsControlRecordIsUnexpectedContent) {
  {
    // The inner scope ends this handle before the same path is opened again below.
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, true, {}), 1);
    // A shipment stays behind after the delete, so the refusal comes from a file that has records
    // but lacks the control record.
    ASSERT_EQ(trn_write(file, *package(3), nullptr), 1);
    uint8_t record[65535];
    uint32_t length = sizeof record;
    // The step makes the control record the current one, and kDelete removes whatever record is
    // current. Another positioning call between the two would delete the wrong record.
    ASSERT_EQ(raw_call(file, trn_btrieve::kStepFirst, record, length, 0), 0);
    length = 0;
    ASSERT_EQ(raw_call(file, trn_btrieve::kDelete, nullptr, length, 0), 0);
  }
  TransactionFile file;
  uint16_t status = 0;
  EXPECT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 0);
  EXPECT_EQ(status, kTrnUnexpectedContent);
}

// Creates a file with one package per MSN, each with one child, in the item sizes given, so that a
// later trn_open with other sizes meets an older or newer file. The table needs at least two
// types, since types[1] is the child. A fatal assertion in here only returns from this function;
// the calling test goes on.
void make_file(const std::string& path, TrnFileKind kind, const std::vector<ItemTypeEntry>& types,
               std::initializer_list<int32_t> msns) {
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(path.c_str(), kind, types, file, status, true, {}), 1) << status;
  for (int32_t msn : msns) {
    auto pkg = package(msn, msn, 7, types.front().size);
    pkg->children().push_back(std::make_unique<TransactionItem>(types[1].type, types[1].size));
    // The first byte after the child's 8-byte header, a mark the rebuild test looks for
    // afterwards.
    pkg->children().back()->bytes()[8] = 'c';
    ASSERT_EQ(trn_write(file, *pkg, nullptr), 1);
  }
}

TEST_F(Open, LargerStoredSizesAreRefused) {
  std::vector<ItemTypeEntry> newer = ups_types();
  // One child type that is larger in the file than in the caller's table (300 against 208) is
  // enough for the refusal, though the package size agrees. Each kind of file answers with its own
  // status.
  newer[1].size = 300;
  const std::string shp = dir_.prefix() + "$B!$B$_!.SHP";
  make_file(trans(), kTrnTransactionsFile, newer, {1});
  make_file(shp, kTrnCloseOutFile, newer, {1});
  TransactionFile file;
  uint16_t status = 0;
  EXPECT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 0);
  EXPECT_EQ(status, kTrnIncompatibleTransactions);
  EXPECT_EQ(trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), file, status, false, {}), 0);
  EXPECT_EQ(status, kTrnIncompatibleShipments);
}

TEST_F(Open, ASmallerStoredPackageIsRebuiltOnce) {
  std::vector<ItemTypeEntry> older = ups_types();
  older[0].size = 600;
  older[1].size = 200;
  // Written out of order, so that the walk after the rebuild also shows the MSN order is intact.
  make_file(trans(), kTrnTransactionsFile, older, {4, 2, 9});
  {
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 1) << status;
    // A transactions file is rewritten in the new sizes while it opens. Nothing is left to convert
    // on reading, and stored_types and the record length already show the new sizes.
    EXPECT_EQ(file.flags & kTrnFlagConvert, 0);
    ASSERT_EQ(file.stored_types.size(), ups_types().size());
    EXPECT_EQ(file.stored_types[0].size, 620);
    EXPECT_EQ(file.stored_types[1].size, 208);
    EXPECT_EQ(load_as<uint16_t>(&stat_of(file)[0]), 622);
    TransactionItemPtr tree;
    uint32_t position = 0;
    std::vector<int32_t> seen;
    // The usual walk: a position of 0 goes in, each call fills tree and position, and 0 ends the
    // loop. The position must be passed on unchanged, as trn_get_next continues from it.
    for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position)) {
      seen.push_back(msn_of(*tree));
      // The items have grown from 600 to 620 and from 200 to 208 bytes, and the marks set before
      // the rebuild are still at their offsets.
      EXPECT_EQ(tree->length(), 620);
      EXPECT_EQ(tree->bytes()[kMark], msn_of(*tree));
      ASSERT_EQ(tree->children().size(), 1u);
      EXPECT_EQ(tree->children()[0]->length(), 208);
      EXPECT_EQ(tree->children()[0]->bytes()[8], 'c');
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 4, 9}));
  }
  // begin() and end() come from two calls, so log_lines() has to hand out the same container each
  // time.
  EXPECT_EQ(std::count(log_lines().begin(), log_lines().end(), "Fixing transaction file record lengths..."), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("TRANSFIX.TMP")));
  TransactionFile again;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), again, status, false, {}), 1);
  // The log keeps the lines of both openings, so a count still at 1 means the second opening
  // rebuilt nothing.
  EXPECT_EQ(std::count(log_lines().begin(), log_lines().end(), "Fixing transaction file record lengths..."), 1);
}

TEST_F(Open, ACloseOutFileOfOlderSizesConvertsOnReading) {
  std::vector<ItemTypeEntry> older = ups_types();
  older[0].size = 600;
  const std::string shp = dir_.prefix() + "$B!$B$_!.SHP";
  make_file(shp, kTrnCloseOutFile, older, {5});
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), file, status, false, {}), 1);
  // Unlike a transactions file, a close-out file keeps its records as they are. stored_types stays
  // at the file's 600 bytes and the flag marks that items need lengthening when read.
  EXPECT_EQ(file.flags & kTrnFlagConvert, kTrnFlagConvert);
  EXPECT_EQ(file.stored_types[0].size, 600);
  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_from(file, tree, position), 1);
  EXPECT_EQ(tree->length(), 620);
  // A plain read at a position gives the item as stored, 600 bytes; only the walk and the
  // converted read lengthen it to 620. Code that needs the current layout must not use trn_read_at
  // on such a file.
  ASSERT_EQ(trn_read_at(file, position, tree), 1);
  EXPECT_EQ(tree->length(), 600);
  ASSERT_EQ(trn_read_at_converted(file, position, tree), 1);
  EXPECT_EQ(tree->length(), 620);
}

// Fields: 256 (MSN, the primary key), then five more; those switched on get indexes, four at most.
std::vector<FieldRow> fields(std::initializer_list<bool> on) {
  std::vector<FieldRow> rows{field_row(256, 12, 4, 14, true)};
  // Five entries in each array, indexed by the position in the list, so a caller may pass at most
  // five values.
  const uint16_t offsets[] = {28, 24, 36, 41, 50};
  const uint16_t lengths[] = {2, 4, 2, 8, 3};
  size_t i = 0;
  for (bool b : on) {
    // The ids run from 300 in list order, also for fields that are off. The fourth, 303, is the
    // text field, with 11 where the others have 14.
    rows.push_back(field_row(static_cast<uint16_t>(300 + i), offsets[i], lengths[i], i == 3 ? 11 : 14, b));
    ++i;
  }
  rows.push_back(FieldRow{});
  rows.push_back(field_row(999, 60, 2, 14, true));  // past the end row: never read
  return rows;
}

std::vector<uint16_t> index_positions(TransactionFile& file) {
  std::vector<uint8_t> stat = stat_of(file);
  std::vector<uint16_t> out;
  // Each key has a block of 16 bytes from offset 16 on. Starting at k = 1 passes over the primary
  // key, so the first supplemental position is read at offset 32. The values are offsets plus 1:
  // field 300 at 28 shows as 29.
  for (size_t k = 1; k < load_as<uint16_t>(&stat[4]); ++k) out.push_back(load_as<uint16_t>(&stat[16 + 16 * k]));
  return out;
}

TEST_F(Open, SwitchedOnFieldsGetIndexesAndSwitchedOffOnesLoseThem) {
  {
    const auto rows = fields({true, true, true, true, true});
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, true, rows), 1);
    ASSERT_EQ(file.keys.size(), 4u);  // the fifth gets none
    EXPECT_EQ(file.keys[0].field_id, 300);
    EXPECT_EQ(file.keys[3].field_id, 303);
    // Key 0 is the primary key, so keys[i] has the number i + 1.
    EXPECT_EQ(file.keys[3].key_number, 4);
    EXPECT_EQ(trn_has_index(file, 302), 1);
    EXPECT_EQ(trn_has_index(file, 304), 0);
    // The MSN is the primary key here, and trn_has_index answers only for supplemental indexes.
    EXPECT_EQ(trn_has_index(file, 256), 0);
    EXPECT_EQ(index_positions(file), (std::vector<uint16_t>{29, 25, 37, 42}));
  }
  {
    const auto rows = fields({true, false, true, true, true});
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, rows), 1);
    ASSERT_EQ(file.keys.size(), 4u);
    EXPECT_EQ(file.keys[0].field_id, 300);
    EXPECT_EQ(file.keys[1].field_id, 302);
    // Field 302 was the third supplemental index and is now the second. Key numbers shift when an
    // index goes, so they have to be looked up by field after each opening.
    EXPECT_EQ(file.keys[1].key_number, 2);
    EXPECT_EQ(file.keys[3].field_id, 304);  // now there is room for it
    EXPECT_EQ(trn_has_index(file, 301), 0);
    EXPECT_EQ(index_positions(file), (std::vector<uint16_t>{29, 37, 42, 51}));
  }
}

TEST_F(Open, ACloseOutFileKeepsIndexesNoFieldNames) {
  const std::string shp = dir_.prefix() + "$B!$B$_!.SHP";
  {
    const auto rows = fields({true, true, false, false, false});
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), file, status, true, rows), 1);
  }
  // Field 300 is off now and 302 is new. In a transactions file the index of 300 would be dropped;
  // here it keeps its place, and 302 takes the fourth and last.
  const auto rows = fields({false, true, true, false, false});
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), file, status, false, rows), 1);
  // MSN is an indexed field like any other here; the index of 300 is kept, counted, naming no field.
  ASSERT_EQ(file.keys.size(), 4u);
  EXPECT_EQ(file.keys[0].field_id, 256);
  EXPECT_EQ(file.keys[1].field_id, 0);
  EXPECT_EQ(file.keys[1].key_number, 2);
  EXPECT_EQ(file.keys[2].field_id, 301);
  EXPECT_EQ(file.keys[3].field_id, 302);
  EXPECT_EQ(file.keys[3].key_number, 4);
}

TEST_F(Open, ARecoveryFileIsBroughtInWithoutDuplicatesAndRemoved) {
  make_file(trans(), kTrnTransactionsFile, ups_types(), {1, 2});
  // MSN 2 is in both files: two and two packages make three after recovery, not four.
  make_file(dir_.prefix() + "TRANSTMP.TMP", kTrnTransactionsFile, ups_types(), {2, 3});
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 1) << status;
  EXPECT_FALSE(std::filesystem::exists(dir_.file("TRANSTMP.TMP")));
  EXPECT_NE(std::find(log_lines().begin(), log_lines().end(), "Recovering Transaction file..."), log_lines().end());
  EXPECT_EQ(trn_count(file), 3);
  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(file, 3, tree, position), 1);
  // The child came along, so whole records are taken over and not only the packages.
  EXPECT_EQ(tree->children().size(), 1u);
}

TEST_F(Open, ARecoveryFileThatDoesNotOpenIsKept) {
  make_file(trans(), kTrnTransactionsFile, ups_types(), {1});
  FILE* junk = std::fopen(dir_.file("TRANSTMP.TMP").c_str(), "w");
  std::fputs("not a transactions file, and long enough for the record manager to look at it\n", junk);
  std::fclose(junk);
  TransactionFile file;
  uint16_t status = 0;
  // The opening succeeds even though the recovery file cannot be read. The file's own shipment is
  // untouched and the unreadable file stays on disk.
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 1);
  EXPECT_EQ(trn_count(file), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("TRANSTMP.TMP")));
}

TEST_F(Open, NoRecoveryFileIsNoFailure) {
  make_file(trans(), kTrnTransactionsFile, ups_types(), {1});
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}), 1);
  // An empty log also shows that no rebuild ran, as the sizes in the file match the table.
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
}  // namespace tm_test

// Close-out (BAND), pre-band, unband, re-bundle and the recovery of close-out files.
#include "foundation/tm/tm_request_close_out.h"

#include "foundation/tm/tm_request_numbers.h"
#include "tm_request_fixture.h"

namespace tm_test {
namespace {

// Runs close-out, pre-band, unband, re-bundle and recovery against real files in a scratch
// directory, then reads back which shipments each file holds. Most tests store shipments in the
// open transactions file, call a handler and compare the reply, the files left and the calls the
// fake carrier recorded. A test shipment weighs 1000 unless told otherwise, so the fake rating
// charges it 100 + 2 * 1000 = 2100, and totals are multiples of that.
class TmCloseOut : public RequestTest {
 protected:
  // Shipments 1-3 of the day, 4 of the day but DONTBAND, 5 of another day, 6 of another shipper,
  // 7 of the day with SERVICE 2.
  void store_day() {
    auto s1 = shipment(1), s2 = shipment(2), s3 = shipment(3), s4 = shipment(4, kShipper, kDay, 1, true),
         s5 = shipment(5, kShipper, kDay + 1), s6 = shipment(6, 7), s7 = shipment(7, kShipper, kDay, 2);
    // The pointers s1 to s7 keep ownership; store only writes the items, so they may go when this
    // function ends.
    store({s1.get(), s2.get(), s3.get(), s4.get(), s5.get(), s6.get(), s7.get()});
  }
  uint16_t unband(const std::string& name) {
    Tokens request;
    request.verb(312).text(trn_tokens::kId, name.c_str());
    return trn_unband(request, place_, reset_bundle);
  }
  // Passed to trn_unband as its record callback. It clears the bundle id in the raw header and
  // leaves the other bytes, such as the charge, as they were.
  static int reset_bundle(TransactionItem& shipment) {
    RecordHeader head = load_as<RecordHeader>(shipment.bytes().data());
    head.bundle_id = 0;
    store_as(shipment.bytes().data(), head);
    return 1;
  }
};

TEST_F(TmCloseOut, TakesTheShippersDayIntoTheNextCloseOutFileAndRatesIt) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  // The reply names the file with its directory, so the tests can hand this text straight to
  // in_close_out or unband.
  EXPECT_EQ(reply.get_text(trn_tokens::kId), dir_.prefix() + "$B!$B$_!.SHP");
  EXPECT_EQ(close_out_files(), std::vector<std::string>{"$B!$B$_!.SHP"});
  EXPECT_EQ(in_close_out(dir_.file("$B!$B$_!.SHP")), (std::set<int32_t>{1, 2, 3, 7}));
  EXPECT_EQ(in_trans(), (std::set<int32_t>{4, 5, 6}));
  EXPECT_EQ(carrier_.verbs, std::vector<int16_t>{kTrnVerbBand});
  // Shipments 1, 2, 3 and 7 at 2100 each make 8400, read with 2 decimals as the carrier wrote it.
  EXPECT_EQ(reply.get_number(kTotalToken, 0, 2), 4 * 2100);
  // One bundle, although shipment 7 has another SERVICE: the fake carrier's key holds only shipper
  // and day.
  EXPECT_EQ(reply.get_number(kCountToken), 1);
  // The rating wrote its charges into the close-out file's records.
  TransactionFile file;
  uint16_t status = 0;
  ASSERT_EQ(trn_open(dir_.file("$B!$B$_!.SHP").c_str(), kTrnCloseOutFile, ups_types(), file, status, false, {}), 1);
  TransactionItemPtr tree;
  uint32_t position = 0;
  // Reading the charges from the file, not from the trees in memory, shows that the rating's
  // changes were stored.
  for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position))
    EXPECT_EQ(charge_of(*tree), 2100);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("TRANSTMP.TMP")));
}

TEST_F(TmCloseOut, ServiceNarrowsTheCloseOut) {
  store_day();
  Tokens request, reply;
  // Shipments 1 to 3 match shipper and day too, but carry SERVICE 1, so only 7 is left.
  request.verb(2).number(trn_tokens::kId, kDate).number(trn_tokens::kService, 2);
  ASSERT_EQ(trn_process(request, reply, place_, kShipper, carrier_.callbacks(), kTrnCloseOutAlone), 0);
  EXPECT_EQ(in_close_out(reply.get_text(trn_tokens::kId)), std::set<int32_t>{7});
}

TEST_F(TmCloseOut, ADayWithoutShipmentsAnswers151AndLeavesNoFile) {
  store_shipments({1});
  Tokens reply, missing;
  // Day 6005 has no shipment. The ID of -1 below is a day as well, -1, and gets the same answer.
  EXPECT_EQ(band(reply, kTrnCloseOutAlone, kDate + (5 << 16)), kTrnInvalidShipDate);
  EXPECT_EQ(band(reply, kTrnCloseOutAlone, -1), kTrnInvalidShipDate);
  Tokens request;
  // Without ID no day can be read, which is answered as an invalid command and not as a bad date.
  request.verb(2);
  EXPECT_EQ(trn_process(request, missing, place_, kShipper, carrier_.callbacks(), kTrnCloseOutAlone),
            kTrnInvalidCommand);
  EXPECT_TRUE(close_out_files().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("TRANSTMP.TMP")));
  EXPECT_EQ(in_trans(), std::set<int32_t>{1});
}

TEST_F(TmCloseOut, The51stCloseOutOfADayAnswers195) {
  for (int32_t n = 1; n <= 50; ++n) {
    // Each close-out moves its shipment out of the transactions file, so the next round closes out
    // just the new one under the next name.
    store_shipments({n});
    Tokens reply;
    ASSERT_EQ(band(reply), 0) << n;
  }
  EXPECT_EQ(close_out_files().size(), 50u);
  EXPECT_EQ(close_out_files().back(), "$B!$B$_~.SHP");
  store_shipments({51});
  Tokens reply;
  EXPECT_EQ(band(reply), kTrnTooManyCloseOuts);
  // The refusal comes without moving anything: shipment 51 is still open.
  EXPECT_EQ(in_trans(), std::set<int32_t>{51});
}

TEST_F(TmCloseOut, ModeOneDropsTheShipments) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply, kTrnCloseOutDrop), 0);
  EXPECT_TRUE(close_out_files().empty());
  EXPECT_EQ(in_trans(), (std::set<int32_t>{4, 5, 6}));
  // Without a close-out file the rating is not called either, and shipments 1, 2, 3 and 7 are now
  // in neither place.
  EXPECT_TRUE(carrier_.verbs.empty());
}

TEST_F(TmCloseOut, TheGateIsClosedForModeZeroOnlyAndItsRefusalChangesNothing) {
  // The hook lambdas capture nothing and can still reach these because they are static. Statics
  // outlive a run of the test, hence the reset below.
  static int closes, opens;
  static uint16_t answer;
  closes = opens = 0;
  answer = 0;
  trn_set_server_hooks(
      TrnServerHooks{[]() -> uint16_t { return ++closes, answer; }, [] { ++opens; }, nullptr, nullptr});
  store_day();
  Tokens reply;
  // In this mode the handler leaves the gate alone; the default mode used further down closes and
  // opens it once.
  ASSERT_EQ(band(reply, kTrnCloseOutUnderGate), 0);
  EXPECT_EQ(closes, 0);
  store_shipments({11});
  ASSERT_EQ(band(reply), 0);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(opens, 1);
  store_shipments({12});
  // The close hook now refuses with 116. The handler passes that on, does not open a gate it never
  // got closed, and leaves shipment 12 where it was.
  answer = 116;
  EXPECT_EQ(band(reply), 116);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(in_trans(), (std::set<int32_t>{4, 5, 6, 12}));
}

TEST_F(TmCloseOut, AFailedRatingIsAnsweredButTheCloseOutStands) {
  store_day();
  // The fake rating returns this before it touches a record or the reply, yet the ID is in the
  // reply and the file keeps its four shipments.
  carrier_.rating_status = 124;
  Tokens reply;
  EXPECT_EQ(band(reply), 124);
  EXPECT_EQ(in_close_out(reply.get_text(trn_tokens::kId)), (std::set<int32_t>{1, 2, 3, 7}));
}

TEST_F(TmCloseOut, UnbandMovesEveryShipmentBackAndDeletesTheFile) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  ASSERT_EQ(unband(reply.get_text(trn_tokens::kId)), 0);
  EXPECT_TRUE(close_out_files().empty());
  EXPECT_EQ(in_trans(), (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(trans_, 2, tree, position), 1);
  EXPECT_EQ(charge_of(*tree), 2100);  // rated, and adjusted by the record callback
  // The charge of 2100 survived while the bundle id is 0, so the callback's change reached the
  // stored record.
  EXPECT_EQ(load_as<RecordHeader>(tree->bytes().data()).bundle_id, 0);
}

TEST_F(TmCloseOut, UnbandAcceptsABareNameOfTheDirectory) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  // A name without a directory is looked up under the place's own prefix.
  ASSERT_EQ(unband("$B!$B$_!.SHP"), 0);
  EXPECT_TRUE(close_out_files().empty());
}

TEST_F(TmCloseOut, UnbandRefusesWhatIsNotACloseOutFileOfTheDirectory) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  std::filesystem::create_directory(dir_.file("sub"));
  // In turn: a path elsewhere, a step up, a subdirectory, two other kinds of file, a lower-case
  // extension, a trailing space and a changed character in the name. Each is answered as a missing
  // file.
  for (const std::string& name :
       {std::string("/etc/passwd"), dir_.prefix() + "../$B!$B$_!.SHP", dir_.prefix() + "sub/$B!$B$_!.SHP",
        dir_.prefix() + "TRANS.$", dir_.prefix() + "$B!$B$`!.PLD", std::string("$B!$B$_!.shp"),
        std::string("$B!$B$_!.SHP "), std::string("$B!$B$/!.SHP")}) {
    EXPECT_EQ(unband(name), kTrnFileMissing) << name;
  }
  Tokens none;
  none.verb(312);
  EXPECT_EQ(trn_unband(none, place_, nullptr), kTrnInvalidCommand);
  // After all the refusals the real close-out file is still there.
  EXPECT_EQ(close_out_files().size(), 1u);
}

TEST_F(TmCloseOut, AFailedUnbandMovesNothingAndKeepsTheFile) {
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  // A shipment of the close-out that is in the transactions file again must not be deleted there.
  auto again = shipment(2, kShipper, kDay, 1, false, 5);
  store({again.get()});
  EXPECT_EQ(unband(reply.get_text(trn_tokens::kId)), kTrnWriteFailed);
  // Shipments 1, 3 and 7 are absent, so no part of the failed unband stays behind in the
  // transactions file.
  EXPECT_EQ(in_trans(), (std::set<int32_t>{2, 4, 5, 6}));
  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(trans_, 2, tree, position), 1);
  // Still 5: the record that was already there was neither overwritten nor removed.
  EXPECT_EQ(load_as<int32_t>(tree->bytes().data() + kWeightAt), 5);
  EXPECT_EQ(in_close_out(reply.get_text(trn_tokens::kId)), (std::set<int32_t>{1, 2, 3, 7}));
}

TEST_F(TmCloseOut, UnbandOfAMissingFileAnswersItsOpenStatus) { EXPECT_EQ(unband("$B!$B$_!.SHP"), kTrnFileMissing); }

TEST_F(TmCloseOut, PrebandRatesACopyAndLeavesTheTransactionsFile) {
  store_day();
  static int outputs;
  outputs = 0;
  // Called while the temporary file still exists, so it can count the four copied shipments and
  // their single bundle.
  const auto output = [](TokenList*, TransactionFile& file, TrnBundleList& bundles, void*) -> uint16_t {
    ++outputs;
    EXPECT_EQ(trn_count(file), 4);
    EXPECT_EQ(bundles.size(), 1u);
    return 0;
  };
  // A pre-band file left by a crash holds a stale shipment.
  {
    TransactionFile stale;
    uint16_t status = 0;
    // If shipment 99 survived into the pre-band, the count would be 5 and the total 10500, since
    // it has the same shipper and day.
    ASSERT_EQ(trn_open(dir_.file("PREBAND.TMP").c_str(), kTrnCloseOutFile, ups_types(), stale, status, true, {}), 1);
    ASSERT_EQ(trn_write(stale, *shipment(99), nullptr), 1);
  }
  Tokens request, reply;
  request.verb(349).number(trn_tokens::kId, kDate);
  ASSERT_EQ(trn_preband(request, reply, place_, kShipper, carrier_.callbacks(), output, nullptr), 0);
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(carrier_.verbs, std::vector<int16_t>{kTrnVerbPreband});
  EXPECT_EQ(reply.get_number(kTotalToken, 0, 2), 4 * 2100);
  // All seven are still open: a pre-band works on copies and moves nothing.
  EXPECT_EQ(in_trans(), (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PREBAND.TMP")));
  EXPECT_TRUE(close_out_files().empty());

  carrier_.rating_status = 44;
  EXPECT_EQ(trn_preband(request, reply, place_, kShipper, carrier_.callbacks(), output, nullptr), 44);
  // A failed rating skips the output callback, so the count stays at 1, but the temporary file is
  // removed all the same.
  EXPECT_EQ(outputs, 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PREBAND.TMP")));
}

TEST_F(TmCloseOut, PrebandWithTheServerStopsAtItsCurrentShipmentNumber) {
  store_day();
  NumberServer::numbers()[kTrnNumberMsn] = 2;
  trn_set_server_hooks(alone(NumberServer::exchange));
  Tokens request, reply;
  request.verb(349).number(trn_tokens::kId, kDate);
  ASSERT_EQ(trn_preband(request, reply, place_, kShipper, carrier_.callbacks(), nullptr, NumberServer::connection()),
            0);
  EXPECT_EQ(reply.get_number(kTotalToken, 0, 2), 2 * 2100);

  Tokens other_day, nothing;
  other_day.verb(349).number(trn_tokens::kId, kDate + (9 << 16));
  EXPECT_EQ(trn_preband(other_day, nothing, place_, kShipper, carrier_.callbacks(), nullptr, nullptr),
            kTrnInvalidShipDate);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PREBAND.TMP")));
}

TEST_F(TmCloseOut, RebundleRatesTheNamedShipments) {
  store_day();
  Tokens request, reply;
  // Shipment 5 is of another day and 6 of another shipper, which makes two bundles. The unknown 99
  // is passed over as long as some named shipment exists.
  request.verb(305).number(trn_tokens::kMsn, 5).number(trn_tokens::kMsn, 99).number(trn_tokens::kMsn, 6);
  ASSERT_EQ(trn_rebundle(request, reply, trans_, carrier_.callbacks()), 0);
  EXPECT_EQ(carrier_.verbs, std::vector<int16_t>{kTrnVerbRebundle});
  EXPECT_EQ(reply.get_number(kCountToken), 2);  // two shippers' days
  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(trans_, 6, tree, position), 1);
  // Re-bundling rates the records in the transactions file itself, so the charge is found there
  // afterwards.
  EXPECT_EQ(charge_of(*tree), 2100);

  Tokens unknown, nothing;
  unknown.verb(305).number(trn_tokens::kMsn, 99);
  // With no known shipment left to rate, the request fails.
  EXPECT_EQ(trn_rebundle(unknown, nothing, trans_, carrier_.callbacks()), kTrnUnknownPackage);
}

// Recovery.

TEST_F(TmCloseOut, RecoveryDeletesCloseOutFilesWithoutShipments) {
  {
    TransactionFile empty;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(dir_.file("$B!$B$_!.SHP").c_str(), kTrnCloseOutFile, ups_types(), empty, status, true, {}), 1);
  }
  // A file made by the record manager before its control record was written.
  uint8_t spec[32] = {};
  store_as<uint16_t>(spec, 622);
  store_as<uint16_t>(spec + 2, 2048);
  store_as<uint16_t>(spec + 4, 1);
  store_as<uint16_t>(spec + 16, 17);
  store_as<uint16_t>(spec + 18, 4);
  store_as<uint16_t>(spec + 20, 7);
  uint8_t block[128] = {};
  char key[255] = {};
  const std::string bare = dir_.file("$B!$B$_#.SHP");
  bare.copy(key, bare.size());
  uint32_t length = sizeof spec;
  // Calling the record manager directly, not through trn_open, leaves a file without anything
  // trn_open would have added.
  ASSERT_EQ(trn_btrieve::call(trn_btrieve::kCreate, block, spec, &length, key, 0), 0);
  // A file of another shipper, not in the pattern asked for.
  {
    TransactionFile other;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(dir_.file("$B!!#$_!.SHP").c_str(), kTrnCloseOutFile, ups_types(), other, status, true, {}), 1);
  }
  ASSERT_EQ(close_out_files().size(), 3u);
  // Restricted to one day and shipper, recovery removes the two files of that pattern and leaves
  // the third.
  EXPECT_EQ(trn_recover_close_outs(place_, kDate, kShipper), 0);
  EXPECT_EQ(close_out_files(), std::vector<std::string>{"$B!!#$_!.SHP"});
  // With -1 for both day and shipper the remaining file is covered too.
  EXPECT_EQ(trn_recover_close_outs(place_, -1, -1), 0);
  EXPECT_TRUE(close_out_files().empty());
}

TEST_F(TmCloseOut, RecoverySettlesShipmentsFoundInBothFiles) {
  // A close-out cut short: all its shipments still open. An unband cut short: some of them back.
  const std::string whole = dir_.file("$B!$B$_!.SHP"), part = dir_.file("$B!$B$_#.SHP");
  {
    TransactionFile a, b;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(whole.c_str(), kTrnCloseOutFile, ups_types(), a, status, true, {}), 1);
    ASSERT_EQ(trn_open(part.c_str(), kTrnCloseOutFile, ups_types(), b, status, true, {}), 1);
    for (int32_t msn : {1, 2}) ASSERT_EQ(trn_write(a, *shipment(msn), nullptr), 1);
    for (int32_t msn : {3, 4, 5}) ASSERT_EQ(trn_write(b, *shipment(msn), nullptr), 1);
  }
  // Shipments 1 and 2 are now in both the transactions file and the first close-out file, but of
  // 3, 4 and 5 in the second only 3 is open again.
  store_shipments({1, 2, 3, 9});
  ASSERT_EQ(trn_recover_close_outs(place_, -1, -1), 0);
  // The first file goes, as all its shipments are open. The second stays, as 4 and 5 exist nowhere
  // else, and shipment 3 is taken out of the transactions file instead.
  EXPECT_EQ(close_out_files(), std::vector<std::string>{"$B!$B$_#.SHP"});
  EXPECT_EQ(in_close_out(part), (std::set<int32_t>{3, 4, 5}));
  EXPECT_EQ(in_trans(), (std::set<int32_t>{1, 2, 9}));
  // The message is logged once, for the file that kept its shipments.
  const bool logged = std::count(log_lines().begin(), log_lines().end(),
                                 "Taking back the shipments of close-out file $B!$B$_#.SHP...") == 1;
  EXPECT_TRUE(logged);
}

TEST_F(TmCloseOut, ACloseOutAfterALeftOverFileTakesItsSequence) {
  {
    TransactionFile empty;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(dir_.file("$B!$B$_!.SHP").c_str(), kTrnCloseOutFile, ups_types(), empty, status, true, {}), 1);
  }
  store_day();
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  // The empty file's name is used again, so there is one file and not a second with the next
  // sequence.
  EXPECT_EQ(close_out_files(), std::vector<std::string>{"$B!$B$_!.SHP"});
}

}  // namespace
}  // namespace tm_test

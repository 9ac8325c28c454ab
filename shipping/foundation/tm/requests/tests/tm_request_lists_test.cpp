// Open shipment lists (START, RATE, END) and system numbers.
#include "foundation/tm/tm_request_lists.h"

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/tm/tm_request_numbers.h"
#include "tm_request_fixture.h"

namespace tm_test {
namespace {

// Drives the list handlers directly, with no connection in between: the helpers build the token
// request a client would send, and the tests look at the status, the reply, the chain and the
// transactions file. A list is opened by start, filled by add and closed by end, and it lives in
// chain_ between those calls. The chain is new for every test, while the number counters outlast
// one, so number tests compare with an earlier value or run in a child process.
class TmLists : public RequestTest {
 protected:
  // A list_id of 0 sends no list id at all, which leaves the choice of number to the handler.
  uint16_t start(Tokens& reply, int32_t list_id = 0, bool manifest = true) {
    Tokens request;
    request.verb(13);
    if (manifest) request.flag(trn_tokens::kManifest, true);
    if (list_id != 0) request.number(trn_tokens::kListId, list_id);
    return trn_start_list(request, reply, chain_, 620, read_state, nullptr);
  }
  void add(int32_t list_id, std::initializer_list<int32_t> msns) {
    ShipmentList* list = trn_find_list(chain_, list_id);
    ASSERT_NE(list, nullptr);
    for (int32_t msn : msns) ASSERT_EQ(trn_list_add_package(*list, shipment(msn), carrier_.callbacks()), 0);
  }
  uint16_t end(Tokens& reply, int32_t list_id, bool drop = false) {
    Tokens request;
    request.verb(246).number(trn_tokens::kListId, list_id);
    if (drop) request.flag(trn_tokens::kDelete, true);
    return trn_end_list(request, reply, chain_, trans_, carrier_.callbacks());
  }
  // The list state reader marks the state with the request's SERVICE.
  static void read_state(TokenList* request, std::span<uint8_t> state) {
    int16_t service = 0;
    (void)trn_tokens::short_value(request, trn_tokens::kService, 0, 0, service);  // most requests have none: 0
    // Keeps the low byte, so a service of 3 is stored as 3; the state must have at least one byte.
    state[0] = static_cast<uint8_t>(service);
  }
  ShipmentListChain chain_;
};

TEST_F(TmLists, StartKeepsTheGivenListIdAndJoinsTheChainOnce) {
  Tokens reply, again;
  ASSERT_EQ(start(reply, 77), 0);
  EXPECT_EQ(reply.get_number(trn_tokens::kListId), 77);
  // Starting an open list again succeeds and leaves one entry, so a repeated START does not split
  // the list in two.
  ASSERT_EQ(start(again, 77), 0);
  EXPECT_EQ(chain_.size(), 1u);
  ASSERT_NE(trn_find_list(chain_, 77), nullptr);
  EXPECT_EQ(trn_find_list(chain_, 77)->flags, kTrnListManifest);
  EXPECT_EQ(trn_find_list(chain_, 77)->state.size(), 620u);
}

TEST_F(TmLists, StartFillsTheStateThroughTheReader) {
  Tokens request, reply;
  request.verb(13).number(trn_tokens::kListId, 5).number(trn_tokens::kService, 3);
  ASSERT_EQ(trn_start_list(request, reply, chain_, 16, read_state, nullptr), 0);
  EXPECT_EQ(trn_find_list(chain_, 5)->state[0], 3);
}

// The child's draws change only its own copy of the counter. It also inherits the parent's, so -1
// comes first only while no earlier test in this process has drawn a local list number.
TEST_F(TmLists, LocalListNumbersCountDownFromMinusOneInAProcess) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Tokens first, second;
    const bool ok = start(first, 0, false) == 0 && start(second, 0, false) == 0 &&
                    first.get_number(trn_tokens::kListId) == -1 && second.get_number(trn_tokens::kListId) == -2;
    // The result travels as exit code, since assertion failures in the child would not reach the
    // parent; _exit skips the exit handlers and buffers inherited from the parent.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TmLists, AManifestListTakesItsNumberFromTheShippingServer) {
  Tokens reply;
  EXPECT_EQ(start(reply), kTrnNoServerNumber);  // no server to ask
  EXPECT_TRUE(chain_.empty());
  trn_set_server_hooks(alone(NumberServer::exchange));
  // Looking with count first avoids inserting a zero entry. 999 is used for an untouched counter,
  // whose first number is 1000.
  const int32_t before = NumberServer::numbers().count(kTrnNumberMli) ? NumberServer::numbers()[kTrnNumberMli] : 999;
  ASSERT_EQ(start(reply), 0);
  EXPECT_EQ(reply.get_number(trn_tokens::kListId), before + 1);
}

TEST_F(TmLists, RateNeedsAKnownList) {
  Tokens reply, none, unknown;
  none.verb(11);
  EXPECT_EQ(trn_rate_list(none, reply, chain_, carrier_.callbacks()), kTrnInvalidCommand);
  unknown.verb(11).number(trn_tokens::kListId, 9);
  EXPECT_EQ(trn_rate_list(unknown, reply, chain_, carrier_.callbacks()), kTrnInvalidShipmentId);
  EXPECT_TRUE(carrier_.verbs.empty());
}

TEST_F(TmLists, RateRunsTheRatingOnTheListsBundlesWithoutStoring) {
  Tokens started, reply, request;
  ASSERT_EQ(start(started, 8), 0);
  add(8, {1, 2});
  request.verb(11).number(trn_tokens::kListId, 8);
  ASSERT_EQ(trn_rate_list(request, reply, chain_, carrier_.callbacks()), 0);
  EXPECT_EQ(carrier_.verbs, std::vector<int16_t>{kTrnVerbRate});
  EXPECT_EQ(reply.get_number(kTotalToken, 0, 2), 2 * 2100);
  EXPECT_EQ(reply.get_number(kCountToken), 1);
  EXPECT_EQ(charge_of(*trn_find_list(chain_, 8)->packages[0]), 2100);  // the item in memory
  EXPECT_TRUE(in_trans().empty());
}

TEST_F(TmLists, EndOfAManifestListStoresEveryPackage) {
  Tokens started, reply;
  ASSERT_EQ(start(started, 8), 0);
  add(8, {1, 2, 3});
  ASSERT_EQ(end(reply, 8), 0);
  EXPECT_EQ(carrier_.verbs, std::vector<int16_t>{kTrnVerbEnd});
  EXPECT_EQ(in_trans(), (std::set<int32_t>{1, 2, 3}));
  EXPECT_TRUE(chain_.empty());
}

TEST_F(TmLists, EndWithDeleteOrOfAnOrdinaryListStoresNothing) {
  Tokens a, b, reply;
  ASSERT_EQ(start(a, 8), 0);
  ASSERT_EQ(start(b, 9, false), 0);
  add(8, {1});
  add(9, {2});
  EXPECT_EQ(end(reply, 8, true), 0);
  EXPECT_EQ(end(reply, 9), 0);
  // Neither path calls the carrier: the first list is a manifest but dropped, the second lacks the
  // manifest flag.
  EXPECT_TRUE(carrier_.verbs.empty());
  EXPECT_TRUE(in_trans().empty());
  EXPECT_TRUE(chain_.empty());
}

TEST_F(TmLists, AnEndThatCannotStoreOnePackageStoresNoneAndFreesTheList) {
  store_shipments({2});
  Tokens started, reply;
  ASSERT_EQ(start(started, 8), 0);
  add(8, {1, 2, 3});  // 2 is in the transactions file already
  EXPECT_EQ(end(reply, 8), kTrnWriteFailed);
  // Package 1 stands before the duplicate in the list, so a file holding just 2 shows that a
  // failed END leaves no part of the list stored.
  EXPECT_EQ(in_trans(), std::set<int32_t>{2});
  EXPECT_TRUE(chain_.empty());
}

TEST_F(TmLists, AFailedRatingAtTheEndStoresNothing) {
  Tokens started, reply;
  ASSERT_EQ(start(started, 8), 0);
  add(8, {1});
  carrier_.rating_status = 44;
  EXPECT_EQ(end(reply, 8), 44);
  EXPECT_TRUE(in_trans().empty());
  // The list is gone after a failed END too, so a client has to build it anew.
  EXPECT_TRUE(chain_.empty());
}

TEST_F(TmLists, APackageTheGroupingRefusesLeavesTheList) {
  Tokens started;
  ASSERT_EQ(start(started, 8), 0);
  ShipmentList* list = trn_find_list(chain_, 8);
  const auto refuse = [](TransactionItem&, uint32_t, TrnBundleList&, void*) -> uint16_t { return 4; };
  EXPECT_EQ(trn_list_add_package(*list, shipment(1), TrnCarrierCallbacks{refuse, FakeCarrier::rate, &carrier_}), 4);
  EXPECT_TRUE(list->packages.empty());
}

TEST_F(TmLists, NumbersFromTheServerAndLocally) {
  int32_t value = 0;
  // A bundle id has no local source, so asking for one without the server is an invalid command,
  // whereas asking a server that is absent gives kTrnNoServerNumber.
  EXPECT_EQ(trn_next_number(kTrnNumberBundleId, false, nullptr, value), kTrnInvalidCommand);
  EXPECT_EQ(trn_next_number(100, false, nullptr, value), kTrnInvalidCommand);
  EXPECT_EQ(trn_query_number(100, nullptr, value), kTrnInvalidCommand);
  EXPECT_EQ(trn_next_number(kTrnNumberBundleId, true, nullptr, value), kTrnNoServerNumber);
  EXPECT_EQ(trn_query_number(kTrnNumberMsn, nullptr, value), kTrnNoServerNumber);

  trn_set_server_hooks(alone(NumberServer::exchange));
  ASSERT_EQ(trn_next_number(kTrnNumberBundleId, true, NumberServer::connection(), value), 0);
  const int32_t drawn = value;
  // A query reads the last number drawn and does not advance it, so the next draw gives drawn + 1.
  ASSERT_EQ(trn_query_number(kTrnNumberBundleId, NumberServer::connection(), value), 0);
  EXPECT_EQ(value, drawn);
  ASSERT_EQ(trn_next_number(kTrnNumberBundleId, true, NumberServer::connection(), value), 0);
  EXPECT_EQ(value, drawn + 1);

  int32_t local = 0, next = 0;
  ASSERT_EQ(trn_next_number(kTrnNumberMsn, false, nullptr, local), 0);
  ASSERT_EQ(trn_next_number(kTrnNumberMsn, false, nullptr, next), 0);
  EXPECT_LT(local, 0);
  // Local numbers count down, such as -1 and then -2, which keeps them apart from the server's
  // numbers from 1000 up.
  EXPECT_EQ(next, local - 1);
}

TEST_F(TmLists, AServerThatAnswersWithoutValueGivesNoNumber) {
  // The exchange reports success but leaves the reply empty; a status of 0 alone must not pass for
  // a number.
  const auto silent = [](IpcConnection*, TokenList*, TokenList*) { return 0; };
  trn_set_server_hooks(alone(silent));
  int32_t value = 0;
  EXPECT_EQ(trn_next_number(kTrnNumberMli, true, nullptr, value), kTrnNoServerNumber);
}

}  // namespace
}  // namespace tm_test

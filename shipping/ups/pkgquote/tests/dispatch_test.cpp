// The dispatcher's table against the list of served verbs, and what a request does to the
// connection's current document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tables/fmt_host.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups/rating/ups_rating_requests.h"
#include "ups_dispatch.h"
#include "ups_request_handlers.h"

namespace {

using ups::UpsLock;

// Checks the dispatch table row by row against lists written by hand, then sends real requests
// through ups_dispatch_request with a fake document attached to the connection. The table tests
// look rows up and compare their lock, document flags and handler without calling a handler. The
// DispatchDocument tests build a token list from verb and object ids, dispatch it, and judge the
// outcome by the status, by context_.document and by the message numbers recording_module stored.
// Those numbers and the g_more switch are globals shared by the module and the tests, so SetUp
// resets them before each test.
struct Expected {
  int16_t verb, object, qualifier;
  UpsLock lock;
  bool ends_first;
};

// Written from the list of served requests, not from the table.
const Expected kServed[] = {
    {TOKEN_BAND, TOKEN_SHIPPER, 0, UpsLock::kNone, true},
    {TOKEN_INIT, 0, 0, UpsLock::kGate, true},
    {TOKEN_ITEM, 0, 0, UpsLock::kHigh, true},
    {TOKEN_LIST, TOKEN_BAND, 0, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_PRINT, 0, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_DEL, TOKEN_TRANSMIT, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_DEL, TOKEN_SHIPPER, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_DEL, 0, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_UNBAND, 0, UpsLock::kNone, true},
    {TOKEN_LIST, TOKEN_MESSAGE, 0, UpsLock::kLinkMutex, true},
    {TOKEN_LIST, TOKEN_TRANSMIT, 0, UpsLock::kNone, true},
    {TOKEN_MORE, 0, 0, UpsLock::kNone, false},
    {TOKEN_PRINT, 0, 0, UpsLock::kNone, true},
    {TOKEN_RATE, 0, 0, UpsLock::kHigh, true},
    {TOKEN_START, 0, 0, UpsLock::kHigh, true},
    {TOKEN_CANCEL, 0, 0, UpsLock::kNone, true},
    {TOKEN_CONTENTS, 0, 0, UpsLock::kNone, true},
    {TOKEN_VOID, 0, 0, UpsLock::kNone, true},
    {TOKEN_DEL, 0, 0, UpsLock::kGate, true},
    {TOKEN_ENUM, TOKEN_CARRIER, 0, UpsLock::kNone, true},
    {TOKEN_READ, 0, 0, UpsLock::kGate, true},
    {TOKEN_COMMIT, 0, 0, UpsLock::kGate, false},
    {TOKEN_SET, TOKEN_CWTINFO, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_ITEM, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_PRINT, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_RECORD, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_TRACKNBR, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_TRANSMIT, 0, UpsLock::kLinkMutex, true},
    {TOKEN_QUERY, TOKEN_GNDSAVER, 0, UpsLock::kNone, true},
    {TOKEN_QUERY, TOKEN_SHIPFILE, 0, UpsLock::kNone, true},
    {TOKEN_LOAD, TOKEN_RATE, 0, UpsLock::kGate, true},
    {TOKEN_TRANSMIT, 0, 0, UpsLock::kLinkMutex, true},
    {TOKEN_GET, 0, 0, UpsLock::kNone, true},
    {TOKEN_COMMITMENT, 0, 0, UpsLock::kNone, false},
    {TOKEN_CWTINFO, 0, 0, UpsLock::kNone, false},
    {TOKEN_ADD, TOKEN_ORIGIN, 0, UpsLock::kGate, true},
    {TOKEN_DELETE, TOKEN_RATE, 0, UpsLock::kGate, true},
    {TOKEN_END, 0, 0, UpsLock::kHigh, true},
    {TOKEN_REFRESH, TOKEN_SHIPPER, 0, UpsLock::kGate, true},
    {TOKEN_LOCK, TOKEN_SHIPPER, 0, UpsLock::kGate, true},
    {TOKEN_UNLOCK, TOKEN_SHIPPER, 0, UpsLock::kGate, true},
    {TOKEN_MODIFY, TOKEN_ITEM, 0, UpsLock::kNone, true},
    {TOKEN_MODIFY, TOKEN_SHIPPER, 0, UpsLock::kGate, true},
    {TOKEN_MODIFY, TOKEN_CONTROL, 0, UpsLock::kGate, true},
    {TOKEN_REBUNDLE, 0, 0, UpsLock::kHigh, true},
    {TOKEN_CLOSE, 0, 0, UpsLock::kLinkMutex, true},
    {TOKEN_UNBAND, 0, 0, UpsLock::kNone, true},
    {TOKEN_EDI, 0, 0, UpsLock::kNone, true},
    {TOKEN_OPEN, 0, 0, UpsLock::kLinkMutex, true},
};

// The loop walks kServed, not the table, so a newly served request is covered here once it has an
// entry of its own in that list.
TEST(DispatchTable, EveryServedCombinationHasItsLockAndDocumentRule) {
  for (const Expected& e : kServed) {
    const std::string what = std::to_string(e.verb) + " " + std::to_string(e.object) + " " + std::to_string(e.qualifier);
    // The whole triple is the key: LIST DEL is listed with TRANSMIT, with SHIPPER and with 0 as
    // qualifier, and each must find a row.
    const ups::UpsDispatchRow* row = ups::ups_find_dispatch_row(e.verb, e.object, e.qualifier);
    // Fatal, because the next two checks dereference the row.
    ASSERT_NE(row, nullptr) << what;
    EXPECT_EQ(row->lock, e.lock) << what;
    // The document member is a set of flags, so the masked bit is reduced to a bool before it is
    // compared. MORE, COMMIT, COMMITMENT and CWTINFO are the entries that expect it unset.
    EXPECT_EQ((row->document & ups::kDocumentEndedBefore) != 0, e.ends_first) << what;
  }
}

// Many rows share the same lock and flags, so two swapped handlers would pass the test above.
// Comparing the function pointers tells them apart.
TEST(DispatchTable, CarrierRowsReachTheirHandlers) {
  struct Wired {
    int16_t verb, object;
    ups::UpsRequestHandler handler;
  };
  const Wired wired[] = {
      {TOKEN_START, 0, ups::ups_start_request},         {TOKEN_ITEM, 0, ups::ups_add_item},
      {TOKEN_RATE, 0, ups::ups_rate_request},           {TOKEN_END, 0, ups::ups_end_request},
      {TOKEN_REBUNDLE, 0, ups::ups_rebundle_request},
      {TOKEN_UNBAND, 0, ups::ups_unband_request},
      {TOKEN_QUERY, TOKEN_TRACKNBR, ups::ups_query_tracking_number},
      {TOKEN_QUERY, TOKEN_GNDSAVER, ups::ups_query_groundsaver},
      {TOKEN_BAND, TOKEN_SHIPPER, ups::ups_band_with_pld},
      {TOKEN_INIT, 0, ups::ups_init_request},
      {TOKEN_READ, 0, ups::ups_read_request},
      {TOKEN_LIST, TOKEN_TRANSMIT, ups::ups_list_transmit_request},
      {TOKEN_LIST, TOKEN_MESSAGE, ups::ups_list_message_request},
      {TOKEN_QUERY, TOKEN_RECORD, ups::ups_query_record_request},
      {TOKEN_QUERY, TOKEN_SHIPFILE, ups::ups_query_shipfile_request},
      {TOKEN_QUERY, TOKEN_TRANSMIT, ups::ups_query_transmit_request},
      {TOKEN_TRANSMIT, 0, ups::ups_transmit_request},
      {TOKEN_CLOSE, 0, ups::ups_close_link_request},
      {TOKEN_OPEN, 0, ups::ups_open_link_request},
      {TOKEN_EDI, 0, ups::ups_edi_request},
      {TOKEN_LIST, TOKEN_DEL, ups::ups_list_del_transmit_request},
  };
  for (const Wired& w : wired) {
    // Wired has no qualifier member. LIST DEL is the one pair here that needs one, as
    // ups_list_del_transmit_request belongs to its TRANSMIT form; the others are looked up with 0.
    const int16_t qualifier = w.verb == TOKEN_LIST && w.object == TOKEN_DEL ? TOKEN_TRANSMIT : 0;
    const ups::UpsDispatchRow* row = ups::ups_find_dispatch_row(w.verb, w.object, qualifier);
    ASSERT_NE(row, nullptr) << w.verb;
    EXPECT_EQ(row->handler, w.handler) << w.verb << " " << w.object;
  }
}

// Several pairs use a verb that is served with another object, such as QUERY SHIPPER beside QUERY
// ITEM, so a lookup that matched on the verb alone would fail here. The pair 0, 0 stands for a
// request without a verb.
TEST(DispatchTable, CombinationsNotServedHaveNoRow) {
  const std::pair<int16_t, int16_t> refused[] = {
      {TOKEN_QUERY, TOKEN_SHIPPER}, {TOKEN_QUERY, 0},          {TOKEN_REFRESH, TOKEN_ORIGIN},
      {TOKEN_REFRESH, 0},           {TOKEN_LOCK, TOKEN_ORIGIN}, {TOKEN_UNLOCK, 0},
      {TOKEN_LIST, TOKEN_SHIPPER},  {TOKEN_LIST, 0},            {TOKEN_AIRBILL_NUM, 0},
      {TOKEN_REGISTER, TOKEN_PROGRAM}, {0, 0},
  };
  for (auto [verb, object] : refused) EXPECT_EQ(ups::ups_find_dispatch_row(verb, object, 0), nullptr) << verb;
}

TEST(DispatchTable, OnlyCommitEndsTheDocumentAfterwards) {
  for (const ups::UpsDispatchRow& row : ups::ups_dispatch_table()) {
    // Comparing two bools checks both directions: a COMMIT row must carry the flag, and a row of
    // another verb must not.
    EXPECT_EQ((row.document & ups::kDocumentEndedAfter) != 0, row.verb == TOKEN_COMMIT) << row.verb;
  }
}

// A document whose module records the messages it gets; its output says whether more follows.
std::vector<int16_t> g_messages;
// Set before dispatching; it matters only when the module receives message 4.
bool g_more = false;

// The tests see message 4 when MORE asks for output and message 5 when the document is ended. The
// module records to globals because it is installed as a plain function pointer and ignores its
// data arguments.
int16_t recording_module(int16_t message, TokenList*, TokenList* reply, void**, void*) {
  g_messages.push_back(message);
  if (message == 4 && g_more) foundation::tok_add_boolean(reply, TOKEN_MORE, 1);
  return 0;
}

// Each test starts with a live document on the connection, so a test can tell whether its request
// ended it.
class DispatchDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binding comes before the token lists are created. A failure returns from SetUp at once, and
    // GoogleTest then skips the test body.
    ASSERT_TRUE(foundation::tok_bind());
    g_messages.clear();
    g_more = false;
    context_.document = new foundation::FormatDocument();
    context_.document->procedure = recording_module;
    request_ = foundation::tok_init_instance();
    reply_ = foundation::tok_init_instance();
  }
  void TearDown() override {
    // Takes the address of the pointer. Where the dispatcher has already ended the document, the
    // pointer is null by now.
    foundation::fmt_free_document(&context_.document);
    foundation::tok_dispose_instance(request_);
    foundation::tok_dispose_instance(reply_);
  }
  // A test may call this repeatedly on the same request_, so each call begins with tok_start_add.
  // An empty list adds no ids and dispatches a request with no verb.
  int16_t dispatch(std::initializer_list<int16_t> ids) {
    foundation::tok_start_add(request_);
    for (int16_t id : ids) foundation::tok_add(request_, id);
    return ups::ups_dispatch_request(request_, reply_, context_);
  }

  ups::UpsConnectionContext context_;
  TokenList* request_ = nullptr;
  TokenList* reply_ = nullptr;
};

// CANCEL is a row with the ended-before flag. The single message 5 shows that the document was
// ended without being asked for output.
TEST_F(DispatchDocument, ARequestEndsTheDocumentBeforeItsHandler) {
  EXPECT_EQ(dispatch({TOKEN_CANCEL}), 0);
  EXPECT_EQ(context_.document, nullptr);
  EXPECT_EQ(g_messages, std::vector<int16_t>{5});
}

// The MORE row lacks the ended-before flag, and the module's reply says that output follows. One
// message 4 and no 5 means the document was asked once and left in place.
TEST_F(DispatchDocument, MoreKeepsTheDocumentWhileOutputFollows) {
  g_more = true;
  EXPECT_EQ(dispatch({TOKEN_MORE}), 0);
  EXPECT_NE(context_.document, nullptr);
  EXPECT_EQ(g_messages, std::vector<int16_t>{4});
}

// By the table tests above, the CWTINFO row has neither the ended-before nor the ended-after flag,
// so it is the failing status that ends the document here. The request fails because it carries
// nothing but the verb.
TEST_F(DispatchDocument, AFailedCommitmentRowEndsTheDocumentAfterwards) {
  const int16_t status = dispatch({TOKEN_CWTINFO});
  EXPECT_NE(status, 0);
  EXPECT_EQ(context_.document, nullptr);
  EXPECT_EQ(g_messages, std::vector<int16_t>{5});
}

// All four requests run against the same document, so one that ended it or sent it a message would
// show in the checks after the loop.
TEST_F(DispatchDocument, AnUnservedCombinationIsAnInvalidCommandAndKeepsTheDocument) {
  for (auto ids : {std::initializer_list<int16_t>{TOKEN_QUERY, TOKEN_SHIPPER},
                   std::initializer_list<int16_t>{TOKEN_REFRESH, TOKEN_ORIGIN},
                   std::initializer_list<int16_t>{TOKEN_AIRBILL_NUM}, std::initializer_list<int16_t>{}}) {
    EXPECT_EQ(dispatch(ids), 3);
  }
  EXPECT_NE(context_.document, nullptr);
  EXPECT_TRUE(g_messages.empty());
}

}  // namespace

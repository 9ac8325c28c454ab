// The object context: none outside a transaction, votes counted inside one, each thread its own.
#include "txserver/object_context.h"

#include <gtest/gtest.h>

#include <thread>

namespace txserver {
namespace {

ComPtr<IObjectContext> context_now(HRESULT expected) {
  IObjectContext* context = reinterpret_cast<IObjectContext*>(1);
  EXPECT_EQ(GetObjectContext(&context), expected);
  return ComPtr<IObjectContext>::adopt(context);
}

TEST(ObjectContextTest, NoContextOutsideATransaction) {
  EXPECT_FALSE(context_now(CONTEXT_E_NOCONTEXT));
  EXPECT_EQ(GetObjectContext(nullptr), E_POINTER);
  TxVotes votes{7, 7};
  TxServerVotes(&votes);
  EXPECT_EQ(votes.complete, 0);
  EXPECT_EQ(votes.abort, 0);
}

TEST(ObjectContextTest, VotesAreCountedForTheTransaction) {
  {
    TransactionScope transaction;
    ComPtr<IObjectContext> first = context_now(S_OK);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SetComplete(), S_OK);
    ComPtr<IObjectContext> second = context_now(S_OK);
    EXPECT_EQ(second->SetAbort(), S_OK);
    EXPECT_EQ(second->SetAbort(), S_OK);
    EXPECT_EQ(transaction.votes().complete, 1);
    EXPECT_EQ(transaction.votes().abort, 2);
    // A held context outlives its transaction and votes into nothing.
    TxServerLeaveTransaction();
    EXPECT_EQ(first->SetComplete(), S_OK);
  }
  EXPECT_FALSE(context_now(CONTEXT_E_NOCONTEXT));
}

TEST(ObjectContextTest, EachThreadHasItsOwnTransaction) {
  TransactionScope transaction;
  std::thread other([] { EXPECT_FALSE(context_now(CONTEXT_E_NOCONTEXT)); });
  other.join();
  EXPECT_TRUE(context_now(S_OK));
  {
    TransactionScope again;  // a new transaction replaces the thread's old one
    EXPECT_EQ(again.votes().complete, 0);
  }
}

}  // namespace
}  // namespace txserver

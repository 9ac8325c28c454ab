// The object context of each thread's transaction and the votes cast with it.
#include <atomic>
#include <memory>

#include "platform/com/object.h"
#include "txserver/object_context.h"

namespace txserver {
namespace {

// The votes of one transaction, shared by the contexts handed out in it.
struct Transaction {
  std::atomic<LONG> complete{0};
  std::atomic<LONG> abort{0};
};

class ObjectContext : public ComObject<IObjectContext> {
 public:
  explicit ObjectContext(std::shared_ptr<Transaction> transaction) : transaction_(std::move(transaction)) {}

  HRESULT SetComplete() override {
    ++transaction_->complete;
    return S_OK;
  }
  HRESULT SetAbort() override {
    ++transaction_->abort;
    return S_OK;
  }

 private:
  std::shared_ptr<Transaction> transaction_;
};

thread_local std::shared_ptr<Transaction> t_transaction;

}  // namespace
}  // namespace txserver

using namespace txserver;

extern "C" API_EXPORT HRESULT GetObjectContext(IObjectContext** context) {
  if (context == nullptr) return E_POINTER;
  *context = nullptr;
  if (!t_transaction) return CONTEXT_E_NOCONTEXT;
  return make_instance<ObjectContext>(IObjectContext::iid, reinterpret_cast<void**>(context), t_transaction);
}

extern "C" API_EXPORT void TxServerEnterTransaction() { t_transaction = std::make_shared<Transaction>(); }

extern "C" API_EXPORT void TxServerVotes(TxVotes* votes) {
  if (votes == nullptr) return;
  *votes = t_transaction ? TxVotes{t_transaction->complete.load(), t_transaction->abort.load()} : TxVotes{0, 0};
}

extern "C" API_EXPORT void TxServerLeaveTransaction() { t_transaction.reset(); }

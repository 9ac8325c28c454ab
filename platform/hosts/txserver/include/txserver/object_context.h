// The transaction server's object context: a component asks for it (GetObjectContext) and votes
// for the transaction it runs in with SetComplete or SetAbort. Outside a transaction there is no
// context.
//
// The host side runs the calling thread inside a transaction (TxServerEnterTransaction), reads the
// votes cast so far (TxServerVotes) and leaves it (TxServerLeaveTransaction). One transaction per
// thread; the state is one per process, shared by every module that calls in.
#pragma once

#include "platform/com/hresult.h"
#include "platform/com/unknown.h"
#include "platform/export.h"

namespace txserver {

using namespace platform::com;

struct IObjectContext : IUnknown {
  static constexpr IID iid = make_guid("D88A7AB8-CA11-4524-A3DC-49185314E862");
  using base = IUnknown;

  // The object's work is done and may be committed.
  virtual HRESULT SetComplete() = 0;
  // The object's work must not be committed.
  virtual HRESULT SetAbort() = 0;

 protected:
  ~IObjectContext() = default;
};

inline constexpr HRESULT CONTEXT_E_NOCONTEXT = hresult(0x8004E004);

struct TxVotes {
  LONG complete;
  LONG abort;
};

}  // namespace txserver

extern "C" {

// S_OK and a new reference to the calling thread's context, or CONTEXT_E_NOCONTEXT and null outside
// a transaction; E_POINTER without an out pointer.
API_EXPORT platform::com::HRESULT GetObjectContext(txserver::IObjectContext** context);

// Starts a transaction on the calling thread, ending one it was in.
API_EXPORT void TxServerEnterTransaction();
// The votes of the calling thread's transaction (zeros outside one).
API_EXPORT void TxServerVotes(txserver::TxVotes* votes);
// Ends the calling thread's transaction; contexts still held then vote into nothing.
API_EXPORT void TxServerLeaveTransaction();
}

namespace txserver {

// The calling thread inside a transaction for the scope.
class TransactionScope {
 public:
  TransactionScope() { TxServerEnterTransaction(); }
  ~TransactionScope() { TxServerLeaveTransaction(); }
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

  TxVotes votes() const {
    TxVotes votes{};
    TxServerVotes(&votes);
    return votes;
  }
};

}  // namespace txserver

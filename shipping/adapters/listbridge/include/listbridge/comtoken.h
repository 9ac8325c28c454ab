// Icomtoken: the dual interface of comtoken.comtoken, a token-list client of the shipping servers'
// named pipes. DISPIDs 1 to 8 in the order below.
#pragma once

#include "listbridge/identity.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace listbridge {

struct Icomtoken : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_Icomtoken;
  using base = platform::com::IDispatch;

  // Opens the server's pipe ("\pipe\NAME"); timeout in milliseconds, 5000 when left out.
  virtual platform::com::HRESULT Init(platform::com::BSTR name, platform::com::VARIANT timeout) = 0;
  virtual platform::com::HRESULT Dispose() = 0;
  // Empties the list for the next request.
  virtual platform::com::HRESULT StartAdd() = 0;
  // Adds by val's type: none, 16-bit, 32-bit, text or Boolean (any other type adds nothing).
  virtual platform::com::HRESULT AddToken(platform::com::VARIANT tkid, platform::com::VARIANT val) = 0;
  // The offset-th token of that id as text, Empty when there is none.
  virtual platform::com::HRESULT GetToken(platform::com::VARIANT tkid, platform::com::VARIANT offset,
                                          platform::com::VARIANT* val) = 0;
  // Sends the list and replaces it by the reply.
  virtual platform::com::HRESULT Execute() = 0;
  // The id (16-bit) or the text of the token at that position, Empty past the end.
  virtual platform::com::HRESULT GetTokenAt(platform::com::VARIANT offset, platform::com::VARIANT* var) = 0;
  virtual platform::com::HRESULT GetTokenValueAt(platform::com::VARIANT offset, platform::com::VARIANT* val) = 0;

 protected:
  ~Icomtoken() = default;
};

}  // namespace listbridge

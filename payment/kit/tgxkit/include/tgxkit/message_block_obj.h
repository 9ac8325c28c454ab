// IMessageBlockObj: the dual interface of the COM class MessageBlock ("QuorvantaTGX.MessageBlock").
//
// Functions in the order of the interface after IDispatch's; dispatch identifiers in brackets.
// Optional arguments (callers through IDispatch may leave them out) have the defaults shown;
// callers through the function table pass every argument. Null BSTRs are empty texts.
#pragma once

#include "platform/com/dispatch.h"
#include "tgxkit/identity.h"

namespace tgxkit {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;
using platform::com::SHORT;
using platform::com::VARIANT;

// The declaration order is the binary contract: each pure virtual function takes the next slot of
// the function table, so inserting, reordering or changing one breaks callers already compiled
// against this identifier. Slots and dispatch identifiers do not run in step, because a property's
// get and put take two slots but share one identifier: get_Index is the fifteenth function here,
// yet its identifier is 13.
struct IMessageBlockObj : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IMessageBlockObj;
  using base = platform::com::IDispatch;

  virtual HRESULT Add(BSTR sName, BSTR sValue) = 0;                                               // [1]
  virtual HRESULT Lookup(BSTR sName, BSTR* psValue) = 0;                                          // [2]
  // The default 16 is MB_REPLACE, so a caller who leaves the flags out replaces the block's items
  // instead of adding to them.
  virtual HRESULT Read(BSTR sBlock, SHORT nFlags /*16*/, BSTR merchantKey /*""*/,                 // [3]
                       BSTR merchantKeyId /*""*/) = 0;
  virtual HRESULT Remove(BSTR sName) = 0;                                                         // [4]
  virtual HRESULT Sign(BSTR sPrefix, BSTR sHashSecret, BSTR sName) = 0;                           // [5]
  virtual HRESULT Write(SHORT nFlags /*16*/, BSTR merchantKey /*""*/, BSTR merchantKeyId /*""*/,  // [6]
                        BSTR* psBlock) = 0;
  virtual HRESULT ReadDictionary(VARIANT* pVarDictionary, SHORT nFlags /*16*/, BSTR secret /*""*/) = 0;   // [7]
  // With the default flags the dictionary is cleared before the items go in; passing flags without
  // MB_REPLACE keeps its other entries.
  virtual HRESULT WriteDictionary(VARIANT* pVarDictionary, SHORT nFlags /*16*/, BSTR secret /*""*/) = 0;  // [8]
  virtual HRESULT GetHash(BSTR sData, BSTR sSecret, BSTR* psHash) = 0;                            // [9]
  virtual HRESULT get_Count(LONG* count) = 0;                                                     // [10]
  virtual HRESULT get_Item(BSTR sKey, BSTR* value) = 0;                                           // [11]
  // Shares identifier 11 with get_Item; a caller through IDispatch tells the two apart by the
  // property-get or property-put flag given to Invoke.
  virtual HRESULT put_Item(BSTR sKey, BSTR value) = 0;                                            // [11]
  virtual HRESULT get_Key(LONG index, BSTR* name) = 0;                                            // [12]
  virtual HRESULT put_Key(LONG index, BSTR name) = 0;                                             // [12]
  virtual HRESULT get_Index(BSTR sKey, LONG* index) = 0;                                          // [13]
  virtual HRESULT Exists(BSTR Key, LONG* pbExists) = 0;                                           // [14]
  virtual HRESULT ReadFile(BSTR fileName, SHORT nFlags /*16*/, BSTR merchantKey /*""*/,           // [15]
                           BSTR merchantKeyId /*""*/) = 0;
  virtual HRESULT ReadMessageBlock(VARIANT* mbInput, SHORT nFlags /*16*/, BSTR secret /*""*/) = 0;  // [16]
  virtual HRESULT RemoveAll() = 0;                                                                // [17]
  virtual HRESULT Verify(BSTR prefix, BSTR secret, BSTR Key, LONG* pbResult) = 0;                 // [18]
  // The default flags replace the file whatever it holds. Without MB_REPLACE an existing file must
  // first read in the same format under the same keys.
  virtual HRESULT WriteFile(BSTR fileName, SHORT nFlags /*16*/, BSTR merchantKey /*""*/,          // [19]
                            BSTR merchantKeyId /*""*/) = 0;
  virtual HRESULT WriteMessageBlock(VARIANT* mbOutput, SHORT nFlags /*16*/) = 0;                  // [20]
  // Unlike in Read and Write, the key and key id have no defaults here or in Decrypt, so callers
  // through IDispatch pass them too.
  virtual HRESULT Encrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) = 0;  // [21]
  virtual HRESULT Decrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) = 0;  // [22]

 protected:
  // Protected and not virtual, so deleting through an interface pointer does not compile; callers
  // end their use with Release.
  ~IMessageBlockObj() = default;
};

}  // namespace tgxkit

// The COM class MessageBlock: a message block that is also a COM object with the dual interface
// IMessageBlockObj, reporting its failures through error objects.
#pragma once

#include <span>

#include "kit/message_block.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "tgxkit/message_block_obj.h"

namespace tgxkit {

class MessageBlockObject : public platform::com::DispatchObject<IMessageBlockObj, platform::com::ISupportErrorInfo>,
                           public paykit::CMessageBlock {
 public:
  MessageBlockObject();

  HRESULT Add(BSTR sName, BSTR sValue) override;
  HRESULT Lookup(BSTR sName, BSTR* psValue) override;
  HRESULT Read(BSTR sBlock, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) override;
  HRESULT Remove(BSTR sName) override;
  HRESULT Sign(BSTR sPrefix, BSTR sHashSecret, BSTR sName) override;
  HRESULT Write(SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId, BSTR* psBlock) override;
  HRESULT ReadDictionary(VARIANT* pVarDictionary, SHORT nFlags, BSTR secret) override;
  HRESULT WriteDictionary(VARIANT* pVarDictionary, SHORT nFlags, BSTR secret) override;
  HRESULT GetHash(BSTR sData, BSTR sSecret, BSTR* psHash) override;
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(BSTR sKey, BSTR* value) override;
  HRESULT put_Item(BSTR sKey, BSTR value) override;
  HRESULT get_Key(LONG index, BSTR* name) override;
  HRESULT put_Key(LONG index, BSTR name) override;
  HRESULT get_Index(BSTR sKey, LONG* index) override;
  HRESULT Exists(BSTR Key, LONG* pbExists) override;
  HRESULT ReadFile(BSTR fileName, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) override;
  HRESULT ReadMessageBlock(VARIANT* mbInput, SHORT nFlags, BSTR secret) override;
  HRESULT RemoveAll() override;
  HRESULT Verify(BSTR prefix, BSTR secret, BSTR Key, LONG* pbResult) override;
  HRESULT WriteFile(BSTR fileName, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) override;
  HRESULT WriteMessageBlock(VARIANT* mbOutput, SHORT nFlags) override;
  HRESULT Encrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) override;
  HRESULT Decrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) override;

  HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;
};

// A new MessageBlock object answering iid (the class factory's function).
HRESULT CreateMessageBlockObject(platform::com::REFIID iid, void** object);

// The dispatch table of IMessageBlockObj.
std::span<const platform::com::DispatchMember<IMessageBlockObj>> MessageBlockMembers();

}  // namespace tgxkit

// The pipeline context's message manager: the store's texts for the shopper by message name,
// called by name ("GetMessage") through IDispatch. An unknown name fails with E_INVALIDARG and an
// error object, which a dispatch caller receives as DISP_E_EXCEPTION.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/com/dispatch_object.h"

namespace orderpipe {

using namespace platform::com;

struct IMessageManager : IDispatch {
  static constexpr IID iid = make_guid("DB6B4FC0-AD56-49CF-B2BC-3FA06C7C05A4");
  using base = IDispatch;

  virtual HRESULT GetMessage(BSTR name, BSTR* text) = 0;

 protected:
  ~IMessageManager() = default;
};

class MessageManager : public DispatchObject<IMessageManager, ISupportErrorInfo> {
 public:
  static ComPtr<MessageManager> make();

  HRESULT GetMessage(BSTR name, BSTR* text) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // The host's side: the text of a message name.
  void add(std::string_view name, std::string_view text) { messages_[std::string(name)] = text; }

 private:
  MessageManager();

  std::map<std::string, std::string> messages_;
};

}  // namespace orderpipe

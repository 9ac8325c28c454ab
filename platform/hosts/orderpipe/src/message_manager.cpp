// The message manager: texts by message name.
#include "orderpipe/message_manager.h"

#include "platform/com/error_info.h"

namespace orderpipe {
namespace {

constexpr const char* kSource = "orderpipe.MessageManager";

const DispatchMember<IMessageManager> kMembers[] = {
    {"GetMessage", 1, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IMessageManager* self, DispatchArgs& a) {
       a.result()->vt = VT_BSTR;
       return self->GetMessage(a.text(0), &a.result()->bstrVal);
     }},
};

}  // namespace

MessageManager::MessageManager() : DispatchObject(kMembers) {}

ComPtr<MessageManager> MessageManager::make() { return ComPtr<MessageManager>(new MessageManager()); }

HRESULT MessageManager::GetMessage(BSTR name, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  const std::string wanted = ansi_from_bstr(name);
  const auto found = messages_.find(wanted);
  if (found == messages_.end()) {
    return report_error(E_INVALIDARG, kSource, IMessageManager::iid, "There is no message named " + wanted + ".");
  }
  *text = bstr_from_ansi(found->second);
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT MessageManager::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IMessageManager::iid ? S_OK : S_FALSE;
}

}  // namespace orderpipe

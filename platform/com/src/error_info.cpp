// The error object and the calls that set and take the thread's one.
#include "platform/com/error_info.h"

#include "platform/com/object.h"

// Carries error details beside an HRESULT: an object is filled through ICreateErrorInfo, put in a
// slot as IErrorInfo and later taken out by whoever handles the failure. The slot owns one
// reference to what it holds, and each access is an exchange that hands the previous object, with
// its reference, to the code that made the exchange. Setting therefore releases the old object,
// while getting passes it on and leaves the slot empty.
extern "C" platform::com::IUnknown* com_runtime_exchange_error(platform::com::IUnknown* object);

namespace platform::com {
namespace {

class ErrorObject : public RuntimeObject<ICreateErrorInfo, IErrorInfo> {
 public:
  HRESULT SetGUID(REFGUID guid) override {
    guid_ = guid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR source) override { return keep(&source_, source); }
  HRESULT SetDescription(LPOLESTR description) override { return keep(&description_, description); }
  HRESULT SetHelpFile(LPOLESTR help_file) override { return keep(&help_file_, help_file); }
  HRESULT SetHelpContext(DWORD help_context) override {
    help_context_ = help_context;
    return S_OK;
  }

  HRESULT GetGUID(GUID* guid) override {
    if (guid == nullptr) return E_INVALIDARG;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return hand_out(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return hand_out(description_, description); }
  HRESULT GetHelpFile(BSTR* help_file) override { return hand_out(help_file_, help_file); }
  HRESULT GetHelpContext(DWORD* help_context) override {
    if (help_context == nullptr) return E_INVALIDARG;
    *help_context = help_context_;
    return S_OK;
  }

 private:
  // The copy is made before the field changes, so running out of memory leaves the old text in
  // place. A null text is valid and clears the field.
  static HRESULT keep(Bstr* field, LPOLESTR text) {
    Bstr copy(text);
    if (text != nullptr && copy.get() == nullptr) return E_OUTOFMEMORY;
    *field = std::move(copy);
    return S_OK;
  }
  // The caller gets its own copy to free. A field never set yields null with S_OK; null counts as
  // out of memory only when there was a text to copy.
  static HRESULT hand_out(const Bstr& field, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = field.copy();
    return *out != nullptr || field.get() == nullptr ? S_OK : E_OUTOFMEMORY;
  }

  GUID guid_{};
  Bstr source_, description_, help_file_;
  DWORD help_context_ = 0;
};

void replace_slot(IUnknown* object) {
  if (IUnknown* previous = com_runtime_exchange_error(object)) previous->Release();
}

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  if (info == nullptr) return E_INVALIDARG;
  return make_instance<ErrorObject>(IID_ICreateErrorInfo, reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  // The slot's reference is taken before the exchange, so setting the object that is already there
  // can't drop its last reference.
  if (info) info->AddRef();
  replace_slot(info);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info) {
  if (reserved != 0 || info == nullptr) return E_INVALIDARG;
  // The slot holds the object as the IErrorInfo it was given.
  *info = static_cast<IErrorInfo*>(com_runtime_exchange_error(nullptr));
  // No AddRef is needed, as the slot's reference moves to the caller. A second call in a row gives
  // S_FALSE and null.
  return *info ? S_OK : S_FALSE;
}

// Always returns code, so that a failing method can end with a call to this one.
HRESULT report_error(HRESULT code, std::string_view source, REFIID interface_id, std::string_view description) {
  ComPtr<ICreateErrorInfo> create;
  ComPtr<IErrorInfo> error;
  const Bstr source_text = Bstr::from_ansi(source);
  const Bstr description_text = Bstr::from_ansi(description);
  if (FAILED(CreateErrorInfo(create.put())) || !source_text.get() || !description_text.get() ||
      FAILED(create->SetGUID(interface_id)) || FAILED(create->SetSource(source_text.get())) ||
      FAILED(create->SetDescription(description_text.get())) || FAILED(create.query(&error))) {
    // An older error left in the slot would be read as the details of this code, so the slot is
    // emptied when the new object can't be built.
    SetErrorInfo(0, nullptr);
    return code;
  }
  SetErrorInfo(0, error.get());
  return code;
}

}  // namespace platform::com

// comtoken's members. Ids and offsets are 16-bit; values that cannot be converted count as 0
// and are never reported, as scripts expect.
#include "comtoken_object.h"

#include <string>

#include "pipe_name.h"
#include "platform/com/ansi.h"

namespace listbridge {

using namespace platform::com;

namespace {

constexpr const char* kSource = "comtoken.comtoken.1";
constexpr LONG kDefaultTimeoutMs = 5000;

const DispatchMember<Icomtoken> kMembers[] = {
    {"Init", 1, DISPATCH_METHOD, {arg(VT_BSTR), optional_variant()},
     [](Icomtoken* s, DispatchArgs& a) { return s->Init(a.text(0), *a.variant(1)); }},
    {"Dispose", 2, DISPATCH_METHOD, {}, [](Icomtoken* s, DispatchArgs&) { return s->Dispose(); }},
    {"StartAdd", 3, DISPATCH_METHOD, {}, [](Icomtoken* s, DispatchArgs&) { return s->StartAdd(); }},
    {"AddToken", 4, DISPATCH_METHOD, {arg(VT_VARIANT), optional_variant()},
     [](Icomtoken* s, DispatchArgs& a) { return s->AddToken(*a.variant(0), *a.variant(1)); }},
    {"GetToken", 5, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_VARIANT)},
     [](Icomtoken* s, DispatchArgs& a) { return s->GetToken(*a.variant(0), *a.variant(1), a.result()); }},
    {"Execute", 6, DISPATCH_METHOD, {}, [](Icomtoken* s, DispatchArgs&) { return s->Execute(); }},
    {"GetTokenAt", 7, DISPATCH_METHOD, {arg(VT_VARIANT)},
     [](Icomtoken* s, DispatchArgs& a) { return s->GetTokenAt(*a.variant(0), a.result()); }},
    {"GetTokenValueAt", 8, DISPATCH_METHOD, {arg(VT_VARIANT)},
     [](Icomtoken* s, DispatchArgs& a) { return s->GetTokenValueAt(*a.variant(0), a.result()); }},
};

HRESULT fail(HRESULT code, const char* text) { return report_error(code, kSource, IID_Icomtoken, text); }
HRESULT not_initialized() { return fail(kNotInitialized, "Ipc not initialized"); }

SHORT to_i2(const VARIANT& given) {
  const VARIANT* v = variant_target(&given);
  if (v->vt == VT_I2) return v->iVal;
  Variant converted;
  return SUCCEEDED(VariantChangeType(&converted, v, 0, VT_I2)) ? converted.iVal : 0;
}

LONG timeout_of(const VARIANT& given) {
  const VARIANT* v = variant_target(&given);
  if (v->vt == VT_ERROR || v->vt == VT_EMPTY) return kDefaultTimeoutMs;
  if (v->vt == VT_I4) return v->lVal;
  Variant converted;
  return SUCCEEDED(VariantChangeType(&converted, v, 0, VT_I4)) ? converted.lVal : 0;
}

// The occurrence of a 16-bit offset; a negative one finds nothing.
uint32_t occurrence(SHORT offset) { return offset < 0 ? UINT32_MAX : static_cast<uint32_t>(offset); }

HRESULT text_result(const char* text, VARIANT* out) {
  VariantClear(out);
  Variant value = Variant::ansi(text);
  if (value.bstrVal == nullptr) return E_OUTOFMEMORY;
  value.detach(out);
  return S_OK;
}

}  // namespace

ComtokenObject::ComtokenObject(TokenLibrary library) : DispatchObject(kMembers), library_(std::move(library)) {}

ComtokenObject::~ComtokenObject() {
  if (initialized_) Dispose();
}

void ComtokenObject::release_connection() {
  if (connected_) foundation::ipc_close(&connection_);
  connected_ = false;
  if (list_ != nullptr) tok().dispose_instance(list_);
  list_ = nullptr;
}

HRESULT ComtokenObject::Init(BSTR name, VARIANT timeout) {
  if (initialized_) Dispose();  // a second Init starts afresh instead of leaking the first
  const LONG wait = timeout_of(timeout);
  list_ = tok().init_instance();
  if (list_ == nullptr) return E_OUTOFMEMORY;
  (void)foundation::ipc_startup(foundation::kIpcNamedPipe, 0);  // a failure shows as the open failing
  initialized_ = true;
  const std::string pipe = ansi_from_bstr(name);
  if (!acceptable_pipe_name(pipe)) return not_initialized();
  const uint32_t opened = foundation::ipc_open(foundation::kIpcNamedPipe, pipe.c_str(), 0, &connection_,
                                               static_cast<uint32_t>(wait < 0 ? 0 : wait));
  if (opened != 0) return not_initialized();
  connected_ = true;
  return S_OK;
}

HRESULT ComtokenObject::Dispose() {
  if (!initialized_) return not_initialized();
  release_connection();
  foundation::ipc_cleanup(foundation::kIpcNamedPipe);
  initialized_ = false;
  return S_OK;
}

HRESULT ComtokenObject::StartAdd() {
  if (!initialized_) return not_initialized();
  tok().start_add(list_);
  return S_OK;
}

HRESULT ComtokenObject::AddToken(VARIANT tkid, VARIANT val) {
  if (!initialized_) return not_initialized();
  const int32_t id = to_i2(tkid);
  const VARIANT* v = variant_target(&val);
  switch (v->vt) {
    case VT_ERROR:
    case VT_EMPTY:
      tok().add(list_, id);
      break;
    case VT_I2:
      tok().add_short(list_, id, 0, v->iVal);
      break;
    case VT_I4:
      tok().add_long(list_, id, 0, v->lVal);
      break;
    case VT_BSTR:
      tok().add_string(list_, id, ansi_from_bstr(v->bstrVal).c_str());
      break;
    case VT_BOOL:
      tok().add_boolean(list_, id, v->boolVal);
      break;
    default:
      break;  // other types add nothing
  }
  return S_OK;
}

HRESULT ComtokenObject::GetToken(VARIANT tkid, VARIANT offset, VARIANT* val) {
  if (!initialized_) return not_initialized();
  if (val == nullptr) return E_POINTER;
  const char* text = nullptr;
  if (tok().get_string(list_, to_i2(tkid), occurrence(to_i2(offset)), &text) == 0 || text == nullptr) {
    VariantClear(val);
    return S_OK;
  }
  return text_result(text, val);
}

HRESULT ComtokenObject::Execute() {
  if (!initialized_) return not_initialized();
  if (!connected_ || tok().ipc_write(list_, &connection_) != 0) return fail(kWriteError, "Ipc write error");
  if (tok().ipc_read(list_, &connection_) != 0) return fail(kReadError, "Ipc read error");
  return S_OK;
}

HRESULT ComtokenObject::GetTokenAt(VARIANT offset, VARIANT* var) {
  if (!initialized_) return not_initialized();
  if (var == nullptr) return E_POINTER;
  VariantClear(var);
  const int16_t id = tok().get(list_, 0, occurrence(to_i2(offset)));
  if (id != 0) {
    var->vt = VT_I2;
    var->iVal = id;
  }
  return S_OK;
}

HRESULT ComtokenObject::GetTokenValueAt(VARIANT offset, VARIANT* val) {
  if (!initialized_) return not_initialized();
  if (val == nullptr) return E_POINTER;
  const char* text = nullptr;
  if (tok().get_string(list_, 0, occurrence(to_i2(offset)), &text) == 0 || text == nullptr) {
    VariantClear(val);
    return S_OK;
  }
  return text_result(text, val);
}

HRESULT ComtokenObject::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_Icomtoken ? S_OK : S_FALSE; }

HRESULT CreateComtokenObject(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  TokenLibrary library;
  constexpr uint32_t kModuleNotFound = 126;
  if (!library.load()) return HRESULT_FROM_WIN32(kModuleNotFound);
  return make_instance<ComtokenObject>(iid, object, std::move(library));
}

}  // namespace listbridge

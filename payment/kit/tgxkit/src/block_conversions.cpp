// Conversions between COM block objects and native message blocks.
#include "block_conversions.h"

#include "message_block_object.h"
#include "kit/result_codes.h"

namespace tgxkit {

using namespace platform::com;

// The pointer returned is borrowed: no reference is added, so it is good only while the VARIANT
// keeps its object.
IDispatch* DispatchIn(const VARIANT* v) {
  v = variant_target(v);
  if (v == nullptr) return nullptr;
  if (v->vt == VT_DISPATCH) return v->pdispVal;
  if (v->vt == (VT_BYREF | VT_DISPATCH)) return v->ppdispVal ? *v->ppdispVal : nullptr;
  return nullptr;
}

HRESULT BlockFromVariant(const VARIANT* v, paykit::CMessageBlock* target) {
  IDispatch* object = DispatchIn(v);
  if (object == nullptr) return paykit::TGX_E_POINTER;
  ComPtr<IMessageBlockObj> block;
  // Whatever code QueryInterface fails with, the caller sees the kit's own code.
  if (FAILED(object->QueryInterface(IID_IMessageBlockObj, block.put_void()))) return paykit::TGX_E_NOINTERFACE;
  return BlockFromComBlock(block.get(), target);
}

// Copies through the interface's text form and not through the object's internals, so it works for
// whatever implements IMessageBlockObj.
HRESULT BlockFromComBlock(IMessageBlockObj* object, paykit::CMessageBlock* target) {
  if (object == nullptr || target == nullptr) return paykit::TGX_E_POINTER;
  Bstr text;
  if (const HRESULT hr = object->Write(paykit::MB_REPLACE, nullptr, nullptr, text.out()); FAILED(hr)) return hr;
  // MB_REPLACE drops what target held before, which makes it a copy and not a merge.
  return target->Read(text.ansi().c_str(), paykit::MB_FORMAT_URLENCODED | paykit::MB_REPLACE, nullptr, nullptr);
}

// Builds and fills the new object completely before touching out, so a failure on the way leaves
// the caller's VARIANT as it was.
HRESULT ComBlockFromBlock(const paykit::CMessageBlock& source, VARIANT* out) {
  if (out == nullptr) return paykit::TGX_E_POINTER;
  ComPtr<IMessageBlockObj> made;
  if (const HRESULT hr = CreateMessageBlockObject(IID_IMessageBlockObj, made.put_void()); FAILED(hr)) {
    return hr == E_NOINTERFACE ? paykit::TGX_E_NOINTERFACE : hr;
  }
  std::string text;
  if (const HRESULT hr = source.Write(&text, paykit::MB_FORMAT_URLENCODED | paykit::MB_REPLACE, nullptr, nullptr);
      FAILED(hr)) {
    return hr;
  }
  const Bstr wide = Bstr::from_ansi(text);
  if (wide.get() == nullptr) return paykit::TGX_E_OUTOFMEMORY;
  if (const HRESULT hr = made->Read(wide.get(), paykit::MB_REPLACE, nullptr, nullptr); FAILED(hr)) return hr;
  // Releases what the VARIANT held, so out must come in initialized; an arbitrary vt would make
  // this free a stray pointer.
  VariantClear(out);
  out->vt = VT_DISPATCH;
  // detach passes the one reference on to the VARIANT; with get, made would release the object on
  // return.
  out->pdispVal = made.detach();
  return S_OK;
}

}  // namespace tgxkit

// The simple list: a vector of VARIANT copies.
#include "orderpipe/simple_list.h"

namespace orderpipe {
namespace {

// Maps names and ids to typed calls on the list. Item appears twice under DISPID_VALUE, and the
// property get or put flag tells the two apart. The numbers given to a.i4 and a.variant are
// positions in the entry's own argument list.
const DispatchMember<ISimpleList> kMembers[] = {
    {"Count", 1, DISPATCH_PROPERTYGET, {},
     [](ISimpleList* self, DispatchArgs& a) {
       // The type is set here because get_Count fills in only the number.
       a.result()->vt = VT_I4;
       return self->get_Count(&a.result()->lVal);
     }},
    {"Item", DISPID_VALUE, DISPATCH_PROPERTYGET, {arg(VT_I4)},
     [](ISimpleList* self, DispatchArgs& a) { return self->get_Item(a.i4(0), a.result()); }},
    {"Item", DISPID_VALUE, DISPATCH_PROPERTYPUT, {arg(VT_I4), arg(VT_VARIANT)},
     [](ISimpleList* self, DispatchArgs& a) { return self->put_Item(a.i4(0), *a.variant(1)); }},
    {"Delete", 2, DISPATCH_METHOD, {arg(VT_I4)},
     [](ISimpleList* self, DispatchArgs& a) { return self->Delete(a.i4(0)); }},
    {"Clear", 3, DISPATCH_METHOD, {}, [](ISimpleList* self, DispatchArgs&) { return self->Clear(); }},
    {"Add", 4, DISPATCH_METHOD, {arg(VT_VARIANT)},
     [](ISimpleList* self, DispatchArgs& a) { return self->Add(a.variant(0)); }},
};

}  // namespace

SimpleList::SimpleList() : DispatchObject(kMembers) {}

ComPtr<SimpleList> SimpleList::make() { return ComPtr<SimpleList>(new SimpleList()); }

HRESULT SimpleList::get_Count(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(items_.size());
  return S_OK;
}

HRESULT SimpleList::get_Item(LONG index, VARIANT* item) {
  if (item == nullptr) return E_POINTER;
  // VariantCopy clears its destination first, so an uninitialised one must be made empty before
  // it. This also leaves VT_EMPTY behind when the index is refused.
  VariantInit(item);
  if (!valid(index)) return E_INVALIDARG;
  return VariantCopy(item, &items_[static_cast<std::size_t>(index)]);
}

HRESULT SimpleList::put_Item(LONG index, VARIANT item) {
  if (!valid(index)) return E_INVALIDARG;
  // Follows a VT_BYREF variant to its value, so the list does not keep a pointer into the caller's
  // memory.
  return VariantCopyInd(&items_[static_cast<std::size_t>(index)], &item);
}

HRESULT SimpleList::Delete(LONG index) {
  if (!valid(index)) return E_INVALIDARG;
  // Later items move down by one: after deleting 0 from a, b, c, index 0 is b.
  items_.erase(items_.begin() + index);
  return S_OK;
}

HRESULT SimpleList::Clear() {
  items_.clear();
  return S_OK;
}

HRESULT SimpleList::Add(VARIANT* item) {
  if (item == nullptr) return E_POINTER;
  // Copied before the list is touched, so a failed copy adds nothing. Running out of memory in
  // push_back becomes an HRESULT, because a C++ exception must not cross a COM call.
  Variant copy;
  if (const HRESULT hr = VariantCopyInd(&copy, item); FAILED(hr)) return hr;
  try {
    items_.push_back(std::move(copy));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace orderpipe

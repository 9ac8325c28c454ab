// The dictionary: ordered entries, names compared exactly.
#include "orderpipe/dictionary.h"

#include "platform/com/ansi.h"

namespace orderpipe {
namespace {

const DispatchMember<IDictionary> kMembers[] = {
    {"Value", DISPID_VALUE, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](IDictionary* self, DispatchArgs& a) { return self->get_Value(a.text(0), a.result()); }},
    {"Value", DISPID_VALUE, DISPATCH_PROPERTYPUT, {arg(VT_BSTR), arg(VT_VARIANT)},
     [](IDictionary* self, DispatchArgs& a) { return self->put_Value(a.text(0), *a.variant(1)); }},
    {"Count", 1, DISPATCH_PROPERTYGET, {},
     [](IDictionary* self, DispatchArgs& a) {
       a.result()->vt = VT_I4;
       return self->get_Count(&a.result()->lVal);
     }},
    {"Key", 2, DISPATCH_PROPERTYGET, {arg(VT_I4)},
     [](IDictionary* self, DispatchArgs& a) {
       a.result()->vt = VT_BSTR;
       a.result()->bstrVal = nullptr;
       return self->get_Key(a.i4(0), &a.result()->bstrVal);
     }},
};

std::u16string_view name_of(BSTR name) { return name ? std::u16string_view(name, SysStringLen(name)) : u""; }

}  // namespace

Dictionary::Dictionary() : DispatchObject(kMembers) {}

ComPtr<Dictionary> Dictionary::make() { return ComPtr<Dictionary>(new Dictionary()); }

Variant* Dictionary::slot(std::u16string_view name) {
  for (auto& [key, value] : entries_) {
    if (key == name) return &value;
  }
  return nullptr;
}

const VARIANT* Dictionary::find(std::string_view name) const {
  const std::u16string wide = ansi_to_wide(name);
  for (const auto& [key, value] : entries_) {
    if (key == wide) return &value;
  }
  return nullptr;
}

HRESULT Dictionary::get_Count(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(entries_.size());
  return S_OK;
}

HRESULT Dictionary::get_Value(BSTR name, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantInit(value);
  const Variant* found = slot(name_of(name));
  if (found == nullptr) {
    value->vt = VT_NULL;
    return S_OK;
  }
  return VariantCopy(value, found);
}

HRESULT Dictionary::put_Value(BSTR name, VARIANT value) {
  Variant copy;
  if (const HRESULT hr = VariantCopyInd(&copy, &value); FAILED(hr)) return hr;
  try {
    if (Variant* existing = slot(name_of(name))) {
      *existing = std::move(copy);
    } else {
      entries_.emplace_back(std::u16string(name_of(name)), std::move(copy));
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT Dictionary::get_Key(LONG index, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return E_INVALIDARG;
  const std::u16string& key = entries_[static_cast<std::size_t>(index)].first;
  *name = SysAllocStringLen(key.data(), static_cast<UINT>(key.size()));
  return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT Dictionary::set(std::string_view name, const VARIANT& value) {
  Bstr wide = Bstr::from_ansi(name);
  if (!wide.get() && !name.empty()) return E_OUTOFMEMORY;
  return put_Value(wide.get(), value);
}

HRESULT Dictionary::set_text(std::string_view name, std::string_view text) {
  const Variant value = Variant::ansi(text);
  if (value.bstrVal == nullptr) return E_OUTOFMEMORY;
  return set(name, value);
}

}  // namespace orderpipe

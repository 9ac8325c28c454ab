/*
 * Converts between a commerce dictionary and the vector of pairs that the dialog edits, and looks
 * names up in that vector. Both conversions stop at the first failing call and return its code.
 */
#include "mapping.h"

#include "orderpipe/dictionary.h"
#include "platform/com/ansi.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace dmmscsconfig {

// Clears the mapping first, so a failure part way leaves the entries read until then.
HRESULT ReadMapping(IDispatch* dispatch, Mapping* mapping) {
  mapping->clear();
  if (dispatch == nullptr) return S_OK;  // no dictionary: no mappings
  ComPtr<orderpipe::IDictionary> dictionary;
  if (const HRESULT hr = dispatch->QueryInterface(orderpipe::IDictionary::iid, dictionary.put_void()); FAILED(hr)) return hr;
  LONG count = 0;
  if (const HRESULT hr = dictionary->get_Count(&count); FAILED(hr)) return hr;
  for (LONG i = 0; i < count; ++i) {
    Bstr name;
    if (const HRESULT hr = dictionary->get_Key(i, name.out()); FAILED(hr)) return hr;
    Variant value;
    if (const HRESULT hr = dictionary->get_Value(name.get(), &value); FAILED(hr)) return hr;
    Variant text;
    std::string element;
    // VariantChangeType cannot turn VT_NULL into a string, so null and empty values become an
    // empty element; a number such as 5 becomes "5".
    if (value.vt != VT_NULL && value.vt != VT_EMPTY) {
      if (const HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR); FAILED(hr)) return hr;
      element = ansi_from_bstr(text.bstrVal);
    }
    mapping->push_back({ansi_from_bstr(name.get()), element});
  }
  return S_OK;
}

// Sets out only after every entry has been stored.
HRESULT MakeDictionary(const Mapping& mapping, ComPtr<IDispatch>* out) {
  const ComPtr<orderpipe::Dictionary> dictionary = orderpipe::Dictionary::make();
  for (const auto& [name, element] : mapping) {
    if (const HRESULT hr = dictionary->set_text(name, element); FAILED(hr)) return hr;
  }
  *out = ComPtr<IDispatch>(dictionary.get());
  return S_OK;
}

// Scans from the front, so the first of equal names wins.
int Find(const Mapping& mapping, const std::string& name) {
  for (std::size_t i = 0; i < mapping.size(); ++i) {
    if (mapping[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dmmscsconfig

// Message block items and the commerce dictionary.
#include "dictionary_exchange.h"

#include "block_conversions.h"
#include "kit/nv_list.h"
#include "kit/signature.h"
#include "platform/com/safearray.h"
#include "tgxkit/commerce_dictionary.h"

namespace tgxkit {

using namespace platform::com;
using paykit::TgxResult;

namespace {

// Tells a VARIANT without an object (TGX_E_POINTER) from an object that is no dictionary
// (TGX_E_NOINTERFACE). On success the ComPtr holds a reference of its own.
HRESULT dictionary_in(const VARIANT* v, ComPtr<ICommerceDictionary>* dictionary) {
  IDispatch* object = DispatchIn(v);
  if (object == nullptr) return paykit::TGX_E_POINTER;
  if (FAILED(object->QueryInterface(IID_ICommerceDictionary, dictionary->put_void()))) {
    return paykit::TGX_E_NOINTERFACE;
  }
  return S_OK;
}

// A key or value as ANSI text; false when it cannot be read as text.
bool text_of(const VARIANT& value, std::string* text) {
  if (value.vt == VT_BSTR) {
    *text = ansi_from_bstr(value.bstrVal);
    return true;
  }
  Variant converted;
  // Lets VariantChangeType turn numbers and other simple types into text; what it cannot convert
  // counts as unreadable.
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR))) return false;
  *text = ansi_from_bstr(converted.bstrVal);
  return true;
}

// Lists the keys first and then fetches each value by its key. Entries go in through SetItem one
// at a time, so a failure midway leaves the earlier ones in target.
TgxResult copy_entries(ICommerceDictionary* dictionary, paykit::CMessageBlock& target) {
  Variant keys;
  LONG count = 0;
  LONG first = 0;
  if (FAILED(dictionary->get_Keys(&keys)) || FAILED(dictionary->get_Count(&count)) || !(keys.vt & VT_ARRAY) ||
      keys.parray == nullptr || FAILED(SafeArrayGetLBound(keys.parray, 1, &first))) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
  VARTYPE element = VT_EMPTY;
  SafeArrayGetVartype(keys.parray, &element);
  // SafeArrayGetElement writes an element of the array's own type. Were it not VARIANT, the raw
  // element would overwrite the header of key below.
  if (element != VT_VARIANT) return paykit::TGX_E_UNKNOWN_EXCEPTION;
  for (LONG i = 0; i < count; ++i) {
    // The array need not start at 0: with a lower bound of 1 and three entries the indexes are 1,
    // 2 and 3.
    const LONG index = first + i;
    // Declared inside the loop so that each turn starts with empty variants and frees the copies
    // it received.
    Variant key, value;
    std::string key_text, value_text;
    if (FAILED(SafeArrayGetElement(keys.parray, &index, &key)) || !text_of(key, &key_text)) {
      return paykit::TGX_E_UNKNOWN_EXCEPTION;
    }
    // The lookup uses the key's text form, so a numeric key 5 is asked for as "5".
    const Bstr name = Bstr::from_ansi(key_text);
    if (name.get() == nullptr || FAILED(dictionary->get_Value(name.get(), &value)) || !text_of(value, &value_text)) {
      return paykit::TGX_E_UNKNOWN_EXCEPTION;
    }
    if (const TgxResult failed = target.SetItem(key_text.c_str(), value_text.c_str())) return failed;
  }
  return paykit::TGX_S_OK;
}

}  // namespace

HRESULT ReadDictionaryInto(paykit::CMessageBlock& block, const VARIANT* v, std::uint16_t flags, const char* secret) {
  ComPtr<ICommerceDictionary> dictionary;
  if (const HRESULT hr = dictionary_in(v, &dictionary); FAILED(hr)) return hr;
  // The signature is checked on a scratch copy before the block is emptied or filled, so a failed
  // check leaves the caller's items alone.
  if (flags & paykit::MB_VERIFY) {
    paykit::CMessageBlock scratch;
    if (const TgxResult failed = copy_entries(dictionary.get(), scratch)) return failed;
    const TgxResult verified = scratch.Verify(paykit::kAllItemsPrefix, secret, paykit::kSignatureItem);
    // Verify has three outcomes: negative for a failure such as a missing signature item, 1 for a
    // signature that differs, 0 for a match.
    if (verified < 0) return verified;
    if (verified == 1) return paykit::TGX_E_INVALID_SIGNATURE;
  }
  // Without this flag the entries are merged into the items already there.
  if (flags & paykit::MB_REPLACE) block.RemoveAll();
  return copy_entries(dictionary.get(), block);
}

HRESULT WriteDictionaryFrom(const paykit::CMessageBlock& block, const VARIANT* v, std::uint16_t flags,
                            const char* secret) {
  ComPtr<ICommerceDictionary> dictionary;
  if (const HRESULT hr = dictionary_in(v, &dictionary); FAILED(hr)) return hr;
  if (flags & paykit::MB_REPLACE) {
    if (const HRESULT hr = dictionary->Clear(); FAILED(hr)) return hr;
  }
  paykit::CMessageBlock signed_copy;
  const paykit::CMessageBlock* source = &block;
  if (flags & paykit::MB_SIGN) {
    // Sign adds its result as an item, and the caller's block is const, so the signature goes onto
    // a copy.
    signed_copy = block;
    if (const TgxResult failed = signed_copy.Sign(paykit::kAllItemsPrefix, secret, paykit::kSignatureItem)) {
      return failed;
    }
    source = &signed_copy;
  }
  // source is either the caller's block or the signed copy, so the signature item travels through
  // the same loop as the others.
  for (std::int32_t i = 0; i < source->GetCount(); ++i) {
    const paykit::NvPair* item = paykit::nv_list_item(source->items(), i);
    const Bstr name = Bstr::from_ansi(item->name);
    Variant value = Variant::ansi(item->value);
    // Both conversions allocate, and a null string is how a failed allocation shows. Entries put
    // before it stay in the dictionary.
    if (name.get() == nullptr || value.bstrVal == nullptr) return paykit::TGX_E_OUTOFMEMORY;
    if (const HRESULT hr = dictionary->put_Value(name.get(), value); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace tgxkit

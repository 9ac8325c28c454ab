// The order-form wrapper.
#include "pipeline/orderform/msc_order_form.h"

#include "pipeline/orderform/order_form_keys.h"
#include "host_dictionary.h"

namespace cardpipe {

HRESULT CMSCSOrderForm::GetDictionary(orderpipe::IDictionary** dictionary) {
  if (dictionary == nullptr) return E_INVALIDARG;
  if (order_ == nullptr) return E_FAIL;
  if (!dictionary_) {
    if (const HRESULT hr = DictQuery(order_, dictionary_.put()); FAILED(hr)) return hr;
  }
  *dictionary = dictionary_.get();
  return S_OK;
}

std::int32_t CMSCSOrderForm::GetNumber(const char* name, std::int32_t* number) {
  orderpipe::IDictionary* dictionary = nullptr;
  if (const HRESULT hr = GetDictionary(&dictionary); FAILED(hr)) return hr;
  return DictGetLong(dictionary, name, number);
}

std::int32_t CMSCSOrderForm::GetText(const char* name, std::string* text) {
  orderpipe::IDictionary* dictionary = nullptr;
  if (const HRESULT hr = GetDictionary(&dictionary); FAILED(hr)) return hr;
  Bstr value;
  if (const HRESULT hr = DictGetText(dictionary, name, value.out()); FAILED(hr)) return hr;
  *text = value.ansi();
  return S_OK;
}

std::int32_t CMSCSOrderForm::PutText(const char* name, const char* value) {
  orderpipe::IDictionary* dictionary = nullptr;
  if (const HRESULT hr = GetDictionary(&dictionary); FAILED(hr)) return hr;
  return DictPutText(dictionary, name, value);
}

HRESULT CMSCSOrderForm::AddPurchaseError(const char* text, bool by_message_name) {
  orderpipe::IDictionary* dictionary = nullptr;
  if (const HRESULT hr = GetDictionary(&dictionary); FAILED(hr)) return hr;
  if (by_message_name) return DictAddManagedMessage(dictionary, kKeyPurchaseErrors, context_, text);
  ComPtr<orderpipe::ISimpleList> list;
  if (const HRESULT hr = DictGetSimpleList(dictionary, kKeyPurchaseErrors, list.put()); FAILED(hr)) return hr;
  Variant entry = Variant::ansi(text);
  list->Add(&entry);
  return S_OK;
}

void CMSCSOrderForm::Serialize(paykit::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << kClassName << kSchema;
    return;
  }
  std::string class_name;
  std::int32_t schema = 0;
  archive >> class_name;
  if (class_name != kClassName) throw paykit::ArchiveException(paykit::ArchiveException::kBadClass);
  archive >> schema;
}

}  // namespace cardpipe

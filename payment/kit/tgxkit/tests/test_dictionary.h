// A commerce dictionary for the tests: ordered keys, values of any type, and failures on request.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/com/ansi.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/safearray.h"
#include "tgxkit/commerce_dictionary.h"

namespace tgxkit_test {

using namespace platform::com;

class TestDictionary : public DispatchObject<tgxkit::ICommerceDictionary> {
 public:
  TestDictionary() : DispatchObject(Members{}) {}

  HRESULT get_Value(BSTR name, VARIANT* value) override {
    VariantInit(value);
    for (auto& [key, stored] : entries_) {
      if (key == Bstr(name).view()) return VariantCopy(value, &stored);
    }
    return S_OK;
  }
  HRESULT put_Value(BSTR name, VARIANT value) override {
    if (puts_left_ == 0) return E_ACCESSDENIED;
    if (puts_left_ > 0) --puts_left_;
    const std::u16string key(Bstr(name).view());
    for (auto& [existing, stored] : entries_) {
      if (existing == key) return VariantCopy(&stored, &value);
    }
    entries_.emplace_back(key, Variant());
    return VariantCopy(&entries_.back().second, &value);
  }
  HRESULT get_Count(LONG* count) override {
    *count = static_cast<LONG>(entries_.size()) + extra_count_;
    return S_OK;
  }
  HRESULT get_Keys(VARIANT* keys) override {
    VariantInit(keys);
    SAFEARRAY* list = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(entries_.size()));
    for (LONG i = 0; i < static_cast<LONG>(entries_.size()); ++i) {
      Variant key = Variant::text(entries_[i].first);
      SafeArrayPutElement(list, &i, &key);
    }
    keys->vt = VT_ARRAY | VT_VARIANT;
    keys->parray = list;
    return S_OK;
  }
  HRESULT Clear() override {
    if (fail_clear_) return E_ACCESSDENIED;
    entries_.clear();
    return S_OK;
  }

  void set(const std::u16string& key, Variant value) { entries_.emplace_back(key, std::move(value)); }
  std::vector<std::pair<std::string, std::string>> texts() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : entries_) {
      Variant text;
      VariantChangeType(&text, &value, 0, VT_BSTR);
      out.emplace_back(wide_to_ansi(key), ansi_from_bstr(text.bstrVal));
    }
    return out;
  }

  int puts_left_ = -1;     // puts that succeed before one fails; -1 for all
  bool fail_clear_ = false;
  LONG extra_count_ = 0;  // a count larger than the list of keys

 private:
  std::vector<std::pair<std::u16string, Variant>> entries_;
};

}  // namespace tgxkit_test

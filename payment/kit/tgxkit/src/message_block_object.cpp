// The COM class MessageBlock: each member converts its COM strings, runs the block operation and
// reports a failure through the error object (all but the members that never fail that way).
#include "message_block_object.h"

#include <new>
#include <utility>
#include <vector>

#include "block_conversions.h"
#include "block_files.h"
#include "com_text.h"
#include "dictionary_exchange.h"
#include "kit/guarded.h"
#include "kit/keyed_hash.h"
#include "kit/kit_memory.h"
#include "kit/sealed_block.h"
#include "kit/signature.h"

namespace tgxkit {

using namespace platform::com;
using paykit::TgxResult;

namespace {

using paykit::guarded;

constexpr const char* kSource = "QuorvantaTGX.MessageBlock";

// A failure is described for the caller by an error object.
HRESULT reported(HRESULT hr) {
  if (SUCCEEDED(hr)) return hr;
  std::string description;
  try {
    description = paykit::FormatResultCode(hr);
  } catch (...) {
  }
  return report_error(hr, kSource, IID_IMessageBlockObj, description);
}

std::uint16_t flags16(SHORT flags) { return static_cast<std::uint16_t>(flags); }

}  // namespace

MessageBlockObject::MessageBlockObject() : DispatchObject(MessageBlockMembers()) {}

HRESULT MessageBlockObject::Add(BSTR sName, BSTR sValue) {
  return reported(guarded([&] { return CMessageBlock::Add(ansi(sName).c_str(), ansi(sValue).c_str()); }));
}

HRESULT MessageBlockObject::Lookup(BSTR sName, BSTR* psValue) {
  return guarded([&] { return hand_out(LookupText(ansi(sName).c_str()), psValue); });
}

HRESULT MessageBlockObject::Read(BSTR sBlock, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) {
  return reported(guarded([&] {
    const std::string key_id = ansi(merchantKeyId);
    return CMessageBlock::Read(ansi(sBlock).c_str(), flags16(nFlags), ansi(merchantKey).c_str(),
                               key_id_or_none(key_id));
  }));
}

HRESULT MessageBlockObject::Remove(BSTR sName) {
  return guarded([&] {
    CMessageBlock::Remove(ansi(sName).c_str());
    return paykit::TGX_S_OK;
  });
}

HRESULT MessageBlockObject::Sign(BSTR sPrefix, BSTR sHashSecret, BSTR sName) {
  return reported(guarded(
      [&] { return CMessageBlock::Sign(ansi(sPrefix).c_str(), ansi(sHashSecret).c_str(), ansi(sName).c_str()); }));
}

HRESULT MessageBlockObject::Write(SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId, BSTR* psBlock) {
  return reported(guarded([&] {
    const std::string key_id = ansi(merchantKeyId);
    std::string text;
    if (const TgxResult failed = CMessageBlock::Write(&text, flags16(nFlags) | paykit::MB_REPLACE,
                                                      ansi(merchantKey).c_str(), key_id_or_none(key_id))) {
      return failed;
    }
    return hand_out(text, psBlock);
  }));
}

HRESULT MessageBlockObject::ReadDictionary(VARIANT* pVarDictionary, SHORT nFlags, BSTR secret) {
  return reported(
      guarded([&] { return ReadDictionaryInto(*this, pVarDictionary, flags16(nFlags), ansi(secret).c_str()); }));
}

HRESULT MessageBlockObject::WriteDictionary(VARIANT* pVarDictionary, SHORT nFlags, BSTR secret) {
  return reported(
      guarded([&] { return WriteDictionaryFrom(*this, pVarDictionary, flags16(nFlags), ansi(secret).c_str()); }));
}

HRESULT MessageBlockObject::GetHash(BSTR sData, BSTR sSecret, BSTR* psHash) {
  return reported(guarded([&] {
    paykit::KitText hash(paykit::keyed_hash(ansi(sData).c_str(), ansi(sSecret).c_str()));
    if (!hash) return paykit::TGX_E_FAIL;
    return hand_out(hash.get(), psHash);
  }));
}

HRESULT MessageBlockObject::get_Count(LONG* count) {
  if (count == nullptr) return paykit::TGX_E_POINTER;
  *count = GetCount();
  return S_OK;
}

HRESULT MessageBlockObject::get_Item(BSTR sKey, BSTR* value) {
  return guarded([&] { return hand_out(LookupText(ansi(sKey).c_str()), value); });
}

HRESULT MessageBlockObject::put_Item(BSTR sKey, BSTR value) {
  return reported(guarded([&] { return SetItem(ansi(sKey).c_str(), ansi(value).c_str()); }));
}

HRESULT MessageBlockObject::get_Key(LONG index, BSTR* name) {
  return guarded([&] {
    std::string key;
    (void)GetKey(index, &key);  // a bad index gives ""
    return hand_out(key, name);
  });
}

HRESULT MessageBlockObject::put_Key(LONG index, BSTR name) {
  return reported(guarded([&] { return SetKey(index, ansi(name).c_str()); }));
}

HRESULT MessageBlockObject::get_Index(BSTR sKey, LONG* index) {
  return reported(guarded([&] {
    std::int32_t found = 0;
    if (const TgxResult failed = GetIndex(ansi(sKey).c_str(), &found)) return failed;
    if (index == nullptr) return paykit::TGX_E_POINTER;
    *index = found;
    return paykit::TGX_S_OK;
  }));
}

HRESULT MessageBlockObject::Exists(BSTR Key, LONG* pbExists) {
  return reported(guarded([&] {
    if (pbExists == nullptr) return paykit::TGX_E_POINTER;
    *pbExists = CMessageBlock::Exists(ansi(Key).c_str()) == 0 ? -1 : 0;
    return paykit::TGX_S_OK;
  }));
}

HRESULT MessageBlockObject::ReadFile(BSTR fileName, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) {
  return reported(guarded([&] {
    const std::string key_id = ansi(merchantKeyId);
    return ReadBlockFile(*this, ansi(fileName).c_str(), flags16(nFlags), ansi(merchantKey).c_str(),
                         key_id_or_none(key_id));
  }));
}

HRESULT MessageBlockObject::ReadMessageBlock(VARIANT* mbInput, SHORT nFlags, BSTR secret) {
  return reported(guarded([&]() -> HRESULT {
    IDispatch* object = DispatchIn(mbInput);
    if (object == nullptr) return paykit::TGX_E_POINTER;
    ComPtr<IMessageBlockObj> input;
    if (FAILED(object->QueryInterface(IID_IMessageBlockObj, input.put_void()))) return paykit::TGX_E_NOINTERFACE;
    if (nFlags & paykit::MB_VERIFY) {
      const Bstr all = Bstr::from_ansi(paykit::kAllItemsPrefix);
      const Bstr sign = Bstr::from_ansi(paykit::kSignatureItem);
      LONG matches = 0;
      if (const HRESULT hr = input->Verify(all.get(), secret, sign.get(), &matches); FAILED(hr)) return hr;
      if (matches == 0) return paykit::TGX_E_INVALID_SIGNATURE;
    }
    // The input's items are all read before this block changes, so reading a block into itself
    // copies what it held.
    LONG count = 0;
    if (const HRESULT hr = input->get_Count(&count); FAILED(hr)) return hr;
    std::vector<std::pair<std::string, std::string>> items;
    for (LONG i = 0; i < count; ++i) {
      Bstr key, value;
      if (const HRESULT hr = input->get_Key(i, key.out()); FAILED(hr)) return hr;
      if (const HRESULT hr = input->get_Item(key.get(), value.out()); FAILED(hr)) return hr;
      items.emplace_back(key.ansi(), value.ansi());
    }
    if (nFlags & paykit::MB_REPLACE) CMessageBlock::RemoveAll();
    for (const auto& [name, value] : items) {
      if (const TgxResult failed = SetItem(name.c_str(), value.c_str())) return failed;
    }
    return paykit::TGX_S_OK;
  }));
}

HRESULT MessageBlockObject::RemoveAll() {
  CMessageBlock::RemoveAll();
  return S_OK;
}

HRESULT MessageBlockObject::Verify(BSTR prefix, BSTR secret, BSTR Key, LONG* pbResult) {
  return reported(guarded([&] {
    const TgxResult verified = CMessageBlock::Verify(ansi(prefix).c_str(), ansi(secret).c_str(), ansi(Key).c_str());
    if (verified < 0) return verified;
    if (pbResult == nullptr) return paykit::TGX_E_POINTER;
    *pbResult = verified == 0 ? -1 : 0;
    return paykit::TGX_S_OK;
  }));
}

HRESULT MessageBlockObject::WriteFile(BSTR fileName, SHORT nFlags, BSTR merchantKey, BSTR merchantKeyId) {
  return reported(guarded([&] {
    const std::string key_id = ansi(merchantKeyId);
    return ReplaceBlockFile(*this, ansi(fileName).c_str(), flags16(nFlags), ansi(merchantKey).c_str(),
                            key_id_or_none(key_id));
  }));
}

HRESULT MessageBlockObject::WriteMessageBlock(VARIANT*, SHORT) { return E_NOTIMPL; }

HRESULT MessageBlockObject::Encrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) {
  return guarded([&] {
    const std::string key_id = ansi(sMerchantKeyId);
    std::string sealed;
    if (const TgxResult failed = paykit::EncryptMessageText(ansi(sInput).c_str(), ansi(sMerchantKey).c_str(),
                                                            key_id_or_none(key_id), &sealed)) {
      return failed;
    }
    return hand_out(sealed, psOutput);
  });
}

HRESULT MessageBlockObject::Decrypt(BSTR sInput, BSTR sMerchantKey, BSTR sMerchantKeyId, BSTR* psOutput) {
  return guarded([&] {
    const std::string key_id = ansi(sMerchantKeyId);
    std::string plain;
    if (const TgxResult failed = paykit::DecryptMessageText(ansi(sInput).c_str(), ansi(sMerchantKey).c_str(),
                                                            key_id_or_none(key_id), &plain)) {
      return failed;
    }
    return hand_out(plain, psOutput);
  });
}

HRESULT MessageBlockObject::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IMessageBlockObj ? S_OK : S_FALSE;
}

HRESULT CreateMessageBlockObject(REFIID iid, void** object) { return make_instance<MessageBlockObject>(iid, object); }

}  // namespace tgxkit

// tgxkit as a COM server: nothing activates before it registers; its registry scripts and type
// library after; activation of each class by ProgID and CLSID; unloading once every object is
// gone; unregistration.
#include <gtest/gtest.h>

#include "kit_library.h"
#include "platform/com/activation.h"
#include "platform/com/registrar.h"
#include "platform/registry.h"
#include "tgxkit/identity.h"
#include "tgxkit/message_block_obj.h"
#include "tgxkit/socket_obj.h"
#include "tgxkit/wallet_obj.h"

namespace {

using namespace platform;
using namespace platform::com;
using namespace tgxkit;

class Registration : public tgxkit_test::KitTest {
 protected:
  HRESULT call(const char* name) { return kit().bind<HRESULT()>(name)(); }
  static std::string value_of(const std::string& path, const std::string& name = "") {
    RegKey key;
    std::string text;
    if (key.open(HKEY_CLASSES_ROOT, path) != ERROR_SUCCESS) return "<no key>";
    if (key.query_string(name, &text) != ERROR_SUCCESS) return "<no value>";
    return text;
  }
  static bool key_exists(const std::string& path) {
    RegKey key;
    return key.open(HKEY_CLASSES_ROOT, path) == ERROR_SUCCESS;
  }
};

struct ClassCase {
  const char16_t* progid;
  CLSID clsid;
  IID iid;
};

const ClassCase kClasses[] = {
    {u"QuorvantaTGX.MessageBlock", CLSID_MessageBlock, IID_IMessageBlockObj},
    {u"QuorvantaTGX.socket.1", CLSID_socket, IID_IsocketObj},
    {u"QuorvantaTGX.socket", CLSID_socket, IID_IsocketObj},
    {u"QuorvantaTGX.Wallet", CLSID_Wallet, IID_IWalletObj},
};

TEST_F(Registration, NoClassActivatesBeforeRegistration) {
  for (const ClassCase& c : kClasses) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(c.progid, &clsid), CO_E_CLASSSTRING);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_ALL, c.iid, object.put_void()), REGDB_E_CLASSNOTREG);
  }
}

TEST_F(Registration, ScriptsWriteEachClassAndTheTypeLibrary) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  const std::string path = kit().module().path();
  EXPECT_EQ(value_of("QuorvantaTGX.MessageBlock"), "MessageBlockObj Class");
  EXPECT_EQ(value_of("QuorvantaTGX.MessageBlock\\CurVer"), "QuorvantaTGX.MessageBlock");
  EXPECT_EQ(value_of("QuorvantaTGX.socket.1"), "socketObj Class");
  EXPECT_EQ(value_of("QuorvantaTGX.socket\\CurVer"), "QuorvantaTGX.socket.1");
  EXPECT_EQ(value_of("QuorvantaTGX.Wallet\\CLSID"), "{651B9CF6-F6F8-11D1-9CF7-080009CCA146}");
  struct Entry {
    CLSID clsid;
    const char* description;
    const char* progid;
    const char* independent;
  };
  for (const Entry& e : {Entry{CLSID_MessageBlock, "MessageBlockObj Class", "QuorvantaTGX.MessageBlock",
                               "QuorvantaTGX.MessageBlock"},
                         Entry{CLSID_socket, "socketObj Class", "QuorvantaTGX.socket.1", "QuorvantaTGX.socket"},
                         Entry{CLSID_Wallet, "WalletObj Class", "QuorvantaTGX.Wallet", "QuorvantaTGX.Wallet"}}) {
    const std::string key = "CLSID\\" + guid_to_string(e.clsid);
    EXPECT_EQ(value_of(key), e.description);
    EXPECT_EQ(value_of(key + "\\ProgID"), e.progid);
    EXPECT_EQ(value_of(key + "\\VersionIndependentProgID"), e.independent);
    EXPECT_TRUE(key_exists(key + "\\Programmable"));
    EXPECT_EQ(value_of(key + "\\InprocServer32"), path);
    EXPECT_EQ(value_of(key + "\\InprocServer32", "ThreadingModel"), "Both");
  }
  const std::string library = "TypeLib\\{EBE3A650-552A-11D1-B98C-0800099DF276}\\1.0";
  EXPECT_EQ(value_of(library), "QuorvantaTGX 1.0 Type Library");
  EXPECT_EQ(value_of("Interface\\{F0E47DF1-55E7-11D1-8121-080009CCA146}"), "IMessageBlockObj");
  EXPECT_EQ(value_of("Interface\\{5A68AC60-9BDB-11D1-B9AA-0800099DF276}"), "IsocketObj");
  EXPECT_EQ(value_of("Interface\\{651B9CF5-F6F8-11D1-9CF7-080009CCA146}"), "IWalletObj");
}

TEST_F(Registration, EveryClassActivatesByProgIdAndTheServerUnloadsWhenIdle) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
  {
    std::vector<ComPtr<IUnknown>> alive;
    for (const ClassCase& c : kClasses) {
      CLSID clsid{};
      ASSERT_EQ(CLSIDFromProgID(c.progid, &clsid), S_OK);
      EXPECT_EQ(clsid, c.clsid);
      ComPtr<IUnknown> object;
      ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, c.iid, object.put_void()), S_OK);
      ComPtr<IDispatch> dual;
      EXPECT_EQ(object.query(&dual), S_OK);
      alive.push_back(object);
    }
    EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE);
  }
  EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
}

TEST_F(Registration, UnregistrationRemovesTheClasses) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  ASSERT_EQ(call("DllUnregisterServer"), S_OK);
  for (const char* key : {"QuorvantaTGX.MessageBlock", "QuorvantaTGX.socket.1", "QuorvantaTGX.socket",
                          "QuorvantaTGX.Wallet", "CLSID\\{20F2E702-55E7-11D1-8121-080009CCA146}",
                          "CLSID\\{5A68AC61-9BDB-11D1-B9AA-0800099DF276}",
                          "CLSID\\{651B9CF6-F6F8-11D1-9CF7-080009CCA146}",
                          "TypeLib\\{EBE3A650-552A-11D1-B98C-0800099DF276}",
                          "Interface\\{F0E47DF1-55E7-11D1-8121-080009CCA146}"}) {
    EXPECT_FALSE(key_exists(key)) << key;
  }
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"QuorvantaTGX.MessageBlock", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(call("DllUnregisterServer"), S_OK);  // again: nothing left, still S_OK
}

TEST_F(Registration, FactoryRefusesOtherClassesAndAggregation) {
  auto get = kit().bind<DllGetClassObjectFunction>("DllGetClassObject");
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(get(IID_IMessageBlockObj, IID_IClassFactory, factory.put_void()), CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(get(CLSID_MessageBlock, IID_IClassFactory, factory.put_void()), S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.get()), IID_IUnknown, object.put_void()),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IWalletObj, object.put_void()), E_NOINTERFACE);
}

}  // namespace

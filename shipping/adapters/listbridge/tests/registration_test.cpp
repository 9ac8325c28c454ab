// listbridge as a COM server: nothing is created by ProgID before it registers; its script and
// type library after; creation by both ProgIDs; unloading when idle; unregistration.
#include <gtest/gtest.h>

#include "adapter_test.h"
#include "listbridge/comtoken.h"
#include "platform/com/activation.h"
#include "platform/module.h"

namespace {

using namespace platform::com;
using adapter_test::registry_value;

class Registration : public adapter_test::AdapterTest {
 protected:
  HRESULT server(const char* name) {
    if (!library_.loaded()) {
      EXPECT_TRUE(library_.load(LISTBRIDGE_PATH));
    }
    return library_.function<HRESULT()>(name)();
  }
  platform::Module library_;
};

TEST_F(Registration, ScriptAndTypeLibraryThenCreationByProgId) {
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"comtoken.comtoken", &clsid), CO_E_CLASSSTRING);
  ASSERT_EQ(server("DllRegisterServer"), S_OK);
  const std::string key = "CLSID\\{AE304453-044D-11D1-8009-00AA00361F31}";
  EXPECT_EQ(registry_value("comtoken.comtoken.1"), "comtoken Class");
  EXPECT_EQ(registry_value("comtoken.comtoken\\CurVer"), "comtoken.comtoken.1");
  EXPECT_EQ(registry_value(key), "comtoken Class");
  EXPECT_EQ(registry_value(key + "\\ProgID"), "comtoken.comtoken.1");
  EXPECT_EQ(registry_value(key + "\\VersionIndependentProgID"), "comtoken.comtoken");
  EXPECT_EQ(registry_value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(registry_value(key + "\\InprocServer32"), library_.path());
  EXPECT_NE(registry_value(key + "\\Programmable"), "<no key>");
  EXPECT_EQ(registry_value("TypeLib\\{AE304443-044D-11D1-8009-00AA00361F31}\\1.0"), "Dravenport Token 1.0 Type Library");
  EXPECT_EQ(registry_value("Interface\\{AE304452-044D-11D1-8009-00AA00361F31}"), "Icomtoken");

  for (const char16_t* progid : {u"comtoken.comtoken", u"comtoken.comtoken.1"}) {
    ASSERT_EQ(CLSIDFromProgID(progid, &clsid), S_OK);
    EXPECT_EQ(clsid, listbridge::CLSID_comtoken);
    ComPtr<listbridge::Icomtoken> object;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, listbridge::IID_Icomtoken, object.put_void()),
              S_OK);
    EXPECT_EQ(server("DllCanUnloadNow"), S_FALSE);
  }
  EXPECT_EQ(server("DllCanUnloadNow"), S_OK);

  ASSERT_EQ(server("DllUnregisterServer"), S_OK);
  EXPECT_EQ(registry_value(key), "<no key>");
  EXPECT_EQ(CLSIDFromProgID(u"comtoken.comtoken", &clsid), CO_E_CLASSSTRING);
}

}  // namespace

// In-process activation through the registry with the fixture server: nothing before it
// registers, its script's keys, its type library and category after, activation by ProgID and by
// CLSID, calls through the function table and by name, its error objects seen here, the class
// factory's rules, DllCanUnloadNow, unregistration, and servers that cannot serve.
#include "platform/com/activation.h"

#include <gtest/gtest.h>

#include "com_test_support.h"
#include "fixtures/counter.h"
#include "platform/com/categories.h"
#include "platform/com/error_info.h"
#include "platform/module.h"

namespace {

using namespace platform;
using namespace platform::com;
using namespace comfixture;

class Activation : public com_test::RegistryTest {
 protected:
  void SetUp() override {
    // The base set-up runs before the server is loaded. A failed load is a fatal failure in SetUp,
    // so the test body does not run against an empty module.
    RegistryTest::SetUp();
    ASSERT_TRUE(server_.load(com_test::fixture_path())) << module_error();
  }
  // Looks the export up by name at each call, so the tests reach the server through the same entry
  // points a host would use.
  HRESULT call(const char* name) { return server_.function<HRESULT()>(name)(); }

  Module server_;
};

TEST_F(Activation, NothingIsFoundBeforeRegistration) {
  CLSID clsid{};
  EXPECT_EQ(clsid_from_progid(kCounterProgId, &clsid), CO_E_CLASSSTRING);
  ComPtr<ICounter> counter;
  // Besides the error code, the test checks that the failed activation leaves the pointer empty.
  EXPECT_EQ(CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_ALL, ICounter::iid, counter.put_void()),
            REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(counter);
}

TEST_F(Activation, RegistrationWritesTheScriptTypeLibraryAndCategory) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  const std::string clsid = guid_to_string(CLSID_Counter);
  EXPECT_EQ(value_of("PlatformCom.Counter\\CurVer"), kCounterProgId);
  EXPECT_EQ(value_of("CLSID\\" + clsid), "Counter Class");
  EXPECT_EQ(value_of("CLSID\\" + clsid + "\\ProgID"), kCounterProgId);
  // The expected value is the path the module was loaded from, so the server has to find its own
  // file rather than register a fixed name.
  EXPECT_EQ(value_of("CLSID\\" + clsid + "\\InprocServer32"), server_.path());
  EXPECT_EQ(value_of("CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"), "Both");

  const std::string library = "TypeLib\\" + guid_to_string(LIBID_Counter) + "\\1.0";
  EXPECT_EQ(value_of(library), "Counter 1.0 Type Library");
  // The key "0" is the library's locale written in hexadecimal, with the platform key beneath it.
  EXPECT_EQ(value_of(library + "\\0\\win64"), server_.path());
  EXPECT_EQ(value_of("Interface\\" + guid_to_string(ICounter::iid)), "ICounter");
  EXPECT_EQ(value_of("Interface\\" + guid_to_string(ICounter::iid) + "\\TypeLib"), guid_to_string(LIBID_Counter));
  EXPECT_EQ(value_of("Interface\\" + guid_to_string(ICounter::iid) + "\\TypeLib", "Version"), "1.0");
  EXPECT_TRUE(class_implements_category(CLSID_Counter, CATID_Counting));
  // A library id serves here as a GUID that is no category of the class, showing that the check
  // does not accept just anything.
  EXPECT_FALSE(class_implements_category(CLSID_Counter, LIBID_Counter));
}

TEST_F(Activation, ActivatesByProgIdAndCallsBothWays) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"PlatformCom.Counter", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_Counter);
  // A backslash would otherwise let a ProgID reach into subkeys. The activation below uses clsid
  // again, so the test also relies on the refused call leaving it unchanged.
  EXPECT_EQ(CLSIDFromProgID(u"PlatformCom.Counter\\CLSID", &clsid), CO_E_CLASSSTRING);

  ComPtr<ICounter> counter;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ICounter::iid, counter.put_void()), S_OK);
  // The live counter alone must be enough to keep the server from being unloaded.
  EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE);
  EXPECT_EQ(counter->Add(40), S_OK);

  ComPtr<IDispatch> dispatch;
  ASSERT_EQ(counter.query(&dispatch), S_OK);
  Variant two[] = {Variant::i2(2)};
  // The name is given in lower case although the method is Add, so the lookup must ignore case.
  // The 2 sent here joins the 40 added through the function table, giving 42.
  EXPECT_EQ(invoke_by_name(dispatch.get(), u"add", DISPATCH_METHOD, two, nullptr), S_OK);
  LONG total = 0;
  EXPECT_EQ(counter->get_Total(&total), S_OK);
  EXPECT_EQ(total, 42);

  // The server's error object, set in its own copy of the library, is seen here.
  EXPECT_EQ(counter->Add(-1), E_INVALIDARG);
  ComPtr<IErrorInfo> error;
  ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
  Bstr source, description;
  error->GetSource(source.out());
  error->GetDescription(description.out());
  EXPECT_EQ(source.ansi(), kCounterSource);
  EXPECT_EQ(description.ansi(), "negative amount");
  ComPtr<ISupportErrorInfo> supports;
  ASSERT_EQ(counter.query(&supports), S_OK);
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(ICounter::iid), S_OK);
  // Support is reported per interface: rich errors are promised for ICounter and not for
  // IDispatch, although the object has both.
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

  ComPtr<IClassFactory> wrong;
  EXPECT_EQ(counter.query(&wrong), E_NOINTERFACE);
  // The pointers obtained from the server are let go, the error object included, before asking
  // again; one left over could keep the lock count above zero.
  error.reset();
  supports.reset();
  dispatch.reset();
  counter.reset();
  EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
}

TEST_F(Activation, ClassFactoryRules) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_Counter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.put_void()),
            S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.get()), IID_IUnknown, object.put_void()),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, object.put_void()), E_NOINTERFACE);
  EXPECT_FALSE(object);
  EXPECT_EQ(factory->LockServer(1), S_OK);
  // With the factory gone, the lock is the only thing left to hold the server, so S_FALSE below
  // proves that it counts by itself.
  factory.reset();
  EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE);  // locked
  ASSERT_EQ(CoGetClassObject(CLSID_Counter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.put_void()),
            S_OK);
  // A different factory object undoes the lock, which works because LockServer changes the
  // module's count and not a state of the factory.
  EXPECT_EQ(factory->LockServer(0), S_OK);
  factory.reset();
  EXPECT_EQ(call("DllCanUnloadNow"), S_OK);

  // Calling the export directly bypasses the registry, so the unknown class id reaches the
  // server's own class table.
  auto get = server_.function<DllGetClassObjectFunction>("DllGetClassObject");
  EXPECT_EQ(get(LIBID_Counter, IID_IClassFactory, factory.put_void()), CLASS_E_CLASSNOTAVAILABLE);
  // The class is registered for in-process use only, so asking for a local server finds no
  // registration.
  EXPECT_EQ(CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, object.put_void()),
            REGDB_E_CLASSNOTREG);
}

TEST_F(Activation, UnregistrationRemovesEverything) {
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  ASSERT_EQ(call("DllUnregisterServer"), S_OK);
  EXPECT_FALSE(key_exists("PlatformCom.Counter"));
  EXPECT_FALSE(key_exists("PlatformCom.Counter.1"));
  EXPECT_FALSE(key_exists("CLSID\\" + guid_to_string(CLSID_Counter)));
  // The whole library key must go, not just its version: 1.0 was the only one, so
  // unregister_type_library finds no subkey left and deletes the parent.
  EXPECT_FALSE(key_exists("TypeLib\\" + guid_to_string(LIBID_Counter)));
  EXPECT_FALSE(key_exists("Interface\\" + guid_to_string(ICounter::iid)));
  // The shared parent key has to survive, as other classes are registered under it.
  EXPECT_TRUE(key_exists("CLSID"));
  CLSID clsid{};
  EXPECT_EQ(clsid_from_progid(kCounterProgId, &clsid), CO_E_CLASSSTRING);
}

TEST_F(Activation, ServersThatCannotServe) {
  // Both classes are registered by hand to tell two failures apart: a file that cannot be loaded
  // gives CO_E_DLLNOTFOUND, and a library that loads but lacks the class entry point gives
  // CO_E_ERRORINDLL.
  const CLSID missing = make_guid("0A0A0A0A-0000-0000-0000-000000000001");
  const CLSID no_entry = make_guid("0A0A0A0A-0000-0000-0000-000000000002");
  RegKey key;
  ASSERT_EQ(key.create(HKEY_CLASSES_ROOT, "CLSID\\" + guid_to_string(missing) + "\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(key.set_string("", root_ + "/nowhere.so"), ERROR_SUCCESS);
  ASSERT_EQ(key.create(HKEY_CLASSES_ROOT, "CLSID\\" + guid_to_string(no_entry) + "\\InprocServer32"), ERROR_SUCCESS);
  // The shared runtime library is a real library that serves no classes.
  ASSERT_EQ(key.set_string("", std::string(getenv("BIN_DIR") ? getenv("BIN_DIR") : "") + "/comruntime.so"),
            ERROR_SUCCESS);
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(missing, nullptr, CLSCTX_ALL, IID_IUnknown, object.put_void()), CO_E_DLLNOTFOUND);
  EXPECT_EQ(CoCreateInstance(no_entry, nullptr, CLSCTX_ALL, IID_IUnknown, object.put_void()), CO_E_ERRORINDLL);
  ASSERT_EQ(key.create(HKEY_CLASSES_ROOT, "Broken.Thing\\CLSID"), ERROR_SUCCESS);
  // The ProgID exists here but its CLSID text does not parse, which must give the same error as an
  // unknown or empty ProgID.
  ASSERT_EQ(key.set_string("", "not a guid"), ERROR_SUCCESS);
  CLSID clsid{};
  EXPECT_EQ(clsid_from_progid("Broken.Thing", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(clsid_from_progid("", &clsid), CO_E_CLASSSTRING);
}

}  // namespace

// Registration of both builds into the registry: each build's four classes with their ProgIDs,
// descriptions, servers, threading models, categories and type library; creation by ProgID;
// unregistration of one build leaving the other; the module's exports and unloading; the
// interfaces each component answers.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "orderpipe/pipeline_component.h"
#include "platform/com/error_info.h"
#include "platform/com/persist.h"
#include "platform/com/property_pages.h"
#include "platform/registry.h"
#include "support/component_module.h"
#include "support/test_support.h"

namespace cardpipe_test {
namespace {

using platform::RegKey;

// guid keeps its braces because the checks paste it straight into key paths such as CLSID\{...}.
// progid is the version-independent name; the checks append ".1" for the versioned one. component
// chooses between the two sets of expectations in expect_registered: true for a pipeline
// component, false for its property page.
struct ClassEntry {
  const char* guid;
  const char* progid;
  const char* description;
  bool component;
};

// The order of classes is fixed: each component is followed by its page, SSL pair first.
// ComponentsAreCreatedByProgId picks index 0 for SSL and 2 for direct, so reordering the entries
// breaks it.
struct BuildEntry {
  const char* module;
  ClassEntry classes[4];
  const char* library;
  const char* library_help;
};

// Tests also address this table by position: kBuilds[0] is the cardpipemts.so build and kBuilds[1]
// the cardpipe.so build. Keep that order when editing.
const BuildEntry kBuilds[] = {
    {"cardpipemts.so",
     {{"{4EE32E02-9691-11D1-8125-080009CCA146}", "QuorvantaMtsOPC.MtsSSLCreditPayment",
       "Quorvanta MtsSSLCreditPayment", true},
      {"{85C05D93-9723-11D1-8126-080009CCA146}", "QuorvantaMtsOPC.MtsSSLCreditPaymentPPG",
       "MtsSSLCreditPaymentPPG Class", false},
      {"{DCBEF456-CB08-11D1-9CD0-080009CCA146}", "QuorvantaMtsOPC.MtsDirectCreditPayment",
       "Quorvanta MtsDirectCreditPayment", true},
      {"{DCBEF457-CB08-11D1-9CD0-080009CCA146}", "QuorvantaMtsOPC.MtsDirectCreditPaymentPPG",
       "MtsDirectCreditPaymentPPG Class", false}},
     "{4EE32DF4-9691-11D1-8125-080009CCA146}",
     "cardpipemts 1.0 Type Library"},
    {"cardpipe.so",
     {{"{A45452A1-6B22-11D1-BA53-00A024DB1CD0}", "QuorvantaOPC.SSLCreditPayment", "Quorvanta SSLCreditPayment", true},
      {"{364228B3-6B36-11D1-BA53-00A024DB1CD0}", "QuorvantaOPC.SSLCreditPaymentPPG", "SSLCreditPaymentPPG Class",
       false},
      {"{DCBEF454-CB08-11D1-9CD0-080009CCA146}", "QuorvantaOPC.DirectCreditPayment", "Quorvanta DirectCreditPayment",
       true},
      {"{DCBEF455-CB08-11D1-9CD0-080009CCA146}", "QuorvantaOPC.DirectCreditPaymentPPG",
       "DirectCreditPaymentPPG Class", false}},
     "{A4545293-6B22-11D1-BA53-00A024DB1CD0}",
     "cardpipe 1.0 Type Library"},
};

// Both categories must appear below a component's Implemented Categories key. A page must lack
// that key altogether.
constexpr const char* kCategories[] = {"{CF7536D0-43C5-11D0-B85D-00C04FD7A0FA}",
                                       "{D82C3498-43C5-11D0-B85D-00C04FD7A0FA}"};

// Failures come back as marker texts instead of stopping the test, so a failed EXPECT_EQ shows
// whether the key could not be opened or only the value could not be read. Callers that leave out
// name compare the key's unnamed value.
std::string value_of(const std::string& path, const std::string& name = "") {
  RegKey key;
  std::string text;
  if (key.open(platform::HKEY_CLASSES_ROOT, path) != platform::ERROR_SUCCESS) return "<no key>";
  if (key.query_string(name, &text) != platform::ERROR_SUCCESS) return "<no value>";
  return text;
}

// A failed open of whatever cause counts as absent, so false alone does not tell a missing key
// from an unreadable one.
bool key_exists(const std::string& path) {
  RegKey key;
  return key.open(platform::HKEY_CLASSES_ROOT, path) == platform::ERROR_SUCCESS;
}

// Falls back to the path as given when realpath fails, for instance because the file does not
// exist, so the comparison then fails with a readable path.
std::string real_path(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : path;
}

class RegistrationTest : public ::testing::Test {
 protected:
  // The std::string on the right makes this a comparison of text; two const char pointers would be
  // compared by address. Any name other than cardpipe.so selects mts_.
  ComponentModule& module(const BuildEntry& build) {
    return build.module == std::string("cardpipe.so") ? plain_ : mts_;
  }

  // Uses EXPECT throughout, so one run reports every wrong entry of a build. For
  // QuorvantaOPC.SSLCreditPayment, the ".1" key and the plain key must both carry the description
  // and the CLSID, and the plain key's CurVer must read QuorvantaOPC.SSLCreditPayment.1.
  void expect_registered(const BuildEntry& build) {
    // The registered server path is expected with symbolic links resolved, so the loaded module's
    // path has to be resolved the same way before comparing.
    const std::string path = real_path(module(build).path());
    for (const ClassEntry& c : build.classes) {
      SCOPED_TRACE(c.progid);
      const std::string key = std::string("CLSID\\") + c.guid;
      EXPECT_EQ(value_of(std::string(c.progid) + ".1"), c.description);
      EXPECT_EQ(value_of(std::string(c.progid) + ".1\\CLSID"), c.guid);
      EXPECT_EQ(value_of(c.progid), c.description);
      EXPECT_EQ(value_of(std::string(c.progid) + "\\CLSID"), c.guid);
      EXPECT_EQ(value_of(std::string(c.progid) + "\\CurVer"), std::string(c.progid) + ".1");
      EXPECT_EQ(value_of(key), c.description);
      EXPECT_TRUE(key_exists(key + "\\Programmable"));
      EXPECT_EQ(value_of(key + "\\InprocServer32"), path);
      // The two names are easy to swap: ProgID holds the versioned name ending in ".1",
      // VersionIndependentProgID the bare one. The threading model differs as well, "both" for
      // components and "Apartment" for pages.
      if (c.component) {
        EXPECT_EQ(value_of(key + "\\ProgID"), std::string(c.progid) + ".1");
        EXPECT_EQ(value_of(key + "\\VersionIndependentProgID"), c.progid);
        EXPECT_EQ(value_of(key + "\\InprocServer32", "ThreadingModel"), "both");
        EXPECT_EQ(value_of(key + "\\AuxUserType\\2"), c.description);
        for (const char* category : kCategories) {
          EXPECT_TRUE(key_exists(key + "\\Implemented Categories\\" + category)) << category;
        }
      } else {
        EXPECT_EQ(value_of(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
        EXPECT_FALSE(key_exists(key + "\\Implemented Categories"));
      }
    }
    // Type libraries are keyed by GUID, version, locale and platform. 409 is the hexadecimal
    // locale id of US English, and the win64 key below it names the file holding the library, here
    // the module itself.
    const std::string library = std::string("TypeLib\\") + build.library + "\\1.0";
    EXPECT_EQ(value_of(library), build.library_help);
    EXPECT_EQ(value_of(library + "\\409\\win64"), path);
    // These two interface entries are expected for either build. Checking them again after the
    // other build has been unregistered shows that its removal did not take away entries this
    // build still needs.
    EXPECT_EQ(value_of("Interface\\{FA708571-CB0F-11D1-9CD0-080009CCA146}"), "IDirectCreditPayment");
    EXPECT_EQ(value_of("Interface\\{A45452A0-6B22-11D1-BA53-00A024DB1CD0}"), "ISSLCreditPayment");
  }

  // Looking at the top keys is enough, since a subkey cannot exist without its parent. The
  // Interface entries are left out because both builds share them.
  void expect_unregistered(const BuildEntry& build) {
    for (const ClassEntry& c : build.classes) {
      EXPECT_FALSE(key_exists(std::string(c.progid) + ".1")) << c.progid;
      EXPECT_FALSE(key_exists(c.progid)) << c.progid;
      EXPECT_FALSE(key_exists(std::string("CLSID\\") + c.guid)) << c.progid;
    }
    EXPECT_FALSE(key_exists(std::string("TypeLib\\") + build.library));
  }

  // Members are constructed in this order and destroyed in reverse, so the environment is in place
  // before either module object exists and outlasts both.
  TestEnvironment environment_;
  ComponentModule plain_{"cardpipe.so"};
  ComponentModule mts_{"cardpipemts.so"};
};

TEST_F(RegistrationTest, BothBuildsRegisterTheirOwnClasses) {
  // Establishes the starting state, so that the entries found later must come from the
  // DllRegisterServer calls below.
  for (const BuildEntry& build : kBuilds) expect_unregistered(build);
  // Both builds register before either is checked; a second registration that overwrote entries of
  // the first would otherwise go unnoticed.
  for (const BuildEntry& build : kBuilds) ASSERT_EQ(module(build).call("DllRegisterServer"), S_OK) << build.module;
  for (const BuildEntry& build : kBuilds) {
    SCOPED_TRACE(build.module);
    expect_registered(build);
  }
  // Eight classes side by side.
  int classes = 0;
  for (const BuildEntry& build : kBuilds) {
    for (const ClassEntry& c : build.classes) classes += key_exists(std::string("CLSID\\") + c.guid) ? 1 : 0;
  }
  EXPECT_EQ(classes, 8);
  // Registering again changes nothing.
  ASSERT_EQ(plain_.call("DllRegisterServer"), S_OK);
  expect_registered(kBuilds[1]);
}

// The modules are removed one at a time: with the first gone, the full set of checks runs again on
// the second, including the interface entries they share.
TEST_F(RegistrationTest, UnregisteringOneBuildLeavesTheOther) {
  for (const BuildEntry& build : kBuilds) ASSERT_EQ(module(build).call("DllRegisterServer"), S_OK);
  ASSERT_EQ(mts_.call("DllUnregisterServer"), S_OK);
  expect_unregistered(kBuilds[0]);
  expect_registered(kBuilds[1]);
  ASSERT_EQ(plain_.call("DllUnregisterServer"), S_OK);
  expect_unregistered(kBuilds[1]);
  EXPECT_TRUE(key_exists("CLSID")) << "the shared key stays";
  EXPECT_EQ(plain_.call("DllUnregisterServer"), S_OK) << "nothing left to remove";
}

TEST_F(RegistrationTest, ARegistryThatCannotBeWrittenFailsRegistrationWithItsError) {
  // A registry directory that is a plain file: every change of a hive fails.
  const std::string blocked = environment_.directory().file("blocked");
  paykit_test::write_file(blocked, "not a directory");
  // Set after the fixture has already built its modules, so the test relies on the registry code
  // looking at the variable when it is used and not just once at load.
  setenv("REGISTRY_DIR", blocked.c_str(), 1);
  for (const BuildEntry& build : kBuilds) {
    SCOPED_TRACE(build.module);
    const HRESULT hr = module(build).call("DllRegisterServer");
    // A negative HRESULT means failure. The upper half 0x8007 marks a wrapped Win32 error whose
    // code sits in the low 16 bits: error 5, for example, becomes 0x80070005. Masking with
    // 0xFFFF0000 accepts any such code without fixing which one the file system produces.
    EXPECT_LT(hr, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(hr) & 0xFFFF0000u, 0x80070000u);
    // Unregistration is expected to succeed even here, in contrast to registration.
    EXPECT_EQ(module(build).call("DllUnregisterServer"), S_OK);
  }
}

TEST_F(RegistrationTest, ComponentsAreCreatedByProgId) {
  for (const BuildEntry& build : kBuilds) ASSERT_EQ(module(build).call("DllRegisterServer"), S_OK);
  for (const ComponentCase& c : kComponentCases) {
    // The bare name and the versioned name must both resolve to the same CLSID.
    for (const char* suffix : {"", ".1"}) {
      const BuildEntry& build = c.module == std::string("cardpipe.so") ? kBuilds[1] : kBuilds[0];
      // Index 2 is the direct component and 0 the SSL one; 1 and 3 are their property pages.
      const ClassEntry& entry = build.classes[c.direct ? 2 : 0];
      const std::string progid = std::string(entry.progid) + suffix;
      SCOPED_TRACE(progid);
      CLSID clsid{};
      ASSERT_EQ(clsid_from_progid(progid, &clsid), S_OK);
      EXPECT_EQ(clsid, c.clsid);
      ComPtr<orderpipe::IPipelineComponent> component;
      // Creation goes through CoCreateInstance and not the fixture's module object, so it
      // exercises the registered server path as well as the class factory.
      ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, orderpipe::IPipelineComponent::iid,
                                 component.put_void()),
                S_OK);
      EXPECT_EQ(PropertyText(component.get(), "ComponentName"), c.component_name);
    }
  }
}

TEST_F(RegistrationTest, PagesAreRegisteredAndMadeThroughTheRegistry) {
  // Only the cardpipe.so build is registered here, which is sufficient for its own page.
  ASSERT_EQ(plain_.call("DllRegisterServer"), S_OK);
  ComPtr<IUnknown> page;
  EXPECT_EQ(CoCreateInstance(make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146"), nullptr, CLSCTX_INPROC_SERVER,
                             IID_IUnknown, page.put_void()),
            S_OK);
  // The other build's page is not this module's.
  EXPECT_FALSE(plain_.make<IUnknown>(make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146")));
}

TEST_F(RegistrationTest, ExportsAreBoundByOrdinal) {
  platform::Module module;
  ASSERT_TRUE(module.load(BinaryPath("cardpipe.so")));
  const char* names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"};
  // Ordinals start at 1 and the array at 0, so ordinal 3 is compared with names[2],
  // DllRegisterServer.
  for (std::uint32_t ordinal = 1; ordinal <= 4; ++ordinal) {
    EXPECT_EQ(module.ordinal(ordinal), module.function<void()>(names[ordinal - 1])) << ordinal;
    // Needed beside the equality check, because two failed lookups would both give null and
    // compare equal.
    EXPECT_NE(module.ordinal(ordinal), nullptr) << ordinal;
  }
}

TEST_F(RegistrationTest, ModuleMayUnloadOnlyWithoutLiveObjectsOrLocks) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComponentModule& module = c.module == std::string("cardpipe.so") ? plain_ : mts_;
    EXPECT_EQ(module.call("DllCanUnloadNow"), S_OK);
    {
      // The inner scope releases the object before the last check; S_FALSE must hold only while it
      // lives.
      ComPtr<IUnknown> object = module.make<IUnknown>(c.clsid);
      ASSERT_TRUE(object);
      EXPECT_EQ(module.call("DllCanUnloadNow"), S_FALSE);
    }
    EXPECT_EQ(module.call("DllCanUnloadNow"), S_OK);
  }
}

TEST_F(RegistrationTest, FactoriesMakeOnlyTheirBuildsComponentsWithoutAggregation) {
  platform::Module module;
  // Loads the same binary that plain_ uses. The test depends on both sharing one set of module
  // counts, as locks taken through this handle are observed through plain_.
  ASSERT_TRUE(module.load(BinaryPath("cardpipe.so")));
  auto* get = module.function<DllGetClassObjectFunction>("DllGetClassObject");
  ASSERT_NE(get, nullptr);
  ComPtr<IClassFactory> factory;
  // A CLSID of the other build is refused at the class object, before any factory exists.
  EXPECT_EQ(get(kMtsDirect, IID_IClassFactory, factory.put_void()), CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(get(kPlainDirect, IID_IClassFactory, factory.put_void()), S_OK);
  ComPtr<IUnknown> object;
  ComPtr<IUnknown> outer = plain_.make<IUnknown>(kPlainSsl);
  // A non-null outer object asks for aggregation, which the factory must refuse. The next call
  // passes no outer but asks for an interface the component lacks, so each error is provoked
  // separately.
  EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, object.put_void()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, object.put_void()), E_NOINTERFACE);
  // The outer object has to go before the unload checks; while alive it would keep the module busy
  // by itself and hide what the lock does.
  outer.reset();
  // A locked server stays loaded with no object alive.
  ASSERT_EQ(factory->LockServer(1), S_OK);
  // Dropping the factory leaves the lock as the only reason for S_FALSE.
  factory.reset();
  EXPECT_EQ(plain_.call("DllCanUnloadNow"), S_FALSE);
  // The lock belongs to the module and not to the factory pointer it was taken through, so a newly
  // fetched factory can release it.
  ASSERT_EQ(get(kPlainDirect, IID_IClassFactory, factory.put_void()), S_OK);
  ASSERT_EQ(factory->LockServer(0), S_OK);
  factory.reset();
  EXPECT_EQ(plain_.call("DllCanUnloadNow"), S_OK);
}

TEST_F(RegistrationTest, ObjectsMadeOnManyThreadsShareTheirClasssVersionTexts) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it; the rest is captured by
    // reference and stays alive until the joins below. With t % 4, threads 0 and 4 work on the
    // same class, so each of the four cases is created 100 times by two competing threads.
    threads.emplace_back([&, t] {
      const ComponentCase& c = kComponentCases[t % 4];
      ComponentModule& module = c.module == std::string("cardpipe.so") ? plain_ : mts_;
      for (int i = 0; i < 50; ++i) {
        ComPtr<IUnknown> object = module.make<IUnknown>(c.clsid);
        // A failed creation counts as wrong too, and the short circuit keeps PropertyText from
        // being called on null.
        if (!object || PropertyText(object.get(), "ProductVersion") != "2.0.0.3") ++wrong;
      }
    });
  }
  // All threads must finish before the counter is read and before the captured locals go away.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// direct and ssl hold the expected answer for each kind of component; the same expectation applies
// to both builds.
struct Answer {
  const char* name;
  IID iid;
  bool direct;
  bool ssl;
};

TEST_F(RegistrationTest, ComponentsAnswerTheirInterfaces) {
  // The rows that differ between the kinds matter most: each payment interface belongs to one
  // kind, and the admin interface to the direct one alone. IStream is the counterexample that
  // neither may answer.
  const Answer answers[] = {
      {"IDispatch", IID_IDispatch, true, true},
      {"IDirectCreditPayment", make_guid("FA708571-CB0F-11D1-9CD0-080009CCA146"), true, false},
      {"ISSLCreditPayment", make_guid("A45452A0-6B22-11D1-BA53-00A024DB1CD0"), false, true},
      {"ISupportErrorInfo", ISupportErrorInfo::iid, true, true},
      {"IPersistStreamInit", IID_IPersistStreamInit, true, true},
      {"IPersist", IID_IPersist, true, true},
      {"IPipelineComponent", orderpipe::IPipelineComponent::iid, true, true},
      {"component description", orderpipe::IPipelineComponentDescription::iid, true, true},
      {"IPipelineComponentAdmin", orderpipe::IPipelineComponentAdmin::iid, true, false},
      {"ISpecifyPropertyPages", IID_ISpecifyPropertyPages, true, true},
      {"IStream", IID_IStream, false, false},
  };
  for (const ComponentCase& c : kComponentCases) {
    ComponentModule& module = c.module == std::string("cardpipe.so") ? plain_ : mts_;
    ComPtr<IUnknown> object = module.make<IUnknown>(c.clsid);
    ASSERT_TRUE(object);
    for (const Answer& a : answers) {
      ComPtr<IUnknown> found;
      // Any interface can be received as IUnknown, since every COM interface begins with its
      // methods. Declaring found inside the loop releases each reference before the next query.
      const HRESULT hr = object->QueryInterface(a.iid, found.put_void());
      EXPECT_EQ(hr, (c.direct ? a.direct : a.ssl) ? S_OK : E_NOINTERFACE) << CaseName(c) << ": " << a.name;
    }
    // Both dual interfaces of the direct component reach one dispatch table.
    if (c.direct) {
      ComPtr<orderpipe::IPipelineComponentAdmin> admin;
      ASSERT_EQ(object->QueryInterface(orderpipe::IPipelineComponentAdmin::iid, admin.put_void()), S_OK);
      DISPID id = 0;
      ASSERT_EQ(get_dispid(admin.get(), u"QVID", &id), S_OK);
      EXPECT_EQ(id, 1);
    }
  }
}

TEST_F(RegistrationTest, EachComponentNamesItsBuildsPage) {
  // Matched by index with kComponentCases: direct then SSL page of cardpipe.so, followed by direct
  // then SSL page of cardpipemts.so. A change of order there must be repeated here.
  const CLSID pages[] = {make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146"),
                         make_guid("364228B3-6B36-11D1-BA53-00A024DB1CD0"),
                         make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146"),
                         make_guid("85C05D93-9723-11D1-8126-080009CCA146")};
  for (std::size_t i = 0; i < std::size(kComponentCases); ++i) {
    const ComponentCase& c = kComponentCases[i];
    SCOPED_TRACE(CaseName(c));
    ComponentModule& module = c.module == std::string("cardpipe.so") ? plain_ : mts_;
    ComPtr<ISpecifyPropertyPages> object = module.make<ISpecifyPropertyPages>(c.clsid);
    ASSERT_TRUE(object);
    CAUUID list{};
    ASSERT_EQ(object->GetPages(&list), S_OK);
    // Has to be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(list.cElems, 1u);
    EXPECT_EQ(list.pElems[0], pages[i]);
    // The caller owns the array returned by GetPages and frees it with the COM task allocator.
    CoTaskMemFree(list.pElems);
    EXPECT_EQ(object->GetPages(nullptr), E_POINTER);
  }
}

}  // namespace
}  // namespace cardpipe_test

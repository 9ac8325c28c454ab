// The page class of each component in each build: the component names it, and its module serves
// it.
#include "page_identity.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/com/server.h"
#include "platform/com/guid.h"
#include "support/page_test_environment.h"

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

// clsid is the page's class, component the class of the component that names it; both must come
// from the same module.
struct IdentityCase {
  Build build;
  ComponentKind kind;
  CLSID clsid;
  const char* module;
  CLSID component;
};

class PageIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(PageIdentityTest, TheComponentNamesItsBuildsPage) {
  const IdentityCase& c = GetParam();
  EXPECT_EQ(PageClassId(c.build, c.kind), c.clsid);
  PageTestEnvironment environment;
  ModuleComponent component;
  ASSERT_TRUE(component.Create(c.module, c.component)) << component.error;
  ComPtr<ISpecifyPropertyPages> specify;
  ASSERT_EQ(component.object()->QueryInterface(ISpecifyPropertyPages::iid, specify.put_void()), S_OK);
  // Starts at 99, so the count of 1 checked below can only have been written by GetPages.
  CAUUID pages{99, nullptr};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  // Asserted before the array is read, since with no elements there would be nothing at index 0.
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_EQ(pages.pElems[0], c.clsid);
  // By COM's rule the caller owns the returned array and frees it with the task allocator.
  CoTaskMemFree(pages.pElems);
}

// A host makes the page through the module that named it.
TEST_P(PageIdentityTest, TheModuleServesThePage) {
  const IdentityCase& c = GetParam();
  PageTestEnvironment environment;
  void* module = ::dlopen(ModulePath(c.module).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  // Looked up through this module's own handle, so the function found belongs to the module under
  // test even if another one exports the same name.
  auto get = reinterpret_cast<GetClassObject>(::dlsym(module, "DllGetClassObject"));
  ASSERT_NE(get, nullptr);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(get(c.clsid, IClassFactory::iid, factory.put_void()), S_OK);
  ComPtr<IPropertyPage> page;
  ASSERT_EQ(factory->CreateInstance(nullptr, IPropertyPage::iid, page.put_void()), S_OK);
  // Page and factory are released before the module is closed: their code lives in it, and a
  // Release after unloading would jump into unmapped memory.
  page.reset();
  factory.reset();
  ::dlclose(module);
}

// The page class depends on build and component together, so all four pairs are listed.
INSTANTIATE_TEST_SUITE_P(
    Table, PageIdentityTest,
    ::testing::Values(
        IdentityCase{Build::kMts, ComponentKind::kSsl, make_guid("85C05D93-9723-11D1-8126-080009CCA146"),
                     "cardpipemts.so", kMtsSsl},
        IdentityCase{Build::kMts, ComponentKind::kDirect, make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146"),
                     "cardpipemts.so", kMtsDirect},
        IdentityCase{Build::kPlain, ComponentKind::kSsl, make_guid("364228B3-6B36-11D1-BA53-00A024DB1CD0"),
                     "cardpipe.so", kPlainSsl},
        IdentityCase{Build::kPlain, ComponentKind::kDirect, make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146"),
                     "cardpipe.so", kPlainDirect}));

TEST(PageTextTest, TextsAreHandedOutWideAndTerminated) {
  LPOLESTR text = PageText("Caf\xe9");  // the ANSI code page's e acute
  ASSERT_NE(text, nullptr);
  // Building the string stops at the first null, so equality also proves the terminator. The
  // single byte 0xE9 becomes the one character U+00E9.
  EXPECT_EQ(std::u16string(text), u"Caf\u00e9");
  CoTaskMemFree(text);
}

}  // namespace
}  // namespace cardpipe_pages_test

// The page class of each component in each build, and a component's answer naming its page.
#include "page_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/guid.h"

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

struct IdentityCase {
  Build build;
  ComponentKind kind;
  CLSID clsid;
};

class PageIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(PageIdentityTest, TheComponentNamesItsBuildsPage) {
  const IdentityCase& c = GetParam();
  EXPECT_EQ(PageClassId(c.build, c.kind), c.clsid);
  CAUUID pages{99, nullptr};
  ASSERT_EQ(SpecifyPropertyPages(c.build, c.kind, &pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_EQ(pages.pElems[0], c.clsid);
  page_memory_free(pages.pElems);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageIdentityTest,
    ::testing::Values(
        IdentityCase{Build::kMts, ComponentKind::kSsl, make_guid("85C05D93-9723-11D1-8126-080009CCA146")},
        IdentityCase{Build::kMts, ComponentKind::kDirect, make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146")},
        IdentityCase{Build::kPlain, ComponentKind::kSsl, make_guid("364228B3-6B36-11D1-BA53-00A024DB1CD0")},
        IdentityCase{Build::kPlain, ComponentKind::kDirect, make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146")}));

TEST(PageIdentityTest, ANullListIsRefused) {
  EXPECT_EQ(SpecifyPropertyPages(Build::kPlain, ComponentKind::kDirect, nullptr), E_POINTER);
}

TEST(PageTextTest, TextsAreHandedOutWideAndTerminated) {
  LPOLESTR text = PageText("Caf\xe9");  // the ANSI code page's e acute
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"Caf\u00e9");
  page_memory_free(text);
}

}  // namespace
}  // namespace cardpipe_pages_test

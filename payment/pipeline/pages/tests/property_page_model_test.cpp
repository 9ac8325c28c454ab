// The page logic over real components from both modules and over a recording stand-in: what the
// first activation reads, what Apply writes and in which order, the dirty rule and what the page
// site is told, several objects at once, and the page information of each build.
#include "property_page_model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pipeline/settings/credit_payment_interfaces.h"
#include "component_properties.h"
#include "support/page_test_environment.h"
#include "support/recording_component.h"

namespace cardpipe_pages_test {
namespace {

using cardpipe_pages::Build;
using cardpipe_pages::ComponentKind;
using cardpipe_pages::DualInterfaceOf;
using cardpipe_pages::PageValues;
using cardpipe_pages::PropertyPageModel;

// One row ties a module and a component class to the build and kind the page must be made with.
// key_property is carried along because the two kinds name their key setting differently,
// MerchantKey for direct and Secret for SSL, so one test body can serve both.
struct ModuleCase {
  const char* module;
  CLSID clsid;
  Build build;
  ComponentKind kind;
  const char* key_property;
};

const ModuleCase kModuleCases[] = {
    {"cardpipe.so", kPlainDirect, Build::kPlain, ComponentKind::kDirect, "MerchantKey"},
    {"cardpipe.so", kPlainSsl, Build::kPlain, ComponentKind::kSsl, "Secret"},
    {"cardpipemts.so", kMtsDirect, Build::kMts, ComponentKind::kDirect, "MerchantKey"},
    {"cardpipemts.so", kMtsSsl, Build::kMts, ComponentKind::kSsl, "Secret"},
};

// Makes a real component from its module for each row. The environment is declared before the
// component because members are built in that order: the directory and the environment variables
// are in place when the module starts, and the component is gone before the directory is removed.
class PageOverComponentTest : public ::testing::TestWithParam<ModuleCase> {
 protected:
  // A fatal failure here keeps the test body from running, so no test works on a component that
  // was not made.
  void SetUp() override { ASSERT_TRUE(component_.Create(GetParam().module, GetParam().clsid)) << component_.error; }
  // Reads through the component host and not through the page, so a test sees what the component
  // holds and not what the page believes it wrote. A failed read is reported under the property's
  // name, and the test goes on.
  std::string property(const std::string& name) {
    std::string value;
    EXPECT_EQ(component_.host.GetProperty(name, &value), S_OK) << name;
    return value;
  }

  PageTestEnvironment environment_;
  ModuleComponent component_;
};

TEST_P(PageOverComponentTest, TheFirstActivationReadsEverySetting) {
  const ModuleCase& c = GetParam();
  ASSERT_EQ(component_.host.SetProperty("QVID", "acct-7"), S_OK);
  ASSERT_EQ(component_.host.SetProperty(c.key_property, "k3y"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("Method", "visa"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("HostLocation", "https://gw.test/cgi-bin/"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ApplyWhen", "1"), S_OK);
  // The four login texts all differ (pp, pu, sp, su), so a page that swaps proxy with server or
  // user name with password is caught below.
  ASSERT_EQ(component_.host.SetProperty("ProxyPassword", "pp"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ProxyUsername", "pu"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ServerPassword", "sp"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ServerUsername", "su"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("CurrencyCode", "jpy"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("CurrencyDigits", "0"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("UseProxy", "1"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ProxyAddress", "proxy.test"), S_OK);
  ASSERT_EQ(component_.host.SetProperty("ProxyPort", "3128"), S_OK);
  // Timeout is set on the direct component and the certificate switch on the SSL one; the same
  // split returns in the checks on the page values.
  if (c.kind == ComponentKind::kDirect) {
    ASSERT_EQ(component_.host.SetProperty("Timeout", "45"), S_OK);
  } else {
    ASSERT_EQ(component_.host.SetProperty("VerifyTillgateCertificate", "0"), S_OK);
  }

  PropertyPageModel page(c.build, c.kind);
  page.SetObjects({component_.object()});
  page.Activate();
  const PageValues& v = page.values();
  EXPECT_EQ(v.qvid, "acct-7");
  EXPECT_EQ(v.key, "k3y");
  EXPECT_EQ(v.method, "visa");
  EXPECT_EQ(v.host_location, "https://gw.test/cgi-bin/");
  EXPECT_EQ(v.apply_when, 1);
  EXPECT_EQ(page.ApplyWhenIndex(), 1);  // "Has any value"
  EXPECT_EQ(v.proxy_password, "pp");
  EXPECT_EQ(v.proxy_username, "pu");
  EXPECT_EQ(v.server_password, "sp");
  EXPECT_EQ(v.server_username, "su");
  EXPECT_EQ(v.currency_code, "jpy");
  EXPECT_EQ(v.currency_digits, 0);
  EXPECT_EQ(v.use_proxy, 1);
  EXPECT_EQ(v.proxy_address, "proxy.test");
  EXPECT_EQ(v.proxy_port, "3128");
  if (c.kind == ComponentKind::kDirect) {
    EXPECT_EQ(v.timeout, 45);
  } else {
    EXPECT_EQ(v.verify_certificate, 0);
  }
  // Filling the page from the component is not an edit, so a freshly read page has nothing to
  // apply.
  EXPECT_FALSE(page.dirty());
}

TEST_P(PageOverComponentTest, ChoosingAlwaysAndApplyingWritesTwo) {
  // Starting from 1 makes the later choice of 2 a real change, whatever value a new component
  // begins with.
  ASSERT_EQ(component_.host.SetProperty("ApplyWhen", "1"), S_OK);
  PropertyPageModel page(GetParam().build, GetParam().kind);
  page.SetObjects({component_.object()});
  page.Activate();
  page.SelectApplyWhen(2);
  EXPECT_TRUE(page.dirty());
  page.Apply();
  EXPECT_FALSE(page.dirty());
  // The component receives the chosen value as the text of the number, read back after Apply has
  // already cleared the dirty mark.
  EXPECT_EQ(property("ApplyWhen"), "2");
}

TEST_P(PageOverComponentTest, ApplyWritesTheEditsAndTheDialogValues) {
  const ModuleCase& c = GetParam();
  PropertyPageModel page(c.build, c.kind);
  page.SetObjects({component_.object()});
  page.Activate();
  page.SetQvid("merchant-9");
  page.SetKey("");  // an empty edit writes an empty text
  page.SetMethod("amex");
  page.SetHostLocation("http://h.test/cgi-bin/");
  // The copy is taken after the four edits above, so the set handed to TakeOver agrees with them.
  // A copy taken earlier would still carry the old QVID, key, method and host.
  PageValues edited = page.values();
  edited.currency_code = "gbp";
  edited.currency_digits = 2;
  edited.use_proxy = 1;
  edited.proxy_address = "p.test";
  edited.proxy_port = "8080";
  edited.proxy_username = "user";
  edited.proxy_password = "secret";
  // Both kind-specific values are filled in for either page; below, the one that belongs to the
  // component's kind is read back.
  edited.timeout = 30;
  edited.verify_certificate = 0;
  page.TakeOver(edited);
  page.Apply();

  EXPECT_EQ(property("QVID"), "merchant-9");
  EXPECT_EQ(property(c.key_property), "");
  EXPECT_EQ(property("Method"), "amex");
  EXPECT_EQ(property("HostLocation"), "http://h.test/cgi-bin/");
  EXPECT_EQ(property("CurrencyCode"), "gbp");
  EXPECT_EQ(property("CurrencyDigits"), "2");
  EXPECT_EQ(property("UseProxy"), "1");
  EXPECT_EQ(property("ProxyAddress"), "p.test");
  EXPECT_EQ(property("ProxyPort"), "8080");
  EXPECT_EQ(property("ProxyUsername"), "user");
  EXPECT_EQ(property("ProxyPassword"), "secret");
  if (c.kind == ComponentKind::kDirect) {
    EXPECT_EQ(property("Timeout"), "30");
  } else {
    EXPECT_EQ(property("VerifyTillgateCertificate"), "0");
  }
}

// The page is made for the kind the component is not. Such an object must be passed over both when
// reading and when writing, without an error that reaches the caller.
TEST_P(PageOverComponentTest, ThePageOfTheOtherComponentLeavesItAlone) {
  const ModuleCase& c = GetParam();
  const ComponentKind other = c.kind == ComponentKind::kDirect ? ComponentKind::kSsl : ComponentKind::kDirect;
  // The test sets no QVID of its own, so the starting text is remembered and compared instead of
  // being assumed.
  const std::string before = property("QVID");
  PropertyPageModel page(c.build, other);
  page.SetObjects({component_.object()});
  page.Activate();
  // An empty QVID alone could also come from an empty setting; the untouched QVID after Apply is
  // what shows that the object was skipped.
  EXPECT_EQ(page.values().qvid, "");
  page.SetQvid("changed");
  page.Apply();
  EXPECT_EQ(property("QVID"), before);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PageOverComponentTest, ::testing::ValuesIn(kModuleCases));

// --- Over the recording stand-in ---

struct OrderCase {
  ComponentKind kind;
  // The names in the exact order Apply must write them; the comparison also fails on an extra, a
  // missing or a repeated write.
  std::vector<std::string> order;
};

class ApplyOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Nothing is edited between Activate and Apply, so this also pins that Apply writes the whole set,
// not just changed settings.
TEST_P(ApplyOrderTest, SettingsAreWrittenInTheirOrderWithTheirTypes) {
  const OrderCase& c = GetParam();
  auto component = FullComponent(c.kind);
  PropertyPageModel page(Build::kPlain, c.kind);
  page.SetObjects({UnknownOf(component)});
  page.Activate();
  page.Apply();
  EXPECT_EQ(component->written_names(), c.order);
  for (const auto& write : component->writes()) {
    // The variant type is part of the contract: three settings go out as 16-bit integers, two
    // switches as 32-bit integers and the rest as strings. A setting of a new type needs its name
    // added here.
    const bool i2 = write.name == "CurrencyDigits" || write.name == "ApplyWhen" || write.name == "Timeout";
    const bool i4 = write.name == "UseProxy" || write.name == "VerifyTillgateCertificate";
    EXPECT_EQ(write.type, i2 ? VT_I2 : i4 ? VT_I4 : VT_BSTR) << write.name;
  }
}

// The first eleven names agree apart from the key. After them the kinds part: direct ends with
// Timeout, while SSL puts the certificate switch before the proxy settings. Both lists come to 15
// names.
INSTANTIATE_TEST_SUITE_P(
    BothComponents, ApplyOrderTest,
    ::testing::Values(OrderCase{ComponentKind::kDirect,
                                {"QVID", "MerchantKey", "Method", "HostLocation", "ProxyPassword", "ProxyUsername",
                                 "ServerPassword", "ServerUsername", "CurrencyCode", "CurrencyDigits", "ApplyWhen",
                                 "UseProxy", "ProxyAddress", "ProxyPort", "Timeout"}},
                      OrderCase{ComponentKind::kSsl,
                                {"QVID", "Secret", "Method", "HostLocation", "ProxyPassword", "ProxyUsername",
                                 "ServerPassword", "ServerUsername", "CurrencyCode", "CurrencyDigits", "ApplyWhen",
                                 "VerifyTillgateCertificate", "UseProxy", "ProxyAddress", "ProxyPort"}}));

TEST(PageVersionTextsTest, TheSixVersionTextsAreReadForTheAboutDialog) {
  auto component = FullComponent(ComponentKind::kSsl);
  PropertyPageModel page(Build::kMts, ComponentKind::kSsl);
  page.SetObjects({UnknownOf(component)});
  page.Activate();
  const auto& version = page.values().version;
  EXPECT_EQ(version.product_name, "<ProductName>");
  EXPECT_EQ(version.product_version, "<ProductVersion>");
  EXPECT_EQ(version.component_name, "<ComponentName>");
  EXPECT_EQ(version.file_name, "<FileName>");
  EXPECT_EQ(version.file_version, "<FileVersion>");
  EXPECT_EQ(version.legal_copyright, "<LegalCopyright>");
  // The caption is "About " followed by the same name that the page information gives as title for
  // this build and kind.
  EXPECT_EQ(page.AboutCaption(), "About MtsSSLCreditPayment");
}

// The component offers just two properties. A missing or unconvertible one must leave the page's
// starting value in place: the timeout stays 0 and the product name stays empty, while QVID still
// arrives.
TEST(PageReadTest, APropertyThatCannotBeReadKeepsThePagesValue) {
  auto component = MakeRecordingComponent(DualInterfaceOf(ComponentKind::kDirect));
  component->Give("QVID", "only-this");
  component->Give("Timeout", "not a number", VT_BSTR);  // cannot become a short
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(component)});
  page.Activate();
  EXPECT_EQ(page.values().qvid, "only-this");
  EXPECT_EQ(page.values().timeout, 0);
  EXPECT_EQ(page.values().version.product_name, "");
}

// The component changes after the user has typed. A second read would lose the typed text, so the
// later activation must keep both the edit and the dirty mark.
TEST(PageReadTest, OnlyTheFirstActivationReads) {
  auto component = FullComponent(ComponentKind::kDirect);
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(component)});
  page.Activate();
  page.SetQvid("typed");
  component->Give("QVID", "changed elsewhere");
  page.Activate();
  EXPECT_EQ(page.values().qvid, "typed");
  EXPECT_TRUE(page.dirty());
}

// Before its first activation the page has read nothing, so an Apply that wrote would replace the
// component's settings with the page's own starting values.
TEST(PageObjectsTest, APageNeverActivatedWritesNothing) {
  auto component = FullComponent(ComponentKind::kDirect);
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(component)});
  page.Apply();
  EXPECT_TRUE(component->writes().empty());
}

// The list mixes two matching objects with a null and a component of the other kind. Objects are
// read in list order into one set of values, so "second" replaces "first". The null and the
// stranger must neither stop the loop nor be written to.
TEST(PageObjectsTest, ApplyWritesEveryObjectAndTheLastReadWins) {
  auto first = FullComponent(ComponentKind::kDirect);
  auto second = FullComponent(ComponentKind::kDirect);
  first->Give("Method", "first");
  second->Give("Method", "second");
  auto stranger = MakeRecordingComponent(DualInterfaceOf(ComponentKind::kSsl));  // no direct interface
  stranger->Give("Method", "stranger");
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(first), nullptr, UnknownOf(stranger), UnknownOf(second)});
  page.Activate();
  EXPECT_EQ(page.values().method, "second");
  page.Apply();
  // 15 is the length of the direct order list above, so a new direct setting changes this number
  // too.
  EXPECT_EQ(first->writes().size(), 15u);
  EXPECT_EQ(second->writes().size(), 15u);
  EXPECT_TRUE(stranger->writes().empty());
}

// --- The dirty rule ---

struct DirtyCase {
  // Describes the case and also supplies the test's name, once the characters other than letters
  // and digits are dropped.
  const char* change;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*apply)(PropertyPageModel&);
  bool dirty;
};

const DirtyCase kDirtyCases[] = {
    {"QVID edit", [](PropertyPageModel& p) { p.SetQvid("x"); }, true},
    {"key edit", [](PropertyPageModel& p) { p.SetKey("x"); }, true},
    {"Method edit", [](PropertyPageModel& p) { p.SetMethod("x"); }, true},
    {"host edit", [](PropertyPageModel& p) { p.SetHostLocation("x"); }, true},
    {"Apply when", [](PropertyPageModel& p) { p.SelectApplyWhen(2); }, true},
    {"same Apply when", [](PropertyPageModel& p) { p.SelectApplyWhen(0); }, false},
    {"Apply when past the list", [](PropertyPageModel& p) { p.SelectApplyWhen(3); }, false},
    {"same text", [](PropertyPageModel& p) { p.SetQvid("<QVID>"); }, false},
    {"dialog value",
     [](PropertyPageModel& p) {
       PageValues v = p.values();
       v.proxy_port = "81";
       p.TakeOver(v);
     },
     true},
    {"dialog without change", [](PropertyPageModel& p) { p.TakeOver(p.values()); }, false},
};

class DirtyRuleTest : public ::testing::TestWithParam<DirtyCase> {};

// The change is applied three times: before activation, after it, and once more while the page may
// already be dirty. Only the second may count as the first change.
TEST_P(DirtyRuleTest, AChangeAfterTheFirstActivationMarksThePageAndTellsTheSiteOnce) {
  auto component = FullComponent(ComponentKind::kDirect);
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  std::vector<DWORD> told;
  page.SetStatusSink([&](DWORD status) { told.push_back(status); });
  page.SetObjects({UnknownOf(component)});

  GetParam().apply(page);  // before the activation: filling the page, never dirty
  EXPECT_FALSE(page.dirty());
  // The read replaces what the early call filled in. For the QVID row, "x" becomes "<QVID>" again,
  // so the next SetQvid("x") is a true change.
  page.Activate();
  GetParam().apply(page);
  page.SetQvid(page.values().qvid);  // no change
  EXPECT_EQ(page.dirty(), GetParam().dirty);
  GetParam().apply(page);
  // The site hears of the move from clean to dirty, not of each edit: one status for a row that
  // changes something, none for the others.
  EXPECT_EQ(told, GetParam().dirty ? std::vector<DWORD>{3} : std::vector<DWORD>{});

  page.Apply();
  EXPECT_FALSE(page.dirty());
  page.SetMethod("after apply");
  EXPECT_TRUE(page.dirty());
  // Apply cleared the mark, so the Method edit counts as a first change again. A row that was
  // dirty ends with two reports, the others with one.
  EXPECT_EQ(told.size(), GetParam().dirty ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, DirtyRuleTest, ::testing::ValuesIn(kDirtyCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.change; *c; ++c) {
    // GoogleTest does not accept spaces in parameter names, so "QVID edit" becomes "QVIDedit"; the
    // results must stay distinct. The cast is needed because isalnum is undefined for negative
    // char values.
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

// With 5 stored there is no matching entry, so the index is -1. Apply must write back the stored 5
// and not the index, or merely opening and applying the page would change the setting.
TEST(ApplyWhenIndexTest, AValueTheListDoesNotHoldSelectsNothingAndIsKept) {
  auto component = FullComponent(ComponentKind::kDirect);
  component->Give("ApplyWhen", "5", VT_I2);
  PropertyPageModel page(Build::kPlain, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(component)});
  page.Activate();
  EXPECT_EQ(page.ApplyWhenIndex(), -1);
  page.Apply();
  // Position 10 is the eleventh write, where ApplyWhen stands in the direct order list; reordering
  // the writes moves it.
  EXPECT_EQ(component->writes()[10].name, "ApplyWhen");
  EXPECT_EQ(component->writes()[10].value, "5");
}

// --- Page information ---

struct InfoCase {
  Build build;
  ComponentKind kind;
  const char* title;
};

class PageInfoTest : public ::testing::TestWithParam<InfoCase> {};

// The document string repeats the title, and the help file is the same for both builds and both
// kinds.
TEST_P(PageInfoTest, TitleHelpFileAndDocStringOfEachBuild) {
  const auto info = cardpipe_pages::PageInfoFor(GetParam().build, GetParam().kind);
  EXPECT_EQ(info.title, GetParam().title);
  EXPECT_EQ(info.doc_string, GetParam().title);
  EXPECT_EQ(info.help_file, "cardpipe.hlp");
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PageInfoTest,
                         ::testing::Values(InfoCase{Build::kMts, ComponentKind::kDirect, "MtsDirectCreditPayment"},
                                           InfoCase{Build::kPlain, ComponentKind::kDirect, "DirectCreditPayment"},
                                           InfoCase{Build::kMts, ComponentKind::kSsl, "MtsSSLCreditPayment"},
                                           InfoCase{Build::kPlain, ComponentKind::kSsl, "SSLCreditPayment"}));

}  // namespace
}  // namespace cardpipe_pages_test

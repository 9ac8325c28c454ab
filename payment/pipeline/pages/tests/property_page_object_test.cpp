// The page objects as a host drives them: made by the build's class factory, told the objects,
// activated inside the host's Qt window, reporting the first change to the page site, applying to
// a component made from its module, and refusing what a host must not do.
#include "property_page_object.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt_window.h"
#include "support/page_test_environment.h"
#include "support/qt_test_application.h"

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

// A page site that keeps the statuses it is told, so a test can check both their values and how
// often the page reported.
class RecordingSite : public ComObject<IPropertyPageSite> {
 public:
  HRESULT OnStatusChange(DWORD flags) override {
    told.push_back(flags);
    return S_OK;
  }
  HRESULT GetLocaleID(LCID* locale) override {
    *locale = 0x409;
    return S_OK;
  }
  HRESULT GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
  HRESULT TranslateAccelerator(MSG*) override { return S_FALSE; }

  std::vector<DWORD> told;
};

struct ObjectCase {
  // Used directly as the test name, so it may hold no spaces or punctuation.
  const char* name;
  Build build;
  ComponentKind kind;
  const char* module;
  CLSID component;
  const char* title;
};

const ObjectCase kObjects[] = {
    {"PlainDirect", Build::kPlain, ComponentKind::kDirect, "cardpipe.so", kPlainDirect, "DirectCreditPayment"},
    {"PlainSsl", Build::kPlain, ComponentKind::kSsl, "cardpipe.so", kPlainSsl, "SSLCreditPayment"},
    {"MtsDirect", Build::kMts, ComponentKind::kDirect, "cardpipemts.so", kMtsDirect, "MtsDirectCreditPayment"},
    {"MtsSsl", Build::kMts, ComponentKind::kSsl, "cardpipemts.so", kMtsSsl, "MtsSSLCreditPayment"},
};

// Members are destroyed in reverse order, so the site and the page are released while the
// component still exists, and the component goes before its directory is removed.
class PropertyPageObjectTest : public QtTest, public ::testing::WithParamInterface<ObjectCase> {
 protected:
  // The page is obtained as a host would get it, through the class factory of its build, so class
  // id lookup and creation are covered by each test here.
  void SetUp() override {
    ASSERT_TRUE(component_.Create(GetParam().module, GetParam().component)) << component_.error;
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(get_class_object(PropertyPageClasses(GetParam().build), PageClassId(GetParam().build, GetParam().kind),
                               IClassFactory::iid, factory.put_void()),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IPropertyPage::iid, page_.put_void()), S_OK);
    site_ = ComPtr<RecordingSite>(new RecordingSite);
  }

  // The cast relies on the factory having made a CPaymentPropertyPage for this class id. The
  // result is null while the page is not active, so fetch it again after each activation instead
  // of keeping it.
  PaymentPageWidget* widget() const { return static_cast<CPaymentPropertyPage*>(page_.get())->widget(); }

  PageTestEnvironment environment_;
  ModuleComponent component_;
  ComPtr<IPropertyPage> page_;
  ComPtr<RecordingSite> site_;
};

TEST_P(PropertyPageObjectTest, TheHostActivatesEditsAndAppliesThePage) {
  ASSERT_EQ(component_.host.SetProperty("QVID", "acct-1"), S_OK);
  ASSERT_EQ(page_->SetPageSite(site_.get()), S_OK);
  IUnknown* objects[] = {component_.object().get()};
  ASSERT_EQ(page_->SetObjects(1, objects), S_OK);

  platform::QtWindow frame;
  frame.resize(480, 300);
  const RECT rect{10, 10, 470, 290};
  ASSERT_EQ(page_->Activate(&frame, &rect, 0), S_OK);
  ASSERT_NE(widget(), nullptr);
  EXPECT_EQ(widget()->parentWidget(), &frame);
  // RECT holds edges while QRect takes position and size: 470 - 10 gives width 460 and 290 - 10
  // gives height 280.
  EXPECT_EQ(widget()->geometry(), QRect(10, 10, 460, 280));
  EXPECT_EQ(page_->Show(SW_SHOW), S_OK);
  EXPECT_EQ(widget()->qvid()->text(), "acct-1");
  // S_FALSE means clean and S_OK means dirty. Both are success codes, so a SUCCEEDED test could
  // not tell them apart.
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);

  QTest::keyClicks(widget()->method(), "visa");
  // Five keystrokes in two calls must still give the site a single report, since the page is dirty
  // from the first one on.
  QTest::keyClicks(widget()->method(), "!");
  EXPECT_EQ(site_->told, std::vector<DWORD>{3});
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
  EXPECT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
  std::string method;
  EXPECT_EQ(component_.host.GetProperty("Method", &method), S_OK);
  EXPECT_EQ(method, "visa!");

  const RECT moved{0, 0, 300, 200};
  EXPECT_EQ(page_->Move(&moved), S_OK);
  EXPECT_EQ(widget()->geometry(), QRect(0, 0, 300, 200));
  // Deactivating removes the widget, but the values live on in the page object; the next
  // activation fills a new widget from them.
  EXPECT_EQ(page_->Deactivate(), S_OK);
  EXPECT_EQ(widget(), nullptr);

  // Shown again, the page keeps what it holds and reads nothing anew.
  ASSERT_EQ(component_.host.SetProperty("Method", "changed elsewhere"), S_OK);
  ASSERT_EQ(page_->Activate(&frame, &rect, 0), S_OK);
  EXPECT_EQ(widget()->method()->text(), "visa!");
  EXPECT_EQ(page_->Deactivate(), S_OK);
  // A null array is accepted when the count is zero; with a count of one it is refused with
  // E_POINTER.
  EXPECT_EQ(page_->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page_->SetPageSite(nullptr), S_OK);
}

TEST_P(PropertyPageObjectTest, PageInformationOfTheBuild) {
  PROPPAGEINFO info{};
  ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
  // The structure starts zeroed, so this size can only have been filled in by the page.
  EXPECT_EQ(info.cb, sizeof info);
  EXPECT_EQ(std::u16string(info.pszTitle), QString(GetParam().title).toStdU16String());
  EXPECT_EQ(std::u16string(info.pszDocString), QString(GetParam().title).toStdU16String());
  EXPECT_EQ(std::u16string(info.pszHelpFile), u"cardpipe.hlp");
  EXPECT_GT(info.size.cx, 0);
  EXPECT_GT(info.size.cy, 0);
  // The three strings belong to the caller and come from the COM task allocator, so they must be
  // freed with CoTaskMemFree.
  for (LPOLESTR text : {info.pszTitle, info.pszDocString, info.pszHelpFile}) CoTaskMemFree(text);
  EXPECT_EQ(page_->GetPageInfo(nullptr), E_POINTER);
}

TEST_P(PropertyPageObjectTest, WhatAHostMustNotDoIsRefused) {
  EXPECT_EQ(page_->SetObjects(1, nullptr), E_POINTER);
  EXPECT_EQ(page_->Show(SW_SHOW), E_UNEXPECTED);  // not active
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(page_->Move(&rect), E_UNEXPECTED);
  // The pointer is checked before the state: on the same inactive page a valid rectangle gives
  // E_UNEXPECTED, a null one E_POINTER.
  EXPECT_EQ(page_->Move(nullptr), E_POINTER);
  platform::RecordingWindow console;  // no window on screen
  EXPECT_EQ(page_->Activate(&console, &rect, 0), E_INVALIDARG);
  platform::QtWindow frame;
  // This succeeds only if the refused activation just before left the page inactive.
  ASSERT_EQ(page_->Activate(&frame, &rect, 0), S_OK);
  EXPECT_EQ(page_->Activate(&frame, &rect, 0), E_UNEXPECTED);
  EXPECT_EQ(page_->TranslateAccelerator(nullptr), S_FALSE);
  // The frame is a local and ends before the page does. Deactivating first removes the widget
  // before Qt would delete it as a child of the frame.
  EXPECT_EQ(page_->Deactivate(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PropertyPageObjectTest, ::testing::ValuesIn(kObjects),
                         [](const auto& info) { return std::string(info.param.name); });

// Each class id is asked of its own build and of the other one. The second lookup must fail, which
// also shows that the builds do not share page class ids.
TEST(PropertyPageClassesTest, EachBuildOffersItsTwoPagesOnly) {
  for (Build build : {Build::kPlain, Build::kMts}) {
    const Build other = build == Build::kPlain ? Build::kMts : Build::kPlain;
    ComPtr<IClassFactory> factory;
    for (ComponentKind kind : {ComponentKind::kDirect, ComponentKind::kSsl}) {
      EXPECT_EQ(get_class_object(PropertyPageClasses(build), PageClassId(build, kind), IClassFactory::iid,
                                 factory.put_void()),
                S_OK);
      EXPECT_EQ(get_class_object(PropertyPageClasses(build), PageClassId(other, kind), IClassFactory::iid,
                                 factory.put_void()),
                CLASS_E_CLASSNOTAVAILABLE);
    }
  }
}

}  // namespace
}  // namespace cardpipe_pages_test

#include "property_page_object.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "help_link.h"
#include "qt_text.h"

namespace cardpipe_pages {
namespace {

QRect RectOf(const RECT& rect) { return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)); }

template <Build build, ComponentKind kind>
HRESULT CreatePage(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  auto* page = new (std::nothrow) CPaymentPropertyPage(build, kind);
  if (page == nullptr) return E_OUTOFMEMORY;
  page->AddRef();
  const HRESULT hr = page->QueryInterface(iid, object);
  page->Release();
  return hr;
}

const ServerClass kPlainPages[] = {
    {PageClassId(Build::kPlain, ComponentKind::kSsl), CreatePage<Build::kPlain, ComponentKind::kSsl>},
    {PageClassId(Build::kPlain, ComponentKind::kDirect), CreatePage<Build::kPlain, ComponentKind::kDirect>},
};
const ServerClass kMtsPages[] = {
    {PageClassId(Build::kMts, ComponentKind::kSsl), CreatePage<Build::kMts, ComponentKind::kSsl>},
    {PageClassId(Build::kMts, ComponentKind::kDirect), CreatePage<Build::kMts, ComponentKind::kDirect>},
};

}  // namespace

CPaymentPropertyPage::CPaymentPropertyPage(Build build, ComponentKind kind) : model_(build, kind) {
  model_.SetStatusSink([this](DWORD status) {
    if (site_) site_->OnStatusChange(status);
  });
}

CPaymentPropertyPage::~CPaymentPropertyPage() { delete widget_.data(); }

HRESULT CPaymentPropertyPage::SetPageSite(IPropertyPageSite* site) {
  site_ = ComPtr<IPropertyPageSite>(site);
  return S_OK;
}

HRESULT CPaymentPropertyPage::Activate(HWND parent, const RECT* rect, BOOL) {
  if (QApplication::instance() == nullptr) return E_UNEXPECTED;
  QWidget* frame = nullptr;
  if (parent != nullptr) {
    frame = dynamic_cast<QWidget*>(parent);
    if (frame == nullptr) return E_INVALIDARG;  // not a window on screen
  }
  if (widget_) return E_UNEXPECTED;  // already active
  model_.Activate();
  widget_ = new PaymentPageWidget(&model_, frame);
  if (rect != nullptr) widget_->setGeometry(RectOf(*rect));
  return S_OK;
}

HRESULT CPaymentPropertyPage::Deactivate() {
  delete widget_.data();
  return S_OK;
}

HRESULT CPaymentPropertyPage::GetPageInfo(PROPPAGEINFO* info) {
  if (info == nullptr) return E_POINTER;
  QSize size(400, 220);
  if (QApplication::instance() != nullptr) size = PaymentPageWidget(&model_).sizeHint();
  const PageInfo& texts = model_.info();
  info->cb = sizeof *info;
  info->size = {size.width(), size.height()};
  info->dwHelpContext = 0;
  info->pszTitle = PageText(texts.title);
  info->pszDocString = PageText(texts.doc_string);
  info->pszHelpFile = PageText(texts.help_file);
  if (info->pszTitle && info->pszDocString && info->pszHelpFile) return S_OK;
  for (LPOLESTR* text : {&info->pszTitle, &info->pszDocString, &info->pszHelpFile}) {
    CoTaskMemFree(*text);
    *text = nullptr;
  }
  return E_OUTOFMEMORY;
}

HRESULT CPaymentPropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count != 0 && objects == nullptr) return E_POINTER;
  std::vector<ComPtr<IUnknown>> held;
  held.reserve(count);
  for (ULONG i = 0; i < count; ++i) held.emplace_back(objects[i]);
  model_.SetObjects(std::move(held));
  return S_OK;
}

HRESULT CPaymentPropertyPage::Show(UINT command) {
  if (!widget_) return E_UNEXPECTED;
  widget_->setVisible(command != SW_HIDE);
  return S_OK;
}

HRESULT CPaymentPropertyPage::Move(const RECT* rect) {
  if (rect == nullptr) return E_POINTER;
  if (!widget_) return E_UNEXPECTED;
  widget_->setGeometry(RectOf(*rect));
  return S_OK;
}

HRESULT CPaymentPropertyPage::IsPageDirty() { return model_.dirty() ? S_OK : S_FALSE; }

HRESULT CPaymentPropertyPage::Apply() {
  model_.Apply();
  return S_OK;
}

HRESULT CPaymentPropertyPage::Help(LPCOLESTR) {
  QWidget* owner = widget_.data();
  return OpenHelp(
      HelpUrl(), [](const std::string& url) { return QDesktopServices::openUrl(QUrl(ToQt(url), QUrl::StrictMode)); },
      [owner](const std::string& text, std::string_view caption) {
        QMessageBox::information(owner, ToQt(caption), ToQt(text));
      });
}

HRESULT CPaymentPropertyPage::TranslateAccelerator(MSG*) { return S_FALSE; }

std::span<const ServerClass> PropertyPageClasses(Build build) {
  if (build == Build::kMts) return kMtsPages;
  return kPlainPages;
}

}  // namespace cardpipe_pages
